#include "ads/AdSettings.h"

#include "platform/services/Settings.h"

namespace sv::settings {

std::string_view AdUnitSetting(AdSlot slot) {
  switch (slot) {
    case AdSlot::Revive: return "ad_unit_revive";
    case AdSlot::X2: return "ad_unit_x2";
    case AdSlot::Gift: return "ad_unit_gift";
    case AdSlot::Gift_Start: return "ad_unit_gift_start";
  }
  return "ad_unit_unknown";
}

std::string_view AdUnitDefault(AdSlot slot) {
  switch (slot) {
    case AdSlot::Revive: return "sumville-rewarded-revive";
    case AdSlot::X2: return "sumville-rewarded-x2";
    case AdSlot::Gift: return "sumville-rewarded-gift";
    case AdSlot::Gift_Start: return "sumville-rewarded-gift-start";
  }
  return "sumville-rewarded-unknown";
}

std::string AdApplicationId() { return Settings::Get(kAdApplicationId, ApplicationId()); }

std::string AdUnitId(AdSlot slot) { return Settings::Get(AdUnitSetting(slot), AdUnitDefault(slot)); }

}  // namespace sv::settings

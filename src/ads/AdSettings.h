// The advertising settings a publisher changes without a rebuild, read through Settings (each
// overridden by its SUMVILLE_<NAME> environment variable when that is set and not empty):
//
//   ad_app_id           SUMVILLE_AD_APP_ID           the id the ad network knows the game by;
//                                                    by default the game's own application id
//   ad_unit_revive      SUMVILLE_AD_UNIT_REVIVE      "sumville-rewarded-revive"
//   ad_unit_x2          SUMVILLE_AD_UNIT_X2          "sumville-rewarded-x2"
//   ad_unit_gift        SUMVILLE_AD_UNIT_GIFT        "sumville-rewarded-gift"
//   ad_unit_gift_start  SUMVILLE_AD_UNIT_GIFT_START  "sumville-rewarded-gift-start"
//
// The network's id is a setting of its own because networks usually issue one that is not the
// store's package name; until a publisher sets it, the package name stands in.
#pragma once

#include <string>
#include <string_view>

#include "ads/AdSlot.h"

namespace sv::settings {

inline constexpr std::string_view kAdApplicationId = "ad_app_id";

// The setting that names the slot's ad unit ("ad_unit_revive" for AdSlot::Revive).
std::string_view AdUnitSetting(AdSlot slot);
// The ad unit built in for the slot ("sumville-rewarded-revive" for AdSlot::Revive).
std::string_view AdUnitDefault(AdSlot slot);

// The values as configured right now (the environment is read on every call).
std::string AdApplicationId();
std::string AdUnitId(AdSlot slot);

}  // namespace sv::settings

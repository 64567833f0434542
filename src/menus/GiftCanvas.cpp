#include "menus/GiftCanvas.h"

#include "ads/AdsController.h"

namespace sv {

void GiftCanvas::Click_Earn() {
  if (AdsController* ads = AdsController::Instance()) ads->Show(AdSlot::Gift_Start);
  object().remove();
}

void GiftCanvas::Click_Close() { object().remove(); }

}  // namespace sv

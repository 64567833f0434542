#include "ads/AdsController.h"

namespace sv {

// No advertising service is wired yet: nothing is ever loaded, so no ad button is offered.
bool AdsController::IsLoaded(AdSlot) const { return false; }

void AdsController::Show(AdSlot) {}

}  // namespace sv

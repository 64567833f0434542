// The one component that talks to the advertising service: it keeps a rewarded ad loaded for
// each slot and pays the slot's reward when the player has watched it. Callers test for its
// presence first (AdsController::Instance() may be null: the game runs without it).
#pragma once

#include "ads/AdSlot.h"
#include "platform/core/Template.h"
#include "state/Singleton.h"

namespace sv {

class AdsController : public PersistentSingleton<AdsController> {
 public:
  Template m_earnCanvas;  // shown when the start-menu gift has paid

  // Whether the slot's ad is loaded and ready to show.
  bool IsLoaded(AdSlot slot) const;
  // Shows the slot's ad; its reward arrives later through the ad's events.
  void Show(AdSlot slot);
};

}  // namespace sv

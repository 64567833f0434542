// The start menu's gift panel: watch a rewarded advertisement for a money gift, or close. The
// gift itself (money and a confirmation panel) comes later from the ad controller.
#pragma once

#include "platform/core/World.h"

namespace sv {

class GiftCanvas : public Component {
 public:
  // Asks the ad controller to show the start-gift ad, then removes the panel at once. The menu
  // offers the gift only while that ad is loaded, so it is not tested again here.
  void Click_Earn();
  void Click_Close();
};

}  // namespace sv

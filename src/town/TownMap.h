// The town's map, full-screen: the minimap's picture, larger, of the whole town (the child's
// plot as a house, the child as an arrow showing where it faces) with every carrier of a
// mission marked by its kind's picture (MissionKinds.h: a book or a bolt). Game time stands still while it is
// open (nothing moves, no clock runs); a tap anywhere closes it.
#pragma once

#include "platform/core/GameTimeHold.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Widgets.h"

namespace sv {

class TownMap : public GameTimeHold {
 public:
  Ref<Minimap> m_map;  // scene: the big round map; the carriers' pictures go on it
  float m_markSize = 72.0f;  // reference pixels across

  void Click_Close();

 protected:
  void onEnable() override;

 private:
  void MarkCarriers();
};

}  // namespace sv

// The town's first-visit help panel: how to walk, take a mission and build.
#pragma once

#include "platform/core/World.h"

namespace sv {

// Adds "HelpPanel" (HelpCanvas, modal) to the town being built; call it after BuildHud, since
// its m_radar is the HUD's "Minimap". The minimap is hidden here and the panel decides at its
// first frame: on the first visit of an installation it stays up until "Button_CloseHelp",
// which hides it and shows the minimap; on later visits it hides itself and shows the minimap
// at once. Without a minimap the panel still works (and says so in the log).
void AddTownHelpPanel(World& world);

}  // namespace sv

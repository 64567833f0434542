// The game's scenes by build index and name: the one place that numbers them.
#pragma once

namespace sv {

inline constexpr int kStartMenuBuildIndex = 0;
inline constexpr const char* kStartMenuSceneName = "StartMenu";
// The town, opened by name from the start menu's Play button.
inline constexpr int kTownBuildIndex = 1;
inline constexpr const char* kTownSceneName = "Town";

}  // namespace sv

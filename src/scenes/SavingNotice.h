// The card that tells a parent that progress is not being saved: the save could not be opened
// (a full disk, a read-only folder) or another game holds the profile, and the game plays on
// in memory (once a run, in the start menu); or the store refused a change, which was undone
// (also at that moment, e.g. in the build menu). OK closes the card.
#pragma once

#include "platform/core/World.h"
#include "platform/services/PreferenceStore.h"

namespace sv {

// Builds the card for `trouble` (nothing for SavingTrouble::None) in the current scene.
void BuildSavingNotice(World& world, SavingTrouble trouble);

// The card for the installed store's trouble, the first time it is asked for with that store
// (the game installs one a run); nothing afterwards, nor while saving works.
void AddSavingNoticeOnce(World& world);

}  // namespace sv

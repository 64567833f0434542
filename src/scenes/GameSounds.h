// The game's sounds and music, made at start-up from the recipe table in GameSounds.cpp.
//
// Effects: "tap" (a button), "tap_greyed" (a greyed button), "coin_gain", "coin_loss", "right",
// "wrong", "tick" (the last seconds of a clock), "splash", "win", "lose", "build", "step",
// "whoosh" (a new scene). Music loops: "music_menu", "music_town".
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"

namespace sv {

std::span<const SoundRecipe> GameSoundRecipes();
std::span<const MusicRecipe> GameMusicRecipes();

// Every clip, synthesised on the first call and shared after.
std::shared_ptr<const SoundBank> GameSoundBank();

// Hands the bank to the world's mixer and plays the clicks of every button press.
void InstallGameSounds(World& world);

// The same with a bank that starts empty, for a page that must not freeze at start-up: each
// call of the returned step makes one more clip (the effects first, so that the first tap is
// heard soonest, then the music loops, which start as they come if asked for already). The
// clips are those of GameSoundBank. The step returns false once the bank is whole.
std::function<bool()> InstallGameSoundsStepwise(World& world);

}  // namespace sv

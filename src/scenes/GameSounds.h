// The game's sounds and music, made at start-up from the recipe table in GameSounds.cpp.
//
// Effects: "tap" (a button), "tap_greyed" (a greyed button), "coin_gain", "coin_loss", "right",
// "wrong", "tick" (the last seconds of a clock), "splash", "win", "lose", "build", "step",
// "whoosh" (a new scene). Music loops: "music_menu", "music_town".
#pragma once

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

}  // namespace sv

// One line of JSON describing what the player would see and what is saved, for scripted
// sessions, tests and tools.
#pragma once

#include <string>

#include "platform/core/World.h"

namespace sv {

// Keys: scene, game_data (every saved field by name), prefs (every stored key), panels (active
// top-level interface objects, and every open panel), buttons (active interactable buttons), labels (active label
// object name -> text), character ([x, y, z] or null), challenge (the open one, or null: kind,
// question, options {button, text}, answer, right: the buttons that give it, marks: "right",
// "wrong" or "" per question), missions_open (or null outside the town),
// carriers (townspeople and pickups with a mission: name, kind "book"/"lightning", position),
// language (the one the game chose), texts_language (the one its texts come in now),
// system_languages (what the system asked for at the start, most wanted first),
// time_scale, music (the loop playing, or ""), sounds (the last 16 sounds started, oldest first;
// empty while a sound device plays), spoken (the sentences given to the voice since the last
// dump, oldest first: text and language).
std::string DumpState(World& world);

}  // namespace sv

// The first start asks who is playing: "How old are you?". A 5- to 8-year-old then plays Just
// right, where the learning model picks every question from that age's start; nine or older,
// or a skipped question, plays the classic game. Only a new installation is asked: a save that
// holds anything of a child's (coins, builds, settings, played days, the answer itself) keeps
// its level and is never asked.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/services/PreferenceStore.h"

namespace sv {

// The age a 9+ button stands for, and the answer of the Skip button.
inline constexpr int32_t kOldestAgeAsked = 9;
inline constexpr int32_t kAgeSkipped = 0;

// Whether a store holding these entries belongs to a new installation, whose start asks the age.
// The plot, the language and its signs do not count: the first start saves them before the
// question shows, so a child who closed the game at the question is asked again.
bool AsksAge(const std::vector<PreferenceEntry>& stored);
// The same for the child playing now, among several children (state/Family.h): a child the
// parents added is asked once, whatever the others' progress holds.
bool AsksAgeNow(const std::vector<PreferenceEntry>& stored);
// Saves the child's answer, 5..9 or kAgeSkipped, with the level it leads to, as one unit. False
// (nothing saved) for an answer outside those or when the store refused it.
bool AnswerAge(int32_t age);

}  // namespace sv

// The parents' grid of facts: every + - and x fact of the learning model's catalogue, in tables
// of eleven ("7 + 0" to "7 + 10", "3 - 3" to "13 - 3", "6 x 0" to "6 x 10"), each coloured by its
// mastery in the child's model, and the history of one fact in words. Pure reads of a model:
// the caller passes the child's model (a device may hold several children).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "learning/LearnerModel.h"

namespace sv {

enum class FactSign : int32_t { Plus = 0, Minus = 1, Times = 2 };
inline constexpr int32_t kFactSigns = 3;
inline constexpr int32_t kFactTables = 11;  // the tables of 0 to 10
inline constexpr int32_t kFactsPerTable = 11;

// The catalogue items of one table, in order: for + the facts n + 0 .. n + 10, for - the facts
// that take n away (n - n .. n + 10 - n), for x the facts n x 0 .. n x 10.
std::array<int32_t, kFactsPerTable> FactTable(FactSign sign, int32_t table);
// The fact as a parent reads it: "7 + 3", "13 - 3", "6 × 4".
std::string FactText(int32_t item);
// Whether the child has answered any fact of the table.
bool TableMet(const LearnerModel& model, FactSign sign, int32_t table);
// "7 + 3: asked 12 times, 10 right, typically 2.4 s. Fluent." or "7 + 3: not asked yet."
// The typical time is the middle one of the last three tries.
std::string FactHistoryInWords(const LearnerModel& model, int32_t item);
// "new", "practising", "fluent".
std::string MasteryWord(Mastery mastery);

}  // namespace sv

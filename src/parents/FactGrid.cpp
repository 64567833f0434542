#include "parents/FactGrid.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/text/Translations.h"

namespace sv {
namespace {

constexpr int32_t kSide = 11;  // the catalogue's facts come in blocks of 11 x 11 per sign

int32_t Clamp(int32_t table) { return std::clamp(table, 0, kFactTables - 1); }

}  // namespace

std::array<int32_t, kFactsPerTable> FactTable(FactSign sign, int32_t table) {
  // The catalogue holds a + b at a * 11 + b, (r + b) - b at 121 + r * 11 + b and a x b at
  // 242 + a * 11 + b (learning/LearningCatalogue.cpp; its order never changes).
  std::array<int32_t, kFactsPerTable> items{};
  const int32_t n = Clamp(table);
  for (int32_t i = 0; i < kFactsPerTable; ++i) {
    switch (sign) {
      case FactSign::Plus: items[static_cast<size_t>(i)] = n * kSide + i; break;
      case FactSign::Minus: items[static_cast<size_t>(i)] = kSide * kSide + i * kSide + n; break;
      case FactSign::Times: items[static_cast<size_t>(i)] = 2 * kSide * kSide + n * kSide + i; break;
    }
  }
  return items;
}

std::string FactText(int32_t item) {
  if (!IsLearningItem(item)) return "?";
  const LearningItem& fact = LearningItems()[static_cast<size_t>(item)];
  const char* const signs[] = {" + ", " - ", " \xC3\x97 ", " \xC3\xB7 "};
  const char* sign = signs[std::clamp(fact.operation, 0, 3)];
  return std::to_string(fact.a) + sign + std::to_string(fact.b);
}

bool TableMet(const LearnerModel& model, FactSign sign, int32_t table) {
  for (const int32_t item : FactTable(sign, table))
    if (model.record(item)) return true;
  return false;
}

std::string MasteryWord(Mastery mastery) {
  switch (mastery) {
    // TRANSLATORS: the parents' facts page's legend, beside a colour: a fact known by heart; about 10 letters.
    case Mastery::Fluent: return TrC("mastery", "fluent");
    // TRANSLATORS: the parents' facts page's legend, beside a colour: a fact still being learnt; about 10 letters.
    case Mastery::Practising: return TrC("mastery", "practising");
    // TRANSLATORS: the parents' facts page's legend, beside a colour: a fact not met yet; about 10 letters.
    default: return TrC("mastery", "new");
  }
}

namespace {

// The end of a fact's history: the mastery as a sentence of its own.
std::string MasterySentence(Mastery mastery) {
  switch (mastery) {
    // TRANSLATORS: the end of a fact's history on the parents' facts page: the child knows it by heart.
    case Mastery::Fluent: return Tr("Fluent.");
    // TRANSLATORS: the end of a fact's history on the parents' facts page: still being learnt.
    case Mastery::Practising: return Tr("Practising.");
    // TRANSLATORS: the end of a fact's history on the parents' facts page: not learnt yet.
    default: return Tr("New.");
  }
}

}  // namespace

std::string FactHistoryInWords(const LearnerModel& model, int32_t item) {
  const std::string fact = FactText(item);
  const ItemRecord* record = model.record(item);
  // TRANSLATORS: a fact's history on the parents' facts page; {1} is the fact ("7 + 3").
  if (!record || record->attempts == 0) return Fill(Tr("{1}: not asked yet."), {fact});
  std::vector<float> times;
  for (const ItemTry& tried : record->tries()) times.push_back(tried.seconds);
  const std::string asked = std::to_string(record->attempts);
  const std::string right = std::to_string(record->rights);
  std::string words;
  if (times.empty()) {
    // TRANSLATORS: a fact's history on the parents' facts page; {1} is the fact ("7 + 3"), {2}
    // how many times it was asked, {3} how many of them were right.
    words = Fill(TrN("{1}: asked {2} time, {3} right.", "{1}: asked {2} times, {3} right.", record->attempts),
                 {fact, asked, right});
  } else {
    std::sort(times.begin(), times.end());
    char typical[32];
    std::snprintf(typical, sizeof typical, "%.1f", static_cast<double>(times[times.size() / 2]));
    // TRANSLATORS: the sign between a number's whole part and its tenths, as "2.4" is written in
    // English; one character ("," in most of Europe and in Brazil).
    const std::string point = TrC("decimal separator", ".");
    std::string seconds(typical);
    if (const size_t at = seconds.find('.'); at != std::string::npos) seconds.replace(at, 1, point);
    // TRANSLATORS: a fact's history on the parents' facts page; {1} is the fact ("7 + 3"), {2}
    // how many times it was asked, {3} how many were right, {4} the usual answer time in seconds ("2.4").
    words = Fill(TrN("{1}: asked {2} time, {3} right, typically {4} s.",
                     "{1}: asked {2} times, {3} right, typically {4} s.", record->attempts),
                 {fact, asked, right, seconds});
  }
  return words + " " + MasterySentence(record->mastery);
}

}  // namespace sv

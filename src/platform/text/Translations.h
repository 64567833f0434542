// Every text a player sees or hears goes through here, written in English in the code and looked
// up in the chosen language's catalogue (po/<language>.po, compiled at build time). The function
// names are xgettext's keywords (scripts/extract-texts.sh): a literal passed to one of them lands
// in po/sumville.pot, with the "TRANSLATORS:" comment right above the call.
//
//   label.text = Tr("Play");
//   // TRANSLATORS: the price on the Home button of a challenge; {1} is a number of coins.
//   label.text = Fill(TrN("{1} coin", "{1} coins", price), {std::to_string(price)});
//   button.text = TrC("a sign's name", "times");   // same English, different meaning elsewhere
//
// A text missing from the catalogue (or every text while English is chosen) comes back as the
// English it was asked with, so nothing ever shows empty.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sv {

std::string Tr(std::string_view english);
// The same English can need different words in other languages: the context tells them apart.
std::string TrC(std::string_view context, std::string_view english);
// The form for `count` under the language's own plural rule (Polish has three).
std::string TrN(std::string_view singular, std::string_view plural, int64_t count);
std::string TrCN(std::string_view context, std::string_view singular, std::string_view plural, int64_t count);

// Marks a text for the catalogues where it is written (a table of constant texts) without
// looking it up; the code that shows it passes it to Tr later.
#define TR_NOOP(english) english
#define TRC_NOOP(context, english) english

// Fills the placeholders {1}, {2}, ... with `values` in order; translators may move them about.
// A placeholder without a value stays as it is.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace sv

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
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// --- which language ---

// Makes `tag`'s catalogue the one texts come from ("en", "es", "fr", "de", "pt-BR", "pl"; English
// needs none). Natively the catalogue is read from the executable's assets at once; on the web it
// is fetched (and cached for offline play), so the texts may switch a little later. False, with
// a log line, for a tag with no catalogue: texts then stay as they were.
bool UseLanguage(std::string_view tag);
// Where a language's letters have to be fetched as well before its texts can be drawn (the web
// page's font starts with the base only): `fetch` is called with the tag whenever UseLanguage
// sends for a catalogue, and calls `done` once the letters are in the font, or could not be had
// (it logs why). The catalogue is applied only once both it and `done` came, so no frame draws
// the new texts in '?' boxes. Without one (natively, every letter is in the font from the start)
// a catalogue applies as it arrives. nullptr: none.
using LettersFetch = std::function<void(const std::string& tag, std::function<void()> done)>;
void FetchLettersWith(LettersFetch fetch);
// Every language with a catalogue in this build, as tags, English first ("en", "es", ...,
// "pt-BR"): what PickLanguage is offered and a language picker lists.
std::vector<std::string> AvailableLanguages();
// The language texts come in now ("en" until another catalogue is in use).
std::string CurrentLanguage();
// Changes every time the texts change (a catalogue loaded or dropped): screens built before a
// change compare it to rebuild their texts.
uint32_t TextsVersion();

// Tests only: every looked-up text passes through `transform` (nullptr: none) after the
// catalogue, so a layout test can try texts longer than any catalogue's, with their letters.
using TextTransform = std::string (*)(std::string_view text);
void TransformTextsForTests(TextTransform transform);

// The first of `preferences` that one of `offered` serves, else `fallback`. Preferences are
// what the system says, most wanted first: POSIX locale names ("pl_PL.UTF-8", "de_AT@euro", "C")
// or BCP 47 tags ("pt-BR", "fr-CA", "es"). A region is matched when offered ("pt_BR" -> "pt-BR")
// and otherwise dropped ("de_AT" -> "de", "pt_PT" -> "pt-BR" when only "pt-BR" is offered).
std::string PickLanguage(const std::vector<std::string>& preferences, const std::vector<std::string>& offered,
                         std::string_view fallback = "en");

}  // namespace sv

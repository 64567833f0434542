// The letters of the languages used so far, as the page fetched them (lang/<tag>.font, a cut of
// the interface font), for a font that starts with the base only (the web page's).
//
// Installed as the texts' letters fetch (FetchLettersWith), it fetches a language's file when its
// catalogue is sent for and keeps it, so that a font made later (the start's, or one made anew
// after the browser gave back a lost WebGL context) takes every language used until then. English
// needs no file. A file that is missing or no font is logged and the texts go on without it (its
// letters draw as '?').
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/AssetFiles.h"
#include "platform/text/Translations.h"

namespace sv::gfx {

class LanguageLetters {
 public:
  using Fetch = std::function<void(const std::string& path, AssetFileArrived arrived)>;
  // Takes a font's bytes (InterfaceRenderer::addLetters, InterfaceFont::addExtraGlyphs).
  using AddToFont = std::function<bool(const std::vector<unsigned char>& bytes)>;

  explicit LanguageLetters(Fetch fetch = FetchAssetFile);

  // For FetchLettersWith. The object must outlive the texts' use of it.
  LettersFetch fetcher();

  // The font letters go to from now on (nullptr: none, e.g. while the context is lost): every
  // file kept so far is handed to it at once, and each that arrives later.
  void addTo(AddToFont addToFont);

  // The languages whose letters have arrived, in the order they did.
  std::vector<std::string> languages() const;

 private:
  struct File {
    std::string tag;
    std::vector<unsigned char> bytes;
  };

  void fetch(const std::string& tag, std::function<void()> done);

  Fetch m_fetch;
  AddToFont m_addToFont;
  std::vector<File> m_files;
};

}  // namespace sv::gfx

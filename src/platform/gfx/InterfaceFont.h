// The interface's font: one single-channel signed-distance atlas holding every glyph the game
// writes, and the metrics the text layout needs. No GL here: the renderer uploads atlas().
//
// Why a distance field rather than coverage bitmaps: labels reach the screen at any size from
// about 24 to 250 pixels (36 to 160 reference pixels on anything from a small phone to a 1440p
// tablet), and shrink-to-fit makes the sizes continuous, so an atlas per pixel size would have to
// be re-packed on every resize and on every new text. A distance field rendered once at
// kAtlasEmPixels is filtered bilinearly and cut in the shader with a one-screen-pixel smooth edge
// at whatever size it lands, so edges stay crisp when magnified and do not blur when minified;
// the same texels give the soft shadow under white text for free, in the same draw call as the
// interface's shapes. What it costs: sharp outline corners come out slightly rounded at large
// magnification, which a rounded children's font does not show. stb_truetype reads the
// outlines and metrics; the fields are computed here from the outlines (stb's own generator
// drops cubic curves, and Comic Neue is all cubics). Glyphs are packed with stb_rect_pack.
//
// Natively the atlas holds every language's letters from the start (InterfaceCharacters.h).
// The web page ships only the base (ASCII and the signs) and adds a language's letters when it
// is chosen, from a small cut of the same font (addExtraGlyphs): they are packed into a strip
// below the atlas, and atlasVersion() tells the renderer to upload it again.
//
// Every metric is in em units (multiply by the font size in pixels); y grows downward.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace sv::gfx {

struct GlyphMetrics {
  float advance = 0.0f;     // pen movement
  Vec2 quadMin{0.0f};       // the atlas cell's corners, from the pen on the baseline
  Vec2 quadMax{0.0f};
  Vec2 inkMin{0.0f};        // the outline's own bounds (without the field's padding)
  Vec2 inkMax{0.0f};
  Vec2 uvMin{0.0f};         // the cell in the atlas, 0..1
  Vec2 uvMax{0.0f};
  bool hasCell = false;     // false for blanks such as the space
};

class InterfaceFont {
 public:
  static constexpr float kAtlasEmPixels = 64.0f;  // em size the distance field is rendered at
  static constexpr int kFieldPadding = 8;         // atlas pixels of field around each glyph

  // The characters every text of the game uses; load() warns about any the font lacks.
  static constexpr const char* kRequiredCharacters =
      "0123456789+-*/=:()$x!?.,%' ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

  // What an atlas starts with: the base (printable ASCII and the signs), or that and every
  // language's letters (see InterfaceCharacters.h).
  enum class Characters { Base, AllLanguages };
  static std::vector<char32_t> AtlasCharacters(Characters which);

  // The font file to use: <executable dir>/assets/fonts/ (copied there by the build), then
  // /assets/fonts/ (the web bundle), then the system's Debian font folders; Comic Neue Bold
  // before DejaVu Sans Bold. Empty when none exists.
  static std::string FindFontFile();

  // Reads a TrueType/OpenType file and renders the atlas. False, with the reason logged, when
  // the file is missing or not a font.
  bool load(const std::string& path, Characters which = Characters::AllLanguages);

  // load() in steps, for a start cut into short tasks: beginLoad reads the file (false as load
  // would be); each continueLoad renders up to `glyphs` more of the atlas's characters, and the
  // one that renders the last packs the atlas.
  enum class LoadStep { More, Done, Failed };
  bool beginLoad(const std::string& path, Characters which = Characters::AllLanguages);
  LoadStep continueLoad(int glyphs);

  // Adds the glyphs of a second font file's bytes (a cut of the same font holding a language's
  // letters) for every character of the languages' set the atlas lacks; kerning stays the base
  // face's. False, with the reason logged, for bytes that are not a font or when there is no
  // atlas yet; the atlas is then as it was. Adding letters already held changes nothing.
  bool addExtraGlyphs(const std::vector<unsigned char>& bytes);

  // nullptr for a character the atlas does not hold.
  const GlyphMetrics* glyph(char32_t character) const;
  float kerning(char32_t left, char32_t right) const;

  float ascent() const { return m_ascent; }        // above the baseline, positive
  float descent() const { return m_descent; }      // below the baseline, positive
  float lineHeight() const { return m_lineHeight; }
  float capHeight() const { return m_capHeight; }  // height of 'H', for centring a line by eye

  // The atlas: one byte per texel, rows top to bottom. A texel holds
  // fieldEdge() + distance inside the outline in atlas pixels / fieldRange() (clamped to 0..1).
  int atlasWidth() const { return m_atlasWidth; }
  int atlasHeight() const { return m_atlasHeight; }
  const std::vector<uint8_t>& atlas() const { return m_atlas; }
  static constexpr float fieldEdge() { return 128.0f / 255.0f; }
  static constexpr float fieldRange() { return 255.0f / (128.0f / kFieldPadding); }  // atlas px per 1.0
  const std::string& path() const { return m_path; }
  // Changes whenever atlas() does (a load finished, letters added): the renderer uploads again.
  uint32_t atlasVersion() const { return m_atlasVersion; }

  // For tests and tools that lay out text without a font file.
  void setMetrics(float ascent, float descent, float lineHeight, float capHeight);
  void addGlyph(char32_t character, const GlyphMetrics& metrics) { m_glyphs[character] = metrics; }
  void addKerning(char32_t left, char32_t right, float amount) { m_kerning[{left, right}] = amount; }

 private:
  struct Loading;
  bool packAtlas();

  std::shared_ptr<Loading> m_loading;  // while a load in steps is under way
  std::unordered_map<char32_t, GlyphMetrics> m_glyphs;
  std::map<std::pair<char32_t, char32_t>, float> m_kerning;
  float m_ascent = 0.8f;
  float m_descent = 0.2f;
  float m_lineHeight = 1.15f;
  float m_capHeight = 0.7f;
  int m_atlasWidth = 0;
  int m_atlasHeight = 0;
  std::vector<uint8_t> m_atlas;
  uint32_t m_atlasVersion = 0;
  std::string m_path;
};

}  // namespace sv::gfx

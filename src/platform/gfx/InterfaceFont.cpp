#include "platform/gfx/InterfaceFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/gfx/InterfaceCharacters.h"
#include "platform/gfx/TextLayout.h"
#include "platform/services/DebugLog.h"

// Both libraries compile into this file only (static), so no other part of the game can clash
// with their symbols. stb_rect_pack comes first: stb_truetype uses it when it is present.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace sv::gfx {
namespace {

// Appends to `out` chunk by chunk. An empty file counts as a failure, so success means at least
// one byte.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  unsigned char buffer[16384];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.insert(out.end(), buffer, buffer + got);
  std::fclose(file);
  return !out.empty();
}

// One glyph's field, stored row by row. The offsets run from the pen position on the baseline to
// the cell's top left corner, in atlas pixels with the padding included.
struct Cell {
  char32_t character;
  std::vector<uint8_t> field;
  int width, height, xOffset, yOffset;
};

// Direction matters: RenderField takes the winding sign from whether the edge runs down or up.
struct Edge {
  Vec2 from, to;
};

// The glyph's outline as straight edges in atlas pixels (y down). Curves are cut into pieces
// about three atlas pixels long: on the font's tightest curves that strays by a tenth of a
// texel from the true outline, below what the field can show.
std::vector<Edge> Outline(const stbtt_fontinfo& info, int glyph, float scale) {
  // Allocated by stb_truetype, so it has to be handed back to stbtt_FreeShape before returning.
  stbtt_vertex* vertices = nullptr;
  const int count = stbtt_GetGlyphShape(&info, glyph, &vertices);
  std::vector<Edge> edges;
  Vec2 pen(0.0f), start(0.0f);
  // Font units have y up and the atlas has y down, hence the sign change.
  auto point = [scale](float x, float y) { return Vec2(x * scale, -y * scale); };
  // Joins a contour's end to its start. With a gap left open, a row could cross the outline an odd
  // number of times and count as inside all the way to the cell's edge.
  auto close = [&] {
    if (pen != start) edges.push_back({pen, start});
  };
  // Takes the length of the control polygon, which is never shorter than the curve. A length of 10
  // gives 3 + 1 = 4 pieces.
  auto pieces = [](float length) { return std::clamp(static_cast<int>(length / 3.0f) + 1, 2, 24); };
  for (int i = 0; i < count; ++i) {
    const stbtt_vertex& v = vertices[i];
    const Vec2 to = point(v.x, v.y);
    if (v.type == STBTT_vmove) {
      close();
      start = pen = to;
    } else if (v.type == STBTT_vline) {
      edges.push_back({pen, to});
      pen = to;
    } else if (v.type == STBTT_vcurve) {
      const Vec2 control = point(v.cx, v.cy);
      const int n = pieces(glm::length(control - pen) + glm::length(to - control));
      for (int k = 1; k <= n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n), u = 1.0f - t;
        const Vec2 next = u * u * pen + 2.0f * u * t * control + t * t * to;
        // Each piece starts exactly where the last one ended, so rounding opens no gaps. `pen` has
        // to stay at the curve's start until the loop is over, as the formula uses it.
        edges.push_back({k == 1 ? pen : edges.back().to, next});
      }
      pen = to;
    } else if (v.type == STBTT_vcubic) {
      const Vec2 c1 = point(v.cx, v.cy), c2 = point(v.cx1, v.cy1);
      const int n = pieces(glm::length(c1 - pen) + glm::length(c2 - c1) + glm::length(to - c2));
      for (int k = 1; k <= n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n), u = 1.0f - t;
        const Vec2 next = u * u * u * pen + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * to;
        edges.push_back({k == 1 ? pen : edges.back().to, next});
      }
      pen = to;
    }
  }
  // No move command follows the last contour, so it is closed here.
  close();
  stbtt_FreeShape(&info, vertices);
  return edges;
}

// The glyph's signed distance field: exact distance to the outline's edges, inside by the
// non-zero winding rule. (stb_truetype's own field generator skips cubic curves, which is all
// an OpenType font like Comic Neue has.) Each edge only visits the texels within the padding
// of it, and the sign comes from one scanline pass per row, so the cost grows with the
// outline's length rather than with texels times edges; this runs at start-up on phones.
bool RenderField(const stbtt_fontinfo& info, int glyph, float scale, Cell& cell) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  // A glyph without ink, such as the space, gets no cell; continueLoad has stored its advance by
  // then.
  if (x1 <= x0 || y1 <= y0) return false;
  const std::vector<Edge> edges = Outline(info, glyph, scale);
  if (edges.empty()) return false;
  const int pad = InterfaceFont::kFieldPadding;
  cell.xOffset = x0 - pad;
  cell.yOffset = y0 - pad;
  cell.width = x1 - x0 + 2 * pad;
  cell.height = y1 - y0 + 2 * pad;
  const size_t width = static_cast<size_t>(cell.width);
  // One texel more than the padding. At the padding's distance the stored value is already at its
  // limit, so texels that no edge visits can keep this starting value.
  const float reach = static_cast<float>(pad) + 1.0f;
  // Holds squared distances, which leaves one square root per texel for the end.
  std::vector<float> nearest(width * static_cast<size_t>(cell.height), reach * reach);

  // Texel (column, row) has its centre at (xOffset + column + 0.5, yOffset + row + 0.5).
  const Vec2 origin(static_cast<float>(cell.xOffset) + 0.5f, static_cast<float>(cell.yOffset) + 0.5f);
  for (const Edge& edge : edges) {
    // Subtracting `origin` turns atlas pixels into column and row numbers, where whole numbers are
    // texel centres. The ranges below are then clipped to the cell.
    const Vec2 low = glm::min(edge.from, edge.to) - Vec2(reach) - origin;
    const Vec2 high = glm::max(edge.from, edge.to) + Vec2(reach) - origin;
    const int c0 = std::max(0, static_cast<int>(std::ceil(low.x)));
    const int c1 = std::min(cell.width - 1, static_cast<int>(high.x));
    const int r0 = std::max(0, static_cast<int>(std::ceil(low.y)));
    const int r1 = std::min(cell.height - 1, static_cast<int>(high.y));
    // Plain floats: the web build compiles for size, which leaves small vector helpers as calls.
    const float ax = edge.to.x - edge.from.x, ay = edge.to.y - edge.from.y;
    const float lengthSquared = ax * ax + ay * ay;
    // An edge of zero length gets 0 here, which makes t 0 and measures the distance to its start
    // point instead of dividing by zero.
    const float inverse = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;
    for (int row = r0; row <= r1; ++row) {
      const float py = origin.y + static_cast<float>(row) - edge.from.y;
      float* line = &nearest[static_cast<size_t>(row) * width];
      for (int column = c0; column <= c1; ++column) {
        const float px = origin.x + static_cast<float>(column) - edge.from.x;
        // Position of the nearest point along the edge, 0 at `from` and 1 at `to`; the clamp keeps
        // it on the edge rather than on the endless line through it.
        float t = (px * ax + py * ay) * inverse;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float dx = px - ax * t, dy = py - ay * t;
        const float squared = dx * dx + dy * dy;
        if (squared < line[column]) line[column] = squared;
      }
    }
  }

  cell.field.assign(nearest.size(), 0);
  // The outline sits at 128 and the padding's width spans the 128 levels on either side. If the
  // padding were 8, a texel would be worth 16 levels: 2 texels inside gives 160, 2 outside gives
  // 96.
  const float perPixel = 128.0f / static_cast<float>(pad);
  std::vector<std::pair<float, int>> crossings;
  for (int row = 0; row < cell.height; ++row) {
    const float y = origin.y + static_cast<float>(row);
    crossings.clear();
    // Comparing with <= at both ends counts a corner lying exactly on the row once for an outline
    // passing through it. It also leaves out horizontal edges, so the division below never has a
    // zero divisor.
    for (const Edge& edge : edges)
      if ((edge.from.y <= y) != (edge.to.y <= y))
        crossings.emplace_back(edge.from.x + (y - edge.from.y) / (edge.to.y - edge.from.y) * (edge.to.x - edge.from.x),
                               edge.to.y > edge.from.y ? 1 : -1);
    std::sort(crossings.begin(), crossings.end());
    // With the crossings sorted from left to right, `next` only moves forward and one pass serves
    // the whole row.
    size_t next = 0;
    int winding = 0;
    for (int column = 0; column < cell.width; ++column) {
      const float x = origin.x + static_cast<float>(column);
      while (next < crossings.size() && crossings[next].first < x) winding += crossings[next++].second;
      const size_t at = static_cast<size_t>(row) * width + static_cast<size_t>(column);
      const float distance = std::sqrt(nearest[at]) * (winding != 0 ? 1.0f : -1.0f);
      // The half is added after the clamp to round to nearest; the largest value, 255.5, still
      // truncates to 255.
      cell.field[at] = static_cast<uint8_t>(std::clamp(128.0f + distance * perPixel, 0.0f, 255.0f) + 0.5f);
    }
  }
  return true;
}


// A character's metrics from the face, and its field when it has ink. False when the face has
// no glyph for it (the space has one, without ink).
bool RenderGlyph(const stbtt_fontinfo& info, float perUnit, char32_t character, GlyphMetrics& metrics,
                 std::vector<Cell>& cells, int& index) {
  index = stbtt_FindGlyphIndex(&info, static_cast<int>(character));
  if (index == 0 && character != ' ') return false;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  metrics = GlyphMetrics{};
  metrics.advance = advance * perUnit;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (stbtt_GetGlyphBox(&info, index, &x0, &y0, &x1, &y1)) {
    metrics.inkMin = Vec2(x0 * perUnit, -y1 * perUnit);
    metrics.inkMax = Vec2(x1 * perUnit, -y0 * perUnit);
  }
  Cell cell{character, {}, 0, 0, 0, 0};
  if (RenderField(info, index, perUnit * InterfaceFont::kAtlasEmPixels, cell)) cells.push_back(std::move(cell));
  return true;
}

// Packs the cells into a strip `width` texels wide and as tall as they need (at most
// `maxHeight`): their places in `rects` (by cell), and the rows used, a multiple of four.
// Zero rows when they do not all fit.
int PackStrip(const std::vector<Cell>& cells, int width, int maxHeight, std::vector<stbrp_rect>& rects) {
  rects.assign(cells.size(), stbrp_rect{});
  for (size_t i = 0; i < cells.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = cells[i].width + 1;  // one empty texel between cells keeps bilinear taps apart
    rects[i].h = cells[i].height + 1;
  }
  std::vector<stbrp_node> nodes(static_cast<size_t>(width));
  stbrp_context context;
  stbrp_init_target(&context, width, maxHeight, nodes.data(), static_cast<int>(nodes.size()));
  if (!cells.empty() && stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 0) return 0;
  int used = 4;
  for (const stbrp_rect& rect : rects)
    if (rect.y + rect.h > used) used = rect.y + rect.h;
  return (used + 3) / 4 * 4;
}

// Copies `cell`'s field into `atlas` (`width` texels a row, as many rows as it holds) with its
// top left at texel (x, y), and points `metrics` at it.
void PlaceCell(const Cell& cell, int x, int y, std::vector<uint8_t>& atlas, int width, GlyphMetrics& metrics) {
  for (int row = 0; row < cell.height; ++row)
    std::memcpy(&atlas[static_cast<size_t>(y + row) * static_cast<size_t>(width) + static_cast<size_t>(x)],
                cell.field.data() + static_cast<size_t>(row) * static_cast<size_t>(cell.width),
                static_cast<size_t>(cell.width));
  const Vec2 size(static_cast<float>(width), static_cast<float>(atlas.size() / static_cast<size_t>(width)));
  metrics.quadMin = Vec2(cell.xOffset, cell.yOffset) / InterfaceFont::kAtlasEmPixels;
  metrics.quadMax = Vec2(cell.xOffset + cell.width, cell.yOffset + cell.height) / InterfaceFont::kAtlasEmPixels;
  metrics.uvMin = Vec2(x, y) / size;
  metrics.uvMax = Vec2(x + cell.width, y + cell.height) / size;
  metrics.hasCell = true;
}

}  // namespace

std::vector<char32_t> InterfaceFont::AtlasCharacters(Characters which) {
  std::vector<char32_t> characters;
  for (char32_t c = 0x20; c <= 0x7e; ++c) characters.push_back(c);
  auto add = [&characters](std::string_view text) {
    for (char32_t c : DecodeUtf8(text))
      if (std::find(characters.begin(), characters.end(), c) == characters.end()) characters.push_back(c);
  };
  add(kBaseSigns);
  if (which == Characters::AllLanguages)
    for (const LanguageCharacters& language : kLanguageCharacters) add(language.extra);
  return characters;
}

// Tries both names in the game's own folders before any system folder, so a bundled second choice
// wins over an installed first choice. Returns an empty string when nothing is found, which
// beginLoad rejects.
std::string InterfaceFont::FindFontFile() {
  static const char* const kNames[] = {"ComicNeue-Bold.otf", "DejaVuSans-Bold.ttf"};
  static const char* const kSystemFolders[] = {"/usr/share/fonts/opentype/comic-neue",
                                               "/usr/share/fonts/truetype/dejavu"};
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  // Where this link cannot be read, the error code is set and the folder beside the executable is
  // left out.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) folders.push_back(executable.parent_path() / "assets" / "fonts");
  folders.emplace_back("/assets/fonts");
  for (const char* name : kNames) {
    for (const auto& folder : folders)
      if (std::filesystem::exists(folder / name, error)) return (folder / name).string();
  }
  for (const char* name : kNames)
    for (const char* folder : kSystemFolders)
      if (std::filesystem::exists(std::filesystem::path(folder) / name, error))
        return (std::filesystem::path(folder) / name).string();
  return {};
}

// Sets the line metrics without a font file; a later successful beginLoad overwrites them.
void InterfaceFont::setMetrics(float ascent, float descent, float lineHeight, float capHeight) {
  m_ascent = ascent;
  m_descent = descent;
  m_lineHeight = lineHeight;
  m_capHeight = capHeight;
}

// Null for a character without an entry. The pointer reaches into `m_glyphs`, which beginLoad
// clears, so it must not be kept across a new load.
const GlyphMetrics* InterfaceFont::glyph(char32_t character) const {
  auto found = m_glyphs.find(character);
  return found == m_glyphs.end() ? nullptr : &found->second;
}

// The order of the pair matters. Only non-zero values are stored, so an absent pair means 0.
float InterfaceFont::kerning(char32_t left, char32_t right) const {
  if (m_kerning.empty()) return 0.0f;
  auto found = m_kerning.find({left, right});
  return found == m_kerning.end() ? 0.0f : found->second;
}

// What a load in steps carries from one step to the next.
struct InterfaceFont::Loading {
  std::vector<unsigned char> data;  // the file, which `info` reads from
  stbtt_fontinfo info{};
  float perUnit = 0.0f;
  std::vector<char32_t> characters;
  size_t next = 0;  // the next of `characters` to render
  std::vector<Cell> cells;
  std::vector<std::pair<char32_t, int>> glyphIndices;
  std::string missing;
  int missingLetters = 0;  // beyond ASCII: the fallback font may lack some languages' letters
};

bool InterfaceFont::load(const std::string& path, Characters which) {
  return beginLoad(path, which) && continueLoad(std::numeric_limits<int>::max()) == LoadStep::Done;
}

bool InterfaceFont::beginLoad(const std::string& path, Characters which) {
  m_loading = std::make_shared<Loading>();
  Loading& loading = *m_loading;
  loading.characters = AtlasCharacters(which);
  if (path.empty() || !ReadFile(path, loading.data)) {
    DebugLog::Error("interface font '" + path + "' cannot be read; install fonts-comic-neue (scripts/deps.sh) " +
                    "or rebuild so that assets/fonts/ is copied next to the game");
    m_loading.reset();
    return false;
  }
  stbtt_fontinfo& info = loading.info;
  const int offset = stbtt_GetFontOffsetForIndex(loading.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, loading.data.data(), offset)) {
    DebugLog::Error("interface font '" + path + "' is not a TrueType or OpenType font");
    m_loading.reset();
    return false;
  }
  m_path = path;
  m_glyphs.clear();
  m_kerning.clear();

  const float perUnit = loading.perUnit = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);  // font units -> em
  int ascent = 0, descent = 0, lineGap = 0;
  if (!stbtt_GetFontVMetricsOS2(&info, &ascent, &descent, &lineGap))
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  m_ascent = ascent * perUnit;
  m_descent = -descent * perUnit;
  m_lineHeight = (ascent - descent + lineGap) * perUnit;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  m_capHeight = stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1) ? y1 * perUnit : m_ascent * 0.7f;
  return true;
}

InterfaceFont::LoadStep InterfaceFont::continueLoad(int glyphs) {
  if (!m_loading) return LoadStep::Failed;
  Loading& loading = *m_loading;
  const stbtt_fontinfo& info = loading.info;
  const float perUnit = loading.perUnit;
  // Render every field first, then pack them all at once (the packer does better with the
  // whole set, largest first).
  for (; glyphs > 0 && loading.next < loading.characters.size(); --glyphs) {
    const char32_t character = loading.characters[loading.next++];
    GlyphMetrics metrics;
    int index = 0;
    if (!RenderGlyph(info, perUnit, character, metrics, loading.cells, index)) {
      if (character < 0x80 && std::strchr(kRequiredCharacters, static_cast<int>(character)))
        loading.missing += static_cast<char>(character);
      else if (character >= 0x80)
        ++loading.missingLetters;
      continue;
    }
    loading.glyphIndices.emplace_back(character, index);
    m_glyphs[character] = metrics;
  }
  if (loading.next < loading.characters.size()) return LoadStep::More;
  const bool packed = packAtlas();
  m_loading.reset();
  return packed ? LoadStep::Done : LoadStep::Failed;
}

bool InterfaceFont::packAtlas() {
  Loading& loading = *m_loading;
  std::vector<Cell>& cells = loading.cells;
  if (!loading.missing.empty())
    DebugLog::Warn("interface font '" + m_path + "' has no glyph for \"" + loading.missing + "\"; those draw as '?'");

  if (loading.missingLetters > 0)
    DebugLog::Warn("interface font '" + m_path + "' lacks " + std::to_string(loading.missingLetters) +
                   " of the languages' letters; those draw as '?'");

  // Pack into a tall strip, then keep only the rows in use.
  std::vector<stbrp_rect> rects;
  m_atlasWidth = 1024;
  const int rows = PackStrip(cells, m_atlasWidth, 2048, rects);
  const bool packed = rows > 0;
  m_atlasHeight = packed ? rows : 4;
  m_atlas.assign(static_cast<size_t>(m_atlasWidth) * static_cast<size_t>(m_atlasHeight), 0);
  if (packed)
    for (const stbrp_rect& rect : rects) {
      const Cell& cell = cells[static_cast<size_t>(rect.id)];
      PlaceCell(cell, rect.x, rect.y, m_atlas, m_atlasWidth, m_glyphs[cell.character]);
    }
  if (!packed) {
    DebugLog::Error("interface font '" + m_path + "': glyphs do not fit a 1024 x 2048 atlas");
    return false;
  }
  ++m_atlasVersion;

  for (const auto& [left, leftIndex] : loading.glyphIndices)
    for (const auto& [right, rightIndex] : loading.glyphIndices)
      if (const int kern = stbtt_GetGlyphKernAdvance(&loading.info, leftIndex, rightIndex); kern != 0)
        m_kerning[{left, right}] = kern * loading.perUnit;
  return true;
}

bool InterfaceFont::addExtraGlyphs(const std::vector<unsigned char>& bytes) {
  if (m_atlas.empty() || m_loading) {
    DebugLog::Warn("interface font: letters offered before the atlas is ready; left out");
    return false;
  }
  stbtt_fontinfo info{};
  const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
    DebugLog::Error("interface font: the language's letters (" + std::to_string(bytes.size()) +
                    " bytes) are not a TrueType or OpenType font; they draw as '?'");
    return false;
  }
  const float perUnit = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  std::vector<Cell> cells;
  std::unordered_map<char32_t, GlyphMetrics> added;
  for (char32_t character : AtlasCharacters(Characters::AllLanguages)) {
    if (m_glyphs.count(character)) continue;
    GlyphMetrics metrics;
    int index = 0;
    if (RenderGlyph(info, perUnit, character, metrics, cells, index)) added[character] = metrics;
  }
  if (added.empty()) return true;

  // Below the rows in use, so the glyphs already placed keep their texels.
  std::vector<stbrp_rect> rects;
  const int rows = PackStrip(cells, m_atlasWidth, 2048 - m_atlasHeight, rects);
  if (rows == 0) {
    DebugLog::Error("interface font: the language's letters do not fit a 1024 x 2048 atlas");
    return false;
  }
  const int top = m_atlasHeight;
  const int height = top + rows;
  m_atlas.resize(static_cast<size_t>(m_atlasWidth) * static_cast<size_t>(height), 0);
  // The cells already placed keep their texels; their texture coordinates are worked out again
  // from those whole texels (scaling them would gather rounding with every language added).
  for (auto& [character, metrics] : m_glyphs) {
    if (!metrics.hasCell) continue;
    metrics.uvMin.y = std::round(metrics.uvMin.y * static_cast<float>(top)) / static_cast<float>(height);
    metrics.uvMax.y = std::round(metrics.uvMax.y * static_cast<float>(top)) / static_cast<float>(height);
  }
  for (const stbrp_rect& rect : rects) {
    const Cell& cell = cells[static_cast<size_t>(rect.id)];
    PlaceCell(cell, rect.x, top + rect.y, m_atlas, m_atlasWidth, added[cell.character]);
  }
  for (auto& [character, metrics] : added) m_glyphs[character] = metrics;
  m_atlasHeight = height;
  ++m_atlasVersion;
  return true;
}

}  // namespace sv::gfx

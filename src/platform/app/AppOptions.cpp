#include "platform/app/AppOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/gfx/RenderQuality.h"

namespace sv {
namespace {

// A whole decimal number in [low, high]; nothing else may follow it.
bool ReadNumber(std::string_view text, long low, long high, long& out) {
  if (text.empty() || text.size() > 12) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const std::string copy(text);
  errno = 0;
  const long value = std::strtol(copy.c_str(), nullptr, 10);
  if (errno != 0 || value < low || value > high) return false;
  out = value;
  return true;
}

bool ReadSize(std::string_view text, int& width, int& height) {
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return false;
  long w = 0, h = 0;
  // Beyond 16384 no GL context can make the framebuffer anyway.
  if (!ReadNumber(text.substr(0, cross), 1, 16384, w) || !ReadNumber(text.substr(cross + 1), 1, 16384, h))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

ParsedAppOptions ParseAppOptions(int argc, const char* const* argv) {
  ParsedAppOptions parsed;
  AppOptions& o = parsed.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool takesValue = arg == "--frames" || arg == "--screenshot" || arg == "--size" || arg == "--quality";
    if (!takesValue) {
      if (arg == "--print-frame-times")
        o.printFrameTimes = true;
      else if (arg == "--interface-only")
        o.interfaceOnly = true;
      else
        parsed.rest.emplace_back(arg);
      continue;
    }
    if (i + 1 >= argc) {
      parsed.error = std::string(arg) + " needs a value";
      return parsed;
    }
    const std::string_view value = argv[++i];
    long number = 0;
    bool ok = true;
    if (arg == "--frames") {
      ok = ReadNumber(value, 1, 1000000000L, number);
      if (ok) o.frames = number;
    } else if (arg == "--quality") {
      ok = gfx::ParseQuality(value, o.quality);
    } else if (arg == "--size") {
      ok = ReadSize(value, o.width, o.height);
    } else {
      ok = !value.empty();
      if (ok) o.screenshot = std::string(value);
    }
    if (!ok) {
      parsed.error = std::string(arg) + ": '" + std::string(value) + "' is not a valid value";
      return parsed;
    }
  }
  return parsed;
}

const char* AppOptionsHelp() {
  return "  --frames N            quit after N frames\n"
         "  --screenshot FILE     save the last frame as a PNG\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --quality auto|0..5   pin the renderer's quality level (0 is the best)\n"
         "  --interface-only      draw only the interface\n"
         "  --print-frame-times   print where the frame time went\n";
}

}  // namespace sv

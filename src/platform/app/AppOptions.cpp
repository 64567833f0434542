#include "platform/app/AppOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/gfx/RenderQuality.h"
#include "platform/services/Clock.h"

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

// 0 to 2^64-1 in plain digits: strtoull alone would take "-1" as 2^64-1 and " 5" as 5.
bool ReadSeed(std::string_view text, uint64_t& seed) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const std::string copy(text);
  errno = 0;
  const unsigned long long value = std::strtoull(copy.c_str(), nullptr, 10);
  if (errno != 0) return false;
  seed = value;
  return true;
}

}  // namespace

ParsedAppOptions ParseAppOptions(int argc, const char* const* argv) {
  ParsedAppOptions parsed;
  AppOptions& o = parsed.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool takesValue = arg == "--frames" || arg == "--screenshot" || arg == "--size" || arg == "--quality" ||
                            arg == "--profile" || arg == "--seed" || arg == "--today" ||
                            arg == "--language";
    if (!takesValue) {
      if (arg == "--print-frame-times")
        o.printFrameTimes = true;
      else if (arg == "--interface-only")
        o.interfaceOnly = true;
      else if (arg == "--scene-only")
        o.sceneOnly = true;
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
    } else if (arg == "--seed") {
      ok = ReadSeed(value, o.seed);
      o.seeded = ok;
      if (!ok) {
        parsed.error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + std::string(value) + "'";
        return parsed;
      }
    } else if (arg == "--today") {
      o.today = ParseDate(value);
      if (!o.today) {
        parsed.error = "--today takes a date as YYYY-MM-DD from 1970 on, not '" + std::string(value) + "'";
        return parsed;
      }
    } else if (arg == "--language") {
      ok = !value.empty();
      if (ok) o.language = std::string(value);
    } else if (arg == "--profile") {
      // An empty name must not quietly fall back to the usual profile, with its own progress.
      ok = !value.empty();
      if (ok) o.profile = std::string(value);
    } else {
      ok = !value.empty();
      if (ok) o.screenshot = std::string(value);
    }
    if (!ok) {
      parsed.error = std::string(arg) + ": '" + std::string(value) + "' is not a valid value";
      return parsed;
    }
  }
  if (o.interfaceOnly && o.sceneOnly) parsed.error = "--interface-only and --scene-only together leave nothing to draw";
  return parsed;
}

const char* AppOptionsHelp() {
  return "  --frames N            quit after N frames\n"
         "  --screenshot FILE     save the last frame as a PNG\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --quality auto|0..5   pin the renderer's quality level (0 is the best)\n"
         "  --interface-only      draw only the interface\n"
         "  --scene-only          draw only the 3D scene\n"
         "  --print-frame-times   print where the frame time went\n"
         "  --profile DIR         keep the saved progress in DIR\n"
         "  --seed N              start the shared random generator from N, 0 to 2^64-1 (replays a session)\n"
         "  --today YYYY-MM-DD    start the game's calendar on that day; its clock runs with the frames\n"
         "  --language TAG        play this session in a language (en, es, fr, de, pt-BR, pl), saving nothing\n";
}

}  // namespace sv

// The command-line options the app itself understands. Anything else is left for the game.
//
//   --frames N            quit after N frames (N >= 1)
//   --screenshot FILE     save the last frame drawn as a PNG
//   --size WxH            window size in screen units (default 1280x720, landscape)
//   --quality auto|0..5   pin the renderer's quality level (see gfx/RenderQuality.h); auto, the
//                         default, adapts to the frame time. SUMVILLE_QUALITY does the same.
//   --interface-only      draw only the interface, not the 3D scene (a yardstick for the figures)
//   --scene-only          draw only the 3D scene, not the interface (the other yardstick)
//   --print-frame-times   print where each frame's time went, summed up at the end
//   --profile DIR         the folder of the saved progress (an empty name is an error)
//   --seed N              the shared random generator's seed, 0 to 2^64-1 (digits only)
//   --today YYYY-MM-DD    the game's calendar starts on that day (at 9:00, UTC) and its clock
//                         runs with the frames from there
//   --language TAG        this session's language, over the saved and the system's (saving nothing)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sv {

struct AppOptions {
  int width = 1280;
  int height = 720;
  long frames = 0;  // 0: run until the window is closed
  std::string screenshot;
  std::optional<int> quality;  // nullopt: adapt to the frame time
  bool interfaceOnly = false;
  bool sceneOnly = false;
  bool printFrameTimes = false;
  std::string profile;  // empty: the platform's default profile folder
  bool seeded = false;
  uint64_t seed = 0;
  std::optional<int32_t> today;  // days since 1970-01-01; nullopt: the device's clock
  std::string language;          // empty: the saved language, else the system's
};

struct ParsedAppOptions {
  AppOptions options;
  std::vector<std::string> rest;  // arguments the app does not know, in order
  std::string error;              // empty when every app option was well formed
};

// Reads argv[1..argc-1]. A malformed or missing value is an error naming the option.
ParsedAppOptions ParseAppOptions(int argc, const char* const* argv);

// The options above, one per line, for a usage message.
const char* AppOptionsHelp();

}  // namespace sv

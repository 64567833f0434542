#include "session/ScriptRunner.h"

#include <fcntl.h>     // Required for: open (the script file)
#include <sys/stat.h>  // Required for: fstat
#include <unistd.h>    // Required for: read, close

#include <cerrno>
#include <chrono>  // Required for: steady_clock (frame times)
#include <cmath>
#include <cstring>  // Required for: strerror
#include <sstream>

#include "platform/input/Joystick.h"
#include "platform/services/Runtime.h"
#include "platform/input/Touches.h"
#include "platform/ui/Interface.h"
#include "session/StateDump.h"

namespace sv {
namespace {

// Script fingers keep clear of the mouse (0) and of one another.
constexpr int kTapFinger = 900;
constexpr int kStickFinger = 901;
constexpr int kDragFinger = 902;
constexpr long long kMostFrames = 60LL * 60 * 60 * 24;  // a day of play: a typo never hangs a run
constexpr int kMostDays = 3660;                         // ten years of calendar

// Rounds to the nearest frame instead of truncating, since 1/60 is not exact in a float and a
// whole count could come out one short. 0.5 s gives 30 frames, 0.01 s gives 1 (0.6 rounded), and a
// negative time gives 0.
long long FramesFor(float seconds) { return std::llround(std::fmax(0.0f, seconds) / ScriptRunner::kFrameSeconds); }

constexpr std::size_t kLongestQuote = 200;

// What an error quotes of the script: never a whole flood of it.
std::string Quote(const std::string& text) {
  if (text.size() <= kLongestQuote) return "\"" + text + "\"";
  return "\"" + text.substr(0, kLongestQuote) + "\"...";
}

// The next line without its end, or false at the end of the script; `tooLong` when it holds
// more than kLongestLine bytes (only that many are kept).
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  bool any = false;
  for (char c; in.get(c);) {
    any = true;
    if (c == '\n') return true;
    // Bytes past the limit are read and dropped, so memory stays bounded and the stream still ends
    // up at the start of the next line.
    if (line.size() < ScriptRunner::kLongestLine) {
      line += c;
    } else {
      tooLong = true;
    }
  }
  // True for a last line that has no newline; false only when not one byte was left. An empty line
  // in the middle has already returned true above.
  return any;
}

// Succeeds only when exactly `count` finite numbers are there and nothing follows: "1 2 3" fails
// for a count of 2. On failure some of `values` may be unset, so callers must test the result
// before reading them.
bool ReadNumbers(std::istringstream& in, float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!(in >> values[i]) || !std::isfinite(values[i])) return false;
  std::string extra;
  return !(in >> extra);
}

}  // namespace

ScriptRunner::ScriptRunner(World& world, std::function<void(const std::string&)> print)
    : m_world(world), m_print(std::move(print)) {
  Clock& clock = m_world.runtime().clock();
  if (!clock.isSet()) clock.holdDeviceTime();
}

void ScriptRunner::runFrames(long long count) {
  for (long long i = 0; i < count; ++i) {
    if (!m_frameTimes) {
      m_world.advance(kFrameSeconds);
      continue;
    }
    const auto started = std::chrono::steady_clock::now();
    m_world.advance(kFrameSeconds);
    m_frameTimes->push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
  // A negative budget means no limit and must stay negative, so it is left alone. A real one stops
  // at 0, because falling below would turn the limit off.
  if (m_framesLeft >= 0) m_framesLeft = std::max(0LL, m_framesLeft - count);
}

// Only asks; the frames are spent in runFrames. Callers pass the full cost of a command, so a
// refused one has no half-done effect such as a finger left down.
bool ScriptRunner::withinLimit(long long count, std::string& error) const {
  if (m_framesLeft < 0 || count <= m_framesLeft) return true;
  error = "the script asks for more than the " + std::to_string(m_framesLeft) + " frames it has left";
  return false;
}

ScriptResult ScriptRunner::run(std::istream& script) {
  ScriptResult result;
  std::string line;
  bool tooLong = false;
  while (ReadLine(script, line, tooLong)) {
    // Blank and comment lines count too, so the number matches what a text editor shows.
    ++result.line;
    if (result.line == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (tooLong) {
      result.ok = false;
      result.error = "the line is longer than " + std::to_string(kLongestLine) + " bytes";
      return result;
    }
    if (!runLine(line, result.error)) {
      result.ok = false;
      return result;
    }
  }
  return result;
}

// A failure here leaves `line` at 0, which tells it apart from a failing script line. `error`
// doubles as the failure flag until the descriptor is closed.
ScriptResult ScriptRunner::runFile(const std::string& path) {
  ScriptResult result;
  result.ok = false;
  // Non-blocking, so that a pipe with no writer cannot hang the start; close-on-exec, so that
  // a program the game opens never inherits it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = std::string("cannot read the script: ") + std::strerror(errno);
    return result;
  }
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = "cannot read the script: it is not a regular file (a folder, a device or a pipe)";
  } else if (static_cast<std::size_t>(info.st_size) > kLargestScript) {
    result.error = "cannot read the script: it is larger than " + std::to_string(kLargestScript >> 20) + " MiB";
  } else {
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result.error = std::string("cannot read the script: ") + std::strerror(errno);
        break;
      }
      text.append(buffer, static_cast<std::size_t>(got));
      // The size is checked again while reading, as the file may grow after fstat.
      if (text.size() > kLargestScript) {
        result.error = "cannot read the script: it is larger than " + std::to_string(kLargestScript >> 20) + " MiB";
        break;
      }
    }
  }
  ::close(fd);
  if (!result.error.empty()) return result;
  std::istringstream script(text);
  return run(script);
}

bool ScriptRunner::runLine(const std::string& rawLine, std::string& error) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::istringstream in(line);
  std::string command;
  if (!(in >> command)) return true;
  float n[5];
  if (command == "wait" || command == "frames") {
    if (!ReadNumbers(in, n, 1) || n[0] < 0) {
      error = command + " needs one number of 0 or more";
      return false;
    }
    // Compared as a double first: a huge number must not wrap before the check.
    if (n[0] > static_cast<float>(kMostFrames) * (command == "wait" ? ScriptRunner::kFrameSeconds : 1.0f)) {
      error = command + " asks for more than a day of frames";
      return false;
    }
    const long long count = command == "wait" ? FramesFor(n[0]) : std::llround(n[0]);
    if (count > kMostFrames) {
      error = command + " asks for more than a day of frames";
      return false;
    }
    if (!withinLimit(count, error)) return false;
    runFrames(count);
    return true;
  }
  if (command == "tap" || command == "try-tap") {
    std::string name;
    if (!(in >> name)) {
      error = command + " needs the name of an element";
      return false;
    }
    if (!withinLimit(1, error)) return false;
    return tapNamed(name, command == "tap", error);
  }
  if (command == "tap-at") {
    if (!ReadNumbers(in, n, 2)) {
      error = "tap-at needs X and Y in reference pixels";
      return false;
    }
    if (!withinLimit(1, error)) return false;
    Interface& ui = m_world.service<Interface>();
    m_world.service<Touches>().tap(ui.toScreen(Vec2(n[0], n[1])), kTapFinger);
    runFrames(1);
    return true;
  }
  if (command == "stick") return runStick(in, error);
  if (command == "drag") {
    if (!ReadNumbers(in, n, 5) || n[4] < 0) {
      error = "drag needs X0 Y0 X1 Y1 S";
      return false;
    }
    if (n[4] > static_cast<float>(kMostFrames) * kFrameSeconds) {
      error = "drag asks for more than a day of frames";
      return false;
    }
    if (!withinLimit(std::max(1LL, FramesFor(n[4])) + 2, error)) return false;
    drag(Vec2(n[0], n[1]), Vec2(n[2], n[3]), n[4]);
    return true;
  }
  if (command == "wait-days") {
    if (!ReadNumbers(in, n, 1) || n[0] < 0 || n[0] > static_cast<float>(kMostDays) || n[0] != std::floor(n[0])) {
      error = "wait-days needs a whole number of days from 0 to " + std::to_string(kMostDays);
      return false;
    }
    if (!withinLimit(1, error)) return false;
    m_world.runtime().clock().advance(static_cast<double>(n[0]) * Clock::kSecondsPerDay);
    runFrames(1);
    return true;
  }
  if (command == "dump") {
    m_print(DumpState(m_world));
    return true;
  }
  error = "unknown command " + Quote(command);
  return false;
}

bool ScriptRunner::tapNamed(const std::string& name, bool required, std::string& error) {
  Interface& ui = m_world.service<Interface>();
  Rect* target = nullptr;
  // No break: the last match in draw order is the one on top.
  for (Rect* rect : ui.drawOrder())
    if (rect->object().name() == name) target = rect;
  if (!target && !required) {
    // Runs the same single frame as a real tap, so the script's timing does not depend on whether
    // the element was there.
    runFrames(1);
    return true;
  }
  if (!target) {
    error = "nothing active is named " + Quote(name);
    return false;
  }
  m_world.service<Touches>().tap(ui.screenCenterOf(*target), kTapFinger);
  runFrames(1);
  return true;
}

bool ScriptRunner::runStick(std::istringstream& in, std::string& error) {
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.size() == 1 && words[0] == "release") {
    if (!m_stickHeld) {
      error = "stick release: no finger holds the stick";
      return false;
    }
    if (!withinLimit(1, error)) return false;
    releaseHeldStick();
    return true;
  }
  const bool hold = words.size() == 3 && words[2] == "hold";
  std::string joined;  // the numbers, and whatever follows them for ReadNumbers to refuse
  // "1 0 hold" is joined as "1 0 " and read as two numbers; "1 0 2 5" keeps all four words and is
  // refused as too many. `hold` implies three words, so the subtraction cannot wrap.
  for (size_t i = 0; i < words.size() - (hold ? 1 : 0); ++i) joined += words[i] + " ";
  std::istringstream numbers(joined);
  float n[3];
  if (!ReadNumbers(numbers, n, hold ? 2 : 3) || (!hold && n[2] < 0)) {
    error = "stick needs H V S (two pushes in -1..1 and seconds), H V hold, or release";
    return false;
  }
  const Vec2 push(std::fmax(-1.0f, std::fmin(1.0f, n[0])), std::fmax(-1.0f, std::fmin(1.0f, n[1])));
  if (hold) {
    // Two frames is the cost of a first hold (press, then push); moving a finger already down uses
    // one.
    if (!withinLimit(2, error)) return false;
    return pushHeldStick(push, error);
  }
  if (n[2] > static_cast<float>(kMostFrames) * kFrameSeconds) {
    error = "stick asks for more than a day of frames";
    return false;
  }
  // Both forms use the same finger id, so a timed push would press a finger that is already down.
  if (m_stickHeld) {
    error = "a finger holds the stick: `stick release` it first";
    return false;
  }
  if (!withinLimit(std::max(1LL, FramesFor(n[2])) + 2, error)) return false;
  return holdStick(push.x, push.y, n[2], error);
}

Joystick* ScriptRunner::findStick(Vec2 push, Vec2& centre, Vec2& pushed) const {
  Interface& ui = m_world.service<Interface>();
  Joystick* stick = nullptr;
  for (Rect* rect : ui.drawOrder())
    if (Joystick* found = rect->object().get<Joystick>()) stick = found;
  if (!stick) return nullptr;
  const Box box = stick->object().get<Rect>()->box();
  const float radius = std::fmin(box.size().x, box.size().y) * 0.5f;
  centre = ui.toScreen(box.center());
  // V is negated because up is +V in scripts while reference pixels grow downwards. On a 200 x 300
  // box the radius is 100, so a push of (1, 0.5) lands 100 right of the centre and 50 above it.
  pushed = ui.toScreen(box.center() + Vec2(push.x, -push.y) * radius);
  return stick;
}

bool ScriptRunner::holdStick(float horizontal, float vertical, float seconds, std::string& error) {
  Vec2 centre, pushed;
  if (!findStick(Vec2(horizontal, vertical), centre, pushed)) {
    error = "there is no joystick on screen";
    return false;
  }
  // A real finger: pressed on the pad's centre, pushed, held, lifted.
  Touches& touches = m_world.service<Touches>();
  touches.press(kStickFinger, centre);
  // The press gets a frame of its own, so the world advances with the finger at the centre before
  // it moves.
  runFrames(1);
  touches.move(kStickFinger, pushed);
  runFrames(std::max(1LL, FramesFor(seconds)));
  touches.release(kStickFinger, pushed);
  runFrames(1);
  return true;
}

bool ScriptRunner::pushHeldStick(Vec2 push, std::string& error) {
  Vec2 centre, pushed;
  if (!m_stickHeld) {
    if (!findStick(push, centre, pushed)) {
      error = "there is no joystick on screen";
      return false;
    }
    m_world.service<Touches>().press(kStickFinger, centre);
    runFrames(1);
    m_stickHeld = true;
  } else if (!findStick(push, centre, pushed)) {
    // The stick went away under the finger (a scene change): the finger just moves on.
    pushed = m_stickAt;
  }
  m_world.service<Touches>().move(kStickFinger, pushed);
  // Remembered so that the release, or a later push with no stick on screen, has a point to use.
  m_stickAt = pushed;
  runFrames(1);
  return true;
}

// Looks up no joystick, so the finger can be lifted even after the stick has left the screen. The
// caller has checked that it is down.
void ScriptRunner::releaseHeldStick() {
  m_world.service<Touches>().release(kStickFinger, m_stickAt);
  m_stickHeld = false;
  runFrames(1);
}

void ScriptRunner::drag(Vec2 from, Vec2 to, float seconds) {
  Interface& ui = m_world.service<Interface>();
  Touches& touches = m_world.service<Touches>();
  const long long steps = std::max(1LL, FramesFor(seconds));
  touches.press(kDragFinger, ui.toScreen(from));
  runFrames(1);
  for (long long i = 1; i <= steps; ++i) {
    // Starts at i = 1, as the press already covered `from`. With 60 steps, i = 30 is halfway and i
    // = 60 is exactly `to`, so the finger arrives a frame before it lifts.
    touches.move(kDragFinger, ui.toScreen(from + (to - from) * (static_cast<float>(i) / steps)));
    runFrames(1);
  }
  touches.release(kDragFinger, ui.toScreen(to));
  runFrames(1);
}

}  // namespace sv

/*
 * Builds each message into one finished line, copies it to the captures registered with the
 * current Runtime, then writes it to stderr. A Capture puts its own pointer in that runtime's list
 * when made and takes it out when destroyed.
 */
#include "platform/services/DebugLog.h"

#include <algorithm>
#include <cstdio>  // Required for: fwrite, fflush, stderr

#include "platform/services/Runtime.h"

namespace sv {

void DebugLog::Log(std::string_view message) { Write("[sumville] ", message); }
void DebugLog::Warn(std::string_view message) { Write("[sumville warn] ", message); }
void DebugLog::Error(std::string_view message) { Write("[sumville error] ", message); }

void DebugLog::Write(std::string_view prefix, std::string_view message) {
  std::string line;
  line.reserve(prefix.size() + message.size() + 1);
  line.append(prefix);
  for (char c : message) line.push_back(c == '\n' || c == '\r' ? ' ' : c);
  // Must come before the newline is added: text() adds its own after each collected line.
  for (Capture* capture : Runtime::Current().m_captures) capture->lines_.push_back(line);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

DebugLog::Capture::Capture() : m_runtime(&Runtime::Current()) { m_runtime->m_captures.push_back(this); }

DebugLog::Capture::~Capture() {
  // The list went with its runtime, so there is nothing to leave.
  if (m_runtime == nullptr) return;
  auto& captures = m_runtime->m_captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
std::size_t DebugLog::Capture::count(std::string_view fragment) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

std::string DebugLog::Capture::text() const {
  std::string all;
  for (const std::string& line : lines_) {
    all += line;
    all += '\n';
  }
  return all;
}

}  // namespace sv

#include "platform/services/ExternalLink.h"

#include <fcntl.h>     // Required for: O_CLOEXEC
#include <sys/stat.h>  // Required for: stat
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, execvp, pipe2, access

#include <cerrno>
#include <cstdlib>   // Required for: getenv
#include <cstring>   // Required for: strerror
#include <string>

#include "platform/services/DebugLog.h"

namespace sv {
namespace {

constexpr const char* kOpener = "xdg-open";

// Whether an executable file named `program` lies in one of PATH's folders (what execvp would
// find). An empty PATH entry means the current folder, as for execvp.
bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  const std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    size_t colon = folders.find(':', start);
    if (colon == std::string::npos) colon = folders.size();
    std::string folder = folders.substr(start, colon - start);
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + program;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return true;
    start = colon + 1;
  }
  return false;
}

// Reads the errno that a failed exec reported through the pipe; 0 when the exec succeeded (the
// pipe closed on exec without a word).
int ReadExecError(int fd) {
  int reported = 0;
  size_t got = 0;
  while (got < sizeof reported) {
    const ssize_t n = read(fd, reinterpret_cast<char*>(&reported) + got, sizeof reported - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n == 0) {
      return 0;
    } else if (errno != EINTR) {
      return 0;  // cannot tell; the opener was started as far as we know
    }
  }
  return reported;
}

}  // namespace

bool OpenExternalLink(std::string_view url) {
  const std::string link(url);
  if (const std::string problem = LinkProblem(url); !problem.empty()) {
    DebugLog::Warn("could not open the link \"" + link + "\": " + problem);
    return false;
  }
  if (!OnPath(kOpener)) {
    DebugLog::Warn(std::string("could not open ") + link + ": no " + kOpener +
                   " on PATH to open links with (install xdg-utils)");
    return false;
  }

  // The argument vector is made before fork: the child only calls exec and _exit.
  char* const argv[] = {const_cast<char*>(kOpener), const_cast<char*>(link.c_str()), nullptr};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    DebugLog::Warn("could not open " + link + ": pipe failed: " + std::strerror(errno));
    return false;
  }
  // Forked twice so that the opener belongs to init, which reaps it: the game neither waits for
  // it nor leaves a zombie behind. The pipe closes on a successful exec and carries errno when
  // the exec fails.
  const pid_t middle = fork();
  if (middle < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    DebugLog::Warn("could not open " + link + ": fork failed: " + std::strerror(error));
    return false;
  }
  if (middle == 0) {
    close(report[0]);
    const pid_t opener = fork();
    if (opener == 0) {
      execvp(kOpener, argv);
      const int error = errno;
      [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
      _exit(127);
    }
    if (opener < 0) {
      const int error = errno;
      [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  const int error = ReadExecError(report[0]);
  close(report[0]);
  if (error != 0) {
    DebugLog::Warn(std::string("could not open ") + link + ": starting " + kOpener + " failed: " +
                   std::strerror(error));
    return false;
  }
  DebugLog::Log(std::string("opened ") + link + " with " + kOpener);
  return true;
}

}  // namespace sv

// The native link opener against a stand-in xdg-open on PATH that writes the arguments it got,
// one per line, so the tests never start a real browser or store.
#include <gtest/gtest.h>

#include <sys/stat.h>  // Required for: chmod

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "menus/MenuFixture.h"
#include "menus/ScopedVariable.h"
#include "platform/services/DebugLog.h"
#include "platform/services/ExternalLink.h"
#include "platform/services/native/ServicesTestSupport.h"

namespace sv {
namespace {

using testing::ScopedVariable;

// Checks which links reach the system's opener, and in what form. FakeOpener writes an executable
// script into its own temporary folder, and a test puts that folder first on PATH before it calls
// OpenExternalLink or taps the menu's rate button. The script's record file then tells what was
// handed over: arguments() waits for it, while ran() looks once. Refusals and failed starts are
// checked by the return value or by the lines a DebugLog::Capture counted.
class FakeOpener {
 public:
  FakeOpener() : m_record(m_folder.path() + "/arguments") {
    const std::string script = m_folder.path() + "/xdg-open";
    std::ofstream out(script);
    // Writing to a .part file and renaming it makes the record appear whole; arguments() polls for
    // the file and could otherwise read it half written.
    out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << m_record << ".part'\n"
        << "mv '" << m_record << ".part' '" << m_record << "'\n";
    // Closed before any test runs it: the text must be flushed, and Linux refuses to execute a
    // file still open for writing.
    out.close();
    ::chmod(script.c_str(), 0755);
  }
  std::string folder() const { return m_folder.path(); }
  // The arguments the opener got, once it has written them (it runs on its own); empty when it
  // never ran within a generous wait.
  std::vector<std::string> arguments() const {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(m_record);
      if (in) {
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  bool ran() const { return std::ifstream(m_record).good(); }

 private:
  // Declared before m_record, whose initialiser needs the folder's path.
  test::TempFolder m_folder;
  std::string m_record;
};

TEST(MenuExternalLink, HandsTheLinkOverAsOneArgumentWithoutAShell) {
  FakeOpener opener;
  // The system folders stay on PATH because the script calls mv.
  ScopedVariable path("PATH", (opener.folder() + ":/usr/bin:/bin").c_str());
  // A shell would split this at & and ; and run the $( ) and backtick parts, so only a direct
  // start delivers it unchanged.
  const std::string link = "https://example.org/?a=1&b=$(touch x);echo 'hi' `id` \"q\" *";
  DebugLog::Capture log;
  ASSERT_TRUE(OpenExternalLink(link)) << log.text();
  EXPECT_EQ(opener.arguments(), std::vector<std::string>{link});
}

TEST(MenuExternalLink, WithoutAnOpenerOnPathItLogsAndFails) {
  test::TempFolder empty;
  ScopedVariable path("PATH", empty.path().c_str());
  DebugLog::Capture log;
  EXPECT_FALSE(OpenExternalLink("market://details?id=com.sumville.mathtown"));
  EXPECT_EQ(log.count("no xdg-open on PATH"), 1u) << log.text();
}

TEST(MenuExternalLink, OpenerThatCannotStartIsReportedAsAFailure) {
  test::TempFolder folder;
  const std::string script = folder.path() + "/xdg-open";
  // The lookup finds an executable file, but the system cannot start it because its interpreter
  // does not exist.
  std::ofstream(script) << "#!/nonexistent/interpreter\n";
  ::chmod(script.c_str(), 0755);
  ScopedVariable path("PATH", folder.path().c_str());
  DebugLog::Capture log;
  EXPECT_FALSE(OpenExternalLink("https://example.org"));
  EXPECT_EQ(log.count("starting xdg-open failed"), 1u) << log.text();
}

TEST(MenuExternalLink, LinkThatAnOpenerCouldMisreadIsNotHandedOver) {
  FakeOpener opener;
  ScopedVariable path("PATH", (opener.folder() + ":/usr/bin:/bin").c_str());
  DebugLog::Capture log;
  EXPECT_FALSE(OpenExternalLink("--help"));
  EXPECT_FALSE(OpenExternalLink("market://x\nrm -rf /"));
  EXPECT_EQ(log.count("could not open the link"), 2u) << log.text();
  EXPECT_FALSE(opener.ran());
}

using MenuRate = testing::MenuTest;

TEST_F(MenuRate, RateOpensTheGamesStorePage) {
  FakeOpener opener;
  ScopedVariable path("PATH", (opener.folder() + ":/usr/bin:/bin").c_str());
  ScopedVariable appId("SUMVILLE_APP_ID", nullptr);
  openMenuPastSplash();
  ASSERT_TRUE(tap("Button_Rate"));
  EXPECT_FALSE(opener.ran()) << "the store link waits for the parents' gate";
  ASSERT_TRUE(answerGate());
  EXPECT_EQ(opener.arguments(), std::vector<std::string>{"market://details?id=com.sumville.mathtown"});
}

TEST_F(MenuRate, RateWithAnInvalidApplicationIdStartsNothing) {
  FakeOpener opener;
  ScopedVariable path("PATH", (opener.folder() + ":/usr/bin:/bin").c_str());
  // The & would add a second parameter to the store link's query.
  ScopedVariable appId("SUMVILLE_APP_ID", "com.sumville&x=1");
  openMenuPastSplash();
  DebugLog::Capture log;
  ASSERT_TRUE(tap("Button_Rate"));
  ASSERT_TRUE(answerGate());
  EXPECT_EQ(log.count("is not a package name"), 1u) << log.text();
  EXPECT_FALSE(opener.ran());
}

}  // namespace
}  // namespace sv

#include "platform/services/ExternalLink.h"

#include <emscripten.h>  // Required for: EM_JS

#include <string>

#include "platform/services/DebugLog.h"

// The EM_JS body is JavaScript, which the C++ formatter would break.
// clang-format off
// 1 when handed to the browser, 0 when there is no window (node) or the browser refused.
// A web page opens in a new tab cut off from the game (no opener); an app link ("market://")
// is given to the page's location, which the phone passes to the store app while the game's
// page stays where it is.
EM_JS(int, sv_open_external_link, (const char* url), {
  try {
    if (typeof window === 'undefined') return 0;
    var link = UTF8ToString(url);
    if (/^https?:/i.test(link)) {
      var opened = window.open(link, '_blank');
      if (opened) {
        opened.opener = null;
        return 1;
      }
    }
    window.location.href = link;
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace sv {

bool OpenExternalLink(std::string_view url) {
  const std::string link(url);
  if (const std::string problem = LinkProblem(url); !problem.empty()) {
    DebugLog::Warn("could not open the link \"" + link + "\": " + problem);
    return false;
  }
  if (sv_open_external_link(link.c_str()) == 0) {
    DebugLog::Warn("could not open " + link + ": this page has no browser window to open links in");
    return false;
  }
  DebugLog::Log("opened " + link + " in the browser");
  return true;
}

}  // namespace sv

// Hands a link to the platform, which opens it in the program made for it (the store app for a
// "market://" link, the browser for a web page). Natively that is xdg-open, started directly
// with the link as its one argument (never through a shell); on the web the browser itself.
#pragma once

#include <string>
#include <string_view>

namespace sv {

// True when the link was handed over. False, with a line in the debug log saying why, when the
// platform has no way to open links (no xdg-open on PATH, no browser window) or the link is not
// one to hand over (see LinkProblem). Returns without waiting for the opener to finish.
bool OpenExternalLink(std::string_view url);

// Why a link must not be handed to an opener, or empty when it may. A link must start with a
// scheme ("market:", "https:"), so that an opener never reads it as an option ("-...") or a
// local file, and must hold no control characters (line breaks, NUL).
std::string LinkProblem(std::string_view url);

}  // namespace sv

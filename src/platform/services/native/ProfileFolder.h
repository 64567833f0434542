// Where the native game keeps the player's profile (its saved progress).
#pragma once

#include <string>
#include <string_view>

namespace sv {

// The first of: `explicitFolder` (from a command-line option), $SUMVILLE_PROFILE,
// $XDG_DATA_HOME/sumville, $HOME/.local/share/sumville (HOME falls back to the account's home
// folder). Empty variables count as unset, and a relative XDG_DATA_HOME is ignored, as the XDG
// base directory rules ask. Only chooses the path: SqlitePreferenceStore::Open creates it.
// Empty when no home folder can be found at all.
std::string ProfileFolder(std::string_view explicitFolder = {});

}  // namespace sv

// Whether an espeak-ng-data folder can be handed to eSpeak NG's library. The library reads its
// phoneme files without bounds checks (a cut or garbled phontab walks past its end or into
// memory that is not its own) and prints to stderr when a dictionary is missing, so the game
// looks at them first and keeps the voice closed when they are unfit.
#pragma once

#include <string>

namespace sv {

// Empty when `folder` (an espeak-ng-data folder) holds whole phoneme files and `language`'s
// dictionary; otherwise what is wrong, naming the file ("…/phontab is cut short").
std::string EspeakDataProblem(const std::string& folder, const std::string& language);

}  // namespace sv

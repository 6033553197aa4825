#pragma once
// The writable data folder, checked before the game starts: a folder the player named must
// work, and when the default one does not, the player is told that nothing will be saved.
#include <ostream>
#include <string>

#include "desktop/ProgramOptions.h"

/// Creates `dir` (with its parents) and checks that a file can be made in it. False with the
/// reason in words in `why`.
bool prepareDataFolder(const std::string& dir, std::string& why);

/// -1 to go on; 2 after one line on `err` when the folder given by --data-dir or
/// PLAYROOM_DATA_DIR cannot be used. An unusable default folder gives one line on `err` and a
/// window title that says nothing is saved, and the run goes on with settings in memory.
int checkDataFolder(ProgramOptions& options, std::ostream& err);

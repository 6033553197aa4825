#pragma once
// The program's settings: flags, each with an environment variable and a default.
#include <ostream>
#include <string>

#include "engine/RuntimeConfig.h"

struct ProgramOptions {
    engine::RuntimeConfig runtime;
    bool headless = false;
    std::string script;  ///< headless script: a file, "-" for standard input, "" for none
    std::string gif;     ///< GIF file to show instead of the game ("" for the game)
    std::string gifMode = "cached";  ///< "cached" or "instant"
    bool dataDirGiven = false;       ///< --data-dir or PLAYROOM_DATA_DIR set the data folder
};

/// Fills `options` from the command line and the environment. Returns -1 to go on, or the exit
/// code to leave with (0 after --help, 2 for bad flags, with the reason on `err`).
int parseProgramOptions(int argc, const char* const* argv, ProgramOptions& options, std::ostream& out,
                        std::ostream& err);

/// $XDG_DATA_HOME (or ~/.local/share) + "/playroom/".
std::string defaultDataDir();

#pragma once
// The files and folders a run reads, checked before it starts: a path that cannot serve stops
// the program with one line naming it and why, instead of playing an empty script or a blank game.
#include <ostream>
#include <string>

#include "desktop/ProgramOptions.h"

/// Whether `path` is a regular file that opens for reading. Told without reading or waiting: a
/// folder, a named pipe or a device (/dev/zero) is refused. False with the reason in `why`.
bool isReadableFile(const std::string& path, std::string& why);

/// -1 to go on; 2 after one line on `err` when the script (other than "-" for standard input),
/// the GIF, or the asset pack the game plays from cannot be used, or the event log would
/// overwrite the script or GIF.
int checkInputFiles(const ProgramOptions& options, std::ostream& err);

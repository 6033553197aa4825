#pragma once
// Files a run writes where the player said (event log, screenshots, dumps): opened without
// waiting for a reader, every write checked, failures said in words.
#include <string>
#include <string_view>

namespace engine {

/// Opens `path` to write, created or emptied. A named pipe no program reads fails at once
/// instead of waiting for one. The descriptor (blocking, close-on-exec), or -1 with the reason
/// in `why`.
int openOutputFile(const std::string& path, std::string& why);

/// Writes `bytes` to `path` through openOutputFile. False with the reason in `why` when any
/// write or the close fails (a full disk, /dev/full).
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace engine

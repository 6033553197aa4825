/*
 * Tests the data folder by really using it: creates it if needed, then makes and deletes a probe
 * file. The caller turns a failure into either an exit code or a warning, depending on whether the
 * player chose the folder.
 */
#include "desktop/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

bool prepareDataFolder(const std::string& dir, std::string& why) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        why = "it is a file, not a folder";
        return false;
    }
    fs::create_directories(dir, ec);
    // The error code is checked, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        why = "it cannot be created: " + ec.message();
        return false;
    }
    // Permissions alone do not say it (read-only mounts, root, ACLs): try a file.
    const std::string probe = (fs::path(dir) / (".playroom-write-check-" + std::to_string(::getpid()))).string();
    // O_EXCL refuses an existing name, so the probe never opens a file that was already there; the
    // process id keeps simultaneous runs apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::string("nothing can be written in it: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

int checkDataFolder(ProgramOptions& options, std::ostream& err) {
    const std::string& dir = options.runtime.dataDir;
    std::string why;
    if (prepareDataFolder(dir, why)) return -1;
    if (options.dataDirGiven) {
        err << "playroom: cannot use the data folder " << dir << ": " << why << "\n";
        return 2;
    }
    err << "playroom: the data folder " << dir << " cannot be used (" << why
        << "); this run saves nothing (give another with --data-dir)\n";
    options.runtime.windowTitle = "Playroom - not saving: no usable data folder";
    return -1;
}

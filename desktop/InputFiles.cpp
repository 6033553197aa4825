#include "desktop/InputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "desktop/AssetLocation.h"

bool isReadableFile(const std::string& path, std::string& why) {
    // stat first: opening a pipe or a device can wait for a writer or have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode)                          ? "it is a folder, not a file"
              : S_ISFIFO(st.st_mode)                       ? "it is a named pipe, not a file"
              : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "it is a device, not a file"
                                                           : "it is not a regular file";
        return false;
    }
    // Permissions alone do not say it (root, ACLs, read-only mounts): open it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

namespace {
// Opening the event log empties it: named as the input too, it would leave nothing to read.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool checkInput(const std::string& path, const char* what, const std::string& events, std::ostream& err) {
    std::string why;
    if (!isReadableFile(path, why)) {
        err << "playroom: cannot read the " << what << " " << path << ": " << why << "\n";
        return false;
    }
    if (!events.empty() && events != "-" && sameFile(path, events)) {
        err << "playroom: the event log " << events << " is the " << what << " itself; writing it would empty it\n";
        return false;
    }
    return true;
}
}  // namespace

int checkInputFiles(const ProgramOptions& options, std::ostream& err) {
    const std::string& events = options.runtime.eventsPath;
    if (!options.script.empty() && options.script != "-" && !checkInput(options.script, "script", events, err))
        return 2;
    if (!options.gif.empty())  // the viewer shows the file alone, without the pack
        return checkInput(options.gif, "GIF", events, err) ? -1 : 2;
    std::string why;
    const std::string& pack = options.runtime.assetsDir;
    if (!isAssetPack(pack, why)) {
        err << "playroom: cannot play from the asset pack " << pack << ": " << why
            << " (--assets or PLAYROOM_ASSETS names the pack's folder)\n";
        return 2;
    }
    return -1;
}

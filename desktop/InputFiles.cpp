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

int checkInputFiles(const ProgramOptions& options, std::ostream& err) {
    std::string why;
    if (!options.script.empty() && options.script != "-" && !isReadableFile(options.script, why)) {
        err << "playroom: cannot read the script " << options.script << ": " << why << "\n";
        return 2;
    }
    if (!options.gif.empty()) {  // the viewer shows the file alone, without the pack
        if (isReadableFile(options.gif, why)) return -1;
        err << "playroom: cannot read the GIF " << options.gif << ": " << why << "\n";
        return 2;
    }
    const std::string& pack = options.runtime.assetsDir;
    if (!isAssetPack(pack, why)) {
        err << "playroom: cannot play from the asset pack " << pack << ": " << why
            << " (--assets or PLAYROOM_ASSETS names the pack's folder)\n";
        return 2;
    }
    return -1;
}

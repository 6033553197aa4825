#pragma once
// Makes the files in a folder, and the folder too if asked, unwritable for as long as it lives. Root ignores mode
// bits, so as root the files are made immutable instead (ext4 and most local filesystems).
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace badinput {

class ReadOnly {
public:
    /// The files of `dir`, and with `folderToo` the folder itself (nothing can be made in it).
    ReadOnly(const std::string& dir, bool folderToo) {
        for (const auto& e : std::filesystem::directory_iterator(dir)) paths_.push_back(e.path().string());
        if (folderToo) paths_.push_back(dir);  // the folder last, so its files can still be reached
        for (const std::string& p : paths_) ok_ = set(p, true) && ok_;
    }
    ~ReadOnly() {
        for (auto it = paths_.rbegin(); it != paths_.rend(); ++it) set(*it, false);
    }
    /// False when the filesystem would not make them read-only (the test is then skipped).
    bool ok() const { return ok_; }

private:
    static bool set(const std::string& path, bool readOnly) {
        if (::geteuid() != 0) {
            const bool dir = std::filesystem::is_directory(path);
            const mode_t mode = readOnly ? (dir ? 0555 : 0444) : (dir ? 0755 : 0644);
            return ::chmod(path.c_str(), mode) == 0;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::vector<std::string> paths_;
    bool ok_ = true;
};

}  // namespace badinput

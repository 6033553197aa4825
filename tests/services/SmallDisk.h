#pragma once
// A 200 KiB tmpfs mounted over a fresh folder for as long as it lives, so a test meets a real
// full disk (ENOSPC from the kernel): fill() takes the room that is left, free() gives it back.
// Mounting needs root; where it is refused, ok() is false and the test says why it skips.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/RuntimeTestSupport.h"

namespace enginetest {

class SmallDisk {
public:
    SmallDisk() : mounted_(::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=200k") == 0) {}
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return mounted_; }
    const std::string& path() const { return dir_.path(); }

    void fill() {
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::vector<char> block(4096, '\0');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }
    void free() { ::unlink(filler().c_str()); }

private:
    std::string filler() const { return dir_.path() + "/filler"; }

    TempDir dir_;
    bool mounted_;
};

}  // namespace enginetest

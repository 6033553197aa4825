#include "engine/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
std::string reasonOf(int error) {
    if (error == ENXIO) return "no program is reading from that named pipe";
    return std::strerror(error);
}
}  // namespace

int openOutputFile(const std::string& path, std::string& why) {
    // O_NONBLOCK only for the open: a pipe with no reader fails with ENXIO instead of waiting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = reasonOf(errno);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        why = reasonOf(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& why) {
    const int fd = openOutputFile(path, why);
    if (fd < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? reasonOf(errno) : "nothing more could be written";
            ::close(fd);
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    // NFS and some FUSE file systems report a failed write only here.
    if (::close(fd) != 0) {
        why = reasonOf(errno);
        return false;
    }
    return true;
}

}  // namespace engine

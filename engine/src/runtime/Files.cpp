/*
 * Finds assets by name in an ordered list of search directories, and reads and writes whole files.
 * A relative name is tried in the directories in the order they were added and the first hit wins,
 * so registration order decides which copy is used; absolute paths skip the list. Package
 * questions go to an optional package source, and without one a package counts as present.
 */
#include "engine/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <fcntl.h>

#include "engine/Log.h"
#include "engine/backend/Packages.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
bool isFile(const std::string& p) {
    // The error_code overload does not throw, so a path that cannot be examined simply counts as
    // no file.
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}
std::string withSlash(std::string dir) {
    // An empty directory stays empty; adding the slash would turn it into the root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

bool isPlainFileName(const std::string& name) {
    // ".." is refused anywhere in the name, so "a..b" fails as well as "../a".
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

void Files::addSearchPath(const std::string& dir) {
    if (!dir.empty()) paths_.push_back(withSlash(dir));
}

std::string Files::fullPath(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isFile(name) ? name : "";
    for (const auto& dir : paths_)
        if (isFile(dir + name)) return dir + name;
    return "";
}

std::vector<std::string> Files::fullPaths(const std::string& name) const {
    std::vector<std::string> out;
    if (name.empty() || name.front() == '/') return out;
    for (const auto& dir : paths_)
        if (isFile(dir + name)) out.push_back(dir + name);
    return out;
}

// Relative names are asset names first; a path that is not in the pack is used as given.
static std::string resolve(const Files& files, const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::string full = files.fullPath(path);
    return full.empty() ? path : full;
}

bool Files::exists(const std::string& path) const { return isFile(resolve(*this, path)); }

bool Files::readAll(const std::string& path, std::string& out) const {
    std::ifstream in(resolve(*this, path), std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

bool Files::writeAtomically(const std::string& path, const std::string& bytes) const {
    // The temporary file sits beside the target, which keeps the rename within one directory; the
    // process id keeps two processes from writing the same one.
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    // The bytes are flushed before the rename, so the final name is not switched to data still
    // waiting to be written.
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool Files::hasPackage(const std::string& name) const { return !packages_ || packages_->has(name); }

float Files::packageProgress(const std::string& name) const {
    // hasPackage() is true when packages_ is null, so the pointer is used only when there is a
    // source.
    return hasPackage(name) ? 1.0f : packages_->progress(name);
}

void Files::fetchPackage(const std::string& name) const {
    if (!hasPackage(name)) packages_->fetch(name);
}

void Files::whenPackageIn(const std::string& name, std::function<void()> ready) const {
    // A package already here runs the callback inside this call, before it returns.
    if (hasPackage(name)) ready();
    else packages_->whenIn(name, std::move(ready));
}

std::string Files::arrivingIn(const std::string& name) const {
    if (!packages_ || name.empty() || name.front() == '/') return "";
    for (const auto& dir : paths_) {
        // Same order as fullPath(): a file present in an earlier directory wins over one still
        // arriving for a later directory.
        if (isFile(dir + name)) return "";
        if (std::string package = packages_->bringing(dir + name); !package.empty()) return package;
    }
    return "";
}

void Files::setWritableDir(const std::string& dir) {
    writable_ = withSlash(dir);
    if (writable_.empty()) return;
    std::error_code ec;
    fs::create_directories(writable_, ec);
    if (ec) logError("cannot create the writable directory " + writable_ + ": " + ec.message());
}

}  // namespace engine

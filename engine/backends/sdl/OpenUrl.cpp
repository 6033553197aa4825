#include "OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace engine::sdl {

namespace {

// Only web pages go to the browser: another scheme (file:, a leading "-" that the opener
// would read as an option) could make it do something else.
bool isWebUrl(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The pages the program ships (its privacy policy and terms) open as local files: a file: URL
// of an existing regular file named *.html, which the opener shows in the browser like a web
// page. Any other file (a program, a desktop entry) is not opened.
bool isLocalPage(const std::string& url) {
    const std::string scheme = "file://";
    if (url.rfind(scheme, 0) != 0) return false;
    const std::filesystem::path path(percentDecoded(url.substr(scheme.size())));
    std::error_code ec;
    return path.is_absolute() && path.extension() == ".html" && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void startBrowser(const std::string& url) {
    if (!isWebUrl(url) && !isLocalPage(url)) {
        logWarning("open-url: not a web address or a page of the program, not opened: " + url);
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logWarning("open-url: cannot start " + program + ": " + std::strerror(rc));
        return;
    }
    // Reap the opener when it exits so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace engine::sdl

#include "OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace engine::sdl {

namespace {

// Only web pages go to the browser: another scheme (file:, a leading "-" that the opener
// would read as an option) could make it do something else.
bool isWebUrl(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

void startBrowser(const std::string& url) {
    if (!isWebUrl(url)) {
        logWarning("open-url: not a web address, not opened: " + url);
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

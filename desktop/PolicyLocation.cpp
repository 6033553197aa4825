/*
 * Picks the folder of policy pages for the running program and turns it into a file URL,
 * preferring an installed copy to the build's.
 */
#include "desktop/PolicyLocation.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef PLAYROOM_DEFAULT_POLICY
#define PLAYROOM_DEFAULT_POLICY "policy"
#endif

namespace fs = std::filesystem;

std::string locatePolicyPages(const std::string& executable, const std::string& buildPages) {
    if (executable.empty()) return buildPages;
    // For /usr/bin/playroom this is /usr/share/playroom/policy.
    const fs::path installed = (fs::path(executable).parent_path() / "../share/playroom/policy").lexically_normal();
    std::error_code ec;
    return fs::is_directory(installed, ec) ? installed.string() : buildPages;
}

std::string fileUrl(const std::string& path) {
    std::string url = "file://";
    // Bytes are unsigned because isalnum is undefined for negative values. A space becomes %20,
    // and a UTF-8 letter is escaped byte by byte.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

std::string defaultPolicyUrl() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // An unreadable link becomes an empty path, which selects the build's pages.
    const std::string pages = locatePolicyPages(ec ? std::string() : self.string(), PLAYROOM_DEFAULT_POLICY);
    return fileUrl(fs::absolute(pages, ec).lexically_normal().string());
}

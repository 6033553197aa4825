/*
 * Joins a base address to a request path, defaulting to https, and tells whether a base's host is
 * in the reserved invalid domain.
 */
#include "engine/ServiceUrl.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace engine {

std::string serviceUrl(const std::string& base, const std::string& path) {
    std::string url = base;
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) {
        url = "https://" + url;
    } else {
        const std::string name = url.substr(0, scheme);
        if (name != "https" && name != "http") {
            logWarning("service URL " + base + " is neither http nor https; not used");
            return "";
        }
    }
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + path;
}

bool isPlaceholderUrl(const std::string& base) {
    const auto scheme = base.find("://");
    std::string host = base.substr(scheme == std::string::npos ? 0 : scheme + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    host = host.substr(0, host.find(':'));
    while (!host.empty() && host.back() == '.') host.pop_back();
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string tld = "invalid";
    // The added dot keeps "notinvalid" out while "x.invalid" matches.
    return host == tld || (host.size() > tld.size() && host.ends_with("." + tld));
}

}  // namespace engine

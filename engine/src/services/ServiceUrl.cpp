#include "menu/ServiceUrl.h"

#include "engine/Log.h"

std::string serviceUrl(const std::string& base, const std::string& path) {
    std::string url = base;
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) {
        url = "https://" + url;
    } else {
        const std::string name = url.substr(0, scheme);
        if (name != "https" && name != "http") {
            engine::logWarning("service URL " + base + " is neither http nor https; not used");
            return "";
        }
    }
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + path;
}

#include <curl/curl.h>

#include "engine/Http.h"

namespace engine {

std::string formEncode(const std::string& value) {
    // libcurl ignores the handle argument for escaping.
    char* escaped = curl_easy_escape(nullptr, value.data(), int(value.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace engine

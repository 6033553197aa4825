#include "engine/Language.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {
// "zh_CN.UTF-8@x" -> {"zh", "cn"}: the language, then script and region; encoding and modifier go.
std::vector<std::string> subtags(const std::string& name) {
    std::vector<std::string> out(1);
    for (char c : name) {
        if (c == '.' || c == '@') break;
        if (c == '-' || c == '_') out.emplace_back();
        else out.back() += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}
}  // namespace

std::string packLanguage(const std::string& localeOrTag) {
    const std::vector<std::string> tags = subtags(localeOrTag);
    const std::string& language = tags.front();
    if (language.empty() || language == "c" || language == "posix" || language == "en") return "";
    if (language != "zh") return language;
    // Chinese: traditional characters where the script says so or the region writes them.
    for (size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "hans") return "zh-Hans";
        if (tags[i] == "hant" || tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") return "zh-Hant";
    }
    return "zh-Hans";
}

std::string systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

}  // namespace engine

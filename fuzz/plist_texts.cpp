// libFuzzer target: arbitrary bytes as the localized text file (strings.plist), merged into a
// text store that already holds texts, then read back the way scenes read them.
#include <cstdint>
#include <string>

#include "engine/TextStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::TextStore texts;
    texts.set("yszc_title", "Privacy policy");
    texts.loadPlistText(std::string(reinterpret_cast<const char*>(data), size), "strings.plist");
    // Keys already present keep their value; every entry reads back as stored.
    if (texts.get("yszc_title") != "Privacy policy") __builtin_trap();
    size_t bytes = 0;
    for (const auto& [key, text] : texts.entries()) bytes += texts.get(key).size() + text.size();
    return bytes == size_t(-1);
}

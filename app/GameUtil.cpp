/*
 * Keeps two audio switches and offers stateless conversions: a property list to a map, UTF-8 to
 * UTF-16 hex, and the clock to milliseconds or text.
 */
#include "app/GameUtil.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/TextStore.h"
#include "engine/Utf8.h"

bool GameUtil::isSoundOpen = true;
bool GameUtil::isEffectOpen = true;

namespace {

void appendUnit(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04x", unit);
    out += buf;
}

}  // namespace

std::map<std::string, std::string> GameUtil::readDictionary(const std::string& plistName) {
    const std::string path = engine::files().fullPath(plistName);
    std::string text;
    if (path.empty() || !engine::files().readAll(path, text)) {
        engine::logWarning("dictionary: cannot read " + plistName);
        return {};
    }
    // A local store keeps these keys out of the shared texts().
    engine::TextStore store;
    if (!store.loadPlistText(text, plistName)) return {};  // the store has logged why
    return store.entries();
}

std::string GameUtil::toUtf16Hex(const std::string& utf8) {
    std::string out;
    // One UTF-8 byte yields at most one unit, so four digits a byte is enough.
    out.reserve(utf8.size() * 4);
    for (const engine::CodePoint& c : engine::decodeUtf8(utf8)) {
        const uint32_t cp = c.value;
        if (cp < 0x10000) {
            appendUnit(out, unsigned(cp));
        } else {
            // Above U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, whose high bits give
            // d83d and low ten bits de00.
            appendUnit(out, 0xD800 + unsigned((cp - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + unsigned((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

int64_t DateUtils::currentMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string DateUtils::dateText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0; nothing is zero-padded, so seven past nine ends
    // in "9:7".
    std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return buf;
}

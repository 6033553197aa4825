#include "app/GameUtil.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/TextStore.h"

bool GameUtil::isSoundOpen = true;
bool GameUtil::isEffectOpen = true;

std::string changeIntToString(int value) { return std::to_string(value); }

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at s[i] and moves i past it. Ill-formed input yields U+FFFD once for
// each maximal subpart (the longest start of a valid sequence), the usual Unicode practice, so
// one bad byte never swallows the good text after it.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    const unsigned char lead = s[i++];
    if (lead < 0x80) return lead;
    int trail = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first trail byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2, cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // overlong
        if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3, cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;  // overlong
        if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return kReplacement;
    }
    for (; trail > 0; --trail) {
        if (i >= s.size()) return kReplacement;
        const unsigned char c = s[i];
        if (c < lo || c > hi) return kReplacement;
        cp = (cp << 6) | (c & 0x3F);
        lo = 0x80, hi = 0xBF;
        ++i;
    }
    return cp;
}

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
    engine::TextStore store;
    if (!store.loadPlistText(text, plistName)) return {};  // the store has logged why
    return store.entries();
}

std::string GameUtil::toUtf16Hex(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() * 4);
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x10000) {
            appendUnit(out, unsigned(cp));
        } else {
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
    std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return buf;
}

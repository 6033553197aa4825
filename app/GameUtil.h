#pragma once
// Process-wide audio switches and small text helpers.
#include <cstdint>
#include <map>
#include <string>

#include "util/IntText.h"  // changeIntToString, kept beside the databases that use it

class GameUtil {
public:
    /// Gates background music everywhere and the click sound of the menus, the comment and
    /// deletion scenes and the hamster retry/next buttons. Never changed by any control.
    static bool isSoundOpen;
    /// Gates the baby challenges' play-again click and the pops of challenges 5 and 7.
    static bool isEffectOpen;

    /// Key -> string dictionary read from a property-list file ("books.plist") shaped like
    /// strings.plist: the root dictionary's "data" dictionary of <key>/<string> pairs. An asset
    /// name or a full path. Empty, after one log line, if the file is missing or malformed.
    static std::map<std::string, std::string> readDictionary(const std::string& plistName);
    /// UTF-8 text as its UTF-16 code units, each written as four lower-case hex digits.
    /// Ill-formed UTF-8 turns into U+FFFD ("fffd"), once per maximal bad subsequence.
    static std::string toUtf16Hex(const std::string& utf8);
};

class DateUtils {
public:
    /// Current wall-clock time in milliseconds since the epoch.
    static int64_t currentMillis();
    /// Local date and time as "%d-%d-%d %d:%d" (year-month-day hour:minute).
    static std::string dateText();
};

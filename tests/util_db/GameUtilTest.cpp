/*
 * Checks the text helpers (UTF-8 to UTF-16 hex, clock and date text, integers as decimal) and the
 * reader that turns a property list into a map of strings. The conversion tests need no runtime.
 * The dictionary tests use the per-test runtime for its assets directory, write a file there, and
 * capture stderr around the call, so that both the returned map and the number of log lines can be
 * checked.
 */
#include <chrono>
#include <regex>

#include "DataDir.h"
#include "app/GameUtil.h"

namespace {

TEST(GameUtilTest, Utf16HexWritesEveryCodeUnitAsFourLowerCaseDigits) {
    // For 😀 (U+1F600), subtracting 0x10000 leaves 0xF600; its upper ten bits, 0x3D, give d83d and
    // its lower ten, 0x200, give de00. Bad input yields one fffd for each longest valid start: f0
    // 9f 98 is a single start, but 80 can't follow e0, so e0 80 af yields three. Text with a NUL
    // needs its explicit length.
    const struct {
        std::string utf8;
        std::string hex;
    } cases[] = {
        {"", ""},
        {"Hi!", "004800690021"},
        {std::string("a\0b", 3), "006100000062"},
        {"é", "00e9"},
        {"中文", "4e2d6587"},
        {"\xef\xbf\xbf", "ffff"},
        {"😀", "d83dde00"},                   // outside the BMP: a surrogate pair
        {"\xf4\x8f\xbf\xbf", "dbffdfff"},     // U+10FFFF, the last code point
        {"a\xff" "b", "0061fffd0062"},        // a byte that never starts a sequence
        {"\x80", "fffd"},                     // a lone trail byte
        {"\xe4\xb8", "fffd"},                 // cut short: one replacement for the whole start
        {"\xe4\xb8" "A", "fffd0041"},         // and the next character survives
        {"\xf0\x9f\x98", "fffd"},
        {"\xc0\xaf", "fffdfffd"},             // overlong encoding
        {"\xe0\x80\xaf", "fffdfffdfffd"},     // overlong three-byte form
        {"\xed\xa0\x80", "fffdfffdfffd"},     // an encoded surrogate
        {"\xf4\x90\x80\x80", "fffdfffdfffdfffd"},  // above U+10FFFF
        {"\xf5\x80", "fffdfffd"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameUtil::toUtf16Hex(c.utf8), c.hex) << c.hex;
}

TEST(DateUtilsTest, CurrentTimeAndDateText) {
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The two clock readings happen at different moments, so up to a minute apart is accepted in
    // either direction; a value in seconds would still be far off.
    EXPECT_LE(std::abs(DateUtils::currentMillis() - now), 60000);
    // regex_match must cover the whole text; month, day, hour and minute may have one digit or
    // two.
    EXPECT_TRUE(std::regex_match(DateUtils::dateText(), std::regex(R"(\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d{1,2})")))
        << DateUtils::dateText();
}

TEST(ChangeIntToStringTest, DecimalWithSign) {
    EXPECT_EQ(changeIntToString(0), "0");
    EXPECT_EQ(changeIntToString(560), "560");
    EXPECT_EQ(changeIntToString(-42), "-42");
    // The smallest int has no positive counterpart, so negating it before conversion would
    // overflow.
    EXPECT_EQ(changeIntToString(INT32_MIN), "-2147483648");
}

class ReadDictionaryTest : public DataDirTest {
protected:
    // Runs readDictionary and counts the log lines it writes.
    std::map<std::string, std::string> read(const std::string& name, int& logLines) {
        // Capture has to begin before the call; fetching the captured text also ends the capture.
        testing::internal::CaptureStderr();
        auto dict = GameUtil::readDictionary(name);
        const std::string err = testing::internal::GetCapturedStderr();
        logLines = int(std::count(err.begin(), err.end(), '\n'));
        return dict;
    }
};

// The metadata dictionary holds an integer and must neither reach the result nor spoil it; only
// the entries under `data` count.
constexpr const char* kBooks = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>metadata</key>
    <dict><key>format</key><integer>1</integer></dict>
    <key>data</key>
    <dict>
        <key>book1</key><string>三只小猪</string>
        <key>book2</key><string>Tom &amp; Jerry's "Day"</string>
        <key>empty</key><string></string>
    </dict>
</dict>
</plist>
)";

// An entity is decoded, and an empty string remains an entry instead of being dropped.
TEST_F(ReadDictionaryTest, ReadsDataDictionaryOfAssetFile) {
    enginetest::writeFile(assetsDir() + "books.plist", kBooks);
    int lines = -1;
    const auto dict = read("books.plist", lines);
    EXPECT_EQ(dict, (std::map<std::string, std::string>{
                        {"book1", "三只小猪"}, {"book2", "Tom & Jerry's \"Day\""}, {"empty", ""}}));
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(read(assetsDir() + "books.plist", lines).size(), 3u);  // a full path works too
}

TEST_F(ReadDictionaryTest, MissingOrMalformedFileGivesEmptyMapAndOneLogLine) {
    // Cutting at 300 bytes ends inside the `data` dictionary and leaves its elements unclosed. A
    // single integer value is enough to empty the whole result.
    const struct {
        const char* what;
        std::string bytes;  // "" = no file
    } cases[] = {
        {"missing", ""},
        {"cut short", std::string(kBooks).substr(0, 300)},
        {"not xml", "book1 = three pigs\n"},
        {"no data dictionary", "<plist><dict><key>book1</key><string>x</string></dict></plist>"},
        {"value not a string", "<plist><dict><key>data</key><dict><key>a</key><integer>1</integer></dict></dict></plist>"},
        {"binary", std::string("bplist00\0\xff\xfe", 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous round's file; removing one that isn't there is no error.
        std::filesystem::remove(assetsDir() + "books.plist");
        if (!c.bytes.empty()) enginetest::writeFile(assetsDir() + "books.plist", c.bytes);
        // Starts at -1, a value that counting lines can't produce.
        int lines = -1;
        EXPECT_TRUE(read("books.plist", lines).empty());
        EXPECT_EQ(lines, 1);
    }
}

}  // namespace

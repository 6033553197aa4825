// The page's font renderer reads a font file's character map and metrics itself: they agree
// with SDL_ttf's on the fonts the game draws with, and a damaged file is refused with a reason,
// never read past its end.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/backend/Fonts.h"
#include "font-file/FontFile.h"

namespace engine {
namespace {

std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as an
    // empty string, which the tests below check for where it matters.
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Ttf {
    Ttf() { TTF_Init(); }
    ~Ttf() { TTF_Quit(); }
};

// Characters of the game's texts and typed ones: Latin, Chinese, emoji, and some no font has.
constexpr uint32_t kSamples[] = {'A', 'z', ' ', 0xE9, 0x2014, 0x4F60, 0x597D, 0x9690, 0x3002, 0xFF0C,
                                 0x1F600, 0x1F388, 0x2764, 0x10FFFF, 0xE000, 0xFFFF};

class SameAsSdlTtf : public testing::TestWithParam<const char*> {};

TEST_P(SameAsSdlTtf, CoverageAndMetrics) {
    const std::string bytes = readAll(GetParam());
    ASSERT_FALSE(bytes.empty()) << GetParam();
    std::string why;
    const std::optional<FontFile> font = FontFile::read(bytes, why);
    ASSERT_TRUE(font) << why;
    // Declared before any font is opened, so every font is closed before TTF_Quit runs.
    Ttf ttf;
    // The file is read once and scaled to 31 sizes, 6 to 96, because a rounding difference from
    // SDL_ttf may show at one size and not at the next.
    for (int px = 6; px <= 96; px += 3) {
        std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> sdl(TTF_OpenFont(GetParam(), px), TTF_CloseFont);
        ASSERT_TRUE(sdl) << TTF_GetError();
        const FontMetrics m = font->metricsAt(px);
        EXPECT_EQ(m.ascent, TTF_FontAscent(sdl.get())) << px;
        EXPECT_EQ(m.descent, TTF_FontDescent(sdl.get())) << px;
        EXPECT_EQ(m.height, TTF_FontHeight(sdl.get())) << px;
        EXPECT_EQ(m.lineSkip, TTF_FontLineSkip(sdl.get())) << px;
        // Which characters a font has does not depend on its size, so one size is enough. The
        // 32-bit call is needed for samples such as 0x1F600, which do not fit in 16 bits.
        if (px == 6) {
            for (uint32_t cp : kSamples) EXPECT_EQ(font->has(cp), TTF_GlyphIsProvided32(sdl.get(), cp) != 0) << std::hex << cp;
        }
    }
}

// TTF_OpenFont opens the first face of a collection, so the figures agree only if FontFile reads
// that face too.
INSTANTIATE_TEST_SUITE_P(GameFonts, SameAsSdlTtf, testing::Values(kSystemFontFile, kCjkFallbackFile, kEmojiFallbackFile));

void putU32(std::string& b, size_t at, uint32_t v) {
    // High byte first, as font files store numbers. The four bytes must already exist, since this
    // overwrites and never grows the string.
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (24 - 8 * i));
}
uint32_t getU32(const std::string& b, size_t at) {
    uint32_t v = 0;
    // Without the uint8_t cast a byte such as 0xF0 could turn negative and set all the bits above
    // it.
    for (int i = 0; i < 4; ++i) v = v << 8 | uint8_t(b[at + i]);
    return v;
}
// Where the table record of `tag` is in the face at `face`.
size_t tableRecord(const std::string& b, size_t face, const char* tag) {
    // The table count is at byte 4 and the 16-byte records start at byte 12. Within a record the
    // tag comes first, the table's offset is at 8 and its length at 12, which is where the cases
    // below write.
    const size_t count = size_t(uint8_t(b[face + 4])) << 8 | uint8_t(b[face + 5]);
    for (size_t i = 0; i < count; ++i)
        if (b.compare(face + 12 + i * 16, 4, tag) == 0) return face + 12 + i * 16;
    return std::string::npos;
}

TEST(FontFileDamage, EachKindIsRefusedWithItsReason) {
    const std::string good = readAll(kSystemFontFile), collection = readAll(kCjkFallbackFile);
    const size_t cmap = tableRecord(good, 0, "cmap");
    ASSERT_NE(cmap, std::string::npos);
    const size_t cmapAt = getU32(good, cmap + 8);
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", "", "not a TrueType or OpenType font"});
    cases.push_back({"not a font", "<html>not a font</html>", "not a TrueType or OpenType font"});
    // 40 bytes hold the 12-byte header, one whole record and 12 bytes of the second.
    cases.push_back({"cut in its table directory", good.substr(0, 40), "its table directory runs past the end of the file"});
    cases.push_back({"cut at half", good.substr(0, good.size() / 2), "a table runs past the end of the file"});
    std::string past = good;
    // Only the offset changes: the table now starts 10 bytes before the end, too few for its
    // stated length.
    putU32(past, tableRecord(past, 0, "head") + 8, uint32_t(good.size()) - 10);
    cases.push_back({"a table past the end", past, "a table runs past the end of the file"});
    std::string huge = good;
    // Offset plus length would wrap in 32 bits: 0x100 + 0xFFFFFFF0 gives 0xF0, which looks well
    // inside the file. The bounds check has to hold against that.
    putU32(huge, tableRecord(huge, 0, "hhea") + 12, 0xFFFFFFF0u);
    cases.push_back({"a table longer than the file", huge, "a table runs past the end of the file"});
    std::string tall = good;
    const size_t hhea = getU32(good, tableRecord(good, 0, "hhea") + 8);
    // The ascender is a signed 16-bit number at byte 4 of the table, and 0x7F is the largest high
    // byte that keeps it positive.
    tall[hhea + 4] = char(0x7F);  // an ascender of 16 ems
    cases.push_back({"a line many ems tall", tall, "its vertical metrics are out of range"});
    std::string subtable = good;
    const size_t encodings = size_t(uint8_t(good[cmapAt + 2])) << 8 | uint8_t(good[cmapAt + 3]);
    // Every encoding record gets the bad offset, so the reader has no good subtable left to choose
    // instead.
    for (size_t i = 0; i < encodings; ++i) putU32(subtable, cmapAt + 4 + i * 8 + 4, 0x7FFFFFF0u);
    cases.push_back({"a cmap subtable past the end", subtable, "its character map is damaged"});
    std::string noCollection = collection;
    // A collection's header is 12 bytes, followed by the offset of its first face. The 14-byte cut
    // below ends in the middle of that offset.
    putU32(noCollection, 12, uint32_t(collection.size()) + 100);
    cases.push_back({"a collection's face past the end", noCollection, "not a TrueType or OpenType font"});
    cases.push_back({"a collection cut short", collection.substr(0, 14), "not a TrueType or OpenType font"});
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(FontFile::read(c.bytes, why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
}

// Cut anywhere, the file is refused or read within its bytes (the sanitizer build watches).
TEST(FontFileDamage, CutAnywhereNeverReadsPastTheEnd) {
    for (const char* file : {kSystemFontFile, kEmojiFallbackFile}) {
        const std::string good = readAll(file);
        // The step is always more than a 97th of the file, so there are at most 97 cuts whatever
        // its size. For 97000 bytes the step is 1001 and the last cut 96096. The first cut is the
        // empty file.
        for (size_t cut = 0; cut < good.size(); cut += good.size() / 97 + 1) {
            const std::string bytes = good.substr(0, cut);
            std::string why;
            // Either outcome is allowed, since a cut may spare everything the reader needs; a
            // refusal must come with a reason.
            if (!FontFile::read(bytes, why)) {
                EXPECT_FALSE(why.empty()) << cut;
            }
        }
    }
}

}  // namespace
}  // namespace engine

/*
 * Parses the bytes of a font file into a FontFile, then answers coverage and size questions from
 * it without touching the bytes again. FontFileReader walks the table directory, takes units per
 * em, vertical metrics and the glyph count, and turns the character map into sorted code point
 * ranges. Its reads go through Bytes, whose damage flag stays set, so a run of reads can be
 * checked once at its end. The glyph count must be known before the character map is read, because
 * ids are tested against it. FontFile::has searches the ranges; metricsAt scales the font units in
 * fixed point.
 */
#include "font-file/FontFile.h"

#include <algorithm>

namespace engine {

namespace {

// Big-endian reads that never leave the file: one past its end marks the file damaged and reads 0.
class Bytes {
public:
    explicit Bytes(std::string_view b) : b_(b) {}
    // Compares against the space left rather than adding `at` and `n`, so huge values cannot wrap
    // around and pass.
    bool within(uint64_t at, uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }
    uint32_t u8(uint64_t at) { return within(at, 1) ? uint8_t(b_[at]) : fail(); }
    uint32_t u16(uint64_t at) { return within(at, 2) ? u8(at) << 8 | u8(at + 1) : fail(); }
    // The narrowing to 16 bits brings back the sign: 0xFF38 reads as -200.
    int32_t i16(uint64_t at) { return int16_t(uint16_t(u16(at))); }
    uint32_t u32(uint64_t at) { return within(at, 4) ? u16(at) << 16 | u16(at + 2) : fail(); }
    bool damaged() const { return damaged_; }

private:
    uint32_t fail() {
        damaged_ = true;
        return 0;
    }
    std::string_view b_;
    bool damaged_ = false;
};

struct Table {
    uint64_t at = 0, length = 0;
};

}  // namespace

class FontFileReader {
public:
    explicit FontFileReader(std::string_view bytes) : b_(bytes) {}

    std::optional<FontFile> read(std::string& why) {
        uint64_t face = 0;
        // A collection starts with its own header, and the offset of its first face stands at byte
        // 12. In a plain font the face starts at 0. Table offsets count from the start of the file
        // in both cases.
        if (b_.u32(0) == tag("ttcf")) {
            if (b_.u32(8) == 0) return fail(why, "a font collection with no fonts");
            face = b_.u32(12);
        }
        const uint32_t version = b_.u32(face);
        if (version != 0x00010000 && version != tag("true") && version != tag("OTTO"))
            return fail(why, "not a TrueType or OpenType font");
        const uint32_t count = b_.u16(face + 4);
        if (!b_.within(face + 12, uint64_t(count) * 16)) return fail(why, "its table directory runs past the end of the file");
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t rec = face + 12 + uint64_t(i) * 16;
            const Table t{b_.u32(rec + 8), b_.u32(rec + 12)};
            if (!b_.within(t.at, t.length)) return fail(why, "a table runs past the end of the file");
            tables_.emplace_back(b_.u32(rec), t);
        }
        FontFile font;
        const Table head = find("head"), hhea = find("hhea"), maxp = find("maxp"), cmap = find("cmap");
        // These lengths cover the fields read below. A table that was not found has length 0 and
        // fails here too.
        if (head.length < 54 || hhea.length < 36 || maxp.length < 6)
            return fail(why, "its head, hhea or maxp table is missing or short");
        font.unitsPerEm_ = int(b_.u16(head.at + 18));
        // The lower bound also keeps the divisor in metricsAt from being zero.
        if (font.unitsPerEm_ < 16 || font.unitsPerEm_ > 16384) return fail(why, "its units per em are out of range");
        readVerticalMetrics(font, hhea);
        // A line picture is as tall as these say: a font may not ask for one of many ems.
        if (font.ascender_ < font.descender_ || font.height_ < 0 || font.ascender_ - font.descender_ > 4 * font.unitsPerEm_ ||
            font.height_ > 8 * font.unitsPerEm_)
            return fail(why, "its vertical metrics are out of range");
        // Must be set before readCmap, which drops glyph ids at or above it.
        glyphs_ = b_.u16(maxp.at + 4);
        if (cmap.length && !readCmap(font, cmap)) return fail(why, "its character map is damaged");
        if (b_.damaged()) return fail(why, "a table is cut short");
        // has() needs sorted ranges that do not overlap. Touching ones are joined as well: 65-65,
        // 66-66 and 68-68 become 65-66 and 68-68.
        std::sort(font.covered_.begin(), font.covered_.end());
        std::vector<std::pair<uint32_t, uint32_t>> merged;
        for (const auto& r : font.covered_) {
            if (!merged.empty() && r.first <= merged.back().second + 1) merged.back().second = std::max(merged.back().second, r.second);
            else merged.push_back(r);
        }
        font.covered_ = std::move(merged);
        return font;
    }

private:
    static constexpr uint32_t tag(const char (&t)[5]) {
        return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
    }
    static std::optional<FontFile> fail(std::string& why, const char* what) {
        why = what;
        return std::nullopt;
    }
    // A missing table comes back with length 0, so callers test the length before reading.
    Table find(const char (&name)[5]) const {
        for (const auto& [t, table] : tables_)
            if (t == tag(name)) return table;
        return {};
    }

    // FreeType's choice: the horizontal header's, else OS/2's typographic ones, else its
    // Windows ones.
    void readVerticalMetrics(FontFile& font, const Table& hhea) {
        font.ascender_ = b_.i16(hhea.at + 4);
        font.descender_ = b_.i16(hhea.at + 6);
        // The distance between lines, gap included: ascender 800, descender -200 and gap 90 give
        // 1090.
        font.height_ = font.ascender_ - font.descender_ + b_.i16(hhea.at + 8);
        const Table os2 = find("OS/2");
        if (font.ascender_ || font.descender_ || os2.length < 78) return;
        const int typoAscender = b_.i16(os2.at + 68), typoDescender = b_.i16(os2.at + 70);
        if (typoAscender || typoDescender) {
            font.ascender_ = typoAscender;
            font.descender_ = typoDescender;
            font.height_ = typoAscender - typoDescender + b_.i16(os2.at + 72);
        } else {
            font.ascender_ = int16_t(b_.u16(os2.at + 74));
            // The Windows descent is stored as a positive distance below the baseline, hence the
            // sign change.
            font.descender_ = -int16_t(b_.u16(os2.at + 76));
            font.height_ = font.ascender_ - font.descender_;
        }
    }

    // The Unicode map FreeType would pick: a full-range one (format 12) before a BMP one
    // (format 4). A font with neither covers nothing.
    bool readCmap(FontFile& font, const Table& cmap) {
        const uint32_t count = b_.u16(cmap.at + 2);
        // Zero means none found yet; the first subtable of each format is kept.
        uint64_t bmp = 0, full = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t rec = cmap.at + 4 + uint64_t(i) * 8;
            if (!b_.within(rec, 8) || rec + 8 > cmap.at + cmap.length) return false;
            const uint32_t platform = b_.u16(rec), encoding = b_.u16(rec + 2);
            const uint64_t at = cmap.at + b_.u32(rec + 4);
            if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
            const uint32_t format = b_.u16(at);
            if (format == 12 && !full) full = at;
            else if (format == 4 && !bmp) bmp = at;
        }
        if (b_.damaged()) return false;
        if (full) return readFormat12(font, full);
        if (bmp) return readFormat4(font, bmp);
        return true;
    }

    void cover(FontFile& font, uint32_t first, uint32_t last) { font.covered_.emplace_back(first, last); }
    // Glyph 0 is the font's "missing" picture, so a character mapped to it counts as not covered.
    bool glyph(uint32_t g) const { return g != 0 && g < glyphs_; }

    bool readFormat4(FontFile& font, uint64_t at) {
        const uint64_t length = b_.u16(at + 2);
        const uint32_t segments = b_.u16(at + 6) / 2;
        if (!b_.within(at, length) || length < 16 + uint64_t(segments) * 8) return false;
        // Four arrays of 16-bit values, with two bytes of padding after the first. With 2 segments
        // they start at 14, 20, 24 and 28 bytes from `at`.
        const uint64_t ends = at + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                       rangeOffsets = deltas + segments * 2;
        for (uint32_t s = 0; s < segments; ++s) {
            const uint32_t first = b_.u16(starts + s * 2), last = b_.u16(ends + s * 2);
            const uint32_t delta = b_.u16(deltas + s * 2), rangeOffset = b_.u16(rangeOffsets + s * 2);
            // Segments come in order and apart; overlapping ones would be walked again and again.
            if (first > last || (s > 0 && first <= b_.u16(ends + (s - 1) * 2))) return false;
            // 0xFFFF is the end marker of the map, not a character. The 32-bit counter lets the
            // loop end even when `last` is 0xFFFF.
            for (uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
                uint32_t g = 0;
                if (rangeOffset == 0) {
                    // The delta works modulo 65536: character 65 with delta 65500 gives glyph 29.
                    g = (c + delta) & 0xFFFF;
                } else {
                    // The offset is in bytes from this segment's own rangeOffsets entry. For
                    // segment 1, offset 4 and the third character, the slot is 2 + 4 + 4 = 10
                    // bytes past rangeOffsets.
                    const uint64_t slot = rangeOffsets + s * 2 + rangeOffset + uint64_t(c - first) * 2;
                    if (slot + 2 > at + length) return false;
                    g = b_.u16(slot);
                    // A stored 0 means no glyph and must stay 0, so the delta is not added to it.
                    if (g) g = (g + delta) & 0xFFFF;
                }
                if (glyph(g)) cover(font, c, c);
            }
        }
        return !b_.damaged();
    }

    bool readFormat12(FontFile& font, uint64_t at) {
        const uint64_t length = b_.u32(at + 4), groups = b_.u32(at + 12);
        if (!b_.within(at, length) || length < 16 + groups * 12) return false;
        for (uint64_t i = 0; i < groups; ++i) {
            const uint64_t g = at + 16 + i * 12;
            const uint32_t first = b_.u32(g), last = b_.u32(g + 4), startGlyph = b_.u32(g + 8);
            if (first > last || last > 0x10FFFF) return false;
            // The part of the group whose glyph ids are real glyphs.
            const uint64_t from = std::max<uint64_t>(first, startGlyph == 0 ? uint64_t(first) + 1 : first);
            // Also keeps the subtraction below from wrapping, even when the font has no glyphs.
            if (startGlyph >= glyphs_) continue;
            // Group 100-200 starting at glyph 0 in a font of 50 glyphs covers 101-149: glyph 0 is
            // skipped and 49 is the last id.
            const uint64_t to = std::min<uint64_t>(last, uint64_t(first) + (glyphs_ - 1 - startGlyph));
            if (from <= to) cover(font, uint32_t(from), uint32_t(to));
        }
        return !b_.damaged();
    }

    Bytes b_;
    std::vector<std::pair<uint32_t, Table>> tables_;
    uint32_t glyphs_ = 0;
};

std::optional<FontFile> FontFile::read(std::string_view bytes, std::string& why) { return FontFileReader(bytes).read(why); }

bool FontFile::has(uint32_t codePoint) const {
    // Finds the first range starting after the code point; only the one before it can hold it.
    // With 65-90 and 97-122, code point 95 lands on 65-90 and is refused, as 90 is below 95.
    auto it = std::upper_bound(covered_.begin(), covered_.end(), std::make_pair(codePoint, UINT32_MAX));
    return it != covered_.begin() && std::prev(it)->second >= codePoint;
}

namespace {

// FreeType's 16.16 fixed-point arithmetic, rounding as it does, so sizes come out to the pixel.
int64_t divFix(int64_t a, int64_t b) {
    // Works on magnitudes and puts the sign back afterwards, so halves round away from zero. `b`
    // must not be zero.
    const int64_t q = (std::abs(a) * 65536 + std::abs(b) / 2) / std::abs(b);
    return (a < 0) != (b < 0) ? -q : q;
}
int64_t mulFix(int64_t a, int64_t b) {
    const int64_t p = (std::abs(a) * std::abs(b) + 0x8000) >> 16;
    return (a < 0) != (b < 0) ? -p : p;
}
// Rounds up to whole pixels from 64ths. Negative values move towards zero: 819 gives 13, -205
// gives -3.
int ceilPixels(int64_t f26_6) { return int(((f26_6 + 63) & ~int64_t(63)) / 64); }

}  // namespace

FontMetrics FontFile::metricsAt(int px) const {
    // Pixels become 64ths, then a 16.16 factor per font unit. At 16 px and 1000 units per em it is
    // 67109, so ascender 800 gives 819 and 13 pixels.
    const int64_t scale = divFix(int64_t(px) * 64, unitsPerEm_);
    FontMetrics m;
    m.ascent = ceilPixels(mulFix(ascender_, scale));
    m.descent = ceilPixels(mulFix(descender_, scale));
    // Scaled from the unrounded difference, not added up from the two pixel values above, which
    // were each rounded already.
    m.height = ceilPixels(mulFix(ascender_ - descender_, scale));
    m.lineSkip = ceilPixels(mulFix(height_, scale));
    return m;
}

}  // namespace engine

/*
 * Turns a description of a GIF into file bytes, appending each part to one string in file order:
 * header, global table, then for each frame its control extension, descriptor, local table and
 * pixels, and last the trailer. Values go out as given, without checks, which lets tests describe
 * broken files. Pixel data is valid LZW that doesn't compress, so any index from 0 to 255 can be
 * written.
 */
#include "GifBytes.h"


namespace giftest {
namespace {

// Low byte first, as GIF stores its numbers: 400 becomes 90 01 in hex. Higher bits are dropped, so
// values should stay within 0 to 65535.
void put16(std::string& out, int v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

// Size field of a colour table and the table padded to 2^(field + 1) entries.
int tableField(const std::vector<Rgb>& table) {
    // Five colours give field 2, a table of 8. The field has three bits in the file, so a table
    // may hold at most 256 colours.
    int field = 0;
    while ((2u << field) < table.size()) ++field;
    return field;
}

void putTable(std::string& out, const std::vector<Rgb>& table) {
    size_t entries = size_t(2) << tableField(table);
    for (size_t i = 0; i < entries; ++i) {
        Rgb c = i < table.size() ? table[i] : Rgb{0, 0, 0};
        out += char(c.r);
        out += char(c.g);
        out += char(c.b);
    }
}

// Image data with 8-bit literal codes only: 9-bit codes and a clear code often enough that
// the decoder never widens them.
void putPixels(std::string& out, const std::vector<uint8_t>& pixels) {
    std::string packed;
    uint32_t bits = 0;
    int count = 0;
    // Puts each 9-bit code above the bits still waiting and moves out full bytes, lowest first.
    // Fewer than 8 bits remain between calls.
    auto code = [&](uint32_t c) {
        bits |= c << count;
        count += 9;
        while (count >= 8) {
            packed += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    code(256);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // A decoder adds about one entry per code from 258 on and widens its codes near 512, so a
        // reset every 128 pixels stays well below that.
        if (i && i % 128 == 0) code(256);
        code(pixels[i]);
    }
    code(257);
    if (count) packed += char(bits & 0xff);
    out += char(8);
    // A sub-block's length is a single byte, hence 255 at most, and the zero after the loop ends
    // the chain.
    for (size_t at = 0; at < packed.size(); at += 255) {
        std::string block = packed.substr(at, 255);
        out += char(block.size());
        out += block;
    }
    out += char(0);
}

std::vector<uint8_t> interlaced(const Frame& f) {
    std::vector<uint8_t> rows;
    // Start row and step of the four passes. Eight rows are stored in the order 0, 4, 2, 6, 1, 3,
    // 5, 7.
    static const int offsets[] = {0, 4, 2, 1}, jumps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = offsets[pass]; y < f.height; y += jumps[pass])
            rows.insert(rows.end(), f.pixels.begin() + y * f.width, f.pixels.begin() + (y + 1) * f.width);
    return rows;
}

}  // namespace

std::string Gif::bytes() const {
    std::string out = signature;
    put16(out, width);
    put16(out, height);
    uint8_t packed = 0x70;  // colour resolution 8 bits
    if (!globalTable.empty()) packed |= 0x80 | tableField(globalTable);
    out += char(packed);
    out += char(background);
    out += char(0);
    if (!globalTable.empty()) putTable(out, globalTable);
    for (const Frame& f : frames) {
        if (f.gce) {
            out += "\x21\xf9";
            std::string data;
            if (f.rawGce) {
                data = *f.rawGce;
            } else {
                // Bit 0 says whether the transparent index counts. With -1 the bit is clear and
                // the index byte is written as 0.
                data += char(((f.disposal & 7) << 2) | (f.transparent >= 0 ? 1 : 0));
                put16(data, f.delay);
                data += char(f.transparent >= 0 ? f.transparent : 0);
            }
            out += char(data.size());
            out += data;
            out += char(0);
        }
        out += ',';
        put16(out, f.left);
        put16(out, f.top);
        put16(out, f.width);
        put16(out, f.height);
        uint8_t flags = f.interlace ? 0x40 : 0;
        if (!f.localTable.empty()) flags |= 0x80 | tableField(f.localTable);
        out += char(flags);
        if (!f.localTable.empty()) putTable(out, f.localTable);
        putPixels(out, f.interlace ? interlaced(f) : f.pixels);
    }
    out += ';';
    return out;
}

Frame solid(int left, int top, int w, int h, uint8_t index) {
    Frame f;
    f.left = left;
    f.top = top;
    f.width = w;
    f.height = h;
    f.pixels.assign(size_t(w) * size_t(h), index);
    return f;
}

}  // namespace giftest

#pragma once
// Opening movies from test bytes and comparing composited bitmaps with hand-drawn pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GifBytes.h"
#include "util/gif/GIFMovie.h"

namespace giftest {

/// A movie decoded from bytes in memory (through a FILE*, as the plain classes read).
inline std::unique_ptr<GIFMovie> movieOf(const std::string& bytes) {
    auto movie = std::make_unique<GIFMovie>();
    FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!f || !movie->init(f)) return nullptr;
    return movie;
}

/// Rows of one letter a pixel; `legend` gives each letter's RGBA ('.' is transparent black).
inline ::testing::AssertionResult looksLike(const Bitmap* bitmap, const std::vector<std::string>& rows,
                                            std::map<char, Bitmap::Rgba> legend) {
    legend.emplace('.', Bitmap::Rgba{0, 0, 0, 0});
    if (!bitmap || !bitmap->isValid()) return ::testing::AssertionFailure() << "no bitmap";
    if (bitmap->height() != int(rows.size()) || bitmap->width() != int(rows[0].size()))
        return ::testing::AssertionFailure() << "size " << bitmap->width() << "x" << bitmap->height();
    std::string seen;
    bool same = true;
    for (int y = 0; y < bitmap->height(); ++y) {
        for (int x = 0; x < bitmap->width(); ++x) {
            Bitmap::Rgba px = Bitmap::unpack(*bitmap->getAddr(x, y));
            char letter = '?';
            for (auto& [c, rgba] : legend)
                if (rgba == px) letter = c;
            seen += letter;
            same = same && letter == rows[size_t(y)][size_t(x)];
        }
        seen += '\n';
    }
    if (same) return ::testing::AssertionSuccess();
    std::string want;
    for (auto& r : rows) want += r + "\n";
    return ::testing::AssertionFailure() << "want\n" << want << "got\n" << seen;
}

}  // namespace giftest

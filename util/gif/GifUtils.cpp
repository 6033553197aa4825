/*
 * Recognises a GIF by its first six bytes or by its file name, and hands out wrapping instance
 * numbers.
 */
#include "util/gif/GifUtils.h"

#include <climits>
#include <cstring>
#include <initializer_list>

bool GifUtils::isGifFile(FILE* file) {
    if (!file) return false;
    long position = std::ftell(file);
    unsigned char head[6];
    size_t got = std::fread(head, 1, sizeof head, file);
    bool gif = hasGifSignature(head, got);
    // ftell gives -1 on a stream that cannot seek; the bytes read then stay consumed.
    if (position >= 0) std::fseek(file, position, SEEK_SET);
    return gif;
}

bool GifUtils::hasGifSignature(const unsigned char* bytes, size_t size) {
    if (!bytes || size < 6) return false;
    for (const char* stamp : {"GIFVER", "GIF87a", "GIF89a"})
        if (std::memcmp(bytes, stamp, 6) == 0) return true;
    return false;
}

bool GifUtils::hasGifExtension(const char* name) {
    if (!name) return false;
    size_t n = std::strlen(name);
    if (n < 4) return false;
    // The name ".gif" alone passes, with n = 4 and ext at its start.
    const char* ext = name + n - 4;
    auto is = [](char c, char lower) { return c == lower || c == lower - 'a' + 'A'; };
    return ext[0] == '.' && is(ext[1], 'g') && is(ext[2], 'i') && is(ext[3], 'f');
}

unsigned GifUtils::nextInstanceNumber(unsigned& counter) {
    // From 0 the next number is 1; from UINT_MAX - 1 it is 0.
    counter = counter + 1 == UINT_MAX ? 0 : counter + 1;
    return counter;
}

#pragma once
// Checks shared by the GIF decoders and sprites, and the limits put on GIF files (outside
// input): beyond them a file is refused instead of exhausting memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>

class GifUtils {
public:
    /// True when the file's next 6 bytes are "GIFVER", "GIF87a" or "GIF89a"; the read position
    /// is restored. False for a null file or fewer than 6 bytes.
    static bool isGifFile(FILE* file);
    /// The same test on bytes in memory.
    static bool hasGifSignature(const unsigned char* bytes, size_t size);
    /// Names the data variants accept: at least 4 characters ending in ".gif", any letter case.
    static bool hasGifExtension(const char* name);
    /// Advances an instance counter and returns the new value; the counter never takes the
    /// largest unsigned value (it wraps to 0 instead).
    static unsigned nextInstanceNumber(unsigned& counter);

    /// Largest logical screen side accepted.
    static constexpr int kMaxScreenSide = 4096;
    /// Largest sum of all frames' rectangles (pixels) read from one file.
    static constexpr int64_t kMaxDecodedPixels = int64_t(1) << 26;
    /// Most frames read from one file.
    static constexpr int kMaxFrames = 10000;
    /// Largest frames x screen size (pixels) a cached sprite keeps as textures (256 MB RGBA).
    static constexpr int64_t kMaxCachedPixels = int64_t(1) << 26;
};

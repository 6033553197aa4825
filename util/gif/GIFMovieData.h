#pragma once
// A GIFMovie decoded from a copy of the file read through the engine's file services, so
// files inside the application package work too.
#include <string>

#include "engine/Texture.h"
#include "util/gif/FileData.h"
#include "util/gif/GIFMovie.h"

class GIFMovieData : public GIFMovie {
public:
    /// Resolves `name` with the engine's file services, reads the whole file and decodes it.
    /// False when it is missing, does not start with a GIF signature or cannot be decoded.
    bool init(const char* name);

    /// A texture (not in the cache) of the frame at index x the average frame length; the
    /// movie's time is restored afterwards.
    engine::TexturePtr GetTexture(int index);
    /// GetTexture on a temporary movie of `name`; null when it cannot be decoded.
    static engine::TexturePtr StaticGetTexture(const char* name, int index);

private:
    FileData fileData_;  // the bytes, kept for the movie's lifetime
    std::string path_;
};

/*
 * Reads a GIF through the engine's file services into fileData_, checks its signature and lets the
 * base class decode it through a callback that serves those bytes. GetTexture borrows the movie's
 * playback time to draw one frame, copies the pixels into a new texture and puts the time back.
 */
#include "util/gif/GIFMovieData.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Runtime.h"
#include "util/gif/GifUtils.h"

namespace {

int readFromData(GifFileType* gif, GifByteType* dst, int n) {
    return int(static_cast<FileData*>(gif->UserData)->ReadData(dst, size_t(n)));
}

}  // namespace

bool GIFMovieData::init(const char* name) {
    path_ = name ? engine::files().fullPath(name) : "";
    std::string bytes;
    if (path_.empty() || !engine::files().readAll(path_, bytes)) {
        error_ = "cannot read the file";
        return false;
    }
    fileData_.SetData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (!GifUtils::hasGifSignature(fileData_.data(), fileData_.size())) {
        error_ = "not a GIF file";
        return false;
    }
    return decode(&fileData_, readFromData);
}

engine::TexturePtr GIFMovieData::GetTexture(int index) {
    index = std::max(index, 0);
    const int count = frameCount();
    if (count == 0) return nullptr;
    const int64_t before = getTime();
    // Three frames of 600 ms in total give steps of 200, so index 2 asks for 400 ms; a larger
    // index is held at three steps.
    setTime(uint64_t(duration() / count) * uint64_t(std::min(index, count)));
    const Bitmap* frame = bitmap();
    engine::TexturePtr texture;
    if (frame && frame->isValid())
        texture = std::make_shared<engine::Texture>(path_ + "_" + std::to_string(index), frame->width(),
                                                    frame->height(), frame->rgbaBytes());
    // A negative time would turn into a huge one in the unsigned cast.
    if (before >= 0)
        setTime(uint64_t(before));
    else
        forgetTime();
    return texture;
}

engine::TexturePtr GIFMovieData::StaticGetTexture(const char* name, int index) {
    GIFMovieData movie;
    if (!movie.init(name)) return nullptr;
    return movie.GetTexture(index);
}

#pragma once
// Decoded frames as handed from a movie to a sprite, and as a cached sprite keeps them.
#include "engine/Texture.h"

class Bitmap;

/// One composited frame. The bitmap belongs to the movie and stays valid until it draws again.
struct GifFrame {
    const Bitmap* bm = nullptr;
    unsigned duration = 0;  ///< ms
    int index = -1;         ///< -1: no frame
};

/// A cached sprite's frame: how long it shows and the shared sprite frame it shows.
struct GifSprieFrame {
    unsigned duration = 0;  ///< ms
    int index = -1;
    engine::SpriteFramePtr spriteFrame;  ///< holds one reference

    void setSpriteFrame(engine::SpriteFramePtr frame) { spriteFrame = std::move(frame); }
};

// What a child sees when the bomb goes off: the falling life's sign and the explosion's word
// side by side, neither over the other.
#include "QuizFixture.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

/// Scene rectangle of the splash's word: its red letters (200, 40, 20) in the sprite's picture.
std::optional<Rect> wordInk(const Sprite& splash) {
    const TexturePtr& t = splash.texture();
    // The limits start inside out, so the first red pixel sets all four. If there is none, right
    // stays -1.
    int left = t->width(), right = -1, top = t->height(), bottom = -1;
    const auto& px = t->pixels();
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            // Four bytes a pixel, row after row; size_t keeps the product out of int range
            // trouble.
            const uint8_t* p = &px[(size_t(y) * size_t(t->width()) + size_t(x)) * 4];
            if (p[3] > 200 && p[0] > 150 && p[1] < 80 && p[2] < 60)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0) return std::nullopt;
    const Rect box = splash.sceneBoundingBox();
    const float sx = box.size.width / float(t->width()), sy = box.size.height / float(t->height());
    // Picture rows count down from the top and scene y counts up, so the lowest row is turned
    // over: in a picture 100 high, bottom 79 leaves 20 rows beneath. Both ends are included, hence
    // the + 1: columns 10 to 19 are 10 wide.
    return Rect(box.origin.x + float(left) * sx, box.origin.y + float(t->height() - 1 - bottom) * sy,
                float(right - left + 1) * sx, float(bottom - top + 1) * sy);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

TEST_F(QuizTest, TheLostLifesSignNeverCoversTheExplosionsWord) {
    storeRun({3, 76, 80});
    startLevel(77, false);
    cut(rightWire());
    int framesWithWord = 0;
    // 80 frames are 2 s, a little longer than the 1.75 s the splash lasts.
    for (int i = 0; i < 80; ++i) {
        const Sprite* splash = nullptr;
        for (const auto* n : nodes())
            if (n->dumpTexture().rfind("game516_splash_", 0) == 0) splash = dynamic_cast<const Sprite*>(n);
        const Node* sign = firstWithTexture("game516_life_rm.png");
        // A sign faded to 0 covers nothing and is left out.
        if (splash && sign && sign->opacity() > 0) {
            if (const auto word = wordInk(*splash)) {
                ++framesWithWord;
                EXPECT_FALSE(overlap(*word, sign->sceneBoundingBox())) << splash->dumpTexture() << ", frame " << i;
            }
        }
        frames(1);
    }
    // Guards against passing without a comparison, for instance if the red of the word were no
    // longer found.
    EXPECT_GT(framesWithWord, 10);
}

/*
 * Fills the balloon grid, keeping each random colour as the balloon's tag.
 */
#include "games/baby/BalloonGridChallenge.h"

void BalloonGridChallenge::addObjects() {
    for (int i = 1; i <= balloonCount_; ++i) {
        const int colour = range_random(1, colours_);
        addObjSprite(balloonImage(colour).c_str(), i, colour);
    }
}

void BalloonGridChallenge::addObjSprite(const char* image, int slot, int tag) {
    float px = 0, py = 0;
    if (slot >= 1 && slot <= 27) {
        static constexpr float kRowY[] = {50, 33, 16};
        // Slot 10 gives 9 % 9 + 1 = 1, so 10 percent across, and row 9 / 9 = 1, at 33 percent.
        px = 10.f * float((slot - 1) % 9 + 1);
        py = kRowY[(slot - 1) / 9];
    }
    balloons_.add(this, image, px, py, 0.55f, tag);
}

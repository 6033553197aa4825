#pragma once
// Challenges 1, 6 and 8: the same grid of 27 balloons of random colours, three rows of nine.
#include "games/baby/BabyChallenge.h"
#include "games/baby/BalloonList.h"

class BalloonGridChallenge : public BabyChallenge {
public:
    /// Balloon `slot` (1 to 27; (0, 0) outside) of `image`, factor 0.55, tagged.
    void addObjSprite(const char* image, int slot, int tag);
    const BalloonList& balloons() const { return balloons_; }

protected:
    /// `colours`: each balloon's colour is drawn from 1 to `colours`, in slot order.
    BalloonGridChallenge(int challenge, int colours) : BabyChallenge(challenge), colours_(colours) {}
    void addObjects() override;

    int balloonCount_ = 27;
    BalloonList balloons_;

private:
    int colours_;
};

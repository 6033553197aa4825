#pragma once
// Challenges 12 and 13: balloons carrying distinct numbers from 1 to 20, to be popped in
// order (smallest or largest first) within 15 s. The numbers appear at the start touch; each
// number label is linked to its balloon only by their common tag, the number.
#include <span>
#include <vector>

#include "engine/Label.h"
#include "games/baby/BabyChallenge.h"
#include "games/baby/BalloonList.h"

class NumberOrderChallenge : public BabyChallenge {
public:
    /// Fills the number array with distinct draws from 1 to 20, slot by slot.
    void initNumArray();
    bool isInNumArray(int n) const;
    /// Balloon `index` (1 to N; (0, 0) outside) of `image`, factor 0.7, tagged with its number.
    void addObjSprite(const char* image, int index, int number);
    /// The number label of balloon `index`, just above the balloon's centre, tagged likewise.
    void addObjLabel(const char* text, int index, int number);
    /// Hides the first number label tagged `n`, and only that one.
    void hiddenObjLabel(int n);
    void actionFinishCallback() override;

    /// Slot i holds the number of balloon i + 1.
    const std::vector<int>& numbers() const { return numbers_; }
    const BalloonList& balloons() const { return balloons_; }
    const std::vector<engine::Label*>& labels() const { return labels_; }

protected:
    /// `positions`: balloon i at positions[i - 1] percent, one balloon each.
    /// `image`: the picture of balloon i.
    NumberOrderChallenge(int challenge, std::span<const engine::Vec2> positions,
                         std::string (*image)(int i));
    /// The order check: true when balloon `n` may be popped now.
    virtual bool isNextInOrder(int n) const = 0;
    /// True when no balloon left to pop carries a number `before` n.
    bool noBalloonLeft(bool (*before)(int, int), int n) const;

private:
    void addObjects() override;
    void onStartTouch() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;
    engine::Vec2 slot(int index) const;
    engine::Label* labelOf(int n) const;

    int timeLeft_ = 150;  ///< tenths of a second
    int poppedCount_ = 0;
    std::vector<int> numbers_;
    BalloonList balloons_;
    std::vector<engine::Label*> labels_;
    std::span<const engine::Vec2> positions_;
    std::string (*image_)(int i);
};

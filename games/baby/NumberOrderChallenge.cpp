/*
 * Runs a challenge in which numbered balloons must be popped in the order a subclass sets through
 * isNextInOrder. The numbers are drawn before the balloons, which carry them as tags; the start
 * touch then adds a label with the same tag to each. A right touch hides the label and pops the
 * balloon, and the win waits for the callbacks of those pops, not for the touches. A wrong touch
 * or the end of the time fails the challenge.
 */
#include "games/baby/NumberOrderChallenge.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "games/baby/ChallengeTexts.h"

using namespace engine;

namespace {
constexpr Color3B kNumberColour{28, 18, 0};
}

// The positions are kept as a span, not copied, so the caller's array must outlive this object.
NumberOrderChallenge::NumberOrderChallenge(int challenge, std::span<const Vec2> positions,
                                           std::string (*image)(int i))
    : BabyChallenge(challenge),
      numbers_(positions.size(), 0),
      positions_(positions),
      image_(image) {}

void NumberOrderChallenge::initNumArray() {
    std::fill(numbers_.begin(), numbers_.end(), 0);  // 0 is never drawn, so it never matches
    for (size_t i = 0; i < numbers_.size(); ++i) {
        // Duplicates are drawn again, so there can be at most 20 balloons: with a 21st slot the
        // loop would find no free number and never end.
        int n = range_random(1, 20);
        while (i > 0 && isInNumArray(n)) n = range_random(1, 20);
        numbers_[i] = n;
    }
}

bool NumberOrderChallenge::isInNumArray(int n) const {
    return std::find(numbers_.begin(), numbers_.end(), n) != numbers_.end();
}

Vec2 NumberOrderChallenge::slot(int index) const {
    if (index < 1 || size_t(index) > positions_.size()) return {0, 0};
    return positions_[size_t(index) - 1];
}

void NumberOrderChallenge::addObjSprite(const char* image, int index, int number) {
    const Vec2 at = slot(index);
    balloons_.add(this, image, at.x, at.y, 0.7f, number);
}

void NumberOrderChallenge::addObjLabel(const char* text, int index, int number) {
    const Vec2 at = slot(index);
    Label* label = addChallengeLabel(this, text, 70, at.x, at.y + 1, kNumberColour);
    label->setTag(number);
    labels_.push_back(label);
}

Label* NumberOrderChallenge::labelOf(int n) const {
    auto it =
        std::find_if(labels_.begin(), labels_.end(), [n](const Label* l) { return l->tag() == n; });
    return it == labels_.end() ? nullptr : *it;
}

void NumberOrderChallenge::hiddenObjLabel(int n) {
    if (Label* label = labelOf(n)) label->setVisible(false);
}

void NumberOrderChallenge::addObjects() {
    initNumArray();
    for (int i = 1; i <= int(numbers_.size()); ++i)
        addObjSprite(image_(i).c_str(), i, numbers_[size_t(i) - 1]);
}

void NumberOrderChallenge::onStartTouch() {
    for (int i = 1; i <= int(numbers_.size()); ++i) {
        const int n = numbers_[size_t(i) - 1];
        addObjLabel(std::to_string(n).c_str(), i, n);
    }
}

void NumberOrderChallenge::tick() {
    // 150 steps of a tenth of a second give the 15 s; the flag passed to showTime turns true at
    // 49, just under 5 s.
    if (--timeLeft_ <= 0) gameFail();
    showTime(timeLeft_, timeLeft_ < 50);
}

// Popped balloons are passed over. With "less than" as before, 3 and 8 unpopped, n = 8 gives false
// because of the 3, while n = 3 gives true: a strict comparison keeps a balloon from blocking
// itself.
bool NumberOrderChallenge::noBalloonLeft(bool (*before)(int, int), int n) const {
    return std::none_of(balloons_.begin(), balloons_.end(),
                        [&](const Sprite* s) { return !isPopped(s) && before(s->tag(), n); });
}

void NumberOrderChallenge::playTouch(Vec2 p) {
    Sprite* balloon = balloons_.firstAt(p);
    // A popped balloon takes the touch at its place, even over a visible one behind it.
    if (!balloon || isPopped(balloon)) return;
    const int n = balloon->tag();
    if (!isNextInOrder(n)) {
        gameFail();
        return;
    }
    hiddenObjLabel(n);
    pop(balloon);
    audio().playEffect("game582_boon.mp3");
}

void NumberOrderChallenge::actionFinishCallback() {
    // The last pop's hide comes a frame after its touch, when time may have run out.
    if (++poppedCount_ == int(numbers_.size()) && !isFinished()) gameWin();
}

/*
 * Turns one seeded random stream into gestures on a running GameWorld. play() draws a number to
 * choose a gesture, the gesture takes its positions from point() or anywhere(), and down(), move()
 * and up() send the touches, count them in inputs_ and keep held_ equal to the fingers still down.
 * On the menu, point() and back() divert most input that would end the game. All draws share rng_,
 * so adding, removing or reordering a single one changes everything that follows for a given seed.
 */
#include "Monkey.h"

#include <algorithm>
#include <array>
#include "engine/Application.h"

using namespace engine;
using K = InputEvent::Kind;

namespace soak {

namespace {

constexpr int kExitShare = 8;      // one touch in this many on an exit control goes through
constexpr int kTapFinger = 0;
constexpr int kFirstFinger = 1;    // several fingers use ids from here
constexpr int kLastFinger = 8;

bool isMenu(const GameWorld& world) { return world.layer() == "MenuSence"; }

}  // namespace

void Monkey::down(GameWorld& world, int id, Vec2 p) {
    ++inputs_;
    world.touch(K::TouchDown, id, p);
    held_[id] = p;
}

void Monkey::move(GameWorld& world, int id, Vec2 p) {
    ++inputs_;
    world.touch(K::TouchMove, id, p);
    held_[id] = p;
}

void Monkey::up(GameWorld& world, int id, Vec2 p) {
    ++inputs_;
    world.touch(chance(0.05) ? K::TouchCancel : K::TouchUp, id, p);
    held_.erase(id);
}

void Monkey::liftAll(GameWorld& world) {
    // up() erases the entry it lifts, so held_ shrinks by one each turn and the loop ends. An
    // iterator kept across that call would dangle.
    while (!held_.empty()) {
        const auto [id, p] = *held_.begin();
        up(world, id, p);
    }
}

Vec2 Monkey::anywhere(const GameWorld& world) {
    const Size w = world.window();
    // Braces evaluate left to right, so x is drawn before y. As plain function arguments the two
    // draws could come in either order, and a seed would not repeat between compilers.
    return {float(pick(0, int(w.width))), float(pick(0, int(w.height)))};
}

Vec2 Monkey::onSomething(const GameWorld& world) {
    const Size w = world.window();
    const Rect window(0, 0, w.width, w.height);
    std::vector<Vec2> spots;
    for (const Node* n : world.visibleNodes()) {
        const Vec2 c = GameWorld::centre(n);
        if (window.contains(c)) spots.push_back(c);
    }
    if (spots.empty()) return anywhere(world);
    // pick() includes both ends, hence the - 1, and needs lo <= hi, hence the return above when
    // nothing is on the window.
    const Vec2 c = spots[size_t(pick(0, int(spots.size()) - 1))];
    return {c.x + float(pick(-6, 6)), c.y + float(pick(-6, 6))};
}

Vec2 Monkey::point(const GameWorld& world) {
    // 1 to 45 aims at a drawn node, 46 to 95 anywhere on the window, and 96 to 100 off it.
    const int r = pick(1, 100);
    Vec2 p;
    if (r <= 45) {
        p = onSomething(world);
    } else if (r <= 95) {
        p = anywhere(world);
    } else {
        // Off the window: edges and beyond, as a finger sliding off the glass reports.
        const Size w = world.window();
        // y is what puts the point outside: for a height of 640 it falls in -50 to -1 or in 640 to
        // 690, while x may still lie within the window.
        p = {float(pick(-50, int(w.width) + 50)), chance(0.5) ? float(pick(-50, -1)) : w.height + float(pick(0, 50))};
    }
    return awayFromExits(world, p);
}

Vec2 Monkey::awayFromExits(const GameWorld& world, Vec2 p) {
    if (!isMenu(world)) return p;
    // The menu's exit button answers whether drawn or not; the consent refusal only when shown.
    std::vector<Rect> exits;
    for (const Node* n : world.withTexture("btn_exit.png")) exits.push_back(n->sceneBoundingBox());
    if (const Node* n = world.visibleWithTexture("yszc_btn_second_exit.png")) exits.push_back(n->sceneBoundingBox());
    auto onExit = [&](Vec2 q) {
        for (const Rect& r : exits)
            if (r.contains(q)) return true;
        return false;
    };
    // The draw is made only for a point on an exit, so other points use up no random number here.
    if (!onExit(p) || pick(1, kExitShare) == 1) return p;
    ++exitsAvoided_;
    // Bounded, in case the exits cover much of the window. After eight misses the centre is
    // returned without being checked.
    for (int i = 0; i < 8; ++i) {
        const Vec2 q = anywhere(world);
        if (!onExit(q)) return q;
    }
    const Size w = world.window();
    return {w.width / 2, w.height / 2};
}

std::string Monkey::someText() {
    // The size has to match the list: a spare slot would hold a null pointer, which a std::string
    // cannot be built from. Some entries are deliberately not valid UTF-8, such as "\xe4\xbd", two
    // bytes of a three-byte character.
    static const std::array<const char*, 12> texts = {
        "hello", "a", "Привет, мир", "你好世界，小朋友", "😀🎈🐹", "' OR 1=1; --", "%s%n%x",
        "a&b=c+d%20e", "\t\n\r", "\xff\xfe\xc3", "\xe4\xbd",
        "a very long comment that goes on and on and on and on and on and on and on and on and on "
        "and on and on and on and on and on and on and on and on and on and on and on and on"};
    return texts[size_t(pick(0, int(texts.size()) - 1))];
}

void Monkey::tap(GameWorld& world) {
    const Vec2 p = point(world);
    down(world, kTapFinger, p);
    if (chance(0.3)) world.frames(pick(1, 6));
    up(world, kTapFinger, p);
}

void Monkey::drag(GameWorld& world) {
    Vec2 p = point(world);
    const Vec2 to = anywhere(world);
    const int steps = pick(1, 20);
    down(world, kTapFinger, p);
    // p stays the starting point throughout. With 4 steps the moves land at 1/4, 1/2, 3/4 and then
    // on the end point, where the finger is lifted.
    for (int i = 1; i <= steps; ++i) move(world, kTapFinger, p + (to - p) * (float(i) / float(steps)));
    up(world, kTapFinger, to);
}

void Monkey::fingers(GameWorld& world) {
    // Fresh ids only: a finger left down earlier is still down under its own.
    const int want = pick(2, 5);
    std::vector<int> ids;
    // Gives fewer than `want` when earlier fingers are still held, and none when ids 1 to 8 are
    // all down, which is why the move loop tests for empty.
    for (int id = kFirstFinger; id <= kLastFinger && int(ids.size()) < want; ++id)
        if (!held_.count(id)) ids.push_back(id);
    for (int id : ids) down(world, id, point(world));
    for (int m = pick(0, 12); m > 0 && !ids.empty(); --m) {
        const int id = ids[size_t(pick(0, int(ids.size()) - 1))];
        const Vec2 p = held_.count(id) ? held_[id] : anywhere(world);
        move(world, id, {p.x + float(pick(-40, 40)), p.y + float(pick(-40, 40))});
    }
    // Lifted in a random order; now and then the last one stays down into later gestures.
    std::shuffle(ids.begin(), ids.end(), rng_);
    for (int id : ids) {
        // The skipped finger stays in held_ until play() picks it as a stray or liftAll() runs.
        if (id == ids.back() && chance(0.1)) continue;
        up(world, id, held_.count(id) ? held_[id] : anywhere(world));
    }
}

void Monkey::longPress(GameWorld& world) {
    const Vec2 p = point(world);
    down(world, kTapFinger, p);
    world.frames(pick(10, 60));
    up(world, kTapFinger, p);
}

void Monkey::back(GameWorld& world) {
    // The menu's back key ends the game; let it through now and then only.
    if (isMenu(world) && pick(1, kExitShare) != 1) {
        ++exitsAvoided_;
        // A tap replaces the key, yet play() still counts the gesture as "back key".
        tap(world);
        return;
    }
    ++inputs_;
    world.backKey();
}

void Monkey::type(GameWorld& world) {
    InputEvent e;
    if (chance(0.3)) {
        e.kind = K::Backspace;
    } else {
        e.kind = K::Text;
        e.text = someText();
    }
    world.queue(e);
    world.frames(1);
}

void Monkey::appSwitch(GameWorld& world) {
    world.app().applicationDidEnterBackground();
    world.frames(pick(1, 10));
    world.app().applicationWillEnterForeground();
}

void Monkey::play(GameWorld& world) {
    // The branches test rising limits, so each share is the gap to the limit before: 40 taps, 15
    // drags, 10 multi-touch and so on in a hundred. 78 and 79 lift a stray finger, or fall through
    // to idle when none is held.
    const int r = pick(1, 100);
    std::string kind;
    if (r <= 40) {
        kind = "tap";
        tap(world);
    } else if (r <= 55) {
        kind = "drag";
        drag(world);
    } else if (r <= 65) {
        kind = "multi-touch";
        fingers(world);
    } else if (r <= 69) {
        kind = "long press";
        longPress(world);
    } else if (r <= 71) {
        kind = "back key";
        back(world);
    } else if (r <= 76) {
        kind = "typing";
        type(world);
    } else if (r <= 77) {
        kind = "background";
        appSwitch(world);
    } else if (r <= 79 && held_.size() > 0) {
        kind = "stray finger lifted";
        const auto [id, p] = *held_.begin();
        up(world, id, p);
    } else {
        kind = "idle";
        world.frames(pick(1, 40));
    }
    ++counts_[kind];
    if (world.ended()) held_.clear();  // the fingers were on a game that is gone
}

}  // namespace soak

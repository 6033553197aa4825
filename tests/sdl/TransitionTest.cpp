// Each transition between a red outgoing and a green incoming scene, rendered in software:
// its endpoints are the two scenes, its middle shows the effect its name promises.
#include <gtest/gtest.h>

#include "Pictures.h"
#include "engine/backend/Sdl.h"

using namespace sdltest;
using engine::TransitionKind;

namespace {

constexpr int W = 200, H = 120;
const Rgba kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0};

engine::DrawList sceneOf(Rgba c) {
    engine::DrawList list;
    list.add(rectQuad(solidTexture("scene", 8, 8, c), 0, 0, W, H));
    return list;
}

Picture shoot(TransitionKind kind, float progress) {
    static auto video = engine::makeSdlVideo();
    engine::FrameDraw f;
    f.width = W;
    f.height = H;
    f.outgoing = sceneOf(kRed);
    f.incoming = sceneOf(kGreen);
    f.transition = kind;
    f.progress = progress;
    Picture p{W, H, {}};
    EXPECT_TRUE(video->renderOffscreen(f, p.rgba));
    return p;
}

Picture solid(Rgba c) {
    Picture p{W, H, std::vector<uint8_t>(size_t(W) * H * 4)};
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = uint8_t(c.r), p.rgba[i + 1] = uint8_t(c.g), p.rgba[i + 2] = uint8_t(c.b), p.rgba[i + 3] = 255;
    }
    return p;
}

const TransitionKind kAll[] = {TransitionKind::Fade,        TransitionKind::FadeDown,
                               TransitionKind::FadeTR,      TransitionKind::FlipX,
                               TransitionKind::FlipY,       TransitionKind::SlideInLeft,
                               TransitionKind::SlideInRight, TransitionKind::SplitCols,
                               TransitionKind::RotoZoom};

TEST(Transitions, StartOnTheOutgoingSceneAndEndOnTheIncoming) {
    for (TransitionKind kind : kAll) {
        SCOPED_TRACE(int(kind));
        EXPECT_LT(differingShare(shoot(kind, 0), solid(kRed)), 0.001);
        EXPECT_LT(differingShare(shoot(kind, 1), solid(kGreen)), 0.001);
        for (float mid : {0.3f, 0.7f}) {
            const Picture p = shoot(kind, mid);
            EXPECT_FALSE(p.allBlack()) << "at " << mid;
            EXPECT_GT(differingShare(p, solid(kRed)), 0.05) << "at " << mid;
            EXPECT_GT(differingShare(p, solid(kGreen)), 0.05) << "at " << mid;
        }
    }
}

// Points (in percent of the window, origin lower left) and what each shows at a progress.
struct Probe {
    float x, y;
    Rgba expected;
};
struct Look {
    TransitionKind kind;
    float progress;
    std::vector<Probe> probes;
};

TEST(Transitions, EachLooksLikeItsName) {
    const Rgba halfRed{128, 0, 0}, halfGreen{0, 128, 0};
    const Look looks[] = {
        // out to black, then in from black
        {TransitionKind::Fade, 0.25f, {{50, 50, halfRed}}},
        {TransitionKind::Fade, 0.75f, {{50, 50, halfGreen}}},
        // the top rows have faded away, the bottom ones not yet
        {TransitionKind::FadeDown, 0.3f, {{50, 97, kGreen}, {10, 97, kGreen}, {50, 3, kRed}}},
        // from the lower left toward the top right
        {TransitionKind::FadeTR, 0.3f, {{3, 3, kGreen}, {97, 97, kRed}, {97, 3, kRed}}},
        // squashed toward the vertical centre line, then opening again
        {TransitionKind::FlipX, 0.25f, {{50, 50, kRed}, {5, 50, kBlack}, {95, 50, kBlack}, {50, 95, kRed}}},
        {TransitionKind::FlipX, 0.75f, {{50, 50, kGreen}, {5, 50, kBlack}, {95, 50, kBlack}}},
        // ... toward the horizontal one
        {TransitionKind::FlipY, 0.25f, {{50, 50, kRed}, {50, 5, kBlack}, {50, 95, kBlack}, {95, 50, kRed}}},
        {TransitionKind::FlipY, 0.75f, {{50, 50, kGreen}, {50, 5, kBlack}, {50, 95, kBlack}}},
        // the incoming scene comes over from its side, the outgoing one stays
        {TransitionKind::SlideInLeft, 0.5f, {{25, 50, kGreen}, {75, 50, kRed}}},
        {TransitionKind::SlideInRight, 0.5f, {{25, 50, kRed}, {75, 50, kGreen}}},
        // first column up, second down, third up
        {TransitionKind::SplitCols, 0.5f,
         {{16, 75, kRed}, {16, 25, kGreen}, {50, 75, kGreen}, {50, 25, kRed}, {84, 75, kRed}, {84, 25, kGreen}}},
        // shrinking away, then growing in, with black around
        {TransitionKind::RotoZoom, 0.25f, {{50, 50, kRed}, {5, 5, kBlack}, {95, 95, kBlack}}},
        {TransitionKind::RotoZoom, 0.75f, {{50, 50, kGreen}, {5, 5, kBlack}, {95, 95, kBlack}}},
    };
    for (const Look& look : looks) {
        const Picture p = shoot(look.kind, look.progress);
        for (const Probe& pr : look.probes) {
            const Rgba got = p.at(int(pr.x / 100 * W), int(pr.y / 100 * H));
            EXPECT_LE(distance(got, pr.expected), 3)
                << engine::transitionName(look.kind) << " at " << look.progress << ", point " << pr.x
                << "% " << pr.y << "%: " << got;
        }
    }
}

TEST(Transitions, CoveringEffectsNeverShowBlack) {
    // These keep one scene under the other all along: a black pixel would be a seam or a gap.
    for (TransitionKind kind : {TransitionKind::FadeDown, TransitionKind::FadeTR, TransitionKind::SlideInLeft,
                                TransitionKind::SlideInRight, TransitionKind::SplitCols}) {
        for (int step = 0; step <= 20; ++step) {
            const Picture p = shoot(kind, step / 20.f);
            for (size_t i = 0; i < p.rgba.size(); i += 4) {
                ASSERT_GT(p.rgba[i] + p.rgba[i + 1], 200)
                    << engine::transitionName(kind) << " at " << step / 20.f << ", pixel " << i / 4;
            }
        }
    }
}

// A fade, a flip and a roto-zoom show one scene at a time: the other is not drawn, so its
// textures are not asked for their pixels (which may still be decoding) before its turn.
TEST(Transitions, LeaveTheSceneTheyDoNotShowUndrawn) {
    static auto video = engine::makeSdlVideo();
    const struct {
        TransitionKind kind;
        float progress;
        bool outgoingDrawn, incomingDrawn;
    } cases[] = {
        {TransitionKind::Fade, 0.2f, true, false},     {TransitionKind::Fade, 0.7f, false, true},
        {TransitionKind::FlipX, 0.4f, true, false},    {TransitionKind::FlipY, 0.6f, false, true},
        {TransitionKind::RotoZoom, 0.1f, true, false}, {TransitionKind::RotoZoom, 0.9f, false, true},
        {TransitionKind::SplitCols, 0.1f, true, true}, {TransitionKind::FadeDown, 0.5f, true, true},
    };
    for (const auto& c : cases) {
        bool outgoingRead = false, incomingRead = false;
        auto watched = [](bool& read, Rgba color) {
            return std::make_shared<engine::Texture>("watched", 8, 8, [&read, color] {
                read = true;
                return solidTexture("pixels", 8, 8, color)->pixels();
            });
        };
        engine::FrameDraw f;
        f.width = W;
        f.height = H;
        f.outgoing.add(rectQuad(watched(outgoingRead, kRed), 0, 0, W, H));
        f.incoming.add(rectQuad(watched(incomingRead, kGreen), 0, 0, W, H));
        f.transition = c.kind;
        f.progress = c.progress;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(video->renderOffscreen(f, rgba));
        EXPECT_EQ(outgoingRead, c.outgoingDrawn) << engine::transitionName(c.kind) << " at " << c.progress;
        EXPECT_EQ(incomingRead, c.incomingDrawn) << engine::transitionName(c.kind) << " at " << c.progress;
    }
}

}  // namespace

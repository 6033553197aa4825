// The GIF viewer scene: the animation centred in the window, scaled down to fit.
#include <gtest/gtest.h>

#include <sstream>

#include "GifEngineTest.h"
#include "desktop/GifViewer.h"
#include "desktop/ProgramOptions.h"
#include "util/gif/CacheGif.h"
#include "util/gif/InstantGif.h"

using namespace giftest;

namespace {

class GifViewerScene : public GifEngineTest {
protected:
    GifViewer* open(const std::string& path, GifViewer::Mode mode) {
        auto scene = GifViewer::createScene(path, mode);
        if (!scene) return nullptr;
        auto* viewer = dynamic_cast<GifViewer*>(scene->children().front().get());
        engine::director().replaceScene(std::move(scene));
        frames(1);
        return viewer;
    }
};

}  // namespace

TEST_F(GifViewerScene, ShowsTheAnimationCentredInEitherMode) {
    const std::string path = file("anim.gif", animation({5, 5}, 6));
    for (auto mode : {GifViewer::Mode::Cached, GifViewer::Mode::Instant}) {
        GifViewer* viewer = open(path, mode);
        ASSERT_TRUE(viewer && viewer->gif());
        EXPECT_EQ(engine::director().runningLayerName(), "GifViewer");
        GifBase* gif = viewer->gif();
        EXPECT_EQ(gif->position(), engine::Vec2(400, 240));
        EXPECT_EQ(gif->scaleX(), 1.0f);
        EXPECT_EQ(gif->contentSize(), engine::Size(6, 6));
        EXPECT_EQ(dynamic_cast<CacheGif*>(gif) != nullptr, mode == GifViewer::Mode::Cached);
        EXPECT_EQ(dynamic_cast<InstantGif*>(gif) != nullptr, mode == GifViewer::Mode::Instant);
        EXPECT_TRUE(gif->isUpdateScheduled());
    }
}

TEST_F(GifViewerScene, LargeAnimationsAreScaledDownToFit) {
    Gif wide;
    wide.width = 1600;
    wide.height = 120;
    wide.globalTable = kRgbw;
    wide.frames = {solid(0, 0, 1, 1, R)};
    GifViewer* viewer = open(file("wide.gif", wide.bytes()), GifViewer::Mode::Instant);
    ASSERT_TRUE(viewer && viewer->gif());
    EXPECT_FLOAT_EQ(viewer->gif()->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(viewer->gif()->scaleY(), 0.5f);
}

TEST_F(GifViewerScene, UnusableFilesGiveNoScene) {
    file("bad.gif", "GIF89a");
    EXPECT_FALSE(GifViewer::createScene((dir_ / "bad.gif").string(), GifViewer::Mode::Cached));
    EXPECT_FALSE(GifViewer::createScene((dir_ / "none.gif").string(), GifViewer::Mode::Instant));
}

TEST(GifViewerMode, ParsesTheTwoModeNames) {
    GifViewer::Mode mode = GifViewer::Mode::Instant;
    EXPECT_TRUE(GifViewer::parseMode("cached", mode));
    EXPECT_EQ(mode, GifViewer::Mode::Cached);
    EXPECT_TRUE(GifViewer::parseMode("instant", mode));
    EXPECT_EQ(mode, GifViewer::Mode::Instant);
    for (const char* bad : {"", "Cached", "cache", "instant "}) EXPECT_FALSE(GifViewer::parseMode(bad, mode)) << bad;
}

TEST_F(GifViewerScene, ApplicationRunsTheViewerOrFailsToLaunch) {
    const std::string path = file("anim.gif", animation({5, 5}));
    auto app = makeGifViewerApplication(path, GifViewer::Mode::Instant);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    frames(1);
    EXPECT_EQ(engine::director().runningLayerName(), "GifViewer");
    EXPECT_FALSE(makeGifViewerApplication((dir_ / "none.gif").string(), GifViewer::Mode::Cached)
                     ->applicationDidFinishLaunching());
}

TEST(GifViewerFlags, GifAndGifModeFlags) {
    struct Case {
        std::vector<const char*> args;
        int code;
        std::string gif, mode;
    };
    for (const Case& c : std::vector<Case>{{{"--gif", "a.gif"}, -1, "a.gif", "cached"},
                                           {{"--gif", "a.gif", "--gif-mode", "instant"}, -1, "a.gif", "instant"},
                                           {{"--gif", "a.gif", "--gif-mode", "cached"}, -1, "a.gif", "cached"},
                                           {{"--gif", "a.gif", "--gif-mode", "fast"}, 2, "", ""},
                                           {{"--gif-mode", "instant"}, 2, "", ""},
                                           {{"--help"}, 0, "", ""}}) {
        std::vector<const char*> argv = {"playroom"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProgramOptions o;
        std::ostringstream out, err;
        const int code = parseProgramOptions(int(argv.size()), argv.data(), o, out, err);
        EXPECT_EQ(code, c.code) << c.args[0] << " " << err.str();
        if (code == -1) {
            EXPECT_EQ(o.gif, c.gif);
            EXPECT_EQ(o.gifMode, c.mode);
        }
        if (code == 0) {
            EXPECT_NE(out.str().find("--gif "), std::string::npos);
            EXPECT_NE(out.str().find("--gif-mode"), std::string::npos);
        }
    }
}

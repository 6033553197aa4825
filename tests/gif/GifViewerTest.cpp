// The GIF viewer: the animation centred in the window and scaled to it, the flags, and the
// headless program showing it on the virtual clock.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "GifEngineTest.h"
#include "desktop/GifViewer.h"
#include "desktop/ProgramOptions.h"
#include "util/gif/CacheGif.h"
#include "util/gif/InstantGif.h"
#include "engine/Director.h"

using namespace giftest;

namespace {

// Opens GIFs in the viewer on the headless engine and checks where the sprite stands, how it is
// scaled and which sprite class each mode picks. open() builds the scene, hands it to the director
// and steps one frame, so the checks see a scene that is already running. The viewer it returns
// belongs to that scene and is valid until the next one replaces it; it is null when no scene
// could be made. The mode and flag tests need no engine, and the final test starts the built
// program as a separate process and looks at its screenshots.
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
        // The middle of the 800 x 480 window.
        EXPECT_EQ(gif->position(), engine::Vec2(400, 240));
        // The smaller of the two ratios wins: 800 / 6 is about 133, so the height decides.
        EXPECT_EQ(gif->scaleX(), 80.0f);  // 480 / 6
        EXPECT_EQ(gif->scaleY(), 80.0f);
        // Enlarged pixels must stay sharp, so smoothing is off. A cached sprite has a texture for
        // each frame and all of them have to be checked; an instant one has a single texture.
        if (auto* cached = dynamic_cast<CacheGif*>(gif))
            for (const GifSprieFrame& f : cached->frames()) EXPECT_FALSE(f.spriteFrame->texture->smooth());
        else
            EXPECT_FALSE(gif->texture()->smooth());
        EXPECT_EQ(gif->contentSize(), engine::Size(6, 6));
        EXPECT_EQ(dynamic_cast<CacheGif*>(gif) != nullptr, mode == GifViewer::Mode::Cached);
        EXPECT_EQ(dynamic_cast<InstantGif*>(gif) != nullptr, mode == GifViewer::Mode::Instant);
        EXPECT_TRUE(gif->isUpdateScheduled());
    }
}

TEST_F(GifViewerScene, LargeAnimationsAreShrunkAndSmallOnesEnlargedByWholeFactors) {
    Gif wide;
    wide.width = 1600;
    wide.height = 120;
    wide.globalTable = kRgbw;
    // The frame covers one pixel of the screen, so a scale worked out from the frame and not from
    // the screen would come out far larger.
    wide.frames = {solid(0, 0, 1, 1, R)};
    GifViewer* viewer = open(file("wide.gif", wide.bytes()), GifViewer::Mode::Instant);
    ASSERT_TRUE(viewer && viewer->gif());
    // 800 / 1600 is 0.5 and 480 / 120 is 4. The smaller one applies, and below 1 it is used as it
    // is, without rounding to a whole number.
    EXPECT_FLOAT_EQ(viewer->gif()->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(viewer->gif()->scaleY(), 0.5f);
    // Unlike enlarging, shrinking turns smoothing on.
    EXPECT_TRUE(viewer->gif()->texture()->smooth());

    Gif small = wide;
    small.width = 300;  // 800 / 300 = 2.67, 480 / 120 = 4
    viewer = open(file("small.gif", small.bytes()), GifViewer::Mode::Cached);
    ASSERT_TRUE(viewer && viewer->gif());
    // The smaller ratio, 2.67, is cut down to the whole factor 2.
    EXPECT_EQ(viewer->gif()->scaleX(), 2.0f);
}

TEST_F(GifViewerScene, UnusableFilesGiveNoScene) {
    // The signature is complete but nothing follows it, so the file fails in decoding and not in
    // the signature test.
    file("bad.gif", "GIF89a");
    EXPECT_FALSE(GifViewer::createScene((dir_ / "bad.gif").string(), GifViewer::Mode::Cached));
    EXPECT_FALSE(GifViewer::createScene((dir_ / "none.gif").string(), GifViewer::Mode::Instant));
}

TEST(GifViewerMode, ParsesTheTwoModeNames) {
    // Starts as the other mode, so the first check passes only if parseMode really writes its
    // result.
    GifViewer::Mode mode = GifViewer::Mode::Instant;
    EXPECT_TRUE(GifViewer::parseMode("cached", mode));
    EXPECT_EQ(mode, GifViewer::Mode::Cached);
    EXPECT_TRUE(GifViewer::parseMode("instant", mode));
    EXPECT_EQ(mode, GifViewer::Mode::Instant);
    // Names must match exactly: upper case, a shortened name and a trailing space are all refused.
    for (const char* bad : {"", "Cached", "cache", "instant "}) EXPECT_FALSE(GifViewer::parseMode(bad, mode)) << bad;
}

TEST_F(GifViewerScene, ApplicationRunsTheViewerOrFailsToLaunch) {
    const std::string path = file("anim.gif", animation({5, 5}));
    auto app = makeGifViewerApplication(path, GifViewer::Mode::Instant);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    frames(1);
    EXPECT_EQ(engine::director().runningLayerName(), "GifViewer");
    // An unusable file makes the launch itself report failure.
    EXPECT_FALSE(makeGifViewerApplication((dir_ / "none.gif").string(), GifViewer::Mode::Cached)
                     ->applicationDidFinishLaunching());
}

TEST(GifViewerFlags, GifAndGifModeFlags) {
    struct Case {
        std::vector<const char*> args;
        int code;
        std::string gif, mode;
    };
    // A code of -1 means the program should carry on with the parsed options; other codes are exit
    // statuses, 0 after the help text and 2 for wrong usage. The mode defaults to cached, and
    // giving a mode without a file is an error.
    for (const Case& c : std::vector<Case>{{{"--gif", "a.gif"}, -1, "a.gif", "cached"},
                                           {{"--gif", "a.gif", "--gif-mode", "instant"}, -1, "a.gif", "instant"},
                                           {{"--gif", "a.gif", "--gif-mode", "cached"}, -1, "a.gif", "cached"},
                                           {{"--gif", "a.gif", "--gif-mode", "fast"}, 2, "", ""},
                                           {{"--gif-mode", "instant"}, 2, "", ""},
                                           {{"--help"}, 0, "", ""}}) {
        // The first argument stands for the program name, as in main.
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
            // The space after the flag keeps this search from being satisfied by --gif-mode.
            EXPECT_NE(out.str().find("--gif "), std::string::npos);
            EXPECT_NE(out.str().find("--gif-mode"), std::string::npos);
        }
    }
}

TEST_F(GifViewerScene, HeadlessProgramShowsTheAnimationInScreenshots) {
    // 100 ms of red, then 100 ms of green; screenshots at 25 ms and 125 ms.
    const std::string gif = file("anim.gif", animation({10, 10}, 4));
    // The script's single frame takes 25 ms, and the wait of 0.1 s adds the other 100.
    const std::string script = file("script.txt", "frames 1\nscreenshot " + (dir_ / "first.png").string() +
                                                      "\nwait 0.1\nscreenshot " + (dir_ / "later.png").string() + "\n");
    // Returns the program's exit status, or -1 if it did not exit normally, so a crash cannot pass
    // for a status the test expects.
    auto run = [&](const std::string& args) {
        const std::string cmd = std::string(PLAYROOM_BINARY) + " --headless --data-dir " + (dir_ / "data").string() +
                                " " + args + " > /dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto centre = [&](const std::string& png) {
        engine::TexturePtr shot = engine::textures().load((dir_ / png).string());
        // A missing screenshot gives an empty pixel, which matches neither red nor green and so
        // fails the comparison.
        if (!shot) return Bitmap::Rgba{};
        const auto& p = shot->pixels();
        // Rows above times width, plus the column, times four bytes a pixel. In an 800 x 480
        // picture that is (240 x 800 + 400) x 4 = 769600, well inside the 4 x 4 animation once it
        // is enlarged.
        const size_t at = (size_t(shot->height() / 2) * size_t(shot->width()) + size_t(shot->width() / 2)) * 4;
        return Bitmap::Rgba{p[at], p[at + 1], p[at + 2], p[at + 3]};
    };
    for (const char* mode : {"cached", "instant"}) {
        ASSERT_EQ(run("--gif " + gif + " --gif-mode " + mode + " --script " + script), 0) << mode;
        EXPECT_EQ(centre("first.png"), (Bitmap::Rgba{255, 0, 0, 255})) << mode;
        EXPECT_EQ(centre("later.png"), (Bitmap::Rgba{0, 255, 0, 255})) << mode;
        // Both modes write to the same file names. Without clearing, the second round could be
        // given the first round's pictures from the texture cache.
        engine::textures().clear();
    }
    file("broken.gif", "GIF89a");
    // A file that cannot be shown ends the program with status 1, distinct from the 2 used for
    // wrong flags.
    EXPECT_EQ(run("--gif " + (dir_ / "broken.gif").string()), 1);
}

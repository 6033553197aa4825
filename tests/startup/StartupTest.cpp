// Start-up hooks and the loading scene, driven headless from the first scene to the menu.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/AppDelegate.h"
#include "app/LoadingSence.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/backend/Headless.h"
#include <nlohmann/json.hpp>

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// The 52 textures of the loading scene, in queue order.
const std::vector<std::string> kQueued = {
    "btn_exit.png", "btn_fallback.png", "btn_main.png", "btn_next.png", "btn_prev.png",
    "btn_retry.png", "btn_sound_close.png", "btn_sound_open.png", "btn_start.png",
    "btn_start1.png", "ball.png", "ball_selected.png", "game_gate.png", "game_time.png",
    "game_top.png", "gatebg.png", "menubg.png", "progess.png", "progessbg.png", "resultbg.png",
    "resultbg_fail.png", "resultbg_finish.png", "resultbg_success.png", "sunshine.png",
    "yszc_bg.png", "yszc_btn_cancel.png", "yszc_btn_ok.png", "yszc_showbtn1.png",
    "yszc_showbtn2.png", "yszc_blackbg.png", "yszc_btn_back.png", "yszc_btn_second_exit.png",
    "yszc_btn_second_ok.png", "bigboom_1.png", "bigboom_2.png", "bigboom_3.png", "fog_1.png",
    "star_ani1.png", "fog_2.png", "star_ani2.png", "fog_3.png", "star_ani3.png", "fog_4.png",
    "star_ani4.png", "title_1.png", "title_2.png", "title_3.png", "title_4.png", "gate1.png",
    "gate2.png", "gate3.png", "gate4.png"};

/// One application run from start-up. The progress label is read at every event until the
/// menu takes over, so each completion's text is seen: a completion's `texture` event comes
/// before its callback, and the menu's creation logs events of its own after the last one.
class StartupRun {
public:
    explicit StartupRun(const std::string& assets = PLAYROOM_ASSETS) {
        RuntimeConfig config;
                config.assetsDir = assets;
        config.dataDir = dataDir_.path();
        runtime_ = std::make_unique<Runtime>(config, engine::makeHeadlessBackend());
        runtime_->events().addObserver([this](const Json& e) {
            events.push_back(e);
            sampleProgress();
            if (e["type"] == "texture" && e["name"] == "gate4.png")
                lastLoadFrame = e["frame"].get<int>();
            if (e["type"] == "scene" && e["layer"] == "MenuSence" && menuFrame < 0) {
                menuFrame = e["frame"].get<int>();
                progress_ = nullptr;  // the loading scene is on its way out
            }
        });
        app_ = makePlayroomApplication();
    }

    bool launch() {
        const bool ok = app_->applicationDidFinishLaunching();
        if (auto* loading = dynamic_cast<LoadingSence*>(layer()))
            for (const auto& c : loading->children())
                if (auto* l = dynamic_cast<Label*>(c.get()); l && l->string() == "0%") progress_ = l;
        sampleProgress();
        return ok;
    }
    /// Steps until the menu is running (bounded).
    void runToMenu(int maxFrames = 400) {
        for (int i = 0; i < maxFrames && director().runningLayerName() != "MenuSence"; ++i)
            director().stepFrame();
    }
    Director& director() { return runtime_->director(); }
    Runtime& runtime() { return *runtime_; }
    engine::Application& app() { return *app_; }
    Node* layer() {
        Scene* s = director().runningScene();
        return s && !s->children().empty() ? s->children().front().get() : nullptr;
    }
    Label* progressLabel() const { return progress_; }

    std::vector<Json> events;
    std::vector<std::string> progressTexts;  // distinct successive values
    int menuFrame = -1;
    int lastLoadFrame = -1;

private:
    void sampleProgress() {
        if (!progress_) return;
        if (progressTexts.empty() || progressTexts.back() != progress_->string())
            progressTexts.push_back(progress_->string());
    }

    enginetest::TempDir dataDir_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<engine::Application> app_;
    Label* progress_ = nullptr;
};

std::vector<std::string> expectedPercentages() {
    std::vector<std::string> out{"0%"};
    for (int k = 1; k <= 52; ++k) out.push_back(std::to_string(k * 100 / 52) + "%");
    return out;
}

}  // namespace

TEST(Startup, ConfiguresTheEngineAndRunsTheLoadingScene) {
    StartupRun run;
    ASSERT_TRUE(run.launch());
    Director& d = run.director();
    const SurfaceAttributes s = d.surfaceAttributes();
    EXPECT_EQ((std::vector<int>{s.red, s.green, s.blue, s.alpha, s.depth, s.stencil, s.samples}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    EXPECT_TRUE(d.hasView());
    EXPECT_FALSE(d.displayStats());
    EXPECT_DOUBLE_EQ(d.animationInterval(), 0.025);
    EXPECT_EQ(d.runningLayerName(), "LoadingSence");

    // The localized texts are loaded before the first scene: its caption is the "loading" text.
    const std::string caption = run.runtime().texts().get("loading");
    EXPECT_FALSE(caption.empty());
    bool captionShown = false;
    for (const auto& c : run.layer()->children())
        if (auto* l = dynamic_cast<Label*>(c.get())) captionShown |= l->string() == caption;
    EXPECT_TRUE(captionShown);
    ASSERT_NE(run.progressLabel(), nullptr);
    EXPECT_EQ(run.progressLabel()->string(), "0%");
}

namespace {
double luminance(int r, int g, int b) {
    auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
}  // namespace

// The caption and the percentage are readable on the background behind them: the contrast
// with every background pixel under their boxes is at least 4.5 to 1.
TEST(Startup, TheCaptionStandsOutFromTheSky) {
    StartupRun run;
    ASSERT_TRUE(run.launch());
    TexturePtr bg = textures().load("menubg.png");
    ASSERT_TRUE(bg);
    ASSERT_EQ(bg->size(), Size(800, 480));  // the window's size, so scene and picture pixels agree
    const std::string caption = run.runtime().texts().get("loading");
    int checked = 0;
    for (const auto& c : run.layer()->children()) {
        auto* l = dynamic_cast<Label*>(c.get());
        if (!l || (l->string() != caption && l != run.progressLabel())) continue;
        SCOPED_TRACE(l->string());
        ++checked;
        const Color3B ink = l->textColor();
        const double text = luminance(ink.r, ink.g, ink.b);
        const Rect box = l->sceneBoundingBox();
        double worst = 1e9;
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x) {
                const uint8_t* p = &bg->pixels()[(size_t(479 - y) * 800 + size_t(x)) * 4];
                const double back = luminance(p[0], p[1], p[2]);
                worst = std::min(worst, (std::max(text, back) + 0.05) / (std::min(text, back) + 0.05));
            }
        EXPECT_GE(worst, 4.5);
    }
    EXPECT_EQ(checked, 2);
}

TEST(Startup, ProgressStepsThroughEveryPercentageAndTheMenuComesOnTheLastLoad) {
    StartupRun run;
    ASSERT_TRUE(run.launch());
    run.runToMenu();
    ASSERT_EQ(run.director().runningLayerName(), "MenuSence");
    EXPECT_EQ(run.progressTexts, expectedPercentages());
    // The switch happens in the same frame as the 52nd completion, without a transition.
    EXPECT_GT(run.lastLoadFrame, 0);
    EXPECT_EQ(run.menuFrame, run.lastLoadFrame);
    for (const auto& e : run.events) {
        if (e["type"] == "scene" && e["layer"] == "MenuSence") {
            EXPECT_EQ(e["transition"], "none");
        }
    }
    // Later scenes take these from the cache without loading them.
    for (const auto& name : kQueued)
        EXPECT_NE(run.runtime().textures().find(name), nullptr) << name;
    for (const auto& e : run.events) EXPECT_NE(e["type"], "missing-asset") << e.dump();
}

TEST(Startup, QueuesTheFiftyTwoTexturesInOrder) {
    EXPECT_EQ(LoadingSence::objNum, 4);
    EXPECT_EQ(LoadingSence::texturesToLoad(), kQueued);
}

TEST(Startup, AMissingTextureStillCountsAndTheMenuStillComes) {
    // The pack with one of the 52 files left out (links to everything else).
    enginetest::TempDir pack;
    for (const auto& entry : fs::directory_iterator(PLAYROOM_ASSETS))
        if (entry.path().filename() != "fog_3.png")
            fs::create_symlink(entry.path(), fs::path(pack.path()) / entry.path().filename());

    StartupRun run(pack.path());
    ASSERT_TRUE(run.launch());
    run.runToMenu();
    EXPECT_EQ(run.director().runningLayerName(), "MenuSence");
    EXPECT_EQ(run.progressTexts, expectedPercentages());
    EXPECT_EQ(run.runtime().textures().find("fog_3.png"), nullptr);
}

TEST(Startup, BackgroundAndForegroundOnlyStopAndRestartTheFrameLoop) {
    StartupRun run;
    ASSERT_TRUE(run.launch());
    run.runToMenu();
    run.director().stepFrame();
    const size_t eventsBefore = run.events.size();
    const uint64_t frame = run.director().frameCount();

    run.app().applicationDidEnterBackground();
    EXPECT_FALSE(run.director().isAnimating());
    for (int i = 0; i < 10; ++i) run.director().stepFrame();
    EXPECT_EQ(run.director().frameCount(), frame);
    // Music is neither paused nor stopped.
    EXPECT_EQ(run.events.size(), eventsBefore);
    EXPECT_TRUE(run.runtime().audio().isBackgroundMusicPlaying());

    run.app().applicationWillEnterForeground();
    EXPECT_TRUE(run.director().isAnimating());
    run.director().stepFrame();
    EXPECT_EQ(run.director().frameCount(), frame + 1);
    EXPECT_EQ(run.director().runningLayerName(), "MenuSence");
}

TEST(Startup, CopiesAnAssetToTheWritableDirectory) {
    StartupRun run;
    Files& files = run.runtime().files();
    EXPECT_FALSE(LoadingSence::isFileExistInWritablePath("strings.plist"));
    ASSERT_TRUE(LoadingSence::copyFileToWritablePath("strings.plist"));
    EXPECT_TRUE(LoadingSence::isFileExistInWritablePath("strings.plist"));
    std::string original, copy;
    ASSERT_TRUE(files.readAll(files.fullPath("strings.plist"), original));
    ASSERT_TRUE(files.readAll(files.writableDir() + "strings.plist", copy));
    EXPECT_EQ(copy, original);

    EXPECT_FALSE(LoadingSence::copyFileToWritablePath("no_such_file.db"));
    EXPECT_FALSE(LoadingSence::isFileExistInWritablePath("no_such_file.db"));

    // A name that resolves to a real asset but would be written outside the writable folder.
    const std::filesystem::path assets = std::filesystem::path(files.fullPath("strings.plist")).parent_path();
    const std::string escaping = "../" + assets.filename().string() + "/strings.plist";
    ASSERT_FALSE(files.fullPath(escaping).empty());
    EXPECT_FALSE(LoadingSence::copyFileToWritablePath(escaping));
}

namespace {
bool loaded(const char* soname) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}
}  // namespace

// libcurl and SDL_mixer, with their chains of libraries, are not loaded to reach the menu;
// libcurl loads off the main thread a moment after the menu is up, with no request sent, and
// the first request is answered as ever.
TEST(Startup, ReachesTheMenuWithoutLibcurlOrSdlMixerAndLoadsLibcurlSoonAfter) {
    StartupRun run;
    ASSERT_TRUE(run.launch());
    for (int i = 0; i < 400 && run.director().runningLayerName() != "MenuSence"; ++i) {
        ASSERT_FALSE(loaded("libcurl.so.4")) << "frame " << run.director().frameCount();
        run.director().stepFrame();
    }
    ASSERT_EQ(run.director().runningLayerName(), "MenuSence");
    EXPECT_FALSE(loaded("libSDL2_mixer-2.0.so.0"));
    const double menuTime = run.director().time();
    while (run.director().time() < menuTime + 0.25) run.director().stepFrame();

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!loaded("libcurl.so.4") && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(loaded("libcurl.so.4"));

    std::optional<HttpResponse> answer;
    run.runtime().http().post("http://127.0.0.1:9/", "x", [&](const HttpResponse& r) { answer = r; });
    for (int i = 0; i < 400 && !answer; ++i) run.director().stepFrame();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->error.empty()) << "nothing listens on port 9";
}

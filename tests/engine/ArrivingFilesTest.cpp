// Files that arrive after the start (the page's packages; here a backend of the test's own says
// which are on their way): a picture asked for ahead of use decodes once its file is in and
// keeps its turn; music asked for meanwhile is fetched at once and starts when it arrives,
// unless it was stopped or other music asked for; an effect is preloaded then.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "HeadlessWrapper.h"
#include "RuntimeTestSupport.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Texture.h"
#include "engine/backend/Packages.h"
#include "headless/RecordingAudioDevice.h"

using namespace engine;
using namespace enginetest;

namespace {

// Packages whose arrival the test decides: files listed in coming count as on their way until
// arrive() names their package.
class LatePackages final : public AssetPackages {
public:
    std::map<std::string, std::string> coming;  ///< path -> its package
    std::vector<std::string> fetched;

    // Empty means there is nothing to wait for: the path is not listed, or its package is already
    // in.
    std::string bringing(const std::string& path) const override {
        auto it = coming.find(path);
        return it == coming.end() || in_.count(it->second) ? "" : it->second;
    }
    // A package that no listed path belongs to counts as in, so only those named in coming can be
    // waited for.
    bool has(const std::string& name) const override {
        if (in_.count(name)) return true;
        for (const auto& [path, package] : coming)
            if (package == name) return false;
        return true;
    }
    float progress(const std::string& name) const override { return has(name) ? 1 : 0; }
    // Only notes the request; nothing arrives until the test calls arrive().
    void fetch(const std::string& name) override { fetched.push_back(name); }
    // Runs the callback at once, inside this call, if the package is in; otherwise keeps it until
    // arrive().
    void whenIn(const std::string& name, std::function<void()> ready) override {
        if (has(name)) ready();
        else waiting_.emplace_back(name, std::move(ready));
    }
    // Marks the package as in before running its callbacks, so one that asks again finds nothing
    // left to wait for. They run inside this call, in the order they were queued, so a file meant
    // to be found must be written beforehand.
    void arrive(const std::string& name) {
        in_.insert(name);
        std::vector<std::pair<std::string, std::function<void()>>> still;
        for (auto& [package, ready] : std::exchange(waiting_, {})) {
            if (package == name) ready();
            else still.emplace_back(package, std::move(ready));
        }
        waiting_ = std::move(still);
    }

private:
    std::set<std::string> in_;
    std::vector<std::pair<std::string, std::function<void()>>> waiting_;
};

class LateBackend final : public HeadlessWrapper {
public:
    explicit LateBackend(LatePackages& packages) : packages_(packages) {}
    AssetPackages* assetPackages() override { return &packages_; }

private:
    LatePackages& packages_;
};

// The packages come before the runtime fixture because the backend keeps a reference to them: they
// are built first and destroyed last.
struct LateFixture {
    LatePackages packages;
    RuntimeFixture f{std::make_unique<LateBackend>(packages)};
    // Stored under the full path in the assets folder, since bringing() matches the whole path and
    // not the bare name.
    void comes(const std::string& name, const std::string& package) { packages.coming[f.assets + name] = package; }
};

}  // namespace

TEST(ArrivingFiles, APictureDecodesOnceItsFileIsInAndKeepsItsTurn) {
    LateFixture late;
    writeSolidPng(late.f.assets + "here.png", 3, 3, 1, 2, 3);
    late.comes("late.png", "menu");
    std::vector<std::pair<std::string, int>> got;
    // The late picture is asked for first, so the one already on disk has to queue behind it. The
    // name is captured by value because the loop variable changes before the callbacks run.
    for (const char* name : {"late.png", "here.png"})
        textures().loadAsync(name, [&, name](TexturePtr t) { got.emplace_back(name, t ? t->width() : 0); });
    for (int i = 0; i < 4; ++i) director().stepFrame();
    EXPECT_TRUE(got.empty()) << "the picture after it waits for its turn";
    // Written before the arrival, as the waiting callbacks run within arrive().
    writeSolidPng(late.f.assets + "late.png", 5, 5, 9, 9, 9);
    late.packages.arrive("menu");
    for (int i = 0; i < 3; ++i) director().stepFrame();
    // The widths 5 and 3 show that both pictures were really decoded; a null texture would have
    // been noted as 0.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"late.png", 5}, {"here.png", 3}}));
    EXPECT_TRUE(late.f.eventsOf("missing-asset").empty());
}

TEST(ArrivingFiles, MusicStartsWhenItsFileArrivesIfStillAskedFor) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool plays;
    };
    // Each case does something between the request for the song and its arrival, and says whether
    // the song should still start.
    const std::vector<Case> cases = {
        {"nothing else", [] {}, true},
        {"a stop", [] { audio().stopBackgroundMusic(); }, false},
        {"other music", [] { audio().playBackgroundMusic("other.mp3", true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LateFixture late;
        writeFile(late.f.assets + "other.mp3", "ID3");
        late.comes("song.mp3", "music");
        audio().playBackgroundMusic("song.mp3", true);
        // Music that is still waiting for its file already counts as playing.
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
        EXPECT_EQ(late.packages.fetched, std::vector<std::string>{"music"});
        c.meanwhile();
        writeFile(late.f.assets + "song.mp3", "ID3");
        late.packages.arrive("music");
        auto& device = dynamic_cast<RecordingAudioDevice&>(audio().device());
        // Both halves are needed: after other music was asked for, the device may well be playing,
        // but not this song.
        EXPECT_EQ(device.isMusicPlaying() && device.music() == late.f.assets + "song.mp3", c.plays);
        EXPECT_TRUE(late.f.eventsOf("missing-asset").empty());
    }
}

// The file is never written. No report before the arrival shows that the preload waited, and the
// single report after it shows that the preload was then tried.
TEST(ArrivingFiles, AnEffectIsPreloadedWhenItsFileArrives) {
    LateFixture late;
    late.comes("pop.mp3", "menu");
    audio().preloadEffect("pop.mp3");
    EXPECT_TRUE(late.f.eventsOf("missing-asset").empty());
    late.packages.arrive("menu");  // arrived without the file: now it is missing
    EXPECT_EQ(late.f.eventsOf("missing-asset").size(), 1u);
}

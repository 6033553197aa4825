/*
 * Runs the complete game without a window and drives it with simulated input. launch() builds a
 * Runtime and the application on it, then steps frames until the loading scene has given way. From
 * then on input is queued on the director and takes effect through frames(), which also keeps the
 * count of simulated time. When the game has ended, relaunchIfEnded() repeats the launch on the
 * same data directory, while the totals carry on.
 */
#include "GameWorld.h"

#include "TestDriver.h"
#include "app/AppDelegate.h"
#include "menu/LocalFeedbackServer.h"
#include "engine/EventLog.h"
#include "engine/RuntimeConfig.h"
#include "engine/backend/Headless.h"

using namespace engine;

namespace soak {

namespace {

// Loading queues 52 decodes that complete one a frame at most; the menu is up well before.
constexpr int kLaunchFrameLimit = 400;
// Every scene change lasts 1 s (40 frames); a little more lets the frame after it run.
constexpr int kSettleFrameLimit = 120;

// One hidden ancestor is enough to hide a node, so the whole parent chain is walked.
bool drawn(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

// Parents come before their children, and this order decides which node visibleWithTexture() finds
// first.
void collect(const Node* n, std::vector<const Node*>& out) {
    out.push_back(n);
    for (const auto& c : n->children()) collect(c.get(), out);
}

}  // namespace

// dataDir_ reads options_ and dir_, so both must stay declared before it in the class. The
// feedback address has to be filled in before launch() copies it into the config.
GameWorld::GameWorld(WorldOptions options)
    : options_(std::move(options)), dataDir_(options_.dataDir.empty() ? dir_.path() + "/data" : options_.dataDir) {
    if (options_.feedbackUrl.empty()) {
        feedback_ = std::make_unique<LocalFeedbackServer>();
        options_.feedbackUrl = feedback_->url();
    }
    launch();
}

GameWorld::~GameWorld() {
    app_.reset();
    runtime_.reset();
}

// The old application and then its runtime are torn down before new ones open the same data
// directory.
void GameWorld::launch() {
    app_.reset();
    runtime_.reset();
    RuntimeConfig config;
    config.assetsDir = options_.assetsDir;
    config.dataDir = dataDir_;
    // Each launch gets its own seed, still repeatable: with seed 5 the third launch uses 7.
    config.seed = options_.seed + unsigned(launches_);
    config.feedbackUrl = options_.feedbackUrl;
    config.http = options_.http;
    // Policy pages are only recorded headless; the address never leaves this machine anyway.
    config.policyUrl = "http://127.0.0.1:9";
    runtime_ = std::make_unique<Runtime>(config, engine::makeHeadlessBackend());
    // Attached before the application exists, so events from its start-up are counted too.
    runtime_->events().addObserver([this](const Json& e) {
        const std::string type = e.value("type", "");
        ++eventCounts_[type];
        if (type == "missing-asset") missingAssets_.insert(e.value("name", ""));
        if (options_.onEvent) options_.onEvent(e);
    });
    app_ = makePlayroomApplication();
    ++launches_;
    app_->applicationDidFinishLaunching();
    // Stops at the limit even if loading hangs. 400 frames are 10 simulated seconds.
    for (int i = 0; i < kLaunchFrameLimit && layer() == "LoadingSence"; ++i) frames(1);
    settle();
}

bool GameWorld::relaunchIfEnded() {
    if (!ended()) return false;
    launch();
    return true;
}

void GameWorld::frames(int n) {
    Director& d = runtime_->director();
    for (int i = 0; i < n && !d.hasEnded(); ++i) {
        const uint64_t before = d.frameCount();
        d.stepFrame();
        // Adds the difference in the director's own count, not 1 per step.
        totalFrames_ += long(d.frameCount() - before);  // a stopped loop runs no frame
    }
}

// Gives up waiting after 120 frames, then runs two more in either case.
void GameWorld::settle() {
    Director& d = runtime_->director();
    for (int i = 0; i < kSettleFrameLimit && d.isTransitioning() && !d.hasEnded(); ++i) frames(1);
    frames(2);
}

std::vector<const Node*> GameWorld::visibleNodes() const {
    std::vector<const Node*> all, out;
    if (Scene* s = runtime_->director().runningScene()) collect(s, all);
    for (const Node* n : all)
        if (drawn(n)) out.push_back(n);
    return out;
}

const Node* GameWorld::visibleWithTexture(const std::string& texture) const {
    for (const Node* n : visibleNodes())
        if (n->dumpTexture() == texture) return n;
    return nullptr;
}

std::vector<const Node*> GameWorld::withTexture(const std::string& texture) const {
    std::vector<const Node*> all, out;
    if (Scene* s = runtime_->director().runningScene()) collect(s, all);
    for (const Node* n : all)
        if (n->dumpTexture() == texture) out.push_back(n);
    return out;
}

// Every touch takes one frame, so a tap has its down and up in separate frames.
void GameWorld::touch(InputEvent::Kind kind, int id, Vec2 p) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.point = p;
    queue(e);
    frames(1);
}

void GameWorld::tap(Vec2 p) {
    touch(InputEvent::Kind::TouchDown, 0, p);
    touch(InputEvent::Kind::TouchUp, 0, p);
}

// Null is ignored, so the result of visibleWithTexture() can be passed straight in.
void GameWorld::tap(const Node* node) {
    if (node) tap(centre(node));
}

void GameWorld::backKey() {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyReleased;
    e.key = keys::back;
    queue(e);
    frames(1);
}

// The moves are evenly spaced and the last one lands on the end point: from x = 0 to 8 in 4 steps
// they fall at 2, 4, 6 and 8. With down and up that makes steps + 2 frames.
void GameWorld::drag(Vec2 from, Vec2 to, int steps) {
    touch(InputEvent::Kind::TouchDown, 0, from);
    for (int i = 1; i <= steps; ++i)
        touch(InputEvent::Kind::TouchMove, 0, from + (to - from) * (float(i) / float(steps)));
    touch(InputEvent::Kind::TouchUp, 0, to);
}

Vec2 GameWorld::centre(const Node* node) { return testdriver::centre(node); }

}  // namespace soak

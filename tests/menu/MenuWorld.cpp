/*
 * Runs the menus in-process on a headless backend and gives tests hands and eyes for them. The
 * constructor builds the runtime and copies each event into memory; input helpers queue an event
 * and step the director, so its effect can be checked on return. Lookups walk the running scene's
 * tree afresh at each call and hand out plain pointers owned by that tree. A scene must be started
 * before the layer's children are listed.
 */
#include "MenuWorld.h"

#include <functional>

#include "TestDriver.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/RuntimeConfig.h"
#include "engine/Settings.h"
#include "engine/TextStore.h"
#include "engine/backend/Headless.h"

using namespace engine;

namespace {
// Tests the node itself before its children, in child order, so the earliest match wins. A null
// root gives null, which covers a lookup with no scene running.
Node* findFirst(Node* root, const std::function<bool(Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (const auto& c : root->children())
        if (Node* n = findFirst(c.get(), match)) return n;
    return nullptr;
}
}  // namespace

MenuWorld::MenuWorld(Options o) {
    if (o.dataDir.empty()) {
        ownDir_ = std::make_unique<enginetest::TempDir>();
        o.dataDir = ownDir_->path();
    }
    RuntimeConfig config;
        config.width = o.width;
    config.height = o.height;
    config.assetsDir = PLAYROOM_ASSETS;
    config.dataDir = o.dataDir;
    config.feedbackUrl = o.feedbackUrl;
    config.policyUrl = o.policyUrl;
    config.hostClass = o.hostClass;
    config.http.connectTimeoutMs = 500;
    config.http.totalTimeoutMs = 2000;
    runtime_ = std::make_unique<Runtime>(config, engine::makeHeadlessBackend());
    // The observer holds this, so the runtime must not log once events_ is gone.
    runtime_->events().addObserver([this](const Json& e) { events_.push_back(e); });
    runtime_->texts().loadPlist(runtime_->files().fullPath("strings.plist"));
}

MenuWorld::~MenuWorld() {
    // Lets requests in flight finish while the runtime still exists.
    runtime_->http().waitIdle();
    // Done by hand because events_ is declared after runtime_ and would otherwise be destroyed
    // first, leaving the observer a dead vector.
    runtime_.reset();
}

void MenuWorld::start(std::unique_ptr<Scene> scene) {
    runtime_->director().runWithScene(std::move(scene));
    frames(1);
}

void MenuWorld::frames(int n) { testdriver::frames(runtime_->director(), n); }

void MenuWorld::wait(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.1 s at 0.025 s a frame is 44, even if the division
    // lands slightly below.
    frames(static_cast<int>(seconds / runtime_->director().animationInterval() + 0.5));
}

void MenuWorld::tap(Vec2 p) { testdriver::tap(runtime_->director(), p, 1); }

void MenuWorld::tap(const Node* node) {
    // A failed lookup is reported here as a test failure instead of being dereferenced.
    ASSERT_NE(node, nullptr);
    tap(testdriver::centre(node));
}

void MenuWorld::backKey() {
    testdriver::key(runtime_->director(), keys::back);
    runtime_->director().stepFrame();
}

void MenuWorld::type(const std::string& utf8) {
    InputEvent e{InputEvent::Kind::Text};
    e.text = utf8;
    runtime_->director().queueInput(e);
    runtime_->director().stepFrame();
}

void MenuWorld::backspace() {
    runtime_->director().queueInput({InputEvent::Kind::Backspace});
    runtime_->director().stepFrame();
}

Node* MenuWorld::layer() const {
    Scene* s = runtime_->director().runningScene();
    return s && !s->children().empty() ? s->children().front().get() : nullptr;
}

std::string MenuWorld::layerName() const { return runtime_->director().runningLayerName(); }

Node* MenuWorld::byTexture(const std::string& file) const {
    return findFirst(layer(), [&](Node* n) { return n->dumpTexture() == file; });
}

Node* MenuWorld::byTag(int tag) const {
    // The search starts at the layer, so it is excluded by hand and its own tag cannot match.
    return findFirst(layer(), [&](Node* n) { return n != layer() && n->tag() == tag; });
}

std::vector<Node*> MenuWorld::childrenWithTexturePrefix(const std::string& prefix) const {
    std::vector<Node*> out;
    for (const auto& c : layer()->children())
        if (c->dumpTexture().rfind(prefix, 0) == 0) out.push_back(c.get());
    return out;
}

std::vector<Json> MenuWorld::eventsOf(const std::string& type) const { return testdriver::eventsOf(events_, type); }

int MenuWorld::settingInt(const std::string& key, int def) const {
    return runtime_->settings().getInt(key, def);
}

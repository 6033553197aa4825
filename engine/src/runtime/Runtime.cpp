/*
 * Builds the engine's services in dependency order, ties them together and takes them down again
 * in a fixed order. The constructor makes the runtime current, then creates the event log and
 * files, the director, and after them the services that take references to those. The free
 * functions at the end look up the current runtime on each call, which is how the rest of the
 * engine reaches a service. Runtimes nest through previous_, so they have to be destroyed newest
 * first.
 */
#include "engine/Runtime.h"

#include <cstdlib>
#include <filesystem>

#include "assets/AssetTextureCache.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Outbox.h"
#include "engine/Platform.h"
#include "engine/RuntimeConfig.h"
#include "engine/Settings.h"
#include "engine/TextStore.h"
#include "engine/Texture.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Workers.h"
#include "runtime/AssetReport.h"
#include "runtime/RuntimeNodeContext.h"
#include "services/HostActivity.h"

namespace engine {

namespace {
// The stack of runtimes: the newest one alive is current.
Runtime* currentRuntime = nullptr;

// Localized texts and prompts live in a folder of the pack named after their language; a
// language the pack does not have plays in the pack's own (English).
void addLanguageSearchPath(Files& files, const RuntimeConfig& cfg) {
    if (cfg.language.empty() || cfg.assetsDir.empty()) return;
    const std::string dir = cfg.assetsDir + (cfg.assetsDir.back() == '/' ? "" : "/") + cfg.language;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) files.addSearchPath(dir);
    else logInfo("the asset pack has no " + cfg.language + " texts; playing in English");
}
}  // namespace

Runtime::Runtime(RuntimeConfig config, std::unique_ptr<Backend> backend)
    : config_(std::make_unique<RuntimeConfig>(std::move(config))), backend_(std::move(backend)) {
    // Kept so the destructor can restore it: start A, then B, and ending B makes A current again.
    previous_ = currentRuntime;
    currentRuntime = this;
    const RuntimeConfig& cfg = *config_;
    events_ = std::make_unique<EventLog>();
    events_->open(cfg.eventsPath);  // says why when it cannot
    assetReport_ = std::make_unique<AssetReport>(*events_);
    files_ = std::make_unique<Files>();
    // Added before the pack's root because the first hit wins: with language "zh-Hans", a text in
    // that folder hides the one of the same name in the root.
    addLanguageSearchPath(*files_, cfg);
    files_->addSearchPath(cfg.assetsDir);
    files_->setWritableDir(cfg.dataDir);
    files_->setPackages(backend_->assetPackages());
    texts_ = std::make_unique<TextStore>(files_.get());
    host_ = std::make_unique<HostBridge>(events_.get());
    // The callback holds a plain pointer to the backend, so it must not be called once backend_ is
    // gone.
    host_->registerClass(cfg.hostClass, makeHostActivity(cfg.hostClass, [backend = backend_.get()](const HostCall& call) {
                             backend->hostCall(call);
                         }));
    spriteFrames_ = std::make_unique<SpriteFrameCache>();
    workers_ = backend_->makeWorkers();
    director_ = std::make_unique<Director>();
    director_->setWindowSize({float(cfg.width), float(cfg.height)});
    director_->setSeedBase(cfg.seed);
    director_->setWaitForBackgroundJobs(backend_->virtualClock());
    director_->setWorkers(workers_.get());
    director_->setEventLog(events_.get());
    // The log is created before the director, so it gets its clock only here; the destructor takes
    // it away again.
    events_->setClock(director_.get());
    textures_ = std::make_unique<AssetTextureCache>(*files_, *director_, *events_, *assetReport_, *workers_,
                                                    backend_->imageDecoder(), AssetTextureCache::kBudgetBytes,
                                                    backend_->heapTrim());
    audio_ = std::make_unique<Audio>(backend_->makeAudioDevice(), *files_, *events_, *assetReport_);
    // The file name is appended directly, which relies on setWritableDir() having ended the
    // directory with a slash.
    settings_ = std::make_unique<Settings>(files_->writableDir() + "settings.db", events_.get(), backend_->dataFileLog());
    http_ = std::make_unique<HttpClient>(cfg.http, *backend_, *director_, events_.get());
    OutboxOptions outbox;
    outbox.file = files_->writableDir() + "outbox.db";
    outbox.serviceUrl = cfg.feedbackUrl;
    outbox.log = backend_->dataFileLog();
    // Under a virtual clock the retry jitter comes from the configured seed and repeats from run
    // to run; otherwise the outbox seeds itself from the random device.
    if (backend_->virtualClock()) outbox.seed = cfg.seed;
    outbox_ = std::make_unique<Outbox>(std::move(outbox), *http_, *director_, events_.get());
    platform_ = std::make_unique<Platform>(*backend_, *events_);
    nodeContext_ = std::make_unique<RuntimeNodeContext>(*textures_, *files_, backend_->fontRenderer(), *assetReport_,
                                                        *director_, *backend_);
}

Runtime::~Runtime() {
    // Scenes go first, while every service they might touch on the way out still exists.
    director_->shutdown();
    // No node is left to use the node context.
    nodeContext_.reset();
    // Destroying the client releases the shared state its deliveries hold weakly, so an answer
    // still queued is dropped instead of calling into the outbox.
    http_.reset();
    // After the client, which drops the answers still on their way to it.
    outbox_.reset();
    // Jobs stop before the cache whose pictures they decode.
    director_->setWorkers(nullptr);
    // The director has already let go of the workers, so it is not left with a pointer to them.
    workers_.reset();
    textures_.reset();
    audio_.reset();
    events_->setClock(nullptr);
    events_->close();
    currentRuntime = previous_;
}

Runtime& Runtime::current() {
    // Without a runtime there is no object to return a reference to, so the program stops here
    // with a logged reason.
    if (!currentRuntime) {
        logError("engine service used with no runtime");
        std::abort();
    }
    return *currentRuntime;
}

// A reference kept from one of these calls still names the old runtime's service after a newer
// runtime has become current.
Director& director() { return Runtime::current().director(); }
TextureCache& textures() { return Runtime::current().textures(); }
SpriteFrameCache& spriteFrames() { return Runtime::current().spriteFrames(); }
Audio& audio() { return Runtime::current().audio(); }
Settings& settings() { return Runtime::current().settings(); }
TextStore& texts() { return Runtime::current().texts(); }
Files& files() { return Runtime::current().files(); }
HttpClient& http() { return Runtime::current().http(); }
Outbox& outbox() { return Runtime::current().outbox(); }
HostBridge& host() { return Runtime::current().host(); }
Platform& platform() { return Runtime::current().platform(); }
EventLog& events() { return Runtime::current().events(); }
const RuntimeConfig& config() { return Runtime::current().config(); }

}  // namespace engine

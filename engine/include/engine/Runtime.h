#pragma once
// The composition root: builds every engine service of one run, each with what it uses, over
// the backend it is given, and installs the node layer's context (sprites and labels find
// their textures and fonts through it). Scene code finds the services through the accessors
// below, which answer for the newest Runtime alive (tests make their own). Include the header
// of each service you use; this one only names them.
#include <memory>

namespace engine {

class AssetReport;
class Audio;
class Backend;
class Director;
class EventLog;
class Files;
class HostBridge;
class HttpClient;
class Outbox;
class Platform;
class RuntimeNodeContext;
class Settings;
class SpriteFrameCache;
class TextStore;
class TextureCache;
class Workers;
struct RuntimeConfig;

class Runtime {
public:
    Runtime(RuntimeConfig config, std::unique_ptr<Backend> backend);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The newest Runtime alive; with none, logged and the process stops.
    static Runtime& current();

    const RuntimeConfig& config() const { return *config_; }
    Backend& backend() { return *backend_; }
    Director& director() { return *director_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& spriteFrames() { return *spriteFrames_; }
    Audio& audio() { return *audio_; }
    Settings& settings() { return *settings_; }
    TextStore& texts() { return *texts_; }
    Files& files() { return *files_; }
    HttpClient& http() { return *http_; }
    Outbox& outbox() { return *outbox_; }
    HostBridge& host() { return *host_; }
    Platform& platform() { return *platform_; }
    EventLog& events() { return *events_; }

private:
    std::unique_ptr<RuntimeConfig> config_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<EventLog> events_;
    std::unique_ptr<AssetReport> assetReport_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<TextStore> texts_;
    std::unique_ptr<HostBridge> host_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;
    std::unique_ptr<Workers> workers_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Outbox> outbox_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<RuntimeNodeContext> nodeContext_;
    Runtime* previous_ = nullptr;
};

Director& director();
TextureCache& textures();
SpriteFrameCache& spriteFrames();
Audio& audio();
Settings& settings();
TextStore& texts();
Files& files();
HttpClient& http();
Outbox& outbox();
HostBridge& host();
Platform& platform();
EventLog& events();
const RuntimeConfig& config();

}  // namespace engine

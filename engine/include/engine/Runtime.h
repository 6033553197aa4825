#pragma once
// Owns every engine service for one run and makes them reachable from scene code through the
// free functions below. Exactly one Runtime is current at a time (tests make their own).
#include <memory>
#include <set>
#include <string>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Http.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/TextStore.h"
#include "engine/Texture.h"

namespace engine {

struct RuntimeConfig {
    bool headless = true;
    int width = 800, height = 480;
    std::string assetsDir;   ///< asset pack (search path)
    std::string dataDir;     ///< writable directory (settings, record databases)
    std::string eventsPath;  ///< event log: "" none, "-" standard output
    unsigned seed = 0;       ///< headless clock base for srand
    // Settings of the program that scenes read.
    std::string feedbackUrl = "https://feedback.playroom.invalid";
    std::string policyUrl = "https://policy.playroom.invalid";
    std::string hostClass = "org/playroom/app/AppActivity";
    HttpOptions http;
};

class VideoBackend;

class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    const RuntimeConfig& config() const { return config_; }
    Director& director() { return *director_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& spriteFrames() { return spriteFrames_; }
    Audio& audio() { return *audio_; }
    Settings& settings() { return *settings_; }
    TextStore& texts() { return texts_; }
    Files& files() { return files_; }
    HttpClient& http() { return *http_; }
    HostBridge& host() { return host_; }
    Platform& platform() { return *platform_; }
    EventLog& events() { return events_; }
    /// Null when headless without a renderer.
    VideoBackend* video() { return video_.get(); }
    void setVideo(std::unique_ptr<VideoBackend> video);

    /// True the first time this run meets `problem` (a font file that is missing, say), so a
    /// lasting problem is logged once however often it is met.
    bool firstReport(const std::string& problem) { return reported_.insert(problem).second; }

private:
    RuntimeConfig config_;
    EventLog events_;
    Files files_;
    TextStore texts_;
    HostBridge host_;
    SpriteFrameCache spriteFrames_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<VideoBackend> video_;
    Runtime* previous_ = nullptr;
    std::set<std::string> reported_;
};

inline Director& director() { return Runtime::current().director(); }
inline TextureCache& textures() { return Runtime::current().textures(); }
inline SpriteFrameCache& spriteFrames() { return Runtime::current().spriteFrames(); }
inline Audio& audio() { return Runtime::current().audio(); }
inline Settings& settings() { return Runtime::current().settings(); }
inline TextStore& texts() { return Runtime::current().texts(); }
inline Files& files() { return Runtime::current().files(); }
inline HttpClient& http() { return Runtime::current().http(); }
inline HostBridge& host() { return Runtime::current().host(); }
inline Platform& platform() { return Runtime::current().platform(); }
inline EventLog& events() { return Runtime::current().events(); }
inline const RuntimeConfig& config() { return Runtime::current().config(); }

/// The application's hooks, called by the runner.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine

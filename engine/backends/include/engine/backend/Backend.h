#pragma once
// What the engine needs from a platform, handed to the Runtime at start. The engine core tests
// no flag: each difference between the window, the headless runner (and later the browser)
// lives behind one of these calls. Scenes never include this.
#include <functional>
#include <memory>
#include <string>

#include "engine/DataFiles.h"

namespace engine {

class Application;
class AssetPackages;
class AudioDevice;
class FontRenderer;
class HttpTransport;
class ImageDecoder;
class Runtime;
class VideoBackend;
class Workers;
struct HostCall;
struct HttpOptions;

class Backend {
public:
    virtual ~Backend() = default;

    // --- main loop and clock -----------------------------------------------------------------
    /// True when engine time is virtual (headless): each frame's work phase first waits for the
    /// background jobs begun in earlier frames, so their completions land in known frames.
    virtual bool virtualClock() const = 0;
    /// Launches the application and runs frames until the director ends. A headless backend
    /// only launches: its driver (a script, a test) steps the frames. 0, or 1 when the
    /// application (or the window) could not start.
    virtual int run(Runtime& runtime, Application& app) = 0;

    // --- parts the runtime builds its services with ---------------------------------------
    virtual std::unique_ptr<Workers> makeWorkers() = 0;
    virtual std::unique_ptr<AudioDevice> makeAudioDevice() = 0;
    /// Carries the HTTP client's requests (libcurl, or the browser's fetch) within `options`.
    virtual std::unique_ptr<HttpTransport> makeHttpTransport(const HttpOptions& options) = 0;
    /// Video and present; also renders frames offscreen for screenshots.
    virtual VideoBackend& video() = 0;
    /// What gives the heap memory that dropped pictures left free back to the system, or
    /// nothing where the heap has none to give; the texture cache has a worker call it after
    /// each MiB it drops.
    virtual std::function<void()> heapTrim() = 0;
    /// Decodes the pictures of the texture cache (on its loader threads too).
    virtual ImageDecoder& imageDecoder() = 0;
    /// Draws the lines of TrueType labels.
    virtual FontRenderer& fontRenderer() = 0;
    /// The asset files that arrive after the start (the page's packages); none where the whole
    /// pack is there from the start.
    virtual AssetPackages* assetPackages() { return nullptr; }
    /// How the data folder's SQLite files keep their logs, for the storage beneath them.
    virtual DataFileLog dataFileLog() const = 0;

    // --- platform ----------------------------------------------------------------------------
    /// Shows a web page outside the game (after the runtime has logged `open-url`).
    virtual void openUrl(const std::string& url) = 0;
    /// Starts/stops text input for a focused edit box.
    virtual void setTextInput(bool on) = 0;
    /// The host application's side of a call the game makes into its activity (after the host
    /// bridge has logged `host-call`): the desktop logs it, the page hands it to its script.
    virtual void hostCall(const HostCall& call) = 0;
};

}  // namespace engine

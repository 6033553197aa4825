#pragma once
// The frame loop and the running scene.
//
// A frame: dispatch queued input -> schedules, per-frame updates and actions -> queued
// main-thread work (async completions) -> draw. Engine time is frame count x interval, on the
// desktop as well as headless, so every timed event is repeatable.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Draw.h"
#include "engine/Scene.h"
#include "engine/Types.h"

namespace engine {

class EventLog;
class Workers;

struct Transition {
    TransitionKind kind = TransitionKind::None;
    float duration = 0;
    static Transition none() { return {}; }
    static Transition fade(float d) { return {TransitionKind::Fade, d}; }
    static Transition fadeDown(float d) { return {TransitionKind::FadeDown, d}; }
    static Transition fadeTR(float d) { return {TransitionKind::FadeTR, d}; }
    static Transition flipX(float d) { return {TransitionKind::FlipX, d}; }
    static Transition flipY(float d) { return {TransitionKind::FlipY, d}; }
    static Transition slideInLeft(float d) { return {TransitionKind::SlideInLeft, d}; }
    static Transition slideInRight(float d) { return {TransitionKind::SlideInRight, d}; }
    static Transition splitCols(float d) { return {TransitionKind::SplitCols, d}; }
    static Transition rotoZoom(float d) { return {TransitionKind::RotoZoom, d}; }
};

/// What the application asked of the drawing surface (kept for the backend).
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};

/// Raw input waiting for the next frame's dispatch (window coordinates, origin lower left).
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyReleased, Text, Backspace };
    Kind kind;
    int id = 0;        ///< touch id
    Vec2 point{};      ///< touch point
    int key = 0;       ///< key code
    std::string text{};  ///< UTF-8 for Text
};

class Director {
public:
    Director();
    ~Director();

    // --- scenes ----------------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene at once or through a transition. The outgoing scene is
    /// destroyed (with its nodes, listeners, schedules and actions) at the end of the frame in
    /// which it leaves. A second replace during a transition takes over cleanly.
    void replaceScene(std::unique_ptr<Scene> scene, Transition t = {});
    Scene* runningScene() const;
    bool isTransitioning() const;
    /// Class name of the running scene's first Layer child ("" if none).
    std::string runningLayerName() const;

    // --- window and loop -------------------------------------------------------------------
    Size windowSize() const { return window_; }
    void setWindowSize(Size s) { window_ = s; }
    void setAnimationInterval(double seconds);
    double animationInterval() const;
    void setDisplayStats(bool on) { stats_ = on; }
    bool displayStats() const { return stats_; }
    void setSurfaceAttributes(SurfaceAttributes a) { surface_ = a; }
    SurfaceAttributes surfaceAttributes() const { return surface_; }
    bool hasView() const { return hasView_; }
    void createView();

    /// Background / foreground: a stopped loop runs no frames (nothing updates, time stands).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    /// Ends the application (logs `exit`); the runner stops after the current frame.
    void end();
    bool hasEnded() const { return ended_; }

    // --- time ------------------------------------------------------------------------------
    uint64_t frameCount() const { return frame_; }
    /// Engine time in seconds (frame count x interval).
    double time() const;
    int64_t timeMicros() const { return timeMicros_; }
    int64_t intervalMicros() const { return intervalMicros_; }
    /// Seconds for srand(): the seed base plus engine time, whole seconds.
    unsigned randomSeedNow() const;
    void setSeedBase(unsigned base) { seedBase_ = base; }

    // --- frame -----------------------------------------------------------------------------
    /// Runs one frame (no-op while stopped or ended).
    void stepFrame();
    void queueInput(InputEvent e);
    /// Receives Text and Backspace events (the focused edit box installs itself).
    using TextHandler = std::function<void(const InputEvent&)>;
    void setTextHandler(TextHandler h) { textHandler_ = std::move(h); }
    const TextHandler& textHandler() const { return textHandler_; }
    /// Thread-safe: runs `fn` on the main thread in the next frame's work phase.
    void post(std::function<void()> fn);
    /// Headless determinism: with waiting on, each frame's work phase first waits until every
    /// job begun in an earlier frame has ended, so its completion lands in a known frame.
    /// beginBackgroundJob (main thread) returns the job's ticket; endBackgroundJob (any thread)
    /// is called with it after the job posted or stored its result.
    uint64_t beginBackgroundJob();
    void endBackgroundJob(uint64_t ticket);
    void setWaitForBackgroundJobs(bool wait) { waitJobs_ = wait; }
    /// Wall seconds the work phases have spent in that wait so far: time a paced clock would
    /// spend idle between frames, which a benchmark keeps apart from the frame's own work.
    double backgroundWaitSeconds() const;
    /// Whether a background job is still running (thread-safe).
    bool hasBackgroundJobs() const;
    /// The backend's workers: each work phase starts by letting them run on the main thread
    /// (a backend without threads runs its jobs there).
    void setWorkers(Workers* workers) { workers_ = workers; }
    /// Runs `job` detached on the backend's workers (a worker thread, or the main thread of a
    /// backend without threads); nothing waits for it. Without workers it runs at once.
    void runDetached(std::function<void()> job);
    /// Main-thread hooks run at the start of every work phase, after the wait for jobs (the
    /// texture cache delivers its completions here, in request order).
    int addWorkHook(std::function<void()> fn);
    void removeWorkHook(int id);

    /// Where `scene` and `exit` events go (the runtime sets its log).
    void setEventLog(EventLog* log) { log_ = log; }
    /// Destroys every scene and removed node now (runtime teardown, while services live).
    void shutdown();

    /// The picture of the last completed frame (built on first use after it).
    const FrameDraw& lastFrame() const;
    /// Builds a FrameDraw of the current state without advancing time.
    FrameDraw buildFrame() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    Size window_{800, 480};
    bool stats_ = true;
    SurfaceAttributes surface_;
    bool hasView_ = false;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frame_ = 0;
    int64_t timeMicros_ = 0;
    int64_t intervalMicros_ = 25000;
    unsigned seedBase_ = 0;
    bool waitJobs_ = false;
    TextHandler textHandler_;
    EventLog* log_ = nullptr;
    Workers* workers_ = nullptr;
};

}  // namespace engine

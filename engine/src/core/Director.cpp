/*
 * Runs the frame loop: stepFrame advances a fixed-step clock, hands queued input to the running
 * scene, updates nodes, runs hooks and posted functions, then switches to a scene asked for on the
 * way. A timed switch keeps the old scene as outgoing, still updated and drawn, until its duration
 * has passed. Locks cover only the job table and the posted functions, which other threads may
 * reach; the rest belongs to the thread that steps frames. Drawing data is built later, when
 * lastFrame asks for it.
 */
#include "engine/Director.h"

#include <chrono>

#include "core/DirectorImpl.h"
#include "core/Graveyard.h"
#include "core/NodeInternals.h"
#include "engine/Actions.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/backend/Workers.h"
#include <nlohmann/json.hpp>

namespace engine {

Director::Director() : impl_(std::make_unique<Impl>(*this)) {}

Director::~Director() { shutdown(); }

void Director::shutdown() {
    impl_->touches.clear();
    retireNode(std::move(impl_->pending));
    retireNode(std::move(impl_->outgoing));
    retireNode(std::move(impl_->running));
    destroyBuriedNodes();
    // Functions posted but not yet run are dropped here, not called.
    std::lock_guard lock(impl_->postMutex);
    impl_->posted.clear();
}

// --- scenes -------------------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) { replaceScene(std::move(scene)); }

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition t) {
    if (!scene) {
        logWarning("replaceScene: no scene (its layer failed to set up); keeping the current one");
        return;
    }
    if (impl_->inFrame) {
        // Taken over after this frame's work, before drawing; a later ask in the same frame wins.
        retireNode(std::move(impl_->pending));
        impl_->pending = std::move(scene);
        impl_->pendingTransition = t;
        return;
    }
    impl_->takeOver(std::move(scene), t);
}

void Director::Impl::takeOver(std::unique_ptr<Scene> scene, Transition t) {
    if (outgoing) finishTransition();  // a second replace ends the first transition at once
    // Touches begun in the old scene end here, so a later move or release is not followed into it.
    touches.clear();
    std::unique_ptr<Scene> old = std::move(running);
    running = std::move(scene);
    running->setRunning(true);
    // The first scene has nothing to replace, so it appears at once whatever transition was asked
    // for.
    const bool timed = old && t.kind != TransitionKind::None && toMicros(t.duration) > 0;
    if (timed) {
        outgoing = std::move(old);
        transition = t;
        transitionElapsed = 0;
    } else {
        retireNode(std::move(old));
        transition = {};
    }
    // Logged once running is set, so the event names the new scene's layer.
    logScene(timed ? t : Transition{});
}

void Director::Impl::finishTransition() {
    retireNode(std::move(outgoing));
    transition = {};
    transitionElapsed = 0;
}

void Director::Impl::logScene(Transition t) {
    if (!director.log_) return;
    director.log_->emit("scene", Json{{"layer", director.runningLayerName()},
                                      {"transition", transitionName(t.kind)},
                                      {"duration", double(toMicros(t.duration)) / 1e6}});
}

Scene* Director::runningScene() const { return impl_->running.get(); }
bool Director::isTransitioning() const { return impl_->outgoing != nullptr; }

std::string Director::runningLayerName() const {
    if (!impl_->running) return "";
    for (auto& c : impl_->running->children())
        if (auto* layer = dynamic_cast<Layer*>(c.get())) return layer->className();
    return "";
}

// --- loop ---------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    const int64_t micros = toMicros(seconds);
    // A step of zero or less would stop the clock or turn it back, so the earlier interval stays.
    if (micros > 0) intervalMicros_ = micros;
}
double Director::animationInterval() const { return double(intervalMicros_) / 1e6; }
void Director::createView() { hasView_ = true; }
void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

void Director::end() {
    if (ended_) return;
    ended_ = true;
    if (log_) log_->emit("exit");
}

double Director::time() const { return double(timeMicros_) / 1e6; }
// Only whole seconds count: a base of 7 at 2,500,000 microseconds gives 9, and calls within the
// same second get the same seed.
unsigned Director::randomSeedNow() const { return seedBase_ + unsigned(timeMicros_ / 1000000); }

void Director::stepFrame() {
    if (!animating_ || ended_) return;
    // Raised before anything else runs, so jobs begun during this frame carry its number and
    // runWork can tell them from earlier ones.
    ++frame_;
    timeMicros_ += intervalMicros_;
    impl_->inFrame = true;
    impl_->dispatchInput();
    impl_->updateScenes();
    impl_->runWork();
    // Comes after runWork, so a scene asked for by a hook or a posted function is also taken over
    // in this frame.
    if (impl_->pending) impl_->takeOver(std::move(impl_->pending), impl_->pendingTransition);
    impl_->lastStale = true;
    impl_->inFrame = false;
    // Left to the end because the input and update passes hold raw Node pointers while callbacks
    // may retire scenes.
    destroyBuriedNodes();
}

void Director::queueInput(InputEvent e) { impl_->input.push_back(std::move(e)); }

void Director::Impl::dispatchInput() {
    std::vector<InputEvent> events;
    // The queue is emptied up front: input queued by a handler waits for the next frame, and
    // events left over when the loop breaks are lost.
    events.swap(input);
    // Nothing reaches the scenes while a transition runs; input after a replace request in the
    // same frame belongs to a scene that is leaving and is dropped too.
    auto stop = [this] { return pending != nullptr; };
    for (const InputEvent& e : events) {
        if (outgoing || stop() || !running) break;
        using K = InputEvent::Kind;
        switch (e.kind) {
            case K::TouchDown: touches.began(running.get(), e.id, e.point, stop); break;
            case K::TouchMove: touches.follow(e.id, e.point, TouchDispatcher::Phase::Moved, stop); break;
            case K::TouchUp: touches.follow(e.id, e.point, TouchDispatcher::Phase::Ended, stop); break;
            case K::TouchCancel:
                touches.follow(e.id, e.point, TouchDispatcher::Phase::Cancelled, stop);
                break;
            case K::KeyReleased:
                for (Node* n : keyTargets(running.get())) {
                    KeyListener* l = n->keyListener();
                    // An earlier listener may have stopped this node or taken its listener away
                    // since the targets were gathered.
                    if (!n->isRunning() || !l || !l->released) continue;
                    // The copy keeps the function alive if the handler replaces or removes its own
                    // listener while running.
                    auto keep = l->released;
                    keep(e.key);
                    // Leaves only the loop over nodes; the check at the top of the event loop then
                    // drops the remaining events.
                    if (stop()) break;
                }
                break;
            case K::Text:
            case K::Backspace:
                if (director.textHandler_) director.textHandler_(e);
                break;
        }
    }
}

namespace {
// Lists a parent before its children, in child order. Nodes without work are skipped, but their
// children are still visited.
void collectWork(Node* n, std::vector<Node*>& out) {
    if (n->internals().hasWork()) out.push_back(n);
    for (auto& c : n->children()) collectWork(c.get(), out);
}
}  // namespace

void Director::Impl::updateScenes() {
    // Gathered once for all three passes, so a node that first gets work during this frame waits
    // for the next. Each pass asks isRunning again because a callback may have stopped nodes
    // further down the list.
    std::vector<Node*> nodes;
    if (outgoing) collectWork(outgoing.get(), nodes);
    if (running) collectWork(running.get(), nodes);
    const uint64_t frame = director.frame_;
    const int64_t dt = director.intervalMicros_;
    // Actions first, then per-frame updates, then interval schedules.
    for (Node* n : nodes)
        if (n->isRunning()) n->internals().stepActions(n, frame, dt);
    for (Node* n : nodes)
        if (n->isRunning()) n->internals().runUpdate(frame, dt);
    for (Node* n : nodes)
        if (n->isRunning()) n->internals().runIntervals(frame, dt);
    if (outgoing) {
        transitionElapsed += dt;
        // With a step of 16,667 and a duration of 50,000 microseconds, the elapsed time reaches
        // 50,001 on the third update, which ends the transition.
        if (transitionElapsed >= toMicros(transition.duration)) finishTransition();
    }
}

// --- work and background jobs -------------------------------------------------------------

void Director::post(std::function<void()> fn) {
    std::lock_guard lock(impl_->postMutex);
    impl_->posted.push_back(std::move(fn));
}

void Director::runDetached(std::function<void()> job) {
    // Without workers the job has already finished when this returns.
    if (workers_) workers_->submit(std::move(job));
    else job();
}

uint64_t Director::beginBackgroundJob() {
    std::lock_guard lock(impl_->jobMutex);
    const uint64_t ticket = impl_->nextTicket++;
    impl_->jobs[ticket] = frame_;
    return ticket;
}

void Director::endBackgroundJob(uint64_t ticket) {
    {
        std::lock_guard lock(impl_->jobMutex);
        impl_->jobs.erase(ticket);
    }
    // Notified after the lock is released, so the waiting frame can take the mutex as soon as it
    // wakes.
    impl_->jobDone.notify_all();
}

double Director::backgroundWaitSeconds() const { return impl_->waitedSeconds; }

bool Director::hasBackgroundJobs() const {
    std::lock_guard lock(impl_->jobMutex);
    return !impl_->jobs.empty();
}

int Director::addWorkHook(std::function<void()> fn) {
    impl_->workHooks.emplace_back(impl_->nextHook, std::move(fn));
    // The id returned is the one just stored; ids count up, so removing an old one cannot hit a
    // newer hook.
    return impl_->nextHook++;
}

void Director::removeWorkHook(int id) {
    std::erase_if(impl_->workHooks, [id](auto& h) { return h.first == id; });
}

void Director::Impl::runWork() {
    // Must precede the wait below, which blocks this very thread: jobs left for it to run could
    // not finish during the wait.
    if (director.workers_) director.workers_->runOnMainThread();
    if (director.waitJobs_) {
        const uint64_t frame = director.frame_;
        std::unique_lock lock(jobMutex);
        // In frame 10 a job begun in frame 9 is waited for, while one begun in frame 10 may run
        // on.
        auto earlierDone = [&] { return jobs.empty() || jobs.begin()->second >= frame; };
        if (!earlierDone()) {
            const auto start = std::chrono::steady_clock::now();
            // Tickets grow with frames, so the oldest job is the first one. A job stuck for this
            // long is a bug; say so and go on rather than hang the run.
            if (!jobDone.wait_for(lock, std::chrono::seconds(30), earlierDone))
                logError("a background job has not finished after 30 s; the frame goes on without it");
            waitedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    // Hooks run from a copy so that one may add or remove hooks. A hook added meanwhile starts
    // next frame, and one removed meanwhile still runs this time.
    auto hooks = workHooks;
    for (auto& h : hooks) h.second();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postMutex);
        // Swapped out under the lock and run without it, so a function may post again without
        // deadlock; what it posts runs in the next frame.
        work.swap(posted);
    }
    for (auto& fn : work) fn();
}

// --- drawing ------------------------------------------------------------------------------

// Built when asked for: headless runs that never draw skip the walk entirely.
const FrameDraw& Director::lastFrame() const {
    if (impl_->lastStale) {
        // Overwrites the stored frame, so a reference returned earlier shows the new content from
        // here on.
        impl_->last = buildFrame();
        impl_->lastStale = false;
    }
    return impl_->last;
}

FrameDraw Director::buildFrame() const {
    FrameDraw f;
    f.width = int(window_.width);
    f.height = int(window_.height);
    drawTree(impl_->running.get(), f.incoming);
    if (impl_->outgoing) {
        drawTree(impl_->outgoing.get(), f.outgoing);
        f.transition = impl_->transition.kind;
        const int64_t total = toMicros(impl_->transition.duration);
        // At 25,000 of 100,000 microseconds progress is 0.25; a total of zero counts as complete
        // and avoids the division.
        f.progress = total > 0 ? float(double(impl_->transitionElapsed) / double(total)) : 1.0f;
    }
    return f;
}

}  // namespace engine

#pragma once
// The director's inside: scenes and the transition between them, queued input and work, and
// the background jobs the headless clock waits for.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/TouchDispatcher.h"
#include "engine/Director.h"

namespace engine {

struct Director::Impl {
    explicit Impl(Director& d) : director(d) {}

    Director& director;
    std::unique_ptr<Scene> running;
    std::unique_ptr<Scene> outgoing;  ///< set only while a transition runs
    Transition transition;
    int64_t transitionElapsed = 0;
    std::unique_ptr<Scene> pending;   ///< asked for during a frame, taken over before drawing
    Transition pendingTransition;
    bool inFrame = false;

    std::vector<InputEvent> input;
    TouchDispatcher touches;

    std::mutex postMutex;
    std::vector<std::function<void()>> posted;

    std::mutex jobMutex;
    std::condition_variable jobDone;
    std::map<uint64_t, uint64_t> jobs;  ///< ticket -> frame it was begun in
    uint64_t nextTicket = 1;
    double waitedSeconds = 0;  ///< main thread

    std::vector<std::pair<int, std::function<void()>>> workHooks;
    int nextHook = 1;

    FrameDraw last;
    bool lastStale = true;

    void dispatchInput();
    void updateScenes();
    void runWork();
    void takeOver(std::unique_ptr<Scene> scene, Transition t);
    void finishTransition();
    void logScene(Transition t);
};

/// Appends the quads of `root`'s visible subtree in draw order.
void drawTree(const Node* root, DrawList& out);

}  // namespace engine

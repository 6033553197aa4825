#pragma once
// What a node keeps for the frame loop: its running actions, its schedules and a liveness
// token. Entries added during a frame carry the first frame they may run in, so an action or
// schedule started in frame N is first stepped in frame N + 1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine {

struct Node::Internals {
    struct RunningAction {
        ActionPtr action;
        uint64_t firstFrame = 0;
        bool started = false;
        bool removed = false;
    };
    struct Interval {
        std::string key;
        int64_t intervalMicros = 0;
        int64_t elapsedMicros = 0;
        Tick fn;
        uint64_t firstFrame = 0;
        bool removed = false;
    };

    std::vector<RunningAction> actions;
    std::vector<Interval> intervals;
    Tick update;
    uint64_t updateFirstFrame = 0;
    /// Set while the director steps this node; removals are then marked and compacted later.
    int iterating = 0;
    /// Removed from its parent: waits in the graveyard, never runs again.
    bool dead = false;
    /// Expires when the node is destroyed; touch claims hold a weak reference to it.
    std::shared_ptr<char> alive = std::make_shared<char>(0);

    bool hasWork() const { return !actions.empty() || !intervals.empty() || update; }

    /// The director's per-frame steps (frame = the frame being run, dt in microseconds).
    void stepActions(Node* self, uint64_t frame, int64_t dtMicros);
    void runUpdate(uint64_t frame, int64_t dtMicros);
    void runIntervals(uint64_t frame, int64_t dtMicros);

    void stopActions();
    void clearSchedules();
    void compact();
};

}  // namespace engine

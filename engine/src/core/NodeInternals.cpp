/*
 * Runs a node's actions, update and interval schedules for one frame, and ends them. Callbacks may
 * add or remove entries meanwhile, so the stepping loops go by index up to the count at their
 * start and hold a copy of what they call. Removal only marks an entry; compact erases it once
 * iterating is back to zero.
 */
#include "core/NodeInternals.h"

#include <algorithm>

namespace engine {

void Node::Internals::stepActions(Node* self, uint64_t frame, int64_t dtMicros) {
    ++iterating;
    const size_t n = actions.size();  // actions run during this step wait for the next frame
    for (size_t i = 0; i < n && !dead; ++i) {
        if (actions[i].removed || actions[i].firstFrame > frame) continue;
        ActionPtr keep = actions[i].action;  // a callback may stop it while it steps
        if (!actions[i].started) {
            // Set before start(), so an action stopped from inside its own start still gets its
            // stop().
            actions[i].started = true;
            keep->start(self);
        }
        keep->step(dtMicros);
        if (!actions[i].removed && keep->isDone()) {
            actions[i].removed = true;
            keep->stop();
        }
    }
    --iterating;
    compact();
}

void Node::Internals::runUpdate(uint64_t frame, int64_t dtMicros) {
    if (!update || dead || updateFirstFrame > frame) return;
    Tick keep = update;  // the update may unschedule itself
    keep(float(dtMicros) / 1e6f);
}

void Node::Internals::runIntervals(uint64_t frame, int64_t dtMicros) {
    ++iterating;
    const size_t n = intervals.size();
    for (size_t i = 0; i < n && !dead; ++i) {
        if (intervals[i].removed || intervals[i].firstFrame > frame) continue;
        if (intervals[i].intervalMicros <= 0) {  // "every frame"
            Tick keep = intervals[i].fn;
            keep(float(dtMicros) / 1e6f);
            continue;
        }
        intervals[i].elapsedMicros += dtMicros;
        // Catches up when a frame is longer than the interval: at 100000 microseconds, with 50000
        // already elapsed and a step of 200000, it fires twice and carries 50000 over. Each call
        // is given the interval, not the frame time.
        while (!dead && !intervals[i].removed &&
               intervals[i].elapsedMicros >= intervals[i].intervalMicros) {
            intervals[i].elapsedMicros -= intervals[i].intervalMicros;
            Tick keep = intervals[i].fn;
            keep(float(intervals[i].intervalMicros) / 1e6f);
        }
    }
    --iterating;
    compact();
}

void Node::Internals::stopActions() {
    for (auto& a : actions) {
        if (a.removed) continue;
        a.removed = true;
        if (a.started) a.action->stop();
    }
    compact();
}

void Node::Internals::clearSchedules() {
    update = nullptr;
    for (auto& s : intervals) s.removed = true;
    compact();
}

void Node::Internals::compact() {
    // Erasing now would shift the entries that a stepping loop is still indexing.
    if (iterating) return;
    std::erase_if(actions, [](const RunningAction& a) { return a.removed; });
    std::erase_if(intervals, [](const Interval& s) { return s.removed; });
}

}  // namespace engine

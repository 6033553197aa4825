#pragma once
// The one test driver: frames, touches, keys and what was heard, on a director and the events
// a test collected. The fixtures of each area build on it with their own timing (a tap in
// one frame, or down and up a frame each).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Input.h"
#include "engine/Node.h"

namespace testdriver {

inline void frames(engine::Director& d, int n) {
    for (int i = 0; i < n; ++i) d.stepFrame();
}

/// Queues one event of touch `id` for the next frame; events queued together share it.
inline void touch(engine::Director& d, engine::InputEvent::Kind kind, int id, float x, float y) {
    engine::InputEvent e{kind};
    e.id = id;
    e.point = {x, y};
    d.queueInput(e);
}
inline void touch(engine::Director& d, engine::InputEvent::Kind kind, int id, engine::Vec2 p) {
    touch(d, kind, id, p.x, p.y);
}

/// Queues the release of key `code` for the next frame.
inline void key(engine::Director& d, int code) {
    engine::InputEvent e{engine::InputEvent::Kind::KeyReleased};
    e.key = code;
    d.queueInput(e);
}

/// Touch `id` down at `p`, a frame, up, a frame.
inline void tap(engine::Director& d, engine::Vec2 p, int id) {
    touch(d, engine::InputEvent::Kind::TouchDown, id, p);
    d.stepFrame();
    touch(d, engine::InputEvent::Kind::TouchUp, id, p);
    d.stepFrame();
}

/// Centre of a node's box in scene coordinates.
inline engine::Vec2 centre(const engine::Node* node) {
    const engine::Rect b = node->sceneBoundingBox();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

/// The events of `type` from index `from` on.
inline std::vector<engine::Json> eventsOf(const std::vector<engine::Json>& events, const std::string& type,
                                          size_t from = 0) {
    std::vector<engine::Json> out;
    for (size_t i = from; i < events.size(); ++i)
        if (events[i]["type"] == type) out.push_back(events[i]);
    return out;
}

/// Names of the sound effects played from index `from` on, in order.
inline std::vector<std::string> soundsSince(const std::vector<engine::Json>& events, size_t from) {
    std::vector<std::string> out;
    for (const auto& e : eventsOf(events, "sound", from)) out.push_back(e["name"]);
    return out;
}

}  // namespace testdriver

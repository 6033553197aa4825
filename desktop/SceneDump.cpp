/*
 * Turns the running scene into nested JSON, recursing from the root node through its children and
 * rounding floats on the way.
 */
#include "desktop/SceneDump.h"

#include <cmath>

#include "engine/Label.h"

using engine::Json;

namespace {
// Two decimals are what a reader compares; they also keep float noise out of diffs.
double tidy(float v) {
    // For example, -0.001 scales to -0.1 and rounds to -0.0, which equals 0 and so leaves as 0.0.
    const double r = std::round(double(v) * 100) / 100;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}
}  // namespace

Json dumpNode(const engine::Node& n) {
    Json j;
    j["type"] = n.typeName();
    if (auto tex = n.dumpTexture(); !tex.empty()) j["texture"] = tex;
    // A label writes its text even when it is empty; other nodes only when they have some.
    if (dynamic_cast<const engine::Label*>(&n) || !n.dumpText().empty()) j["text"] = n.dumpText();
    j["tag"] = n.tag();
    j["z"] = n.zOrder();
    j["visible"] = n.isVisible();
    j["x"] = tidy(n.position().x);
    j["y"] = tidy(n.position().y);
    const engine::Rect box = n.sceneBoundingBox();
    j["box"] = {tidy(box.origin.x), tidy(box.origin.y), tidy(box.size.width), tidy(box.size.height)};
    j["scaleX"] = tidy(n.scaleX());
    j["scaleY"] = tidy(n.scaleY());
    j["rotation"] = tidy(n.rotation());
    j["opacity"] = n.opacity();
    j["color"] = {n.color().r, n.color().g, n.color().b};
    if (auto enabled = n.dumpEnabled()) j["enabled"] = *enabled;
    // Starting from an array makes a leaf write [] rather than null.
    Json kids = Json::array();
    for (auto& c : n.children()) kids.push_back(dumpNode(*c));
    j["children"] = std::move(kids);
    return j;
}

Json dumpScene(const engine::Director& d) {
    Json j;
    j["window"] = {int(d.windowSize().width), int(d.windowSize().height)};
    j["layer"] = d.runningLayerName();
    j["transitioning"] = d.isTransitioning();
    // With no running scene the root is null, and the other keys are still written.
    j["root"] = d.runningScene() ? dumpNode(*d.runningScene()) : Json(nullptr);
    return j;
}

/*
 * Answers the page's questions about the running game: where a node is, as JSON text, and how many
 * frames have passed.
 */
#include "web/PageQueries.h"

#include <emscripten.h>

#include <string>

#include "desktop/NodeSelector.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include <nlohmann/json.hpp>

extern "C" EMSCRIPTEN_KEEPALIVE const char* playroom_web_find(const char* selectorText) {
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    static std::string answer;
    std::string error;
    auto selector = parseSelector(selectorText, error);
    nlohmann::json out;
    if (!selector) {
        out["error"] = error;
    } else {
        engine::Director& d = engine::director();
        // Without a running scene the answer is the same error as for no match.
        engine::Node* node = d.runningScene() ? findTopMost(d.runningScene(), *selector) : nullptr;
        if (!node) {
            out["error"] = std::string("no visible node matches '") + selectorText + "'";
        } else {
            const engine::Rect box = node->sceneBoundingBox();
            const engine::Size win = d.windowSize();
            // A box at x 100, 50 wide, in a window 500 wide gives 125 / 500 * 100 = 25.
            out["x"] = (box.origin.x + box.size.width / 2) / win.width * 100;
            out["y"] = (box.origin.y + box.size.height / 2) / win.height * 100;
        }
    }
    answer = out.dump();
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double playroom_web_frame() { return double(engine::director().frameCount()); }

#include "FallbackFonts.h"

#include <emscripten.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/backend/Web.h"
#include "engine/backend/Fonts.h"
#include "BrowserFontRenderer.h"

namespace engine::web {

namespace {

enum class State { NotAsked, Fetching, Settled };
State state = State::NotAsked;
std::vector<std::function<void(bool)>> waiting;
// Has a meaning only once the state is Settled.
bool fetched = false;

// Fetches each font from "fonts/<its file name>" beside the page (through the page's file
// lookup: a deployed page serves it under a hashed name) and writes it at the path the font
// renderer opens; reports once, when all are in or one failed. A collection is served as its
// first face alone (.ttf): browsers take no collections.
EM_JS(void, js_fetch_fonts, (const char* pathsJson), {
    const paths = JSON.parse(UTF8ToString(pathsJson));
    Promise.all(paths.map(async (path) => {
        const file = path.slice(path.lastIndexOf("/") + 1);
        const name = file.endsWith(".ttc") ? file.slice(0, -4) + ".ttf" : file;
        const url = Module.locateFile("fonts/" + name, "");
        const answer = await fetch(url);
        if (!answer.ok) throw new Error(url + ": HTTP " + answer.status);
        const bytes = new Uint8Array(await answer.arrayBuffer());
        FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
        FS.writeFile(path, bytes);
    })).then(() => Module._playroom_web_fonts_loaded(1), (error) => {
        console.warn("playroom: cannot fetch the fallback fonts: " + error);
        Module._playroom_web_fonts_loaded(0);
    });
});

}  // namespace

bool fallbackFontsInFlight() { return state == State::Fetching; }

}  // namespace engine::web

namespace engine {

void loadFallbackFonts(std::function<void(bool ok)> ready) {
    using namespace web;
    if (state == State::Settled) {
        if (ready) ready(fetched);
        return;
    }
    if (ready) waiting.push_back(std::move(ready));
    if (state == State::Fetching) return;
    state = State::Fetching;
    const std::string paths = std::string("[\"") + kSystemFontFile + "\",\"" + kCjkFallbackFile + "\",\"" +
                              kEmojiFallbackFile + "\"]";
    js_fetch_fonts(paths.c_str());
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void playroom_web_fonts_loaded(int ok) {
    using namespace engine::web;
    if (!ok) engine::logError("the whole fonts could not be fetched; typed texts may lack some characters");
    auto settle = [ok] {
        state = State::Settled;
        fetched = ok != 0;
        for (auto& ready : std::exchange(waiting, {})) ready(fetched);
    };
    if (!ok) return settle();
    // The page starts with its system and CJK fonts cut to the pack's texts: what was opened
    // from those is opened again, once the browser has loaded the whole ones.
    engine::web::browserFontRenderer().fontFilesChanged();
    engine::web::loadFontFiles({engine::kSystemFontFile, engine::kCjkFallbackFile, engine::kEmojiFallbackFile}, settle);
}

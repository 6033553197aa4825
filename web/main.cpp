// The playroom page's program: the game over the browser backend. The page may hand it flags
// (Module.arguments, as set by the page that hosts the game, e.g. --feedback-url); the asset
// pack, the data directory and the event log on the console are fixed here, the policy pages are
// those beside the page, and the browser's language stands for the desktop's locale. The page
// has written its first package, in that language, before the program runs.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/ProgramOptions.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/backend/Web.h"

namespace {

ProgramOptions options;

// The game's own files in the data directory: the settings, the record database and the
// queued feedback requests.
const std::vector<std::string> kDataFiles{"settings.db", "user_record.db3", "outbox.db"};

// The first of the languages the browser asks pages for ("zh-CN"), "" when it names none.
EM_JS(char*, js_browser_language, (), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const size = lengthBytesUTF8(tag) + 1, out = _malloc(size);
    stringToUTF8(tag, out, size);
    return out;
});

// The address of the page's folder, without the "/" at its end: the policy pages lie beside the
// page (html/...), so its links open them from its own origin, offline too.
EM_JS(char*, js_page_folder, (), {
    const href = new URL(".", location.href).href;
    const folder = href.endsWith("/") ? href.slice(0, -1) : href;
    const size = lengthBytesUTF8(folder) + 1, out = _malloc(size);
    stringToUTF8(folder, out, size);
    return out;
});

// The language whose first package the page fetched, and whether it has one for `language`.
EM_JS(char*, js_start_language, (), {
    const language = Module.playroomLanguage || "";
    const size = lengthBytesUTF8(language) + 1, out = _malloc(size);
    stringToUTF8(language, out, size);
    return out;
});
EM_JS(int, js_has_language, (const char* language), {
    return (Module.playroomLanguages || []).includes(UTF8ToString(language)) ? 1 : 0;
});
// Fetches and writes the first package of `language` (a flag asked for another than the
// browser's), then calls playroom_web_start_package_in.
EM_JS(void, js_fetch_start_package, (const char* language), {
    Module.playroomFetchPackage(Module.playroomStartPackage(UTF8ToString(language)), () => {})
        .then(() => Module._playroom_web_start_package_in(1), (error) => {
            console.warn("playroom: cannot fetch the texts of the language asked for: " + error);
            Module._playroom_web_start_package_in(0);
        });
});

// Runs once the saved data is loaded; the runtime and the game live as long as the page.
void start(bool) {
    static engine::Runtime runtime(options.runtime, engine::makeWebBackend());
    static auto app = makePlayroomApplication();
    runtime.backend().run(runtime, *app);
}

void loadStorageAndStart() { engine::loadBrowserStorage(options.runtime.dataDir, kDataFiles, start); }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void playroom_web_start_package_in(int) { loadStorageAndStart(); }

int main(int argc, char** argv) {
    // Defaults of the page, through the environment the flags fall back on.
    setenv("PLAYROOM_ASSETS", "/assets", 1);
    setenv("PLAYROOM_DATA_DIR", "/playroom/", 1);
    char* folder = js_page_folder();
    setenv("PLAYROOM_POLICY_URL", folder, 1);
    std::free(folder);
    char* language = js_browser_language();
    setenv("LANG", language, 1);
    std::free(language);
    std::vector<const char*> args{argc > 0 ? argv[0] : "playroom", "--events", "-"};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    if (int code = parseProgramOptions(int(args.size()), args.data(), options, std::cout, std::cerr); code >= 0)
        return code;
    if (options.headless || !options.gif.empty()) {
        std::cerr << "playroom: the page plays the game only (no --headless, --script or --gif)\n";
        return 2;
    }
    // The page picks the language of its first package as the program does; one the pack
    // lacks plays in English.
    const std::string& wanted = options.runtime.language;
    const std::string played = js_has_language(wanted.c_str()) ? wanted : "";
    char* fetched = js_start_language();
    const bool same = played == fetched;
    std::free(fetched);
    if (same) loadStorageAndStart();
    else js_fetch_start_package(played.c_str());
    return 0;
}

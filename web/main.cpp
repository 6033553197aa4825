// The playroom page's program: the game over the browser backend. The page may hand it flags
// (Module.arguments, as set by the page that hosts the game, e.g. --feedback-url); the asset
// pack, the data directory and the event log on the console are fixed here, the policy pages are
// those beside the page, and the browser's language stands for the desktop's locale.
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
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

// Texts of the pack's folder for the language may need the fallback fonts from the first
// scene on; the pack's own (English) texts are ASCII and need only the system font.
bool showsLocalizedTexts(const engine::RuntimeConfig& cfg) {
    std::error_code ec;
    return !cfg.language.empty() && std::filesystem::is_directory(cfg.assetsDir + "/" + cfg.language, ec);
}

// Runs once the saved data is loaded; the runtime and the game live as long as the page.
void start(bool) {
    static engine::Runtime runtime(options.runtime, engine::makeWebBackend());
    static auto app = makePlayroomApplication();
    runtime.backend().run(runtime, *app);
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults of the page, through the environment the flags fall back on.
    setenv("PLAYROOM_ASSETS", "/assets", 1);
    setenv("PLAYROOM_DATA_DIR", "/playroom/", 1);
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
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
    if (showsLocalizedTexts(options.runtime))
        engine::loadFallbackFonts([](bool) { engine::loadBrowserStorage(options.runtime.dataDir, kDataFiles, start); });
    else
        engine::loadBrowserStorage(options.runtime.dataDir, kDataFiles, start);
    return 0;
}

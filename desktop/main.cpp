// The playroom executable: the desktop window, or the headless runner with --headless.
#include <iostream>

#include "app/AppDelegate.h"
#include "desktop/DataFolder.h"
#include "desktop/GifViewer.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/ProgramOptions.h"
#include "engine/EventLog.h"
#include "engine/Runtime.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Sdl.h"

int main(int argc, char** argv) {
    ProgramOptions options;
    if (int code = parseProgramOptions(argc, argv, options, std::cout, std::cerr); code >= 0) return code;
    if (int code = checkDataFolder(options, std::cerr); code >= 0) return code;
    engine::Runtime runtime(options.runtime, options.headless ? engine::makeHeadlessBackend() : engine::makeSdlBackend());
    // A run asked to record its events must not go on silently without them.
    if (!options.runtime.eventsPath.empty() && !runtime.events().isOpen()) return 2;
    GifViewer::Mode gifMode = GifViewer::Mode::Cached;
    GifViewer::parseMode(options.gifMode, gifMode);
    auto app = options.gif.empty() ? makePlayroomApplication() : makeGifViewerApplication(options.gif, gifMode);
    if (options.headless) return runHeadless(runtime, *app, options.script);
    return runtime.backend().run(runtime, *app);
}

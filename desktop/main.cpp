// The playroom executable: the desktop window, or the headless runner with --headless.
#include <iostream>

#include "app/AppDelegate.h"
#include "desktop/DataFolder.h"
#include "desktop/GifViewer.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/InputFiles.h"
#include "desktop/ProgramOptions.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Runtime.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Sdl.h"

int main(int argc, char** argv) {
    ProgramOptions options;
    if (int code = parseProgramOptions(argc, argv, options, std::cout, std::cerr); code >= 0) return code;
    if (int code = checkInputFiles(options, std::cerr); code >= 0) return code;
    if (int code = checkDataFolder(options, std::cerr); code >= 0) return code;
    bool eventsLost = false;
    int code = 0;
    {
        engine::Runtime runtime(options.runtime,
                                options.headless ? engine::makeHeadlessBackend() : engine::makeSdlBackend());
        // A run asked to record its events must not go on silently without them: scripts
        // read the log.
        if (!options.runtime.eventsPath.empty() && !runtime.events().isOpen()) return 2;
        runtime.events().setWriteFailureHandler([&] {
            eventsLost = true;
            runtime.director().end();
        });
        GifViewer::Mode gifMode = GifViewer::Mode::Cached;
        GifViewer::parseMode(options.gifMode, gifMode);
        auto app = options.gif.empty() ? makePlayroomApplication() : makeGifViewerApplication(options.gif, gifMode);
        code = options.headless ? runHeadless(runtime, *app, options.script) : runtime.backend().run(runtime, *app);
    }  // the last events (exit, answers of requests still out) are written here
    return eventsLost ? 2 : code;
}

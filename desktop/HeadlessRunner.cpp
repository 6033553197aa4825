#include "desktop/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include "desktop/ScriptRunner.h"
#include "engine/Log.h"

int runHeadless(engine::Runtime& rt, engine::Application& app, const std::string& script) {
    std::ifstream file;
    if (!script.empty() && script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "playroom: cannot read the script " << script << "\n";
            return 2;
        }
    }
    if (!app.applicationDidFinishLaunching()) {
        engine::logError("the application failed to launch");
        return 1;
    }
    if (script.empty()) return 0;
    ScriptRunner runner(rt, app, std::cout, std::cerr);
    return runner.run(script == "-" ? std::cin : file);
}

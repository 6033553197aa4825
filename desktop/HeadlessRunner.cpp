/*
 * Opens the script before launching the application, so an unreadable path costs no launch, then
 * hands it to a ScriptRunner.
 */
#include "desktop/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include "desktop/ScriptRunner.h"
#include "engine/Director.h"
#include "engine/backend/Backend.h"

int runHeadless(engine::Runtime& rt, engine::Application& app, const std::string& script) {
    std::ifstream file;
    if (!script.empty() && script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "playroom: cannot read the script " << script << "\n";
            return 2;
        }
    }
    // A non-zero launch result is returned as it is, before any script line runs.
    if (int failed = rt.backend().run(rt, app)) return failed;
    if (script.empty()) return 0;
    ScriptRunner runner(rt, app, std::cout, std::cerr);
    return runner.run(script == "-" ? std::cin : file);
}

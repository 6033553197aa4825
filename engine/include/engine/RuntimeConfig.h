#pragma once
// The settings one run is started with (flags and environment of the program).
#include <string>

#include "engine/HttpOptions.h"

namespace engine {

struct RuntimeConfig {
    int width = 800, height = 480;
    bool fullscreen = false;  ///< a window backend opens full screen (the frame's aspect kept)
    std::string assetsDir;   ///< asset pack (search path)
    std::string language;    ///< the pack's folder of localized files, searched first ("zh-Hans"); "" none
    std::string dataDir;     ///< writable directory (settings, record databases)
    std::string eventsPath;  ///< event log: "" none, "-" standard output
    unsigned seed = 0;       ///< clock base for srand
    std::string windowTitle = "Playroom";
    // Settings of the program that scenes read.
    std::string feedbackUrl = "https://feedback.playroom.invalid";
    std::string policyUrl = "https://policy.playroom.invalid";
    std::string hostClass = "org/playroom/app/AppActivity";
    HttpOptions http;
};

}  // namespace engine

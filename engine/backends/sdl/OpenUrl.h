#pragma once
#include <string>

namespace engine::sdl {

/// Starts the system browser on a web address or on a local .html file the program ships
/// (argument vector, no shell); anything else is logged and not opened.
void startBrowser(const std::string& url);

}  // namespace engine::sdl

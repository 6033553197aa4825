#pragma once
#include <string>

namespace engine::sdl {

/// Starts the system browser on a web address (argument vector, no shell); anything else is
/// logged and not opened.
void startBrowser(const std::string& url);

}  // namespace engine::sdl

#pragma once
#include <string>

namespace engine {

/// A base URL from the program's settings joined with a fixed path. A base without a scheme
/// is reached over https; a scheme other than http or https gives "" and a log line, so a
/// setting can never turn a request or a browser page into something else (file:, ftp:).
std::string serviceUrl(const std::string& base, const std::string& path);

/// Whether `base` is a stand-in that a deployment replaces: its host is under ".invalid",
/// which no name server ever answers for.
bool isPlaceholderUrl(const std::string& base);

}  // namespace engine

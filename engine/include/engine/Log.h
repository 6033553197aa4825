#pragma once
// One-line diagnostics on standard error. Used for bad assets, corrupt settings and the like:
// a problem is said once, clearly, and the game goes on.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void log(LogLevel level, const std::string& message);
inline void logInfo(const std::string& m) { log(LogLevel::Info, m); }
inline void logWarning(const std::string& m) { log(LogLevel::Warning, m); }
inline void logError(const std::string& m) { log(LogLevel::Error, m); }

/// Number of Error lines logged so far (the soak test expects none).
int errorCount();

/// Sees every line as it is logged, on the logging thread (tests count what a problem logs).
using LogObserver = std::function<void(LogLevel, const std::string&)>;
int addLogObserver(LogObserver observer);
void removeLogObserver(int id);

}  // namespace engine

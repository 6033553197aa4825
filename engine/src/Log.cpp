#include "engine/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<int> errors{0};
}

void log(LogLevel level, const std::string& message) {
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    if (level == LogLevel::Error) ++errors;
    std::fprintf(stderr, "playroom %s: %s\n", tag, message.c_str());
}

int errorCount() { return errors.load(); }

}  // namespace engine

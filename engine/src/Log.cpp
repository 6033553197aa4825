/*
 * Writes messages to stderr, counts the errors and passes each message to the registered observers
 * in the order they were added.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
std::atomic<int> errors{0};

// Loader threads log too.
std::mutex observersMutex;
std::map<int, LogObserver> observers;
int nextObserver = 1;
}  // namespace

void log(LogLevel level, const std::string& message) {
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    if (level == LogLevel::Error) ++errors;
    std::fprintf(stderr, "playroom %s: %s\n", tag, message.c_str());
    // Held while the observers run, so an observer must not log, add or remove observers itself.
    std::lock_guard lock(observersMutex);
    for (const auto& [id, observer] : observers) observer(level, message);
}

int errorCount() { return errors.load(); }

int addLogObserver(LogObserver observer) {
    std::lock_guard lock(observersMutex);
    observers[nextObserver] = std::move(observer);
    // Ids only grow, so a removed one is not handed out again.
    return nextObserver++;
}

void removeLogObserver(int id) {
    std::lock_guard lock(observersMutex);
    observers.erase(id);
}

}  // namespace engine

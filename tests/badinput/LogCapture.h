/*
 * Collects log lines through an observer registered for the object's lifetime, and answers queries
 * from a copy of them taken under a lock.
 */
#pragma once
// Keeps every engine log line written while it lives.
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace badinput {

class LogCapture {
public:
    LogCapture()
        : id_(engine::addLogObserver([this](engine::LogLevel level, const std::string& m) {
              std::lock_guard lock(mutex_);
              lines_.push_back({level, m});
          })) {}
    ~LogCapture() { engine::removeLogObserver(id_); }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    /// Lines that name `word` (a file name, a key).
    std::vector<Line> naming(const std::string& word) const {
        std::vector<Line> out;
        // Works on a copy, so the mutex is not held during the search. The match is a plain
        // substring: "a.png" also finds "ba.png".
        for (const Line& l : lines())
            if (l.text.find(word) != std::string::npos) out.push_back(l);
        return out;
    }
    int errors() const {
        int n = 0;
        for (const Line& l : lines()) n += l.level == engine::LogLevel::Error;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    // Declared last so that the mutex and the list exist before the observer is registered and can
    // be called.
    int id_;
};

}  // namespace badinput

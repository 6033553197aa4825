/*
 * Writes each event as one line of JSON to a file or standard output, then hands it to the
 * observers. Without an output, or after a write has failed, observers still receive every event.
 */
#include "engine/EventLog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/OutputFile.h"
#include <nlohmann/json.hpp>

namespace engine {

bool EventLog::open(const std::string& path) {
    close();
    failure_.clear();
    // An empty path is a success with no output.
    if (path.empty()) return true;
    if (path == "-") {
        // Standard output is not owned, so ownsFile_ stays false and closing merely flushes it.
        out_ = stdout;
        name_ = "standard output";
        return true;
    }
    name_ = path;
    const int fd = openOutputFile(path, failure_);
    out_ = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (!out_) {
        if (fd >= 0) {
            // Reached when the descriptor opened but fdopen failed; errno is copied before close
            // can overwrite it.
            failure_ = std::strerror(errno);
            ::close(fd);
        }
        logError("cannot write the event log to " + name_ + ": " + failure_);
        return false;
    }
    ownsFile_ = true;
    return true;
}

void EventLog::fail(const std::string& why) {
    failure_ = why;
    logError("cannot write the event log to " + name_ + ": " + why);
    // What is still buffered cannot be written either.
    if (ownsFile_) std::fclose(out_);
    else std::clearerr(out_);
    out_ = nullptr;
    ownsFile_ = false;
    // Called last, with out_ already null, so an event emitted from the callback cannot write and
    // fail again.
    if (onWriteFailure_) onWriteFailure_();
}

void EventLog::close() {
    if (out_ && ownsFile_) std::fclose(out_);
    else if (out_) std::fflush(out_);
    out_ = nullptr;
    ownsFile_ = false;
}

EventLog::~EventLog() { close(); }

void EventLog::emit(const std::string& type) { emit(type, Json()); }

void EventLog::emit(const std::string& type, const Json& fields) {
    Json e;
    // Microseconds become seconds: 1500000 is logged as 1.5. With no clock, time and frame are
    // both 0.
    e["t"] = clock_ ? double(clock_->timeMicros()) / 1e6 : 0.0;
    e["frame"] = clock_ ? clock_->frameCount() : 0;
    e["type"] = type;
    // Copied after the standard keys, so a field named t, frame or type replaces the value set
    // above.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) e[k] = v;
    if (out_) {
        // Text that is not valid UTF-8 (a bad asset name) is replaced, never a throw.
        const std::string line = e.dump(-1, ' ', false, Json::error_handler_t::replace);
        // Cleared so that an old error is not reported as the reason for this write failing; if it
        // stays 0, the text is "write error".
        errno = 0;
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        // Scripts read the log: a line lost (a full disk, /dev/full) ends the run.
        if (std::fflush(out_) != 0 || std::ferror(out_)) fail(errno ? std::strerror(errno) : "write error");
    }
    auto observers = observers_;  // an observer may remove itself
    for (auto& [id, fn] : observers) fn(e);
}

int EventLog::addObserver(Observer fn) {
    observers_.emplace_back(nextObserver_, std::move(fn));
    return nextObserver_++;
}

}  // namespace engine

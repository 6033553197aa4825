#include "engine/EventLog.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include <nlohmann/json.hpp>

namespace engine {

bool EventLog::open(const std::string& path) {
    close();
    if (path.empty()) return true;
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    if (!out_) return false;
    ownsFile_ = true;
    return true;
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
    e["t"] = clock_ ? double(clock_->timeMicros()) / 1e6 : 0.0;
    e["frame"] = clock_ ? clock_->frameCount() : 0;
    e["type"] = type;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) e[k] = v;
    if (out_) {
        // Text that is not valid UTF-8 (a bad asset name) is replaced, never a throw.
        const std::string line = e.dump(-1, ' ', false, Json::error_handler_t::replace);
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }
    auto observers = observers_;  // an observer may remove itself
    for (auto& [id, fn] : observers) fn(e);
}

int EventLog::addObserver(Observer fn) {
    observers_.emplace_back(nextObserver_, std::move(fn));
    return nextObserver_++;
}

}  // namespace engine

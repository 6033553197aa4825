#pragma once
// Asset problems of one run, shared by the texture cache, the sound player and the labels. A
// lasting problem (a missing picture, sound or font) is met again each time something wants
// that asset; the log says it once a run.
#include <set>
#include <string>

namespace engine {

class EventLog;

class AssetReport {
public:
    explicit AssetReport(EventLog& events) : events_(events) {}
    /// True the first time this run meets `problem`.
    bool firstTime(const std::string& problem) { return told_.insert(problem).second; }
    /// The asset `name` is missing: a `missing-asset` event each time, `warning` in the log
    /// the first time `problem` is met.
    void missing(const std::string& name, const std::string& problem, const std::string& warning);

private:
    EventLog& events_;
    std::set<std::string> told_;
};

}  // namespace engine

#pragma once
// The JSON-lines event log: one object a line with "t" (engine seconds), "frame" and "type",
// then the event's own fields in insertion order. Same script and seed give identical bytes.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Only the forward declarations: code that builds or reads events includes
// <nlohmann/json.hpp> itself, so the many files that reach the log through Runtime.h stay cheap.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Director;

using Json = nlohmann::ordered_json;

class EventLog {
public:
    /// Writes to `path` ("-" = standard output, "" = nowhere); false, after one error line
    /// naming the path and why, when it cannot be written (the log then goes nowhere).
    bool open(const std::string& path);
    bool isOpen() const { return out_ != nullptr; }
    /// Why the log could not be opened or written ("" while it can). After a failed write the
    /// log goes nowhere, says so in one error line and calls the write-failure handler once.
    const std::string& failure() const { return failure_; }
    void setWriteFailureHandler(std::function<void()> handler) { onWriteFailure_ = std::move(handler); }
    void close();
    /// Appends an event with no fields of its own.
    void emit(const std::string& type);
    /// Appends an event; `fields` must be an object (or null for none).
    void emit(const std::string& type, const Json& fields);
    /// Observers see every event as written (tests use this instead of parsing files).
    using Observer = std::function<void(const Json&)>;
    int addObserver(Observer fn);
    /// The clock that stamps "t" and "frame" (the runtime's director; none = 0).
    void setClock(const Director* director) { clock_ = director; }
    ~EventLog();

private:
    void fail(const std::string& why);

    FILE* out_ = nullptr;
    bool ownsFile_ = false;
    std::string name_;  ///< the path, or "standard output", for the error line
    std::string failure_;
    std::function<void()> onWriteFailure_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 1;
    const Director* clock_ = nullptr;
};

}  // namespace engine

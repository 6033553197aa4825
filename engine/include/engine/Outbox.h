#pragma once
// Requests to the feedback service that must not be lost (comments, account deletion): each is
// stored in the data folder ("outbox.db") before it is first sent, and leaves only when the
// server answered 2xx. Otherwise it is sent again, a few seconds later and then after pauses
// that grow (capped, with jitter), at the next start, and at once when the network is back.
// One request is out at a time, oldest first. Each carries an Idempotency-Key header with the
// entry's own random id, the same on every attempt, so a server that got a request whose answer
// was lost can ignore the repeat. Events: `outbox` with "event" queued, sent, retry (with its
// next time "at"), dropped or loaded, and the entry's number "entry" (the key is not logged: it
// comes from the system's random source, and a log on the virtual clock repeats exactly).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/DataFiles.h"

namespace engine {

class Director;
class EventLog;
class HttpClient;

/// What became of a request, as far as this run knows.
enum class OutboxState {
    Sending,    ///< out, or waiting for an earlier one; no attempt has failed since it was queued
    Delivered,  ///< the server answered 2xx
    Kept,       ///< an attempt failed: it is stored and will be sent when the server can be reached
    NotSetUp,   ///< the build has no real address for the service: stored until one is given
    Dropped,    ///< made room for newer ones (only a later request can drop it)
};

struct OutboxRequest {
    std::string path;  ///< joined to the service's address when sent ("/app/addComment.php")
    std::string body;  ///< form-encoded
    /// Never dropped to make room, and queued once: the same vital request (path and body)
    /// while one waits is that one.
    bool vital = false;
};

struct OutboxOptions {
    std::string file;       ///< the SQLite file ("<data folder>outbox.db")
    std::string serviceUrl; ///< base address; a placeholder (host under .invalid) sends nothing
    /// Seed of the pauses' jitter on a virtual clock, so such runs repeat exactly; none: the
    /// system's random source.
    std::optional<unsigned> seed;
    size_t maxEntries = 50;
    size_t maxBytes = 256 * 1024;  ///< paths and bodies together
    double firstPause = 5;         ///< seconds before the second attempt; doubled each time after
    double longestPause = 300;
    double startPause = 3;         ///< seconds after start before requests of an earlier run go out
    DataFileLog log = DataFileLog::Grows;  ///< how the file keeps its log: the backend's
};

class Outbox {
public:
    /// Requests go out through `http`, retries run on `clock`'s engine time, events go to
    /// `events` when given. A file left by an earlier run is read `startPause` seconds in.
    Outbox(OutboxOptions options, HttpClient& http, Director& clock, EventLog* events = nullptr);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    /// Called on the main thread each time the state of a request changes.
    using Watcher = std::function<void(OutboxState)>;
    /// Stores `request` (in one transaction with what it drops), then sends the oldest waiting
    /// one if none is out. Returns the entry's number. A file that cannot be written keeps the
    /// request in memory for this run, after a log line.
    int64_t send(const OutboxRequest& request, Watcher watcher = {});
    OutboxState state(int64_t entry) const;
    /// The network is back: the oldest waiting request goes out now, whatever its pause.
    void sendNow();
    /// Requests waiting (stored or kept in memory).
    size_t size() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once
// Asynchronous HTTP POST over the backend's transport (libcurl on a thread of its own, or the
// browser's fetch). The response is delivered on the main thread; a dead or slow server ends
// in an error and never blocks a wall-clock frame. On a virtual clock each request is a
// director background job: the frame after the one that sent it waits for the answer (up to
// the timeout), so `http-done` lands in the same frame on every run.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/HttpOptions.h"

namespace engine {

struct HttpResponse {
    long status = 0;    ///< HTTP status; 0 when no response arrived
    std::string body;
    std::string error;  ///< non-empty when the request failed
    std::string detail; ///< longer words on a failure for a log line; "" when `error` says it all
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// One POST: the body is sent as it stands, with Content-Type `contentType` and `headers`.
struct HttpRequest {
    std::string url;
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded";
    /// More header fields, name and value; one holding a line break is left out, with a log line.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Off when the caller words failures itself (the outbox says a reason once, not per attempt).
    bool logFailure = true;
};

class Backend;
class Director;
class EventLog;

class HttpClient {
public:
    /// Requests go out through `backend`'s transport; answers are delivered through
    /// `mainThread`'s queue; requests are logged to `events` when given.
    HttpClient(HttpOptions options, Backend& backend, Director& mainThread, EventLog* events = nullptr);
    /// Finishes the requests already sent (each within its timeout) so none is lost at exit;
    /// their answers are dropped.
    ~HttpClient();
    using Done = std::function<void(const HttpResponse&)>;
    /// Logs `http` now and `http-done` when the answer is delivered, on the main thread.
    void post(HttpRequest request, Done done);
    void post(const std::string& url, const std::string& body, Done done,
              const std::string& contentType = "application/x-www-form-urlencoded");
    /// Readies the transport off the main thread for requests to come (the desktop loads
    /// libcurl on the transport's thread), `afterSeconds` of engine time from now, so the
    /// first request does not wait for it. Nothing waits for the warm-up, a virtual clock
    /// neither; a request sent sooner readies the transport itself. Call it once launch work
    /// is over.
    void warm(double afterSeconds);
    /// Requests not yet delivered.
    int pending() const;
    /// Blocks until every request has been delivered to the main-thread queue (tests; the
    /// page cannot wait and returns at once).
    void waitIdle();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Percent-encodes a form field value (application/x-www-form-urlencoded) as libcurl does.
std::string formEncode(const std::string& value);

}  // namespace engine

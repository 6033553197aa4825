#pragma once
// How a backend carries an HTTP POST: libcurl on a thread of its own (headless, SDL) or the
// browser's fetch (web). The core's HttpClient does the rest, once for every backend: the
// events and log lines, the size cap's message, the frame the answer lands in and its
// delivery on the main thread.
#include <functional>
#include <string>

#include "engine/Http.h"

namespace engine {

/// What became of one request.
struct HttpOutcome {
    long status = 0;      ///< HTTP status; 0 when no answer arrived
    std::string body;
    std::string error;    ///< fixed words for the event log (repeatable); "" when answered
    std::string detail;   ///< longer words for the log line only; "" to show `error`
    bool cutOff = false;  ///< the answer passed HttpOptions::maxBodyBytes and was aborted
};

class HttpTransport {
public:
    using Finished = std::function<void(HttpOutcome)>;
    /// Finishes the requests already sent, each within its timeouts, and may call their
    /// `finished` while it does; a transport that cannot wait drops them.
    virtual ~HttpTransport() = default;
    /// Sends a POST (url, body, content type and header fields of `request`) within the
    /// HttpOptions the transport was made with. `finished` is called once, on any thread.
    virtual void post(const HttpRequest& request, Finished finished) = 0;
    /// Readies the transport for a first request soon, off the calling thread (libcurl loads
    /// on the transport's own thread); a request sent meanwhile waits for it. Nothing else
    /// waits for it: it is no background job of a virtual clock.
    virtual void warm() {}
    /// Blocks until the `finished` of every request sent has returned. A transport that
    /// answers on the page's own thread cannot wait and returns at once.
    virtual void waitIdle() = 0;
};

}  // namespace engine

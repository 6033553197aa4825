#include "engine/Http.h"

#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/backend/Backend.h"
#include "engine/backend/HttpTransport.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A URL as a log line shows it: long ones (a comment can make a URL of any length) are cut.
std::string urlForLog(const std::string& url) {
    constexpr size_t kShown = 120;
    if (url.size() <= kShown) return url;
    return url.substr(0, kShown) + "... (" + std::to_string(url.size()) + " bytes)";
}

// Main-thread state that outlives a delivery in flight; deliveries hold it weakly, so a
// response that arrives after the client is gone is dropped.
struct Deliveries {
    int pending = 0;
};

// An answer on its way to the main thread. It is never handed over in the frame that sent the
// request (a fast failure could otherwise land in either), so its frame does not depend on
// the network.
struct Delivery {
    std::weak_ptr<Deliveries> state;
    HttpClient::Done done;
    Director* director;
    EventLog* events;
    uint64_t sentFrame;
    std::string url;  // as logged
    bool logFailure;
    HttpResponse response;

    void operator()() {
        if (director->frameCount() <= sentFrame) {
            director->post(*this);
            return;
        }
        auto alive = state.lock();
        if (!alive) return;
        --alive->pending;
        if (logFailure && !response.error.empty())
            logWarning("http: POST " + url + " failed: " + (response.detail.empty() ? response.error : response.detail));
        else if (logFailure && response.status >= 400)
            logWarning("http: POST " + url + " answered " + std::to_string(response.status));
        if (events) {
            if (response.error.empty())
                events->emit("http-done", {{"status", response.status}});
            else
                events->emit("http-done", {{"error", response.error}});
        }
        if (done) done(response);
    }
};

HttpResponse responseOf(HttpOutcome outcome, size_t maxBody) {
    HttpResponse response;
    response.status = outcome.status;
    if (outcome.cutOff) {
        response.error = "the answer is longer than " + std::to_string(maxBody) + " bytes; cut off";
    } else {
        response.error = std::move(outcome.error);
        response.detail = std::move(outcome.detail);
    }
    if (response.error.empty()) response.body = std::move(outcome.body);
    return response;
}

}  // namespace

struct HttpClient::Impl {
    HttpOptions options;
    Director* director = nullptr;
    EventLog* events = nullptr;
    std::shared_ptr<Deliveries> deliveries = std::make_shared<Deliveries>();
    std::unique_ptr<HttpTransport> transport;
    int warmHook = -1;  // the director's work hook that warms the transport; -1: none
};

HttpClient::HttpClient(HttpOptions options, Backend& backend, Director& mainThread, EventLog* events)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->director = &mainThread;
    impl_->events = events;
    impl_->transport = backend.makeHttpTransport(options);
}

// The transport goes first: what it still hands on is dropped, since the deliveries find the
// client gone.
HttpClient::~HttpClient() {
    if (impl_->warmHook >= 0) impl_->director->removeWorkHook(impl_->warmHook);
    impl_->transport.reset();
}

void HttpClient::post(const std::string& url, const std::string& body, Done done, const std::string& contentType) {
    HttpRequest request;
    request.url = url;
    request.body = body;
    request.contentType = contentType;
    post(std::move(request), std::move(done));
}

void HttpClient::post(HttpRequest request, Done done) {
    Impl& c = *impl_;
    if (c.events) c.events->emit("http", {{"method", "POST"}, {"url", request.url}, {"body", request.body}});
    // A line break in a field would start another field, or end the header.
    std::erase_if(request.headers, [](const auto& field) {
        const bool broken = (field.first + field.second).find_first_of("\r\n") != std::string::npos ||
                            field.first.find(':') != std::string::npos;
        if (broken) logWarning("http: header field " + urlForLog(field.first) + " holds a line break or colon; left out");
        return broken;
    });
    ++c.deliveries->pending;
    Director& d = *c.director;
    // Called on the transport's thread (or the page's): only what is captured here is used.
    c.transport->post(request, [state = std::weak_ptr<Deliveries>(c.deliveries), done = std::move(done), director = &d,
                                events = c.events, job = d.beginBackgroundJob(), sentFrame = d.frameCount(),
                                shownUrl = urlForLog(request.url), logFailure = request.logFailure,
                                maxBody = c.options.maxBodyBytes](HttpOutcome outcome) mutable {
        director->post(Delivery{state, std::move(done), director, events, sentFrame, std::move(shownUrl), logFailure,
                                responseOf(std::move(outcome), maxBody)});
        // Ended only now that the answer is queued, so the frame that waits for it delivers it.
        director->endBackgroundJob(job);
    });
}

// On the engine's clock, so the warm-up starts in the same frame on every run. The director
// runs copies of its hooks, so this one may remove itself.
void HttpClient::warm(double afterSeconds) {
    Impl& c = *impl_;
    if (c.warmHook >= 0) return;
    const double at = c.director->time() + afterSeconds;
    c.warmHook = c.director->addWorkHook([&c, at] {
        if (c.director->time() < at) return;
        c.director->removeWorkHook(c.warmHook);
        c.warmHook = -1;
        c.transport->warm();
    });
}

int HttpClient::pending() const { return impl_->deliveries->pending; }

void HttpClient::waitIdle() { impl_->transport->waitIdle(); }

}  // namespace engine

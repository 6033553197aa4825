// HttpClient over the browser's fetch: the same POST, timeouts, events and main-thread
// delivery as the libcurl client of the desktop. The connect timeout covers the wait for the
// answer's headers, the total timeout the whole exchange.
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// What is kept of a post while the browser works on it; the url is there for the warnings in
// deliver.
struct Request {
    std::string url;
    HttpClient::Done done;
};

// Answers for clients that are gone are dropped; ids are never reused.
std::map<int, HttpClient::Impl*> clientOf;
// Raised before use, so the first request has id 1.
int lastId = 0;

// Starts the exchange and returns at once. The strings and the body are copied out of the heap
// first, because the caller's pointers hold only during this call. Both timers abort through the
// same controller and leave their reason in why, which the final catch prefers to the browser's
// own abort message. The total timer keeps running while the body is read; the connect timer stops
// at the headers.
EM_JS(void, js_fetch_post, (int id, const char* urlPtr, const char* bodyPtr, int bodyLength,
                            const char* typePtr, int connectMs, int totalMs, int maxBytes), {
    const url = UTF8ToString(urlPtr);
    const body = HEAPU8.slice(bodyPtr, bodyPtr + bodyLength);
    const type = UTF8ToString(typePtr);
    const controller = new AbortController();
    let why = "";
    const abortAfter = (ms, reason) => setTimeout(() => { why = reason; controller.abort(); }, ms);
    const total = abortAfter(totalMs, "Timeout was reached (" + totalMs + " ms)");
    const connect = abortAfter(connectMs, "Connection timed out after " + connectMs + " ms");
    const finish = (status, bytes, error) => {
        clearTimeout(total);
        clearTimeout(connect);
        const length = bytes ? bytes.length : 0;
        const data = _malloc(length + 1);
        if (bytes) HEAPU8.set(bytes, data);
        const errorSize = lengthBytesUTF8(error) + 1;
        const errorText = _malloc(errorSize);
        stringToUTF8(error, errorText, errorSize);
        Module._playroom_web_http_done(id, status, data, length, errorText);
        _free(data);
        _free(errorText);
    };
    let scheme = "";
    try { scheme = new URL(url).protocol; } catch (e) {}
    if (scheme !== "http:" && scheme !== "https:") {
        // A url that cannot be parsed leaves scheme empty and ends up here too. Without these two
        // calls the timers would still fire later, for a request already answered.
        clearTimeout(total);
        clearTimeout(connect);
        // Put off to a later turn of the event loop, so that a refusal, like a real answer,
        // arrives after post has returned.
        setTimeout(() => finish(0, null, "Protocol not supported: " + url.split(":")[0]), 0);
        return;
    }
    fetch(url, { method: "POST", body, headers: { "Content-Type": type }, signal: controller.signal,
                 credentials: "omit", redirect: "follow", cache: "no-store" })
        .then(async (response) => {
            clearTimeout(connect);
            const reader = response.body.getReader();
            const parts = [];
            let length = 0;
            for (;;) {
                const { done, value } = await reader.read();
                if (done) break;
                length += value.length;
                // Checked before the part is kept, and reaching the limit exactly is allowed: with
                // maxBytes 10, parts of 6 and 4 bytes pass, while 6 and 5 make 11 and are cut off.
                if (length > maxBytes) {
                    controller.abort();
                    // The status is passed on but the parts read so far are dropped; the error
                    // text is what marks the answer as failed.
                    finish(response.status, null, "the answer is longer than " + maxBytes + " bytes; cut off");
                    return;
                }
                parts.push(value);
            }
            const bytes = new Uint8Array(length);
            let at = 0;
            for (const part of parts) { bytes.set(part, at); at += part.length; }
            finish(response.status, bytes, "");
        })
        .catch((error) => finish(0, null, why || String(error && error.message || error)));
});

}  // namespace

// A request leaves inFlight when the browser answers, but counts as pending until its delivery
// runs on the director. Between the two it lives in the posted closure.
struct HttpClient::Impl {
    HttpOptions options;
    Director* director = nullptr;
    EventLog* events = nullptr;
    std::map<int, Request> inFlight;
    int pending = 0;
    // Deliveries already queued hold this weakly: the client may be gone when they run.
    std::shared_ptr<Impl*> self = std::make_shared<Impl*>(this);

    // Hands the answer to the director instead of calling back from inside the fetch handler. The
    // closure owns the request and the response, and reaches the client only through the weak
    // pointer.
    void deliver(Request request, HttpResponse response) {
        director->post([weak = std::weak_ptr<Impl*>(self), request = std::move(request),
                        response = std::move(response)] {
            auto alive = weak.lock();
            if (!alive) return;
            Impl& client = **alive;
            // Lowered before the callback, so a callback that reads pending no longer counts its
            // own request.
            --client.pending;
            EventLog* events = client.events;
            if (!response.error.empty())
                logWarning("http: POST " + request.url + " failed: " + response.error);
            else if (response.status >= 400)
                logWarning("http: POST " + request.url + " answered " + std::to_string(response.status));
            // An error text outranks the status: an answer cut off at status 200 is recorded as an
            // error, while a complete 404 is recorded with its status and merely logged as a
            // warning.
            if (events) {
                if (response.error.empty())
                    events->emit("http-done", {{"status", response.status}});
                else
                    events->emit("http-done", {{"error", response.error}});
            }
            // Comes last because the callback may destroy the client; nothing after it uses the
            // client.
            if (request.done) request.done(response);
        });
    }
};

// The director and the event log are held by address and must outlive their use by this client;
// the log may be null.
HttpClient::HttpClient(HttpOptions options, Director& mainThread, EventLog* events)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->director = &mainThread;
    impl_->events = events;
}

// The table holds plain pointers, so this client's entries must go before impl_ does. The
// browser's fetches run on, and their answers then find no entry. Deliveries already posted are
// stopped by the weak pointer instead.
HttpClient::~HttpClient() {
    for (auto it = clientOf.begin(); it != clientOf.end();) {
        if (it->second == impl_.get()) it = clientOf.erase(it);
        else ++it;
    }
}

void HttpClient::post(const std::string& url, const std::string& body, Done done, const std::string& contentType) {
    if (impl_->events) impl_->events->emit("http", {{"method", "POST"}, {"url", url}, {"body", body}});
    ++impl_->pending;
    // Both tables are filled before the fetch starts, since the answer is matched to its client
    // and callback by this id alone.
    const int id = ++lastId;
    clientOf[id] = impl_.get();
    impl_->inFlight[id] = Request{url, std::move(done)};
    // The size limit is clamped before the narrowing: a limit of 3000000000 bytes becomes
    // 2147483647 instead of a negative number.
    js_fetch_post(id, url.c_str(), body.data(), int(body.size()), contentType.c_str(),
                  int(impl_->options.connectTimeoutMs), int(impl_->options.totalTimeoutMs),
                  int(std::min<size_t>(impl_->options.maxBodyBytes, size_t(INT_MAX))));
}

int HttpClient::pending() const { return impl_->pending; }

// The page cannot block on the network; answers come in later frames.
void HttpClient::waitIdle() {}

}  // namespace engine

// Called by finish in the script above, which frees body and error as soon as this returns, so
// both are copied here.
extern "C" EMSCRIPTEN_KEEPALIVE void playroom_web_http_done(int id, int status, const char* body, int length,
                                                            const char* error) {
    auto client = engine::clientOf.find(id);
    if (client == engine::clientOf.end()) return;
    engine::HttpClient::Impl* impl = client->second;
    // Removed before anything else happens, so a second answer with the same id would be ignored.
    engine::clientOf.erase(client);
    auto request = impl->inFlight.extract(id);
    if (request.empty()) return;
    engine::HttpResponse response;
    response.status = status;
    response.error = error;
    // The length is given explicitly, so zero bytes inside the body survive; a failed request
    // keeps an empty body.
    if (response.error.empty()) response.body.assign(body, size_t(length));
    impl->deliver(std::move(request.mapped()), std::move(response));
}

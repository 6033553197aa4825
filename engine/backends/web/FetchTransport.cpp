/*
 * Sends HTTP POSTs through the browser's fetch and hands each answer to its request's callback.
 * post() files the request under a fresh id, in a map shared by the transports and in the
 * transport's own map of callbacks, then starts the script and returns. When the exchange ends,
 * the script calls playroom_web_http_done, which finds the transport by id, builds the outcome and
 * has answered() run the callback.
 */
#include "FetchTransport.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <map>

namespace engine::web {

namespace {

class FetchTransport;

// Answers for transports that are gone are dropped; ids are never reused.
std::map<int, FetchTransport*> transportOf;
int lastId = 0;

// `fieldsPtr`: the more header fields, each name and value followed by a line break.
EM_JS(void, js_fetch_post, (int id, const char* urlPtr, const char* bodyPtr, int bodyLength,
                            const char* typePtr, const char* fieldsPtr, int connectMs, int totalMs, int maxBytes), {
    const url = UTF8ToString(urlPtr);
    const body = HEAPU8.slice(bodyPtr, bodyPtr + bodyLength);
    const headers = { "Content-Type": UTF8ToString(typePtr) };
    const fields = UTF8ToString(fieldsPtr).split("\n");
    for (let i = 0; i + 1 < fields.length; i += 2) headers[fields[i]] = fields[i + 1];
    const controller = new AbortController();
    let why = "";
    const abortAfter = (ms, reason) => setTimeout(() => { why = reason; controller.abort(); }, ms);
    const total = abortAfter(totalMs, "Timeout was reached (" + totalMs + " ms)");
    const connect = abortAfter(connectMs, "Connection timed out after " + connectMs + " ms");
    const finish = (status, bytes, error, cutOff) => {
        clearTimeout(total);
        clearTimeout(connect);
        const length = bytes ? bytes.length : 0;
        const data = _malloc(length + 1);
        if (bytes) HEAPU8.set(bytes, data);
        const errorSize = lengthBytesUTF8(error) + 1;
        const errorText = _malloc(errorSize);
        stringToUTF8(error, errorText, errorSize);
        Module._playroom_web_http_done(id, status, data, length, cutOff ? 1 : 0, errorText);
        _free(data);
        _free(errorText);
    };
    let scheme = "";
    try { scheme = new URL(url).protocol; } catch (e) {}
    if (scheme !== "http:" && scheme !== "https:") {
        clearTimeout(total);
        clearTimeout(connect);
        // An address that does not parse lands here too, with an empty scheme. The outcome waits
        // for a later turn of the event loop, so the callback does not run while post() is still
        // on the stack.
        setTimeout(() => finish(0, null, "Protocol not supported: " + url.split(":")[0], false), 0);
        return;
    }
    fetch(url, { method: "POST", body, headers, signal: controller.signal,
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
                // Counted before the part is kept: with maxBytes 10, parts of 6 and 4 bytes pass,
                // 6 and 5 do not. The return keeps finish from reporting the id twice.
                if (length > maxBytes) {
                    controller.abort();
                    finish(response.status, null, "", true);
                    return;
                }
                parts.push(value);
            }
            const bytes = new Uint8Array(length);
            let at = 0;
            for (const part of parts) { bytes.set(part, at); at += part.length; }
            finish(response.status, bytes, "", false);
        })
        .catch((error) => finish(0, null, why || String(error && error.message || error), false));
});

class FetchTransport : public HttpTransport {
public:
    explicit FetchTransport(const HttpOptions& options) : options_(options) {}

    // The page cannot wait for the network: what is still in flight is dropped.
    ~FetchTransport() override {
        // The map holds bare pointers, so the entries must go before the object does. The
        // callbacks die uncalled with inFlight_.
        std::erase_if(transportOf, [this](const auto& entry) { return entry.second == this; });
    }

    void post(const HttpRequest& request, Finished finished) override {
        const int id = ++lastId;
        transportOf[id] = this;
        inFlight_[id] = std::move(finished);
        std::string fields;
        // The script reads these in pairs: one header splits into three pieces, the last empty,
        // where its loop stops.
        for (const auto& [name, value] : request.headers) fields += name + "\n" + value + "\n";
        // The script copies body and strings out of the heap before returning, so they need not
        // outlive the call. The limit is clamped to fit an int: 3000000000 would turn negative and
        // cut off the first part.
        js_fetch_post(id, request.url.c_str(), request.body.data(), int(request.body.size()),
                      request.contentType.c_str(), fields.c_str(),
                      int(options_.connectTimeoutMs), int(options_.totalTimeoutMs),
                      int(std::min<size_t>(options_.maxBodyBytes, size_t(INT_MAX))));
    }

    // Answers come in later frames, from the page's own event loop.
    void waitIdle() override {}

    void answered(int id, HttpOutcome outcome) {
        // Out of the map before it runs, so the callback may post again or destroy this transport.
        auto request = inFlight_.extract(id);
        if (!request.empty()) request.mapped()(std::move(outcome));
    }

private:
    HttpOptions options_;
    std::map<int, Finished> inFlight_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeFetchTransport(const HttpOptions& options) {
    return std::make_unique<FetchTransport>(options);
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void playroom_web_http_done(int id, int status, const char* body, int length,
                                                            int cutOff, const char* error) {
    auto transport = engine::web::transportOf.find(id);
    if (transport == engine::web::transportOf.end()) return;
    engine::web::FetchTransport* receiver = transport->second;
    engine::web::transportOf.erase(transport);
    engine::HttpOutcome outcome;
    outcome.status = status;
    outcome.error = error;
    outcome.cutOff = cutOff != 0;
    // The script frees its buffer after this call, hence the copy. An HTTP status such as 404 is
    // no error here and keeps its body.
    if (outcome.error.empty() && !outcome.cutOff) outcome.body.assign(body, size_t(length));
    receiver->answered(id, std::move(outcome));
}

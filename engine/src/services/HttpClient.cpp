#include "engine/Http.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/Log.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Request {
    std::string url, body, contentType;
    HttpClient::Done done;
    Director* director = nullptr;
    uint64_t job = 0;        // the director's background-job ticket
    uint64_t sentFrame = 0;  // the director's frame count when it was sent
};

// A URL as a log line shows it: long ones (a comment can make a URL of any length) are cut.
std::string urlForLog(const std::string& url) {
    constexpr size_t kShown = 120;
    if (url.size() <= kShown) return url;
    return url.substr(0, kShown) + "... (" + std::to_string(url.size()) + " bytes)";
}

// One request while libcurl works on it.
struct Transfer {
    Request request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    size_t maxBody = 0;
    bool tooLong = false;  // the answer passed maxBody and was cut off
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// Returning less than was handed over makes libcurl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* transfer) {
    Transfer& t = *static_cast<Transfer*>(transfer);
    const size_t n = size * count;
    if (n > t.maxBody - t.response.size()) {
        t.tooLong = true;
        return 0;
    }
    t.response.append(data, n);
    return n;
}

// Main-thread state that outlives a delivery in flight; deliveries hold it weakly, so a
// response that arrives after the client is gone is dropped.
struct Deliveries {
    int pending = 0;
};

}  // namespace

struct HttpClient::Impl {
    HttpOptions options;
    Director* director = nullptr;
    EventLog* events = nullptr;
    CURLM* multi = nullptr;
    std::shared_ptr<Deliveries> deliveries = std::make_shared<Deliveries>();

    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Request> queue;  // guarded by mutex
    int inWorker = 0;           // queued or transferring; guarded by mutex
    bool stopping = false;      // guarded by mutex: finish what was sent, take nothing new

    std::map<CURL*, std::unique_ptr<Transfer>> transfers;  // worker thread only
    std::thread worker;

    void run();
    void start(Request request);
    void finish(CURL* easy, CURLcode result);
    void abandonTransfers();
    void deliver(Request& request, HttpResponse response, std::string detail = "");
};

void HttpClient::Impl::start(Request request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->maxBody = options.maxBodyBytes;
    CURL* e = t->easy = curl_easy_init();
    if (!e) {
        HttpResponse failed;
        failed.error = "cannot create a transfer";
        deliver(t->request, std::move(failed));
        return;
    }
    t->headers = curl_slist_append(t->headers, ("Content-Type: " + t->request.contentType).c_str());
    // No "Expect: 100-continue" round trip for longer bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->request.body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (CURLMcode rc = curl_multi_add_handle(multi, e); rc != CURLM_OK) {
        HttpResponse failed;
        failed.error = curl_multi_strerror(rc);
        deliver(t->request, std::move(failed));
        return;
    }
    transfers.emplace(e, std::move(t));
}

void HttpClient::Impl::finish(CURL* easy, CURLcode result) {
    auto node = transfers.extract(easy);
    if (node.empty()) return;
    Transfer& t = *node.mapped();
    curl_multi_remove_handle(multi, easy);

    HttpResponse response;
    std::string detail;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (result == CURLE_OK) {
        response.body = std::move(t.response);
    } else if (t.tooLong) {
        response.error = "the answer is longer than " + std::to_string(t.maxBody) + " bytes; cut off";
    } else {
        // The event log gets libcurl's fixed words (repeatable); the log line its details.
        response.error = curl_easy_strerror(result);
        detail = t.error;
    }
    deliver(t.request, std::move(response), std::move(detail));
}

// Past the exit deadline: what is still open ends as an error (nobody will read it).
void HttpClient::Impl::abandonTransfers() {
    while (!transfers.empty()) {
        auto node = transfers.extract(transfers.begin());
        curl_multi_remove_handle(multi, node.key());
        HttpResponse failed;
        failed.error = "still unanswered at exit";
        deliver(node.mapped()->request, std::move(failed));
    }
}

namespace {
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
    HttpResponse response;
    std::string detail;

    void operator()() {
        if (director->frameCount() <= sentFrame) {
            director->post(*this);
            return;
        }
        auto alive = state.lock();
        if (!alive) return;
        --alive->pending;
        // The caller may treat a failure as a success; the log still says what happened.
        if (!response.error.empty())
            logWarning("http: POST " + url + " failed: " + (detail.empty() ? response.error : detail));
        else if (response.status >= 400)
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
}  // namespace

void HttpClient::Impl::deliver(Request& request, HttpResponse response, std::string detail) {
    request.director->post(Delivery{deliveries, std::move(request.done), request.director, events, request.sentFrame,
                                    urlForLog(request.url), std::move(response), std::move(detail)});
    // Ended only now that the answer is queued, so the frame that waits for it delivers it.
    request.director->endBackgroundJob(request.job);
    std::lock_guard lock(mutex);
    --inWorker;
    idle.notify_all();
}

void HttpClient::Impl::run() {
    // Each transfer ends within its own timeout; the deadline only guards against a libcurl
    // that overruns it, so that exit cannot hang.
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            if (stopping && !deadline)
                deadline = Clock::now() + std::chrono::milliseconds(options.totalTimeoutMs + 1000);
            std::deque<Request> fresh;
            fresh.swap(queue);
            lock.unlock();
            for (Request& r : fresh) start(std::move(r));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
        }
        if (deadline && (transfers.empty() || Clock::now() >= *deadline)) break;
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    abandonTransfers();
}

HttpClient::HttpClient(HttpOptions options, Director& mainThread, EventLog* events)
    : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->options = options;
    impl_->director = &mainThread;
    impl_->events = events;
    impl_->multi = curl_multi_init();
    impl_->worker = std::thread([this] { impl_->run(); });
}

HttpClient::~HttpClient() {
    // Nothing new can be queued now (post runs on this thread), so the worker ends once the
    // queue and the transfers are done.
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::post(const std::string& url, const std::string& body, Done done, const std::string& contentType) {
    if (impl_->events) impl_->events->emit("http", {{"method", "POST"}, {"url", url}, {"body", body}});
    ++impl_->deliveries->pending;
    {
        std::lock_guard lock(impl_->mutex);
        Director& d = *impl_->director;
        impl_->queue.push_back({url, body, contentType, std::move(done), &d, d.beginBackgroundJob(), d.frameCount()});
        ++impl_->inWorker;
    }
    curl_multi_wakeup(impl_->multi);
}

int HttpClient::pending() const { return impl_->deliveries->pending; }

void HttpClient::waitIdle() {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait(lock, [&] { return impl_->inWorker == 0; });
}

}  // namespace engine

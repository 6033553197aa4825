#include "engine/Http.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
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
};

// One request while libcurl works on it.
struct Transfer {
    Request request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

size_t appendBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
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
    bool stopping = false;      // guarded by mutex

    std::map<CURL*, std::unique_ptr<Transfer>> transfers;  // worker thread only
    std::thread worker;

    void run();
    void start(Request request);
    void finish(CURL* easy, CURLcode result);
    void deliver(Request& request, HttpResponse response);
};

void HttpClient::Impl::start(Request request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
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
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->response);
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
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (result == CURLE_OK) {
        response.body = std::move(t.response);
    } else {
        response.error = t.error[0] ? t.error : curl_easy_strerror(result);
    }
    deliver(t.request, std::move(response));
}

void HttpClient::Impl::deliver(Request& request, HttpResponse response) {
    request.director->post([weak = std::weak_ptr<Deliveries>(deliveries), done = std::move(request.done),
                            url = request.url, response = std::move(response), events = events] {
        auto state = weak.lock();
        if (!state) return;
        --state->pending;
        // The caller may treat a failure as a success; the log still says what happened.
        if (!response.error.empty())
            logWarning("http: POST " + url + " failed: " + response.error);
        else if (response.status >= 400)
            logWarning("http: POST " + url + " answered " + std::to_string(response.status));
        if (events) {
            if (response.error.empty())
                events->emit("http-done", {{"status", response.status}});
            else
                events->emit("http-done", {{"error", response.error}});
        }
        if (done) done(response);
    });
    std::lock_guard lock(mutex);
    --inWorker;
    idle.notify_all();
}

void HttpClient::Impl::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex);
            if (stopping) break;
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
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : transfers) curl_multi_remove_handle(multi, easy);
    transfers.clear();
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
        impl_->queue.push_back({url, body, contentType, std::move(done), impl_->director});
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

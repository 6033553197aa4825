#include "curl-http/CurlTransport.h"

#include <curl/curl.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Loading libcurl and its libraries keeps a core busy for milliseconds. Started beside the main
// thread, the loader shared its core and held it for 3-5 ms in the middle of a frame; at the
// lowest priority it gives way to the main thread at once. On a thread of its own, since a
// thread cannot raise its own priority back.
void initCurlAtLowestPriority() {
    std::thread([] {
#if defined(__linux__)
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
#endif
        initCurlOnce();
    }).join();
}

struct Request {
    HttpRequest http;
    HttpTransport::Finished finished;
};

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

HttpOutcome failure(std::string error) {
    HttpOutcome outcome;
    outcome.error = std::move(error);
    return outcome;
}

class CurlTransport : public HttpTransport {
public:
    explicit CurlTransport(const HttpOptions& options) : options_(options) {}

    // Nothing new can be queued now (post runs on the destroying thread), so the worker ends
    // once the queue and the transfers are done.
    ~CurlTransport() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        if (!worker_.joinable()) return;
        wake();
        worker_.join();
        curl_multi_cleanup(multi_);
    }

    void post(const HttpRequest& request, Finished finished) override {
        startWorker();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back({request, std::move(finished)});
            ++inWorker_;
        }
        wake();
    }

    void warm() override { startWorker(); }

    void waitIdle() override {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return inWorker_ == 0; });
    }

private:
    // On warm-up or the first request, not at start: loading libcurl would slow start-up.
    void startWorker() {
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    void wake();
    void run();
    void start(Request request);
    void finish(CURL* easy, CURLcode result);
    void abandonTransfers();
    void complete(Request& request, HttpOutcome outcome);

    HttpOptions options_;
    CURLM* multi_ = nullptr;  // made by the worker; read under mutex_ elsewhere
    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Request> queue_;  // guarded by mutex_
    int inWorker_ = 0;           // queued or transferring; guarded by mutex_
    bool stopping_ = false;      // guarded by mutex_: finish what was sent, take nothing new
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;  // worker thread only
    std::thread worker_;
};

void CurlTransport::start(Request request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->maxBody = options_.maxBodyBytes;
    CURL* e = t->easy = curl_easy_init();
    if (!e) {
        complete(t->request, failure("cannot create a transfer"));
        return;
    }
    const HttpRequest& http = t->request.http;
    t->headers = curl_slist_append(t->headers, ("Content-Type: " + http.contentType).c_str());
    for (const auto& [name, value] : http.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip for longer bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_URL, http.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, http.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(http.body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (CURLMcode rc = curl_multi_add_handle(multi_, e); rc != CURLM_OK) {
        complete(t->request, failure(curl_multi_strerror(rc)));
        return;
    }
    transfers_.emplace(e, std::move(t));
}

void CurlTransport::finish(CURL* easy, CURLcode result) {
    auto node = transfers_.extract(easy);
    if (node.empty()) return;
    Transfer& t = *node.mapped();
    curl_multi_remove_handle(multi_, easy);

    HttpOutcome outcome;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    if (result == CURLE_OK) {
        outcome.body = std::move(t.response);
    } else if (t.tooLong) {
        outcome.cutOff = true;
    } else {
        // The event log gets libcurl's fixed words (repeatable); the log line its details.
        outcome.error = curl_easy_strerror(result);
        outcome.detail = t.error;
    }
    complete(t.request, std::move(outcome));
}

// Past the exit deadline: what is still open ends as an error (nobody will read it).
void CurlTransport::abandonTransfers() {
    while (!transfers_.empty()) {
        auto node = transfers_.extract(transfers_.begin());
        curl_multi_remove_handle(multi_, node.key());
        complete(node.mapped()->request, failure("still unanswered at exit"));
    }
}

// Counted out only after `finished` has returned, so waitIdle sees its answer handed on.
void CurlTransport::complete(Request& request, HttpOutcome outcome) {
    request.finished(std::move(outcome));
    std::lock_guard lock(mutex_);
    --inWorker_;
    idle_.notify_all();
}

// Wakes the worker from its wait; one still starting finds the queue without it.
void CurlTransport::wake() {
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        multi = multi_;
    }
    if (multi) curl_multi_wakeup(multi);
}

void CurlTransport::run() {
    // Loading libcurl takes milliseconds: here, not on the thread that warms or sends.
    initCurlAtLowestPriority();
    CURLM* made = curl_multi_init();
    {
        std::lock_guard lock(mutex_);
        multi_ = made;
    }
    // Each transfer ends within its own timeout; the deadline only guards against a libcurl
    // that overruns it, so that exit cannot hang.
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (stopping_ && !deadline)
                deadline = Clock::now() + std::chrono::milliseconds(options_.totalTimeoutMs + 1000);
            std::deque<Request> fresh;
            fresh.swap(queue_);
            lock.unlock();
            for (Request& r : fresh) start(std::move(r));
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
        }
        if (deadline && (transfers_.empty() || Clock::now() >= *deadline)) break;
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    abandonTransfers();
}

}  // namespace

std::unique_ptr<HttpTransport> makeCurlTransport(const HttpOptions& options) {
    return std::make_unique<CurlTransport>(options);
}

}  // namespace engine

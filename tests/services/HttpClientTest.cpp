/*
 * Drives HttpClient against servers on the loopback interface and checks three things together:
 * the bytes the server receives, the response handed to the callback, and the http and http-done
 * events logged for it. Well-behaved servers are httplib ones running on a thread of their own,
 * while dead, silent or garbled ones are built on a bare listening socket. Answers reach the
 * callback only as the test steps the director, so a test must keep stepping frames after a post.
 * Server handlers capture the test's locals by reference, so the server is stopped and its thread
 * joined before those locals go.
 */
#include "engine/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/RuntimeTestSupport.h"
#include <nlohmann/json.hpp>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A TCP socket listening on 127.0.0.1 with a kernel-chosen port.
struct ListeningSocket {
    int fd = -1;
    int port = 0;
    // The port is left at zero in the cleared address, which asks the kernel to choose one, and
    // getsockname reads the choice back. Because listen is called here, the kernel completes
    // connections even if nobody calls accept, so a client can connect and then wait in vain.
    ListeningSocket() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 8) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            std::abort();
        port = ntohs(a.sin_port);
    }
    // Closing stops the listening, which is how the tests make a URL whose port nobody serves.
    ~ListeningSocket() { close(fd); }
    std::string url(const std::string& path = "/app/addComment.php") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
};

class HttpClientTest : public ::testing::Test, protected enginetest::RuntimeFixture {
protected:
    // The http and http-done events so far.
    std::vector<Json> httpLog() const {
        // Log order is kept, so a finished request gives its http event and then its http-done
        // event; the tests index the result on that basis.
        std::vector<Json> out;
        for (const Json& e : events)
            if (e["type"] == "http" || e["type"] == "http-done") out.push_back(e);
        return out;
    }

    // Servers that fail are given little time; working ones plenty, for slow CI machines.
    static HttpOptions shortTimeouts() { return {300, 400}; }
    static HttpOptions ampleTimeouts() { return {5000, 10000}; }

    // Posts and keeps the frame loop running until the answer arrives on this thread.
    HttpResponse postAndRunFrames(HttpClient& client, const std::string& url, const std::string& body,
                                  const std::string& contentType = "application/x-www-form-urlencoded") {
        // Stays empty until the callback runs, which tells "no answer yet" from an answer with an
        // empty body or an error.
        std::optional<HttpResponse> got;
        const auto mainThread = std::this_thread::get_id();
        client.post(
            url, body,
            [&](const HttpResponse& r) {
                // Wherever the client does its waiting, the callback has to run on the thread that
                // steps the frames.
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                got = r;
            },
            contentType);
        framesWhileWaiting = 0;
        // Ends the wait for an answer that is never delivered, so the test fails instead of
        // hanging.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!got && std::chrono::steady_clock::now() < deadline) {
            // Stepping is what lets the answer in; the count later proves that frames went on
            // during the wait, and the short sleep keeps the loop from spinning.
            rt->director().stepFrame();
            ++framesWhileWaiting;
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(got) << "no answer delivered";
        EXPECT_EQ(client.pending(), 0);
        // A default response lets the caller's own checks go on after the failure reported above.
        return got.value_or(HttpResponse{});
    }

    int framesWhileWaiting = 0;
};

}  // namespace

TEST_F(HttpClientTest, PostsTheBodyByteExactAndDeliversTheAnswer) {
    httplib::Server server;
    std::string receivedBody, receivedType;
    // Echoes the body with 201 instead of the usual 200, so the checks show that the server's own
    // status comes through and that ok() accepts it.
    server.Post("/app/addComment.php", [&](const httplib::Request& req, httplib::Response& res) {
        receivedBody = req.body;
        receivedType = req.get_header_value("Content-Type");
        res.status = 201;
        res.set_content("answer:" + req.body, "text/plain");
    });
    server.set_keep_alive_max_count(1);  // so stop() need not wait for an idle connection
    // Binding before the thread starts makes the port known in time to build the URL.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/app/addComment.php";

    HttpClient client(ampleTimeouts(), rt->backend(), rt->director(), &rt->events());
    // Only the value is encoded: its & and = would otherwise read as field separators. The server
    // must then receive this string unchanged, not encoded a second time.
    const std::string form = "packge=com.rovo.vantoquile&comment=" + formEncode("a&b=c 你好\n");
    HttpResponse r = postAndRunFrames(client, url, form);
    EXPECT_EQ(receivedBody, form);
    EXPECT_EQ(receivedType, "application/x-www-form-urlencoded");
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, "answer:" + form);
    EXPECT_TRUE(r.ok());

    std::string binary;
    // As 31 is odd, each run of 256 steps yields every byte value once, zero, CR and LF included
    // (i = 9 gives 279 % 256 = 23). A body treated as text or as a zero-terminated string would
    // come back different.
    for (int i = 0; i < 70000; ++i) binary.push_back(char(i * 31 % 256));
    r = postAndRunFrames(client, url, binary, "application/octet-stream");
    EXPECT_EQ(receivedBody, binary);
    EXPECT_EQ(receivedType, "application/octet-stream");
    EXPECT_EQ(r.body, "answer:" + binary);

    server.stop();
    serving.join();

    const std::vector<Json> log = httpLog();
    // Two posts with two events each; the second is sent only after the first was answered, so the
    // pairs don't interleave.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0]["type"], "http");
    EXPECT_EQ(log[0]["method"], "POST");
    EXPECT_EQ(log[0]["url"], url);
    EXPECT_EQ(log[0]["body"], form);
    EXPECT_EQ(log[1]["type"], "http-done");
    EXPECT_EQ(log[1]["status"], 201);
}

TEST_F(HttpClientTest, HeaderFieldsAreSentAndOneThatCouldSplitTheHeaderIsLeftOut) {
    httplib::Server server;
    httplib::Headers received;
    server.Post("/app/addComment.php", [&](const httplib::Request& req, httplib::Response&) { received = req.headers; });
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    HttpClient client(ampleTimeouts(), rt->backend(), rt->director(), &rt->events());
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/app/addComment.php";
    request.body = "comment=x";
    // The line break in the second value would start a header of its own, X-Injected. The colon in
    // the third name would make a server read a header X-Bad, which is why that shorter name is
    // looked for below.
    request.headers = {{"Idempotency-Key", "k-1"}, {"X-Split", "a\r\nX-Injected: 1"}, {"X-Bad:Name", "v"}};
    std::optional<HttpResponse> got;
    client.post(request, [&](const HttpResponse& r) { got = r; });
    for (int i = 0; i < 2000 && !got; ++i) {
        rt->director().stepFrame();
        std::this_thread::sleep_for(1ms);
    }
    // Stopped and joined before the first ASSERT: a fatal assertion returns from the test, and
    // destroying a thread that is still joinable ends the whole program.
    server.stop();
    serving.join();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(received.find("Idempotency-Key")->second, "k-1");
    EXPECT_EQ(received.count("X-Split"), 0u);
    EXPECT_EQ(received.count("X-Injected"), 0u);
    EXPECT_EQ(received.count("X-Bad"), 0u);
}

TEST_F(HttpClientTest, AnErrorStatusIsDeliveredAsAResponse) {
    httplib::Server server;
    server.Post("/app/delAccount.php", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    server.set_keep_alive_max_count(1);  // so stop() need not wait for an idle connection
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    HttpClient client(ampleTimeouts(), rt->backend(), rt->director(), &rt->events());
    HttpResponse r = postAndRunFrames(client, "http://127.0.0.1:" + std::to_string(port) + "/app/delAccount.php", "x");
    server.stop();
    serving.join();
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "broken");
    // The error text is for requests that got no usable response; a 500 keeps its status and body
    // and merely makes ok() false.
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.ok());
}

TEST_F(HttpClientTest, UnreachableOrBrokenServersEndInAnErrorWhileFramesRun) {
    std::string deadUrl;
    {
        ListeningSocket closed;
        deadUrl = closed.url();
    }
    ListeningSocket silent;  // accepts connections in the kernel, never answers
    ListeningSocket garbage;
    std::atomic<bool> done{false};
    std::thread garbageServer([&] {
        while (!done) {
            int c = accept(garbage.fd, nullptr, nullptr);
            if (c < 0) return;
            // The request is read before replying, since closing a socket with unread bytes can
            // reset the connection and hide the garbage from the client.
            char buf[4096];
            (void)read(c, buf, sizeof buf);
            // The length passed to write is one less than the array's size, to leave out the
            // terminating zero.
            const char reply[] = "\x01\x02 this is not HTTP at all\r\n\r\n\xff\xfe";
            (void)write(c, reply, sizeof reply - 1);
            close(c);
        }
    });

    HttpClient client(shortTimeouts(), rt->backend(), rt->director(), &rt->events());
    // In turn: refused, never answered, answered with nonsense, a foreign scheme, and no URL at
    // all. Even the last two must not call back from inside post(), or no frame would be counted.
    for (const std::string& url : {deadUrl, silent.url(), garbage.url(), std::string("ftp://127.0.0.1/x"),
                                   std::string("not a url")}) {
        events.clear();
        HttpResponse r = postAndRunFrames(client, url, "comment=x");
        const std::vector<Json> log = httpLog();
        EXPECT_FALSE(r.error.empty()) << url;
        EXPECT_FALSE(r.ok()) << url;
        EXPECT_GT(framesWhileWaiting, 0) << url;
        ASSERT_EQ(log.size(), 2u) << url;
        EXPECT_EQ(log[1]["error"], r.error) << url;
        EXPECT_FALSE(log[1].contains("status")) << url;
    }
    done = true;
    // Wakes the thread if it is blocked in accept, which then fails and ends the loop; the flag
    // set before covers a thread busy with a connection. The descriptor itself is closed only
    // after the join.
    shutdown(garbage.fd, SHUT_RDWR);
    garbageServer.join();
}

TEST_F(HttpClientTest, DestroyingTheClientFinishesWhatWasSentAndDropsTheAnswers) {
    // A comment sent just before the program ends: the server is slow, the client goes first.
    httplib::Server server;
    std::atomic<int> received{0};
    server.Post("/app/addComment.php", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(300ms);
        ++received;
        res.set_content("ok", "text/plain");
    });
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    ListeningSocket silent;  // never answers: the client gives up after its timeout
    int calls = 0;
    const auto before = std::chrono::steady_clock::now();
    {
        // Both clients are destroyed at the end of this block with requests in flight, timid
        // first.
        HttpClient client(ampleTimeouts(), rt->backend(), rt->director(), &rt->events());
        client.post("http://127.0.0.1:" + std::to_string(port) + "/app/addComment.php", "comment=bye",
                    [&](const HttpResponse&) { ++calls; });
        HttpClient timid(shortTimeouts(), rt->backend(), rt->director(), &rt->events());
        timid.post(silent.url(), "in flight", [&](const HttpResponse&) { ++calls; });
        EXPECT_EQ(client.pending(), 1);
    }
    // Read straight after the block: the handler counts only after its 300 ms sleep, so a count of
    // 1 means the client's destructor waited for the request.
    EXPECT_EQ(received, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);  // bounded by the timeouts
    server.stop();
    serving.join();
    // Gives any delivery still queued a chance to run, so that zero calls means the answers were
    // really dropped.
    for (int i = 0; i < 5; ++i) rt->director().stepFrame();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, HeadlessTheAnswerLandsInTheFrameAfterTheSendingOne) {
    // However slow the server, simulated time waits for it: the same frame on every run.
    httplib::Server server;
    std::atomic<int> delayMs{0};
    server.Post("/app/addComment.php", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        res.set_content("ok", "text/plain");
    });
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    HttpClient client(ampleTimeouts(), rt->backend(), rt->director(), &rt->events());
    for (int delay : {0, 150, 400}) {
        delayMs = delay;
        events.clear();
        for (int i = 0; i < 3; ++i) rt->director().stepFrame();
        // Taken before the post. If it is 7, the single step below must return with the answer
        // delivered and the http-done event marked frame 8, even when the handler sleeps 400 ms.
        const uint64_t sentIn = rt->director().frameCount();
        int calls = 0;
        client.post("http://127.0.0.1:" + std::to_string(port) + "/app/addComment.php", "comment=x",
                    [&](const HttpResponse& r) { calls += r.ok(); });
        rt->director().stepFrame();
        EXPECT_EQ(calls, 1) << delay;
        const std::vector<Json> log = httpLog();
        ASSERT_EQ(log.size(), 2u) << delay;
        EXPECT_EQ(log[1]["frame"], sentIn + 1) << delay;
    }
    server.stop();
    serving.join();
}

namespace {
// Resident memory of this process from Linux's status file, or -1 if the line can't be found. The
// substring skips the six characters of the label, and stol passes over the blanks and stops at
// the unit.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
}  // namespace

TEST_F(HttpClientTest, AnAnswerThatNeverEndsIsCutOffAndMemoryStaysFlat) {
    httplib::Server server;
    std::atomic<size_t> sent{0};
    const std::string chunk(64 * 1024, 'x');
    server.Post("/app/addComment.php", [&](const httplib::Request&, httplib::Response& res) {
        // Called again and again for 64 KiB at a time; it ends only when a write fails because the
        // client has hung up.
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            if (!sink.write(chunk.data(), chunk.size())) return false;
            sent += chunk.size();
            return true;
        });
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const long before = residentKiB();
    HttpOptions options = ampleTimeouts();
    HttpClient client(options, rt->backend(), rt->director(), &rt->events());
    HttpResponse r = postAndRunFrames(client, "http://127.0.0.1:" + std::to_string(port) + "/app/addComment.php", "x");
    const long after = residentKiB();
    server.stop();
    serving.join();
    EXPECT_FALSE(r.ok());
    // The limit is 1 MiB, or 16 chunks of 65536 bytes. Going over it is an error that also
    // discards the part already received.
    EXPECT_NE(r.error.find("longer than 1048576 bytes"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
    EXPECT_GE(sent.load(), size_t(1) << 20);
    // The server runs in this same process, so the 64 MiB allowance covers both sides.
    EXPECT_LT(after - before, 64 * 1024) << "resident memory grew from " << before << " to " << after << " KiB";
}

TEST_F(HttpClientTest, AFailureLogsAShortenedUrl) {
    // The socket lives only inside the lambda, so its port is closed again before the URL is used.
    const std::string deadUrl = [] {
        ListeningSocket s;
        return s.url();
    }();
    const std::string url = deadUrl + "?comment=" + std::string(130 * 1024, 'a');
    std::vector<std::string> lines;
    const int observer = addLogObserver([&](LogLevel, const std::string& line) { lines.push_back(line); });
    HttpClient client(shortTimeouts(), rt->backend(), rt->director(), &rt->events());
    HttpResponse r = postAndRunFrames(client, url, "x");
    removeLogObserver(observer);
    EXPECT_FALSE(r.error.empty());
    ASSERT_EQ(lines.size(), 1u);
    // The one line must keep the start of the URL and give its full length instead of the rest:
    // with a five-digit port, 41 + 9 + 133120 = 133170 bytes.
    EXPECT_LT(lines[0].size(), 400u);
    EXPECT_NE(lines[0].find(deadUrl), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::to_string(url.size()) + " bytes"), std::string::npos) << lines[0];
}

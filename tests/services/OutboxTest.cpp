// The outbox over its real SQLite file and real HTTP servers on 127.0.0.1, on the virtual
// clock: stored before it is sent, sent again until a 2xx, kept across a restart, bounded, and
// carried with the same idempotency key on every attempt.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "FeedbackForm.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Outbox.h"
#include "engine/RuntimeConfig.h"
#include "engine/RuntimeTestSupport.h"
#include "menu/LocalFeedbackServer.h"

using namespace engine;

namespace {

constexpr const char* kComment = "/app/addComment.php";
constexpr const char* kDeletion = "/app/delAccount.php";
// With this address nothing is posted: entries are stored and report NotSetUp. A test can so fill
// the outbox without a server and hand the folder to a later run that has a real address.
constexpr const char* kPlaceholder = "https://feedback.playroom.invalid";

std::string local(int port) { return "http://127.0.0.1:" + std::to_string(port); }

// The text is form-encoded, so characters such as & in it cannot end the field. The last member is
// false here and true in the deletion request: the flood test below shows entries with false being
// dropped at the bounds while the one with true stays.
OutboxRequest comment(const std::string& text) {
    return {kComment, "packge=com.rovo.vantoquile&comment=" + formEncode(text), false};
}
const OutboxRequest kDeletionRequest{kDeletion, "packge=com.rovo.vantoquile", true};

// One run of the engine over a data folder that outlives it.
class EngineRun {
public:
    EngineRun(const std::string& dataDir, const std::string& feedbackUrl) {
        RuntimeConfig c;
        c.assetsDir = PLAYROOM_ASSETS;
        c.dataDir = dataDir;
        c.feedbackUrl = feedbackUrl;
        c.http.connectTimeoutMs = 500;
        c.http.totalTimeoutMs = 2000;
        runtime_ = std::make_unique<Runtime>(c, makeHeadlessBackend());
        // The observer keeps `this`, so an EngineRun has to stay where it was built; the
        // unique_ptr member and the declared destructor already rule out copying and moving it.
        runtime_->events().addObserver([this](const Json& e) { events_.push_back(e); });
    }
    // waitIdle runs while both members still exist. events_ is declared last and so destroyed
    // first, ahead of the runtime whose observer writes to it.
    ~EngineRun() { runtime_->http().waitIdle(); }

    Outbox& outbox() { return runtime_->outbox(); }
    double now() const { return runtime_->director().time(); }
    void wait(double seconds) {
        // The end is fixed once and time moves on through stepFrame, so the wait covers at least
        // `seconds` and may pass the end by part of a frame.
        for (double end = now() + seconds; now() < end;) runtime_->director().stepFrame();
    }
    /// Steps until the outbox logs `event` for the `nth` time (1 = the first), within `seconds`.
    Json waitFor(const std::string& event, size_t nth = 1, double seconds = 60) {
        // Looks before it steps, so an event already logged is returned without running a frame.
        // `nth` counts from the start of the run, not from this call: asking twice for the first
        // "retry" gives the same event. It must be at least 1, as nth - 1 is the index. On a
        // timeout the test is marked failed but goes on with a null Json.
        for (double end = now() + seconds; now() < end; runtime_->director().stepFrame()) {
            const auto seen = outboxEvents(event);
            if (seen.size() >= nth) return seen[nth - 1];
        }
        ADD_FAILURE() << "no outbox event '" << event << "' #" << nth << " within " << seconds << " s";
        return Json();
    }
    std::vector<Json> outboxEvents(const std::string& event) const {
        std::vector<Json> out;
        for (const Json& e : events_)
            if (e["type"] == "outbox" && e["event"] == event) out.push_back(e);
        return out;
    }
    size_t posts() const {
        // Counts events of type "http", whatever their outcome: two failed attempts and one
        // delivery make 3.
        return size_t(std::count_if(events_.begin(), events_.end(), [](const Json& e) { return e["type"] == "http"; }));
    }

private:
    std::unique_ptr<Runtime> runtime_;
    std::vector<Json> events_;
};

// The log lines that hold `words`, while it lives.
class LogLines {
public:
    explicit LogLines(std::string words) : words_(std::move(words)) {
        id_ = addLogObserver([this](LogLevel, const std::string& m) {
            // lines_ is touched only under the mutex, so a line may be logged on one thread while
            // lines() copies on another.
            std::lock_guard lock(mutex_);
            if (m.find(words_) != std::string::npos) lines_.push_back(m);
        });
    }
    // Unregisters in the destructor body, before the members the observer uses are gone.
    ~LogLines() { removeLogObserver(id_); }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::string words_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_;
};

// A server on 127.0.0.1 whose answer to the n-th request (0-based) the test picks; it records
// each request's body and Idempotency-Key.
class ScriptedServer {
public:
    using Answer = std::function<void(int n, const httplib::Request&, httplib::Response&)>;
    explicit ScriptedServer(Answer answer) : answer_(std::move(answer)) {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            int n;
            {
                // One lock covers taking the number and both pushes, so request n is at index n of
                // keys_ and of bodies_ even when two arrive together. It is released before
                // answer_ runs, so a slow answer does not hold up keys() or bodies().
                std::lock_guard lock(mutex_);
                n = int(keys_.size());
                keys_.push_back(req.get_header_value("Idempotency-Key"));
                bodies_.push_back(req.body);
            }
            answer_(n, req, res);
        });
        // The port is bound before the thread starts, so url() is right as soon as the constructor
        // returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ScriptedServer() {
        // stop() has to come before join(): it makes listen_after_bind return, which is what ends
        // the thread. Joining here, before any member is destroyed, also keeps the handler from
        // outliving the vectors it fills.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return local(port_); }
    std::vector<std::string> keys() {
        // Returns a copy made under the lock, since a handler may add to the vector while the test
        // reads the result.
        std::lock_guard lock(mutex_);
        return keys_;
    }
    std::vector<std::string> bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    Answer answer_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> keys_, bodies_;
};

// Runs one statement on the outbox file from outside, as tampering or damage would.
void execOn(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper only, not the calling test. The statement below uses
    // EXPECT instead, so that the connection is closed even when it fails.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(Outbox, ARequestSentWhileTheServerIsDownArrivesOnceItComesUp) {
    enginetest::TempDir dir;
    // The port is chosen now but served only later, so the first attempts fail to connect and the
    // same address then starts to work.
    const int port = LocalFeedbackServer::freePort();
    LogLines failures("outbox: POST");
    EngineRun run(dir.path(), local(port));
    std::vector<OutboxState> told;
    const int64_t id = run.outbox().send(comment("hello"), [&](OutboxState s) { told.push_back(s); });
    // No frame has been stepped since send(), so this state and the "queued" event below come from
    // the call itself.
    EXPECT_EQ(run.outbox().state(id), OutboxState::Sending);
    EXPECT_EQ(run.outboxEvents("queued").at(0)["entry"], id);

    // A few seconds, then a longer pause, each with jitter.
    const Json first = run.waitFor("retry", 1);
    EXPECT_EQ(first["entry"], id);
    EXPECT_EQ(first["attempt"], 1);
    EXPECT_TRUE(first.contains("error"));
    // "at" is when the next try is due and "t" when the event was logged, so the difference is the
    // pause: 5 s give or take 1, then 10 s give or take 2 after the second failure.
    EXPECT_NEAR(first["at"].get<double>() - first["t"].get<double>(), 5, 1.0);
    EXPECT_EQ(run.outbox().state(id), OutboxState::Kept);
    const Json second = run.waitFor("retry", 2);
    // The second attempt may not fail earlier than the first event said it would be made.
    EXPECT_GE(second["t"].get<double>(), first["at"].get<double>());
    EXPECT_NEAR(second["at"].get<double>() - second["t"].get<double>(), 10, 2.0);

    LocalFeedbackServer server(port);
    // Had the server ended up on another port, the outbox would go on calling the old one and the
    // wait below would only time out.
    ASSERT_EQ(server.port(), port);
    const Json sent = run.waitFor("sent");
    EXPECT_EQ(sent["entry"], id);
    EXPECT_EQ(sent["status"], 200);
    EXPECT_EQ(run.outbox().state(id), OutboxState::Delivered);
    // Two attempts failed, yet Kept is told once, and the Sending in between is not told at all.
    EXPECT_EQ(told, (std::vector<OutboxState>{OutboxState::Kept, OutboxState::Delivered}));
    const auto rows = server.store().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].comment, "hello");
    EXPECT_EQ(rows[0].key.size(), 36u);  // a random UUID
    EXPECT_EQ(run.outbox().size(), 0u);

    // Every attempt was an HTTP request; the failure was said once.
    EXPECT_EQ(run.posts(), 3u);
    EXPECT_EQ(failures.lines().size(), 1u);
    // Longer than both pauses seen above, so a request wrongly left in the queue would have time
    // to show up as a fourth post.
    run.wait(30);
    EXPECT_EQ(run.posts(), 3u);
    EXPECT_EQ(server.store().all().size(), 1u);
}

TEST(Outbox, OnlyA2xxAnswerTakesARequestOutAndEveryAttemptCarriesTheSameKey) {
    enginetest::TempDir dir;
    struct Case {
        const char* name;
        ScriptedServer::Answer answer;
    };
    // The second of each case is stored through the development server's own store, which
    // keeps a key once.
    FeedbackStore store(dir.path() + "/feedback.sqlite");
    const Case cases[] = {
        {"500, then 200",
         [](int n, const httplib::Request&, httplib::Response& res) { res.status = n == 0 ? 500 : 200; }},
        {"stored, then the connection closed before the answer",
         [&](int n, const httplib::Request& req, httplib::Response& res) {
             // Both attempts reach the store with the key they carried; were the keys different,
             // the count at the end of the test would be 2.
             auto entry = parseFeedback(req.path, req.body);
             ASSERT_TRUE(entry);
             entry->key = req.get_header_value("Idempotency-Key");
             store.add(*entry);
             if (n > 0) return res.set_content("ok", "text/plain");
             // A provider that returns false breaks off the response, so the client sees a failure
             // although the request is already stored. It cannot tell this from a lost request and
             // has to send again.
             res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink&) { return false; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server(c.answer);
        // The index of the case names its folder, "0" or "1", so neither case finds the other's
        // file.
        const std::string data = dir.path() + "/" + std::to_string(&c - cases);
        {
            EngineRun run(data, server.url());
            const int64_t id = run.outbox().send(comment("abc"));
            EXPECT_EQ(run.waitFor("retry")["entry"], id);
            EXPECT_EQ(run.waitFor("sent")["entry"], id);
            EXPECT_EQ(run.outbox().size(), 0u);
        }
        const auto keys = server.keys();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].size(), 36u);
        EXPECT_EQ(keys[1], keys[0]);
        EXPECT_EQ(server.bodies(), (std::vector<std::string>(2, "packge=com.rovo.vantoquile&comment=abc")));
        // Nothing is left for a later start.
        EngineRun again(data, server.url());
        // Entries found at a start are loaded about 3 s in, as the restart test below checks, so
        // 10 s is enough for a leftover to be posted.
        again.wait(10);
        EXPECT_EQ(again.posts(), 0u);
    }
    // The one row is from the second case, which posted it twice; the first case never uses the
    // store.
    EXPECT_EQ(store.all().size(), 1u);
}

TEST(Outbox, ARequestTheServerRefusesWaitsBehindTheOthers) {
    enginetest::TempDir dir;
    // Refuses every comment, takes the deletion request.
    ScriptedServer server([](int, const httplib::Request& req, httplib::Response& res) {
        res.status = req.path == kDeletion ? 200 : 400;
    });
    EngineRun run(dir.path(), server.url());
    // Queued first, so it is tried first; the deletion request is delivered although an older
    // entry is still waiting.
    const int64_t refused = run.outbox().send(comment("always refused"));
    const int64_t deletion = run.outbox().send(kDeletionRequest);
    EXPECT_EQ(run.waitFor("retry")["entry"], refused);
    EXPECT_EQ(run.waitFor("sent")["entry"], deletion);
    EXPECT_EQ(run.outbox().state(deletion), OutboxState::Delivered);
    // The refused one stays and is tried again.
    EXPECT_EQ(run.waitFor("retry", 2)["entry"], refused);
    EXPECT_EQ(run.outbox().state(refused), OutboxState::Kept);
    EXPECT_EQ(run.outbox().size(), 1u);
}

TEST(Outbox, ARequestThatCouldNotBeSentGoesAtTheNextStart) {
    enginetest::TempDir dir;
    const int port = LocalFeedbackServer::freePort();
    int64_t id;
    {
        EngineRun run(dir.path(), local(port));
        id = run.outbox().send(kDeletionRequest);
        // Ends the first run only after a failed attempt, with the entry still stored. The block
        // then closes the file before the second run opens it.
        run.waitFor("retry");
    }
    LocalFeedbackServer server(port);
    EngineRun run(dir.path(), local(port));
    const Json loaded = run.waitFor("loaded");
    EXPECT_EQ(loaded["entries"], 1);
    EXPECT_NEAR(loaded["t"].get<double>(), 3, 0.05);  // not in the launch's frames
    // The entry keeps its number across the restart.
    EXPECT_EQ(run.waitFor("sent")["entry"], id);
    const auto rows = server.store().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, kDeletion);
    EXPECT_EQ(rows[0].key.size(), 36u);
}

TEST(Outbox, TheDeletionRequestOutlastsAFloodOfCommentsAndTheBoundsHold) {
    enginetest::TempDir dir;
    // Short comments fill the 50 entries; long ones the 256 KiB first: 45 bytes of the deletion
    // request and 32 of 8054.
    const std::pair<size_t, size_t> sizes[] = {{20, 50}, {8000, 33}};
    for (const auto& [chars, expectKept] : sizes) {
        SCOPED_TRACE(chars);
        const std::string data = dir.path() + "/" + std::to_string(chars);
        std::vector<std::pair<int64_t, std::string>> comments;  // entry and text
        {
            EngineRun run(data, kPlaceholder);
            // Sent first, so it is the oldest entry and would be the first to go if age alone
            // decided.
            const int64_t deletion = run.outbox().send(kDeletionRequest);
            for (int i = 0; i < 200; ++i) {
                // The leading number tells the texts apart, so the delivered rows show which
                // comments were kept. It adds up to three bytes: the last long comments count 8057
                // each, so the deletion request and 32 of them make 257869 of 262144 bytes, and
                // one more would make 265926.
                const std::string text = std::to_string(i) + std::string(chars, 'a');
                comments.emplace_back(run.outbox().send(comment(text)), text);
            }
            // A repeated deletion request gives back the existing entry, which is why 201 "queued"
            // events are expected below, not 202.
            EXPECT_EQ(run.outbox().send(kDeletionRequest), deletion);  // queued once
            EXPECT_EQ(run.outbox().state(deletion), OutboxState::NotSetUp);
            EXPECT_EQ(run.outbox().state(comments.front().first), OutboxState::Dropped);
            EXPECT_EQ(run.outbox().state(comments.back().first), OutboxState::NotSetUp);
            const size_t kept = run.outbox().size();
            EXPECT_EQ(kept, expectKept);
            // One of the kept entries is the deletion request, so 49 or 32 comments remain and 151
            // or 168 were dropped.
            EXPECT_EQ(run.outboxEvents("dropped").size(), 200 - (kept - 1));
            for (const Json& d : run.outboxEvents("dropped")) EXPECT_EQ(d["path"], kComment);
            EXPECT_EQ(run.outboxEvents("queued").size(), 201u);
            EXPECT_EQ(run.posts(), 0u);  // a placeholder address sends nothing
            // Leaves the newest kept - 1 comments, numbers 151 to 199 for the short ones, as the
            // list the next run has to deliver.
            comments.erase(comments.begin(), comments.end() - long(kept - 1));
        }
        // Given an address, the next start delivers what was kept, oldest first.
        LocalFeedbackServer server;
        EngineRun run(data, server.url());
        // One more than the comments, for the deletion request.
        run.waitFor("sent", comments.size() + 1);
        const auto rows = server.store().all();
        ASSERT_EQ(rows.size(), comments.size() + 1);
        EXPECT_EQ(rows[0].path, kDeletion);
        for (size_t i = 0; i < comments.size(); ++i) EXPECT_EQ(rows[i + 1].comment, comments[i].second);
    }
}

TEST(Outbox, AFileThatIsDamagedTamperedWithOrCannotBeMadeIsSaidAndTheRequestStillGoes) {
    enginetest::TempDir dir;
    LocalFeedbackServer server;
    struct Case {
        const char* name;
        std::function<void(const std::string& data)> prepare;
        const char* logged;  // words of the line said about the file
        bool setAside;
    };
    const Case cases[] = {
        {"not a database", [](const std::string& data) { enginetest::writeFile(data + "/outbox.db", std::string(4096, 'x')); },
         " is damaged (file is not a database); moved to ", true},
        {"a folder in its place", [](const std::string& data) { std::filesystem::create_directories(data + "/outbox.db"); },
         " is damaged (a folder is in its place); moved to ", true},
        {"rows it never wrote",
         [](const std::string& data) {
             { EngineRun run(data, kPlaceholder); run.outbox().send(comment("first")); }
             // The run above has ended in its own braces, so the file is closed before it is
             // changed from outside. Each row differs from a real one in one way: the first has a
             // path without a leading slash, the second a key that is not a UUID. The logged line
             // counts both.
             execOn(data + "/outbox.db",
                    "INSERT INTO outbox (key, path, body, vital) VALUES "
                    "('00000000-0000-4000-8000-000000000001', '@evil.example/x', 'b', 0), "
                    "('not an id', '/app/addComment.php', 'b', 0)");
         },
         "outbox: 2 stored requests are not ones", false},
        {"a data folder that cannot hold files",
         [](const std::string& data) { enginetest::writeFile(data + "/file", "x"); }, "outbox: cannot open", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = dir.path() + "/" + std::to_string(&c - cases);
        std::filesystem::create_directories(data);
        c.prepare(data);
        // The server is shared by the cases and its rows add up, so the count is taken after
        // prepare, which posts nothing itself, to tell this case's rows from earlier ones.
        const size_t before = server.store().all().size();
        // Made before the run, so that a line logged while the engine starts is caught too.
        LogLines said(c.logged);
        const bool noFolder = std::filesystem::exists(data + "/file");
        // In the last case the data folder lies below a regular file, so no file can be created in
        // it; the request then has to be delivered without being stored.
        EngineRun run(noFolder ? data + "/file/" : data, server.url());
        run.outbox().send(comment("second"));
        // The size is read once, before any frame is stepped, and the request just sent is in it.
        // The wait is thus for as many deliveries as there are entries, including one left from an
        // earlier run.
        run.waitFor("sent", run.outbox().size());
        EXPECT_EQ(run.outbox().size(), 0u);
        EXPECT_FALSE(said.lines().empty());
        EXPECT_EQ(std::filesystem::exists(data + "/outbox.db.corrupt-1"), c.setAside);
        const auto rows = server.store().all();
        // An ASSERT, because rows.back() below needs at least one row.
        ASSERT_GT(rows.size(), before);
        EXPECT_EQ(rows.back().comment, "second");
        for (size_t i = before; i < rows.size(); ++i) EXPECT_EQ(rows[i].path, kComment);
    }
}

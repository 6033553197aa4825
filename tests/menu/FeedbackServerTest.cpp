// The development feedback server and the way the game builds its service addresses.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include "FeedbackForm.h"
#include "LocalFeedbackServer.h"
#include "engine/ServiceUrl.h"

// Exercises the feedback path at three levels: the form parser alone, the server and its SQLite
// store, and the functions that build and classify service URLs. Tests that go over HTTP start
// their own LocalFeedbackServer with a fresh database, so no rows carry over between them. They
// check the status the client sees and, where storage matters, read the rows back in insertion
// order. The upgrade test skips HTTP and opens a store directly on a database file it prepared
// itself.
TEST(FeedbackForm, AcceptsExactlyTheTwoFormsTheGameSends) {
    struct Case {
        const char* path;
        const char* body;
        bool valid;
    };
    // An empty comment counts as present, but a missing one does not. A repeated or extra field
    // refuses the whole form, and the deletion path takes packge alone. An unknown path is refused
    // even with a well-formed body.
    const Case cases[] = {
        {kCommentPath, "packge=com.rovo.vantoquile&comment=abc", true},
        {kCommentPath, "packge=com.rovo.vantoquile&comment=", true},
        {kCommentPath, "packge=com.rovo.vantoquile", false},
        {kCommentPath, "comment=abc", false},
        {kCommentPath, "packge=a&packge=b&comment=x", false},
        {kCommentPath, "packge=a&comment=x&user=42", false},
        {kDelAccountPath, "packge=com.rovo.vantoquile", true},
        {kDelAccountPath, "packge=com.rovo.vantoquile&comment=abc", false},
        {kDelAccountPath, "", false},
        {"/app/other.php", "packge=com.rovo.vantoquile", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseFeedback(c.path, c.body).has_value(), c.valid) << c.path << " " << c.body;

    // Fields are split before percent-decoding: %26 and %3D end up as & and = inside the comment
    // instead of starting a field named b. Decoding runs once, so %25d becomes the literal %d, and
    // the last three bytes form one UTF-8 character.
    auto entry = parseFeedback(kCommentPath, "packge=p&comment=a%26b%3Dc%25d%20%E4%BD%A0");
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry->comment, "a&b=c%d 你");
}

TEST(FeedbackServer, StoresValidRequestsVerbatimAndRejectsInvalidForms) {
    LocalFeedbackServer server;
    httplib::Client client("127.0.0.1", server.port());
    // Decoded, this closes a quoted SQL value and appends a DROP TABLE statement, so the row only
    // comes back intact if the text is handled as data.
    const std::string hostile = "packge=x&comment=%27)%3B%20DROP%20TABLE%20feedback%3B--";
    auto ok = client.Post(kCommentPath, hostile, "application/x-www-form-urlencoded");
    // A result without a response tests false and must not be dereferenced, hence ASSERT before
    // the status is read.
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    auto bad = client.Post(kDelAccountPath, "packge=x&comment=y", "application/x-www-form-urlencoded");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    auto del = client.Post(kDelAccountPath, "packge=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 200);

    // Three posts leave two rows because the 400 stored nothing. The body column keeps the
    // percent-encoded bytes as sent, while comment holds the decoded text.
    auto rows = server.store().all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].body, hostile);
    EXPECT_EQ(*rows[0].comment, "'); DROP TABLE feedback;--");
    EXPECT_EQ(rows[1].path, kDelAccountPath);
}

TEST(FeedbackServer, AnIdempotencyKeyIsStoredOnceAndEveryRepeatIsAnswered200) {
    LocalFeedbackServer server;
    httplib::Client client("127.0.0.1", server.port());
    // A null key sends no header at all. A failed connection gives -1, which matches no expected
    // status.
    const auto post = [&](const char* key, const char* comment) {
        httplib::Headers headers;
        if (key) headers.emplace("Idempotency-Key", key);
        auto r = client.Post(kCommentPath, headers, std::string("packge=p&comment=") + comment,
                             "application/x-www-form-urlencoded");
        return r ? r->status : -1;
    };
    // Must outlive the table below, which keeps only a pointer to its characters.
    const std::string tooLong(256, 'k');
    struct Case {
        const char* key;
        const char* comment;
        int status;
    };
    // The key alone decides what a repeat is: the third post has a different comment, yet gets 200
    // and changes nothing. Posts without a key are never merged, even when identical.
    const Case cases[] = {
        {"key-1", "first", 200},  {"key-1", "first", 200},      {"key-1", "other", 200},  // stored once
        {"key-2", "second", 200}, {nullptr, "unkeyed", 200},   {nullptr, "unkeyed", 200},
        {"a key", "space", 400},  {tooLong.c_str(), "long", 400},
    };
    for (const Case& c : cases) EXPECT_EQ(post(c.key, c.comment), c.status) << (c.key ? c.key : "(none)");
    const auto rows = server.store().all();
    // Of eight posts, two are refused and two repeat key-1, which leaves key-1, key-2 and the two
    // unkeyed ones.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(*rows[0].comment, "first");
    EXPECT_EQ(rows[0].key, "key-1");
    EXPECT_EQ(rows[1].key, "key-2");
    // A missing key is stored as an empty string, so uniqueness must not extend to empty keys.
    EXPECT_EQ(rows[2].key, "");
    EXPECT_EQ(rows[3].key, "");
}

TEST(FeedbackServer, APageOfAnotherOriginMayPostWithItsKey) {
    LocalFeedbackServer server;
    httplib::Client client("127.0.0.1", server.port());
    // A browser sends this preflight because Idempotency-Key is not a header a page may send
    // across origins unasked. Without it in the allowed list, the real post would never leave the
    // browser.
    auto ask = client.Options(kDelAccountPath, {{"Origin", "http://127.0.0.1:8000"},
                                                {"Access-Control-Request-Method", "POST"},
                                                {"Access-Control-Request-Headers", "content-type, idempotency-key"}});
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->status, 204);
    EXPECT_EQ(ask->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(ask->get_header_value("Access-Control-Allow-Headers").find("Idempotency-Key"), std::string::npos);
    // The answer to the post needs the origin header too, or the browser hides the response from
    // the page.
    auto posted = client.Post(kDelAccountPath, {{"Origin", "http://127.0.0.1:8000"}}, "packge=x",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->get_header_value("Access-Control-Allow-Origin"), "*");
}

TEST(FeedbackStore, AFileFromBeforeKeysGetsTheirColumn) {
    enginetest::TempDir dir;
    const std::string file = dir.path() + "/old.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The table as it looks without a key column, holding one row that must survive the
        // upgrade.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE feedback (id INTEGER PRIMARY KEY AUTOINCREMENT, received_at TEXT NOT NULL "
                               "DEFAULT CURRENT_TIMESTAMP, path TEXT NOT NULL, packge TEXT NOT NULL, comment TEXT, body "
                               "TEXT NOT NULL); INSERT INTO feedback (path, packge, body) VALUES ('/app/delAccount.php', "
                               "'p', 'packge=p')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Opening the store has to add the column, since the first add below already writes a key.
    FeedbackStore store(file);
    FeedbackEntry entry{kDelAccountPath, "p", std::nullopt, "packge=p", "k"};
    EXPECT_EQ(store.add(entry), FeedbackStore::Added::stored);
    EXPECT_EQ(store.add(entry), FeedbackStore::Added::repeat);
    // One old row plus one new one; the repeat added none.
    ASSERT_EQ(store.all().size(), 2u);
    EXPECT_EQ(store.all()[1].key, "k");
}

TEST(FeedbackServer, PrintedLinesCarryNoControlCharacters) {
    // Escape, newline and delete each become one question mark, while the printable [2J stays. A
    // terminal therefore sees no clear-screen sequence and one entry stays on one line.
    EXPECT_EQ(printable("a\x1b[2Jb\nc\x7f"), "a?[2Jb?c?");
}

TEST(ServiceUrl, JoinsTheConfiguredBaseWithTheFixedPath) {
    // A trailing slash on the base is not doubled, and a base without a scheme gets https. Schemes
    // other than http and https give an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"https://feedback.example", "https://feedback.example/app/addComment.php"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/app/addComment.php"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/app/addComment.php"},
        {"feedback.example", "https://feedback.example/app/addComment.php"},
        {"file:///etc", ""},
        {"ftp://feedback.example", ""},
    };
    for (const auto& [base, url] : cases)
        EXPECT_EQ(engine::serviceUrl(base, "/app/addComment.php"), url) << base;
}

TEST(ServiceUrl, AHostUnderInvalidIsAPlaceholder) {
    // Only the last label of the host counts, ignoring case, a final dot, user name, port and
    // path. So invalid.example and notinvalid are ordinary hosts.
    const std::pair<const char*, bool> cases[] = {
        {"https://feedback.playroom.invalid", true}, {"https://FEEDBACK.Playroom.INVALID./", true},
        {"http://user@x.invalid:8080/base", true},    {"feedback.invalid", true},
        {"https://feedback.example", false},          {"http://127.0.0.1:8080", false},
        {"https://invalid.example", false},           {"https://notinvalid", false},
    };
    for (const auto& [base, placeholder] : cases) EXPECT_EQ(engine::isPlaceholderUrl(base), placeholder) << base;
}

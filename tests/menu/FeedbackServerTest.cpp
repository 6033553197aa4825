// The development feedback server and the way the game builds its service addresses.
#include <gtest/gtest.h>
#include <httplib.h>

#include "FeedbackForm.h"
#include "LocalFeedbackServer.h"
#include "engine/ServiceUrl.h"

TEST(FeedbackForm, AcceptsExactlyTheTwoFormsTheGameSends) {
    struct Case {
        const char* path;
        const char* body;
        bool valid;
    };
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

    auto entry = parseFeedback(kCommentPath, "packge=p&comment=a%26b%3Dc%25d%20%E4%BD%A0");
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry->comment, "a&b=c%d 你");
}

TEST(FeedbackServer, StoresValidRequestsVerbatimAndRejectsInvalidForms) {
    LocalFeedbackServer server;
    httplib::Client client("127.0.0.1", server.port());
    const std::string hostile = "packge=x&comment=%27)%3B%20DROP%20TABLE%20feedback%3B--";
    auto ok = client.Post(kCommentPath, hostile, "application/x-www-form-urlencoded");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    auto bad = client.Post(kDelAccountPath, "packge=x&comment=y", "application/x-www-form-urlencoded");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    auto del = client.Post(kDelAccountPath, "packge=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 200);

    auto rows = server.store().all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].body, hostile);
    EXPECT_EQ(*rows[0].comment, "'); DROP TABLE feedback;--");
    EXPECT_EQ(rows[1].path, kDelAccountPath);
}

TEST(FeedbackServer, PrintedLinesCarryNoControlCharacters) {
    EXPECT_EQ(printable("a\x1b[2Jb\nc\x7f"), "a?[2Jb?c?");
}

TEST(ServiceUrl, JoinsTheConfiguredBaseWithTheFixedPath) {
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

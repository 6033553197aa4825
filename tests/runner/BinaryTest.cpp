// The playroom executable end to end: exit codes and messages of the headless runner.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <httplib.h>

#include "engine/RuntimeTestSupport.h"

using enginetest::TempDir;
using enginetest::writeFile;

namespace {
struct Result {
    int code;
    std::string output;  // standard output and error
};

Result runPlayroom(const std::string& args) {
    const std::string cmd = std::string(PLAYROOM_BINARY) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    Result r{-1, ""};
    if (!p) return r;
    std::array<char, 4096> buf;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

TEST(Binary, HeadlessScriptsExitZeroOrTwoWithTheLine) {
    TempDir d;
    const std::string common = "--headless --assets " + d.path() + " --data-dir " + d.path() + "/data ";
    writeFile(d.path() + "/good.txt", "wait 0.2\nframes 3\n");
    writeFile(d.path() + "/bad.txt", "wait 0.2\n\nfly away\n");
    Result good = runPlayroom(common + "--script " + d.path() + "/good.txt --events " + d.path() + "/ev.jsonl");
    EXPECT_EQ(good.code, 0) << good.output;
    Result bad = runPlayroom(common + "--script " + d.path() + "/bad.txt");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("line 3: unknown command 'fly'"), std::string::npos) << bad.output;
    Result missing = runPlayroom(common + "--script " + d.path() + "/none.txt");
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(runPlayroom("--size 12").code, 2);
    Result noLog = runPlayroom(common + "--script " + d.path() + "/good.txt --events " + d.path() + "/no/such/dir/ev.jsonl");
    EXPECT_EQ(noLog.code, 2);
    EXPECT_NE(noLog.output.find("cannot write the event log"), std::string::npos) << noLog.output;
    writeFile(d.path() + "/not-a-folder", "x");
    Result fileAsData = runPlayroom("--headless --data-dir " + d.path() + "/not-a-folder --script " + d.path() + "/good.txt");
    EXPECT_EQ(fileAsData.code, 2);
    EXPECT_NE(fileAsData.output.find("cannot use the data folder " + d.path() + "/not-a-folder"), std::string::npos)
        << fileAsData.output;
    Result help = runPlayroom("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("PLAYROOM_DATA_DIR"), std::string::npos);
}

TEST(Binary, ACommentSentAsTheScriptEndsReachesTheServer) {
    // The send button is the script's last line: the program ends while the request is out.
    httplib::Server server;
    std::string received;
    server.Post("/app/addComment.php", [&](const httplib::Request& req, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        received = req.body;
        res.set_content("ok", "text/plain");
    });
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    TempDir d;
    writeFile(d.path() + "/send.txt",
              "wait 1\ntap-node texture=yszc_btn_ok.png\nwait 0.5\ntap-node texture=comment_showbtn.png\n"
              "wait 1.2\ntap-node texture=comment_editbox_bg.png\ntype hello\n"
              "tap-node texture=comment_btn_commit.png\n");
    Result run = runPlayroom("--headless --data-dir " + d.path() + "/data --feedback-url http://127.0.0.1:" +
                             std::to_string(port) + " --script " + d.path() + "/send.txt");
    server.stop();
    serving.join();
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(received, "packge=com.rovo.vantoquile&comment=hello") << run.output;
}

// The playroom executable end to end: exit codes and messages of the headless runner.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <httplib.h>

#include "engine/RuntimeTestSupport.h"
#include "runner/ScopedEnv.h"

using enginetest::TempDir;
using enginetest::writeFile;

namespace {
// Runs the built program as a child process through the shell and checks what its user would see:
// the exit code, the text it prints and the files it writes. Each test puts its scripts and data
// in a TempDir, hands a command line to runPlayroom and compares the Result that comes back. Code
// 0 stands for a run that went through, 2 for a flag, path or script line that was refused, and -1
// for no exit code to be had. One test also answers the program's HTTP request from a thread of
// its own, and another compares two runs byte for byte.
struct Result {
    int code;
    std::string output;  // standard output and error
};

// `redirect` comes after the program's standard error is joined to the output read here, so
// "> FILE" sends standard output alone there. A run that hangs is stopped (exit 124).
Result runPlayroom(const std::string& args, const std::string& redirect = "") {
    // The shell splits this string, so a path in `args` must hold no spaces or shell characters.
    // Redirections apply from left to right: with "2>/dev/null" the later one wins and only
    // standard output is read back, and "< FILE" feeds standard input.
    const std::string cmd = "timeout 60 " + std::string(PLAYROOM_BINARY) + " " + args + " 2>&1 " + redirect;
    FILE* p = ::popen(cmd.c_str(), "r");
    Result r{-1, ""};
    if (!p) return r;
    std::array<char, 4096> buf;
    // Appends by count, so zero bytes in the output are kept. The loop runs to end of file before
    // pclose, so the program never blocks on a full pipe or writes to a closed one.
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    // WEXITSTATUS means something only after a normal exit, so a shell ended by a signal gives -1,
    // the same as a popen that failed.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

// Covers the plain outcomes: a script that runs through, one with a bad line, a missing one, a bad
// flag, and paths for the log and the data that cannot be used.
TEST(Binary, HeadlessScriptsExitZeroOrTwoWithTheLine) {
    TempDir d;
    const std::string common = "--headless --data-dir " + d.path() + "/data ";
    writeFile(d.path() + "/good.txt", "wait 0.2\nframes 3\n");
    writeFile(d.path() + "/bad.txt", "wait 0.2\n\nfly away\n");
    Result good = runPlayroom(common + "--script " + d.path() + "/good.txt --events " + d.path() + "/ev.jsonl");
    EXPECT_EQ(good.code, 0) << good.output;
    Result bad = runPlayroom(common + "--script " + d.path() + "/bad.txt");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("line 3: unknown command 'fly'"), std::string::npos) << bad.output;
    Result missing = runPlayroom(common + "--script " + d.path() + "/none.txt");
    EXPECT_EQ(missing.code, 2);
    // A size needs both a width and a height; a lone number is refused.
    EXPECT_EQ(runPlayroom("--size 12").code, 2);
    // The parent folders do not exist, and the run must refuse the path instead of going on
    // without a log.
    Result noLog = runPlayroom(common + "--script " + d.path() + "/good.txt --events " + d.path() + "/no/such/dir/ev.jsonl");
    EXPECT_EQ(noLog.code, 2);
    EXPECT_NE(noLog.output.find("cannot write the event log"), std::string::npos) << noLog.output;
    // A regular file stands where the data folder should be, so no folder can be made under that
    // name.
    writeFile(d.path() + "/not-a-folder", "x");
    Result fileAsData = runPlayroom("--headless --data-dir " + d.path() + "/not-a-folder --script " + d.path() + "/good.txt");
    EXPECT_EQ(fileAsData.code, 2);
    EXPECT_NE(fileAsData.output.find("cannot use the data folder " + d.path() + "/not-a-folder"), std::string::npos)
        << fileAsData.output;
    Result help = runPlayroom("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("PLAYROOM_DATA_DIR"), std::string::npos);
}

TEST(Binary, APathThatCannotServeStopsTheRunWithOneLineSayingWhy) {
    // The build's pack, in English: no line about a language the pack lacks.
    ScopedEnv env;
    // popen's child inherits this process's environment, so a pack or language set in the tester's
    // shell would otherwise change the output compared below.
    env.set("PLAYROOM_ASSETS", nullptr);
    env.set("PLAYROOM_LANG", "en");
    TempDir d;
    // Starts with a space because it is appended to each case's arguments.
    const std::string data = " --data-dir " + d.path() + "/data";
    const std::string dir = d.path() + "/folder", fifo = d.path() + "/pipe", empty = d.path() + "/empty-pack";
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(empty);
    // Nothing ever opens the other end of this pipe. A program that opened it in the ordinary
    // blocking way would wait until `timeout` ended it, and the case would see 124 instead of 2.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string good = d.path() + "/good.txt";
    writeFile(good, "frames 2\n");
    // Writes the script while the table below is being built, so the file is there before the loop
    // starts its first run. The returned flag begins with a space to follow "--headless" directly.
    auto scriptOf = [&](const std::string& name, const std::string& text) {
        writeFile(d.path() + "/" + name, text);
        return " --script " + d.path() + "/" + name;
    };
    // Each row names one path that cannot serve, or one that can (code 0). `redirect` also carries
    // standard input for "--script -". An empty `line` demands that nothing at all is printed.
    const struct {
        std::string args, redirect;
        int code;
        std::string line;  // the whole output, when the run stops
    } cases[] = {
        {"--headless --script " + dir, "", 2, "playroom: cannot read the script " + dir + ": it is a folder, not a file"},
        {"--headless --script " + fifo, "", 2, "playroom: cannot read the script " + fifo + ": it is a named pipe, not a file"},
        {"--headless --script /dev/zero", "", 2, "playroom: cannot read the script /dev/zero: it is a device, not a file"},
        {"--headless --script -", "< /dev/zero", 2, "line 1: longer than 65536 bytes"},
        {"--headless --script -", "< " + good, 0, ""},
        {"--headless --gif " + fifo, "", 2, "playroom: cannot read the GIF " + fifo + ": it is a named pipe, not a file"},
        {"--headless --gif " + d.path() + "/none.gif", "", 2,
         "playroom: cannot read the GIF " + d.path() + "/none.gif: No such file or directory"},
        {"--headless --script " + good + " --events /dev/full", "", 2,
         "playroom error: cannot write the event log to /dev/full: No space left on device"},
        {"--headless --script " + good + " --events -", "> /dev/full", 2,
         "playroom error: cannot write the event log to standard output: No space left on device"},
        {"--headless --script " + good + " --events " + fifo, "", 2,
         "playroom error: cannot write the event log to " + fifo + ": no program is reading from that named pipe"},
        {"--headless --script " + good + " --events " + dir, "", 2,
         "playroom error: cannot write the event log to " + dir + ": Is a directory"},
        {"--headless --script " + good + " --events /dev/null", "", 0, ""},
        {"--headless --script " + good + " --events " + good, "", 2,
         "playroom: the event log " + good + " is the script itself; writing it would empty it"},
        {"--headless --script " + good + " --assets " + empty, "", 2,
         "playroom: cannot play from the asset pack " + empty +
             ": it has no strings.plist, menubg.png, btn_start.png or gatebg.png (--assets or PLAYROOM_ASSETS names "
             "the pack's folder)"},
        {"--headless --script " + good + " --assets " + d.path() + "/no-pack", "", 2,
         "playroom: cannot play from the asset pack " + d.path() +
             "/no-pack: No such file or directory (--assets or PLAYROOM_ASSETS names the pack's folder)"},
        {"--headless" + scriptOf("shot-full.txt", "frames 1\nscreenshot /dev/full\n"), "", 2,
         "line 2: cannot write /dev/full: No space left on device"},
        {"--headless" + scriptOf("shot-pipe.txt", "frames 1\nscreenshot " + fifo + "\n"), "", 2,
         "line 2: cannot write " + fifo + ": no program is reading from that named pipe"},
        {"--headless" + scriptOf("dump-full.txt", "frames 1\ndump /dev/full\n"), "", 2,
         "line 2: cannot write /dev/full: No space left on device"},
        {"--headless" + scriptOf("dump-out.txt", "frames 1\ndump\n"), "> /dev/full", 2,
         "line 2: cannot write the dump to standard output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args + " " + c.redirect);
        // The data folder is shared by all rows, so the rows differ only in their own arguments
        // and redirection.
        const Result r = runPlayroom(c.args + data, c.redirect);
        EXPECT_EQ(r.code, c.code);
        // Compares the whole output, not a part of it: a second message, a warning or a missing
        // newline fails the row.
        EXPECT_EQ(r.output, c.line.empty() ? "" : c.line + "\n");
    }
    // The variable stands for the flag.
    env.set("PLAYROOM_ASSETS", empty.c_str());
    // No --assets here, so the empty pack can only have come from the variable set above.
    const Result byVariable = runPlayroom("--headless --script " + good + data);
    EXPECT_EQ(byVariable.code, 2);
    EXPECT_NE(byVariable.output.find("cannot play from the asset pack " + empty), std::string::npos) << byVariable.output;
}

TEST(Binary, ACommentSentAsTheScriptEndsReachesTheServer) {
    // The send button is the script's last line: the program ends while the request is out.
    httplib::Server server;
    std::string received;
    // The handler runs on a server thread and holds its answer back for 300 ms, so the script has
    // ended long before the reply arrives.
    server.Post("/app/addComment.php", [&](const httplib::Request& req, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        received = req.body;
        res.set_content("ok", "text/plain");
    });
    // One request per connection: the server closes it after the reply, so stopping does not have
    // to wait for an idle kept-alive connection.
    server.set_keep_alive_max_count(1);
    // Binding comes before the thread starts because the port the system picks has to go into the
    // command line below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    TempDir d;
    writeFile(d.path() + "/send.txt",
              "wait 1\ntap-node texture=yszc_btn_ok.png\nwait 0.5\ntap-node texture=comment_showbtn.png\n"
              "wait 1.2\ntap-node texture=comment_editbox_bg.png\ntype hello\n"
              "tap-node texture=comment_btn_commit.png\n");
    Result run = runPlayroom("--headless --data-dir " + d.path() + "/data --feedback-url http://127.0.0.1:" +
                             std::to_string(port) + " --script " + d.path() + "/send.txt");
    // stop() makes listen_after_bind return, which lets the join finish. `received` is written on
    // a server thread, so it is read only after the join.
    server.stop();
    serving.join();
    EXPECT_EQ(run.code, 0) << run.output;
    // The body is compared exactly, field names included; "hello" is what the script's `type` line
    // entered.
    EXPECT_EQ(received, "packge=com.rovo.vantoquile&comment=hello") << run.output;
}

TEST(Binary, FullScreenLeavesAHeadlessRunAsItWas) {
    TempDir d;
    writeFile(d.path() + "/play.txt",
              "wait 1\ntap-node texture=yszc_btn_ok.png\nwait 0.5\ntap-node texture=btn_start1.png\nwait 2\n"
              "screenshot " + d.path() + "/shot.png\n");
    // Index 0 is the run without --fullscreen, index 1 the run with it.
    std::string logs[2], shots[2];
    for (int i = 0; i < 2; ++i) {
        // Each run starts with no saved data; what the first one saved could otherwise change the
        // course of the second.
        std::filesystem::remove_all(d.path() + "/data");
        // The seed is the same in both runs, which leaves the flag as the only difference.
        // Standard error is dropped, so `output` holds just the event log from "--events -".
        Result run = runPlayroom(std::string("--headless --seed 5 ") + (i ? "--fullscreen " : "") + "--data-dir " +
                                 d.path() + "/data --script " + d.path() + "/play.txt --events -", "2>/dev/null");
        EXPECT_EQ(run.code, 0) << run.output;
        logs[i] = run.output;
        std::ifstream shot(d.path() + "/shot.png", std::ios::binary);
        shots[i].assign(std::istreambuf_iterator<char>(shot), {});
    }
    // Shows that the script got as far as the GateSence layer; two runs that both stopped early
    // could also have equal logs.
    EXPECT_NE(logs[0].find("\"layer\":\"GateSence\""), std::string::npos) << logs[0];
    EXPECT_EQ(logs[1], logs[0]);
    // Two pictures that could not be read would be equal too, as empty strings.
    EXPECT_FALSE(shots[0].empty());
    EXPECT_EQ(shots[1], shots[0]);
}

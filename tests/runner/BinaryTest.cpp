// The playroom executable end to end: exit codes and messages of the headless runner.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>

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
    Result help = runPlayroom("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("PLAYROOM_DATA_DIR"), std::string::npos);
}

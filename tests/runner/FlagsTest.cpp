// The program's flags, their environment variables and defaults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "desktop/ProgramOptions.h"
#include "runner/ScopedEnv.h"

namespace {
using Env = ScopedEnv;

// Checks how command line and environment become ProgramOptions, with flags over variables over
// built-in defaults. This list serves two tests: the help text must name each entry, and the
// defaults test unsets each one before it starts. A variable missing here could leak in from the
// tester's shell. Parsed wraps one call of the parser, and since the parser reads the environment
// during that call, variables have to be set before a Parsed is made.
const char* const kVariables[] = {"PLAYROOM_ASSETS", "PLAYROOM_DATA_DIR", "PLAYROOM_FEEDBACK_URL",
                                  "PLAYROOM_POLICY_URL", "PLAYROOM_HOST_CLASS", "PLAYROOM_SIZE", "PLAYROOM_LANG",
                                  "PLAYROOM_FULLSCREEN"};

// Keeps what one parse left behind. `code` is -1 when the program should go on, 0 after help and 2
// after a bad flag.
struct Parsed {
    ProgramOptions o;
    std::ostringstream out, err;
    int code;
    explicit Parsed(std::vector<const char*> args) {
        args.insert(args.begin(), "playroom");
        code = parseProgramOptions(int(args.size()), args.data(), o, out, err);
    }
};
}  // namespace

TEST(Flags, HelpListsEveryFlagAndVariable) {
    Parsed p({"--help"});
    EXPECT_EQ(p.code, 0);
    // Written out by hand, so a new flag is checked only once it is added here.
    for (const char* flag : {"--assets", "--data-dir", "--feedback-url", "--policy-url", "--host-class", "--size",
                             "--events", "--headless", "--script", "--seed", "--lang", "--fullscreen"})
        EXPECT_NE(p.out.str().find(flag), std::string::npos) << flag;
    for (const char* var : kVariables) EXPECT_NE(p.out.str().find(var), std::string::npos) << var;
}

// The steps build on each other: bare defaults first, then variables, then flags over those
// variables. The environment changes stay in force for the blocks after them, so the order
// matters.
TEST(Flags, DefaultsThenVariablesThenFlags) {
    Env env;
    for (const char* var : kVariables) env.set(var, nullptr);
    env.set("XDG_DATA_HOME", "/tmp/xdg");
    {
        Parsed p({"--headless"});
        ASSERT_EQ(p.code, -1);
        // PLAYROOM_ASSETS without quotes is the build's macro, not the environment variable of the
        // same name, which was unset above.
        EXPECT_EQ(p.o.runtime.assetsDir, PLAYROOM_ASSETS);  // the build's generated pack
        EXPECT_EQ(p.o.runtime.dataDir, "/tmp/xdg/playroom/");
        EXPECT_EQ(p.o.runtime.width, 800);
        EXPECT_EQ(p.o.runtime.height, 480);
        EXPECT_TRUE(p.o.headless);
        EXPECT_EQ(p.o.runtime.seed, 0u);
        EXPECT_FALSE(p.o.runtime.fullscreen);
    }
    EXPECT_TRUE(Parsed({"--fullscreen"}).o.runtime.fullscreen);
    // Without XDG_DATA_HOME the data folder falls back to .local/share under HOME.
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", "/home/child");
    env.set("PLAYROOM_SIZE", "1024x600");
    env.set("PLAYROOM_FEEDBACK_URL", "http://127.0.0.1:8080");
    env.set("PLAYROOM_HOST_CLASS", "org/test/Host");
    {
        // The size is given twice, 1024x600 by variable and 640x360 by flag, and the flag must
        // win. The feedback address and host class have no flag here, so they must come from their
        // variables.
        Parsed p({"--headless", "--size", "640x360", "--seed", "42", "--script", "-", "--events", "-"});
        ASSERT_EQ(p.code, -1) << p.err.str();
        EXPECT_EQ(p.o.runtime.dataDir, "/home/child/.local/share/playroom/");
        EXPECT_EQ(p.o.runtime.width, 640);
        EXPECT_EQ(p.o.runtime.height, 360);
        EXPECT_EQ(p.o.runtime.feedbackUrl, "http://127.0.0.1:8080");
        EXPECT_EQ(p.o.runtime.hostClass, "org/test/Host");
        EXPECT_EQ(p.o.runtime.seed, 42u);
        EXPECT_EQ(p.o.script, "-");
        EXPECT_EQ(p.o.runtime.eventsPath, "-");
    }
    {
        // With the flag gone the variable's width shows, 1024 and not the default 800.
        Parsed p({});
        EXPECT_EQ(p.o.runtime.width, 1024);
        EXPECT_FALSE(p.o.headless);
    }
    env.set("PLAYROOM_FULLSCREEN", "1");
    EXPECT_TRUE(Parsed({}).o.runtime.fullscreen);
}

TEST(Flags, BadFlagsExitTwo) {
    // Each list is one whole command line: half a size, a zero width, a word for a number, an
    // unknown flag, --script without --headless, and empty values. The first is spelled out as a
    // vector so that the compiler can deduce the type of the rest.
    for (std::vector<const char*> args : {std::vector<const char*>{"--size", "800"}, {"--size", "0x480"},
                                          {"--size", "axb"}, {"--frobnicate"}, {"--seed", "minus"},
                                          {"--script", "x.txt"}, {"--headless", "--script", ""}, {"--events", ""},
                                          {"--gif", ""}, {"--assets", ""}, {"--data-dir", ""}}) {
        Parsed p(args);
        EXPECT_EQ(p.code, 2) << args[0];
        EXPECT_FALSE(p.err.str().empty());
    }
}

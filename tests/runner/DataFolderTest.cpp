// The data folder as a new user meets it: a folder named by mistake stops the program with the
// reason; an unusable default folder lets it play and says, once, that nothing is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "desktop/DataFolder.h"
#include "engine/RuntimeTestSupport.h"
#include "runner/ScopedEnv.h"

namespace {

// Puts a command line through the same two steps for each test, parseProgramOptions and then
// checkDataFolder, and keeps the options, both output streams and the code for the checks. The
// folder check runs only when parsing returned a negative code, which means the program goes on;
// an error or a help request keeps its own code. The tests steer the folder through environment
// variables, so these must be set before a Checked is constructed.
struct Checked {
    ProgramOptions o;
    std::ostringstream out, err;
    int code = -1;
    explicit Checked(std::vector<const char*> args) {
        // Parsing expects argv as main gets it, with the program's name at index 0.
        args.insert(args.begin(), "playroom");
        code = parseProgramOptions(int(args.size()), args.data(), o, out, err);
        if (code < 0) code = checkDataFolder(o, err);
    }
    // Counts newlines, so a last line without one is not counted.
    long lines() const {
        const std::string e = err.str();
        return std::count(e.begin(), e.end(), '\n');
    }
};

}  // namespace

TEST(DataFolder, AGivenFolderThatCannotBeUsedEndsTheRunNamingItAndWhy) {
    enginetest::TempDir d;
    const std::string file = d.path() + "/plain-file";
    enginetest::writeFile(file, "x");
    // No folder can be created below a regular file, which makes this path fail at creation rather
    // than at the check of what is there.
    const std::string underFile = file + "/inside";
    ScopedEnv env;
    env.set("PLAYROOM_DATA_DIR", nullptr);
    // The first two rows give the same file by flag and by variable and expect the same reason, so
    // both ways in must be treated alike.
    const struct {
        const char* what;
        std::string dir;
        bool byVariable;
        const char* reason;
    } cases[] = {
        {"a regular file by flag", file, false, "is a file, not a folder"},
        {"a regular file by variable", file, true, "is a file, not a folder"},
        {"a folder under a file", underFile, false, "cannot be created"},
    };
    for (const auto& c : cases) {
        ScopedEnv inner;
        if (c.byVariable) inner.set("PLAYROOM_DATA_DIR", c.dir.c_str());
        // With `byVariable` no flag is passed, so the path can reach the program only through the
        // environment.
        Checked run = c.byVariable ? Checked({"--headless"}) : Checked({"--headless", "--data-dir", c.dir.c_str()});
        EXPECT_EQ(run.code, 2) << c.what;
        EXPECT_EQ(run.lines(), 1) << c.what << ": " << run.err.str();
        EXPECT_NE(run.err.str().find(c.dir), std::string::npos) << c.what << ": " << run.err.str();
        EXPECT_NE(run.err.str().find(c.reason), std::string::npos) << c.what << ": " << run.err.str();
    }
    // The refused file must still be there: the check may not replace it with a folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(DataFolder, AnUnusableDefaultFolderPlaysOnAndSaysSoOnceInTheTitleToo) {
    enginetest::TempDir d;
    const std::string file = d.path() + "/xdg-is-a-file";
    enginetest::writeFile(file, "x");
    ScopedEnv env;
    env.set("PLAYROOM_DATA_DIR", nullptr);
    // The default folder is "playroom" under XDG_DATA_HOME. With a file in that place it cannot be
    // made, yet nobody asked for it by name, so the code stays -1 and the program goes on.
    env.set("XDG_DATA_HOME", file.c_str());
    Checked broken({});
    EXPECT_EQ(broken.code, -1);
    EXPECT_EQ(broken.lines(), 1) << broken.err.str();
    EXPECT_NE(broken.err.str().find("saves nothing"), std::string::npos) << broken.err.str();
    EXPECT_NE(broken.o.runtime.windowTitle.find("not saving"), std::string::npos);

    // The same default with a usable parent: no message, the plain title, and the folder itself
    // created by the check.
    env.set("XDG_DATA_HOME", d.path().c_str());
    Checked fine({});
    EXPECT_EQ(fine.code, -1);
    EXPECT_EQ(fine.err.str(), "");
    EXPECT_EQ(fine.o.runtime.windowTitle, "Playroom");
    EXPECT_TRUE(std::filesystem::is_directory(d.path() + "/playroom"));
}

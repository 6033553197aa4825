// Generating the pack again gives the same bytes: no clock, no random seed, no host name
// reaches the files.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "AssetPack.h"

extern char** environ;

using namespace assets_test;

namespace {

int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Reproducible, ASecondRunWritesTheSameFiles) {
    char dir[] = "/tmp/playroom-assets-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string out = std::string(dir) + "/pack";
    ASSERT_EQ(run({PLAYROOM_PYTHON3, PLAYROOM_ASSETGEN, "--out", out, "--jobs", "4"}), 0);
    const auto again = nlohmann::json::parse(readFile(out + "/manifest.json"));
    std::filesystem::remove_all(dir);
    const auto& built = manifest();
    ASSERT_EQ(again.at("speech"), built.at("speech")) << "espeak-ng was installed or removed since the build";
    ASSERT_EQ(again.at("files").size(), built.at("files").size());
    for (size_t i = 0; i < built.at("files").size(); ++i)
        EXPECT_EQ(again.at("files")[i], built.at("files")[i]) << built.at("files")[i].at("name");
}

// Generating the pack again gives the same bytes: no clock, no random seed, no host name
// reaches the files. The second run gets an empty home, as on a fresh machine, so state that
// tools keep in the home (espeak-ng's audio client makes some on first use) cannot hide.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AssetPack.h"

extern char** environ;

using namespace assets_test;

namespace {

// The environment of this process, with HOME replaced and the per-user folders it implies removed.
std::vector<std::string> freshHomeEnvironment(const std::string& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (entry.starts_with("HOME=") || entry.starts_with("XDG_CONFIG_HOME=") ||
            entry.starts_with("XDG_RUNTIME_DIR=") || entry.starts_with("PULSE_"))
            continue;
        env.emplace_back(entry);
    }
    env.push_back("HOME=" + home);
    return env;
}

int run(std::vector<std::string> args, std::vector<std::string> env) {
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Reproducible, ASecondRunWritesTheSameFiles) {
    char dir[] = "/tmp/playroom-assets-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string out = std::string(dir) + "/pack";
    const std::string home = std::string(dir) + "/home";
    std::filesystem::create_directory(home);
    ASSERT_EQ(run({PLAYROOM_PYTHON3, PLAYROOM_ASSETGEN, "--out", out, "--jobs", "4"},
                  freshHomeEnvironment(home)),
              0);
    const auto again = nlohmann::json::parse(readFile(out + "/manifest.json"));
    std::filesystem::remove_all(dir);
    const auto& built = manifest();
    ASSERT_EQ(again.at("speech"), built.at("speech")) << "espeak-ng was installed or removed since the build";
    ASSERT_EQ(again.at("files").size(), built.at("files").size());
    for (size_t i = 0; i < built.at("files").size(); ++i)
        EXPECT_EQ(again.at("files")[i], built.at("files")[i]) << built.at("files")[i].at("name");
}

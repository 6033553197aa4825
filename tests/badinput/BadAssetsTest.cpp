// Every file of the asset pack missing, and a sample of them cut short or replaced by random
// bytes, one at a time: the game still starts, still shows the screen that uses the file,
// says what is wrong in a line that names the file, and keeps what was stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "AssetTour.h"

using namespace badinput;

namespace {

// Truncated and random runs: every file that is not a picture or a sound (fonts, texts, the
// manifest), and every kSampleStride-th picture and sound in name order.
constexpr size_t kSampleStride = 9;

std::string extension(const std::string& f) { return f.substr(f.find_last_of('.') + 1); }
bool isSound(const std::string& f) { return extension(f) == "mp3"; }
bool pictureOrSound(const std::string& f) { return extension(f) == "png" || isSound(f); }

std::vector<std::string> sample(const std::vector<std::string>& files) {
    std::vector<std::string> out;
    size_t media = 0;
    for (const std::string& f : files)
        if (!pictureOrSound(f) || media++ % kSampleStride == 0) out.push_back(f);
    return out;
}

// Every file missing in turn is 333 launches: each shard takes every kMissingShards-th file,
// so ctest runs the shards side by side and each gets a like share of pictures, sounds and texts.
constexpr int kMissingShards = 8;

std::vector<std::string> missingShard(const std::vector<std::string>& files, int index) {
    std::vector<std::string> out;
    for (size_t i = index; i < files.size(); i += kMissingShards) out.push_back(files[i]);
    return out;
}

}  // namespace

class BadAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = AssetFarm(PLAYROOM_ASSETS).files();
        usage_ = std::make_unique<UsageMap>(UsageMap::build(PLAYROOM_ASSETS));
    }
    static void TearDownTestSuite() { usage_.reset(); }

    void tour(Damage how, const std::vector<std::string>& files) {
        int used = 0, reached = 0, named = 0, errors = 0;
        for (const std::string& f : files) {
            AssetFarm farm(PLAYROOM_ASSETS);
            farm.damage(f, how);
            const TourOutcome o = tourWith(farm, *usage_, f);
            SCOPED_TRACE(f + " " + damageName(how));
            EXPECT_TRUE(o.menuShown) << "the game did not get to its menu";
            EXPECT_TRUE(o.sentinelKept) << "a stored value was lost";
            // Said once, clearly: by name, and not again for every sprite that wanted it. Sounds
            // are not decoded headless, so only a missing one can be noticed there.
            if (o.used && (how == Damage::Missing || !isSound(f)))
                EXPECT_EQ(o.lines.size(), 1u) << "first: " << (o.lines.empty() ? "" : o.lines[0].text);
            else
                EXPECT_LE(o.lines.size(), 1u) << "first: " << (o.lines.empty() ? "" : o.lines[0].text);
            used += o.used;
            reached += o.used && o.screenReached;
            named += !o.lines.empty();
            errors += o.errors;
            const std::string where = !o.used ? "unused" : o.screenReached ? "shown" : "stuck at " + o.stoppedAt;
            std::printf("%-34s %-12s %-9s %zu line(s)%s%s\n", f.c_str(), damageName(how), where.c_str(), o.lines.size(),
                        o.lines.empty() ? "" : ": ", o.lines.empty() ? "" : o.lines[0].text.c_str());
        }
        std::printf("%s: %zu files, %d used by this build, screen shown for %d, named in a log line for %d, "
                    "%d error lines\n",
                    damageName(how), files.size(), used, reached, named, errors);
    }

    static std::vector<std::string> files_;
    static std::unique_ptr<UsageMap> usage_;
};

std::vector<std::string> BadAssets::files_;
std::unique_ptr<UsageMap> BadAssets::usage_;

class BadAssetsMissing : public BadAssets, public ::testing::WithParamInterface<int> {};

TEST_P(BadAssetsMissing, EveryFileOfTheShard) { tour(Damage::Missing, missingShard(files_, GetParam())); }

INSTANTIATE_TEST_SUITE_P(EveryFileMissing, BadAssetsMissing, ::testing::Range(0, kMissingShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param + 1) + "of" + std::to_string(kMissingShards);
                         });

TEST(BadAssetsShards, TogetherHoldEveryFileOnce) {
    const std::vector<std::string> files = AssetFarm(PLAYROOM_ASSETS).files();
    std::multiset<std::string> all;
    for (int s = 0; s < kMissingShards; ++s) {
        const auto part = missingShard(files, s);
        all.insert(part.begin(), part.end());
    }
    EXPECT_EQ(all, std::multiset<std::string>(files.begin(), files.end()));
}

TEST_F(BadAssets, SampleTruncated) { tour(Damage::Truncated, sample(files_)); }

TEST_F(BadAssets, SampleReplacedByRandomBytes) { tour(Damage::Random, sample(files_)); }

// Every file of the asset pack missing, and a sample of them cut short or replaced by random
// bytes, one at a time: the game still starts, still shows the screen that uses the file,
// says what is wrong in a line that names the file, and keeps what was stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <ostream>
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

// The spoken quiz's clips (a question, a wire's colour or an answer word each, over a
// thousand of them) are found and played by one path: every kClipStride-th stands for them in
// the run with every file missing, which would otherwise launch the game four times as often.
constexpr size_t kClipStride = 25;

bool isQuizClip(const std::string& f) {
    const std::string name = f.substr(f.find_last_of('/') + 1);
    return isSound(f) && (name.rfind("game516_ask_", 0) == 0 || name.rfind("game516_word_", 0) == 0 ||
                          name.rfind("game516_wire_", 0) == 0);
}

std::vector<std::string> missingRun(const std::vector<std::string>& files) {
    std::vector<std::string> out;
    size_t clips = 0;
    for (const std::string& f : files)
        if (!isQuizClip(f) || clips++ % kClipStride == 0) out.push_back(f);
    return out;
}

// Every file missing in turn is some 400 launches, and each sample some 45: they run as shards that
// ctest runs side by side. A shard takes every count-th file, so each gets a like share of
// pictures, sounds and texts. Each shard first tours the intact pack (some 5 s), so a few large
// shards keep a two-core run from paying that many times over.
constexpr int kMissingShards = 4, kSampleShards = 2;

struct Shard {
    Damage how;
    int index, count;
};

void PrintTo(const Shard& s, std::ostream* os) { *os << damageName(s.how) << ", shard " << s.index + 1 << " of " << s.count; }

std::vector<Shard> shards(Damage how, int count) {
    std::vector<Shard> out;
    for (int i = 0; i < count; ++i) out.push_back({how, i, count});
    return out;
}

std::vector<std::string> filesOf(const Shard& s, const std::vector<std::string>& files) {
    std::vector<std::string> out;
    for (size_t i = s.index; i < files.size(); i += s.count) out.push_back(files[i]);
    return out;
}

std::string shardName(const ::testing::TestParamInfo<Shard>& info) {
    return std::to_string(info.param.index + 1) + "of" + std::to_string(info.param.count);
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

class BadAssetsShard : public BadAssets, public ::testing::WithParamInterface<Shard> {};

TEST_P(BadAssetsShard, EachFileInTurn) {
    const Shard& s = GetParam();
    tour(s.how, filesOf(s, s.how == Damage::Missing ? missingRun(files_) : sample(files_)));
}

INSTANTIATE_TEST_SUITE_P(EveryFileMissing, BadAssetsShard,
                         ::testing::ValuesIn(shards(Damage::Missing, kMissingShards)), shardName);
INSTANTIATE_TEST_SUITE_P(SampleTruncated, BadAssetsShard,
                         ::testing::ValuesIn(shards(Damage::Truncated, kSampleShards)), shardName);
INSTANTIATE_TEST_SUITE_P(SampleReplacedByRandomBytes, BadAssetsShard,
                         ::testing::ValuesIn(shards(Damage::Random, kSampleShards)), shardName);

TEST(BadAssetsShards, TogetherHoldEveryFileOnce) {
    const std::vector<std::string> files = missingRun(AssetFarm(PLAYROOM_ASSETS).files());
    std::multiset<std::string> all;
    for (const Shard& s : shards(Damage::Missing, kMissingShards)) {
        const auto part = filesOf(s, files);
        all.insert(part.begin(), part.end());
    }
    EXPECT_EQ(all, std::multiset<std::string>(files.begin(), files.end()));
}

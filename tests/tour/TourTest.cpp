// A newcomer's tour through the real program: every screen reachable from the menu, played
// headless from a committed script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/RuntimeTestSupport.h"

namespace {

struct TourRun {
    int code = -1;
    std::string output;
    std::vector<nlohmann::json> events;
    std::string log;  // the whole event log, HTTP completions included
};

TourRun tour(const std::string& dir, unsigned seed, const std::string& script = PLAYROOM_SOURCE_DIR "/tests/tour/tour.txt") {
    const std::string events = dir + "/events.jsonl";
    // Port 9 on loopback refuses at once: the feedback requests fail without leaving the machine.
    const std::string cmd = std::string(PLAYROOM_BINARY) + " --headless --seed " + std::to_string(seed) +
                            " --data-dir " + dir + "/data --feedback-url http://127.0.0.1:9 --script " + script +
                            " --events " + events + " 2>&1";
    TourRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        r.events.push_back(nlohmann::json::parse(line));
        r.log += line + "\n";
    }
    return r;
}

}  // namespace

TEST(Tour, EveryScreenIsReachedWithEveryAssetAndNoError) {
    enginetest::TempDir dir;
    const TourRun run = tour(dir.path(), 7);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;

    std::set<std::string> layers;
    for (const auto& e : run.events) {
        const std::string type = e["type"];
        EXPECT_NE(type, "missing-asset") << e.dump();
        if (type == "texture") {
            EXPECT_TRUE(e["ok"].get<bool>()) << e.dump();
        }
        if (type == "scene") layers.insert(e["layer"].get<std::string>());
    }
    std::set<std::string> expected = {"LoadingSence", "MenuSence", "CommentSence", "DelAccountSence",
                                      "GateSence", "Game305GateSence", "Game516GateSence",
                                      "Game582GateSence", "Game663GateSence", "GameSence305Gq",
                                      "GameSence305Jzg", "GameSence305Jt", "GameSence305Mq",
                                      "GameSence516", "Game663GameSence", "GameSence582"};
    for (int n = 2; n <= 16; ++n) expected.insert("GameSence582_" + std::to_string(n));
    EXPECT_EQ(layers, expected);
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back()["type"], "exit");  // the menu's back key ends the tour
}

TEST(Tour, TheSameSeedGivesTheSameEventLog) {
    enginetest::TempDir a, b;
    const TourRun first = tour(a.path(), 11), second = tour(b.path(), 11);
    ASSERT_EQ(first.code, 0);
    ASSERT_EQ(second.code, 0);
    EXPECT_GT(first.events.size(), 300u);  // a real tour, not an early stop
    EXPECT_TRUE(first.log == second.log);
    EXPECT_NE(first.log.find("\"http-done\""), std::string::npos);  // the requests are part of the check
}

namespace {
// Every node of a scene dump, with the layer it was seen on.
void eachNode(const nlohmann::json& n, const std::function<void(const nlohmann::json&)>& f) {
    if (n.value("visible", true) == false) return;
    f(n);
    for (const auto& c : n.value("children", nlohmann::json::array())) eachNode(c, f);
}
}  // namespace

// What a child touches is at least about 7 % of the screen high (a small finger's width):
// every button, icon, key, string, drum, card, wire, balloon and hamster on every screen.
TEST(Tour, EveryTouchTargetIsAtLeastSevenPercentOfTheScreenHigh) {
    enginetest::TempDir dir;
    // The tour with the scene tree dumped after each step.
    std::ifstream in(PLAYROOM_SOURCE_DIR "/tests/tour/tour.txt");
    std::ofstream script(dir.path() + "/tour.txt");
    int dumps = 0;
    for (std::string line; std::getline(in, line);) {
        script << line << "\n";
        if (line.rfind("wait", 0) == 0 || line.rfind("tap", 0) == 0 || line.rfind("drag", 0) == 0)
            script << "dump " << dir.path() << "/dump" << dumps++ << ".json\n";
    }
    script.close();
    const TourRun run = tour(dir.path(), 7, dir.path() + "/tour.txt");
    ASSERT_EQ(run.code, 0) << run.output;

    const std::regex target(
        "btn_.*|.*_btn.*|yszc_showbtn.*|comment_showbtn.png|del_account.png|gate[0-9]+.png|game305_gate[0-9]+.png|"
        "game582_gate[0-9]+.png|game663_gateicon.*|game305_[0-9].png|game305_muqin_[0-9].png|game305_jita.png|"
        "game305_jiazigu_(gu|luo).png|game516_answerbg_.*|game516_line_.*|game582_ballon.*|game582_playagain.png|"
        "game663_anim.*|game663_(main|retry|start).png");
    std::map<std::string, float> smallest;  // layer and texture: the least height seen
    for (int i = 0; i < dumps; ++i) {
        std::ifstream f(dir.path() + "/dump" + std::to_string(i) + ".json");
        if (!f) continue;
        const nlohmann::json d = nlohmann::json::parse(f);
        const float screen = d["window"][1].get<float>();
        eachNode(d["root"], [&](const nlohmann::json& n) {
            const std::string texture = n.value("texture", "");
            const bool widget = n["type"] == "EditBox" || n["type"] == "ListView" || n["type"] == "ImageButton";
            if (!widget && !std::regex_match(texture, target)) return;
            const std::string key = d["layer"].get<std::string>() + " " + (widget ? n["type"].get<std::string>() : texture);
            const float share = n["box"][3].get<float>() / screen;
            if (!smallest.count(key) || share < smallest[key]) smallest[key] = share;
        });
    }
    EXPECT_GT(smallest.size(), 100u) << "the tour met too few touch targets";
    for (const auto& [what, share] : smallest) EXPECT_GE(share, 0.07f) << what << " is " << share * 100 << " % high";
}

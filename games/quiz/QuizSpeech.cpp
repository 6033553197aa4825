/*
 * Speaks a quiz question and its answers by chaining sound clips with timed delays. The
 * constructor loads a table of clip lengths; sayQuestion and sayAll build a list of clips and
 * pauses, which say turns into one action sequence on a private timer node. The speaking_ flag is
 * set when a sequence starts and cleared by its last step or by stop, and stop acts only while it
 * is set.
 */
#include "games/quiz/QuizSpeech.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

using namespace engine;

namespace quiz {

namespace {

constexpr const char* kTable = "game516_speech.txt";
constexpr float kLongestClip = 30;
// Pauses after a clip: the question, a wire's colour ("red:"), an answer.
constexpr float kAfterQuestion = 0.45f;
constexpr float kAfterColour = 0.1f;
constexpr float kAfterAnswer = 0.4f;

bool isClipName(const std::string& name) {
    // The shortest name let through has 13 characters: the 8 of the prefix, one of its own and the
    // 4 of ".mp3". The prefix test comes first, so the name is long enough for substr.
    if (name.rfind("game516_", 0) != 0 || name.size() < 13 || name.substr(name.size() - 4) != ".mp3")
        return false;
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
    return true;
}

/// "<file> <seconds>" lines; a line that is not one is skipped, and said once.
std::map<std::string, float> readLengths() {
    std::map<std::string, float> lengths;
    const std::string path = files().fullPath(kTable);
    std::string text;
    if (path.empty() || !files().readAll(path, text)) {
        logWarning(std::string("quiz: no ") + kTable + "; the spoken quiz counts " +
                   std::to_string(QuizSpeech::kUnknownSeconds) + " s a clip");
        return lengths;
    }
    std::istringstream lines(text);
    std::string line;
    int bad = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, seconds;
        fields >> name >> seconds;
        char* end = nullptr;
        const float s = std::strtof(seconds.c_str(), &end);
        // strtof must use up the whole field: "2.5s" stops at the "s" and is refused. The range
        // test is written as a negated "inside" so that NaN fails it too. Blank lines also land
        // here and are counted as bad.
        if (!isClipName(name) || seconds.empty() || *end != '\0' || !(s > 0 && s <= kLongestClip)) {
            ++bad;
            continue;
        }
        // When a file is listed twice, the later line wins.
        lengths[name] = s;
    }
    if (bad > 0)
        logWarning(std::string("quiz: ") + kTable + " has " + std::to_string(bad) +
                   " unreadable lines; their clips count " +
                   std::to_string(QuizSpeech::kUnknownSeconds) + " s");
    return lengths;
}

}  // namespace

std::string questionClip(int question) { return scene::numbered("game516_ask_", question, ".mp3"); }

std::string wireClip(int n) { return scene::numbered("game516_wire_", n, ".mp3"); }

std::string wordClip(const std::string& answer) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "game516_word_";
    // Each byte gives two digits, high half first: "A" is 0x41 and adds "41". The bytes are read
    // as unsigned so that the shift cannot yield a negative index for non-ASCII text.
    for (unsigned char c : answer) {
        name += kHex[c >> 4];
        name += kHex[c & 15];
    }
    return name + ".mp3";
}

QuizSpeech::QuizSpeech(Node* host) : lengths_(readLengths()) {
    // A node of its own lets stop cancel the speech without touching other actions on the host.
    timer_ = host->add(Node::create());
}

float QuizSpeech::lengthOf(const std::string& clip) const {
    auto it = lengths_.find(clip);
    return it == lengths_.end() ? kUnknownSeconds : it->second;
}

void QuizSpeech::sayQuestion(int question) { say({{questionClip(question), 0}}); }

void QuizSpeech::sayAll(int question, const std::vector<std::string>& answers) {
    std::vector<std::pair<std::string, float>> clips{{questionClip(question), kAfterQuestion}};
    for (size_t i = 0; i < answers.size(); ++i) {
        // Answers count from 0 and wires from 1, so answers[0] follows the clip of wire 1. Four
        // answers make nine clips with the question.
        clips.emplace_back(wireClip(int(i) + 1), kAfterColour);
        clips.emplace_back(wordClip(answers[i]), kAfterAnswer);
    }
    say(clips);
}

void QuizSpeech::say(const std::vector<std::pair<std::string, float>>& clips) {
    // Ends a sequence still running, so that two never overlap.
    stop();
    speaking_ = true;
    std::vector<ActionPtr> steps;
    for (const auto& [clip, pause] : clips) {
        // Copied by name: the web build's clang cannot capture a structured binding.
        steps.push_back(act::callback([clip = clip] { audio().playEffect(clip); }));
        // Playing does not hold up the sequence; this delay does. A question clip missing from the
        // table holds it for 2.0 + 0.45 = 2.45 s.
        steps.push_back(act::delay(lengthOf(clip) + pause));
    }
    // Runs after the last clip's pause, so isSpeaking stays true through that pause as well.
    steps.push_back(act::callback([this] { speaking_ = false; }));
    timer_->run(act::sequence(std::move(steps)));
}

void QuizSpeech::stop() {
    // stopAllEffects is not limited to speech clips, so nothing is silenced unless speech is under
    // way.
    if (!speaking_) return;
    timer_->stopAllActions();
    audio().stopAllEffects();
    speaking_ = false;
}

}  // namespace quiz

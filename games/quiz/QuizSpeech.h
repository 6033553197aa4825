#pragma once
// The quiz read aloud, for a child who cannot read yet: the question when it appears, and on
// the speaker button the question again, then each answer after its wire's colour ("red:
// ball, blue: chair, ..."). The pack holds one file a question, wire colour and answer word in
// each language, and game516_speech.txt their lengths, by which the clips follow each other.
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace quiz {

/// The file of question `question`.
std::string questionClip(int question);
/// The file of wire `n`'s colour (1 ... 4).
std::string wireClip(int n);
/// The file of an answer: "game516_word_" and the hexadecimal of its UTF-8 text.
std::string wordClip(const std::string& answer);

class QuizSpeech {
public:
    /// Reads the table of lengths; a missing or damaged one is logged, and each clip then
    /// counts kUnknownSeconds. The clips are timed by actions on `host` (the layer).
    explicit QuizSpeech(engine::Node* host);
    void sayQuestion(int question);
    /// The question, then wire n's colour and answer n for n = 1 ... 4.
    void sayAll(int question, const std::vector<std::string>& answers);
    /// Silences what is being said and drops what was still to come.
    void stop();
    /// A clip is playing or still to come.
    bool isSpeaking() const { return speaking_; }

    static constexpr float kUnknownSeconds = 2.0f;

private:
    /// Each clip, then the pause after it.
    void say(const std::vector<std::pair<std::string, float>>& clips);
    float lengthOf(const std::string& clip) const;

    engine::Node* timer_ = nullptr;
    std::map<std::string, float> lengths_;
    bool speaking_ = false;
};

}  // namespace quiz

#pragma once
// The headless script: one command a line, run against the director's virtual clock.
// Coordinates are percent of the window from the lower-left corner.
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Runtime.h"

class ScriptRunner {
public:
    /// The longest line a script may have (a long `type` text or string setting fits).
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    ScriptRunner(engine::Runtime& runtime, engine::Application& app, std::ostream& out, std::ostream& err);
    ~ScriptRunner();
    /// Runs every line (or until the application ends). 0, or 2 after printing
    /// "line N: ..." for the first bad or too long line.
    int run(std::istream& script);
    /// Runs one line; false with `error` set when it is bad.
    bool runLine(const std::string& line, std::string& error);

private:
    struct Line;
    struct Command;
    /// Every command by its first word.
    static const std::map<std::string, Command>& commands();

    void frames(long n);
    void touch(engine::InputEvent::Kind kind, int id, float px, float py);
    /// Touch down and up at one point, a frame each.
    void tapAt(float px, float py);
    /// Queues one input event and runs a frame.
    void input(engine::InputEvent e);
    bool setting(const Line& line, std::string& error);
    bool screenshot(const std::string& file, std::string& error);

    engine::Runtime& rt_;
    engine::Application& app_;
    std::ostream& out_;
    std::ostream& err_;
};

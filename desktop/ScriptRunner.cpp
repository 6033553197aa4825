/*
 * Drives the application from a text script, one command a line, with time passing only as
 * commands step frames. run reads length-limited lines and gives them to runLine, which splits a
 * line into words, finds the first in the command table, checks the argument count and calls that
 * entry's function. Commands that send touches, keys or text queue an event and step one frame for
 * each. A command that fails returns false with a message in its error argument, and run prints
 * that with the line number and stops.
 */
#include "desktop/ScriptRunner.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <cmath>
#include <sstream>
#include <vector>

#include "desktop/NodeSelector.h"
#include "desktop/SceneDump.h"
#include "engine/Actions.h"
#include "engine/OutputFile.h"
#include "engine/Settings.h"
#include "engine/backend/Backend.h"
#include "engine/backend/VideoBackend.h"
#include <nlohmann/json.hpp>

using engine::InputEvent;

namespace {

constexpr int kTapId = 0;  // the finger of tap, tap-node and drag
constexpr int kDefaultDragSteps = 10;

enum class Read { Line, End, TooLong };

// One line without its newline, read no further than the limit: a script with no newlines
// (a binary file, /dev/zero on standard input) must not grow a line until memory runs out.
Read readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf& buf = *in.rdbuf();
    // Reading the buffer directly skips the stream's own state handling, which is why the
    // end-of-file bit is set by hand below.
    for (int c; (c = buf.sbumpc()) != std::char_traits<char>::eof();) {
        if (c == '\n') return Read::Line;
        // Tested after the newline and before appending, so a line of exactly kMaxLineBytes is
        // accepted and one more byte is refused.
        if (line.size() == ScriptRunner::kMaxLineBytes) return Read::TooLong;
        line += char(c);
    }
    in.setstate(std::ios::eofbit);
    // A last line without a newline still counts as a line; the call after it finds nothing and
    // reports End.
    return line.empty() ? Read::End : Read::Line;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The text after the command word.
std::string restAfterCommand(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t");
    // For "type  hi  there" the gap is at 4 and the rest starts at 6, giving "hi  there" with its
    // inner spaces kept. A blank line leaves start at npos, so no gap is found and the result is
    // empty.
    const size_t gap = line.find_first_of(" \t", start);
    if (gap == std::string::npos) return "";
    const size_t rest = line.find_first_not_of(" \t", gap);
    return rest == std::string::npos ? "" : line.substr(rest);
}

// The whole word must be a number: "1.5x" stops at the x and is refused. from_chars ignores the
// locale, so the decimal sign is a point everywhere. It also accepts "inf" and "nan", which
// isfinite turns away.
bool number(const std::string& s, double& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

// Accepts only a complete decimal integer that fits a long; "3.0" fails at the point.
bool whole(const std::string& s, long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads the numbers of a command's arguments, or says which one is wrong.
bool numbers(const std::vector<std::string>& w, size_t from, size_t count, std::vector<double>& out,
             std::string& error) {
    // There is no check that w is long enough, so callers must have had the argument count
    // verified. Index 0 is the command word, which is why they start at 1.
    out.clear();
    for (size_t i = from; i < from + count; ++i) {
        double v;
        if (!number(w[i], v)) {
            error = "'" + w[i] + "' is not a number";
            return false;
        }
        out.push_back(v);
    }
    return true;
}

// Whether the command has lo to hi arguments; otherwise says how many it takes.
bool argumentCount(const std::vector<std::string>& w, size_t lo, size_t hi, std::string& error) {
    // The size is unsigned, so w must hold at least the command word or the subtraction would wrap
    // around; runLine leaves blank lines out before it gets here.
    if (w.size() - 1 >= lo && w.size() - 1 <= hi) return true;
    error = w[0] + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
            " argument" + (hi == 1 ? "" : "s");
    return false;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Runtime& runtime, engine::Application& app, std::ostream& out,
                           std::ostream& err)
    : rt_(runtime), app_(app), out_(out), err_(err) {}

ScriptRunner::~ScriptRunner() = default;

// Returns 0 when the script runs out or the director ends, in which case the remaining lines are
// not read, and 2 at the first bad line. Blank and comment lines are counted too, so the reported
// number matches the script's own lines.
int ScriptRunner::run(std::istream& script) {
    int n = 0;
    for (std::string line; !rt_.director().hasEnded();) {
        const Read read = readLine(script, line);
        if (read == Read::End) break;
        ++n;
        std::string error;
        if (read == Read::TooLong) error = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
        // An overlong line already has its error set, so its cut-off text is not run as a command.
        if (!error.empty() || !runLine(line, error)) {
            err_ << "line " << n << ": " << error << "\n";
            return 2;
        }
    }
    return 0;
}

// The end is tested before each step, so a long wait stops as soon as the director ends.
void ScriptRunner::frames(long n) {
    for (long i = 0; i < n && !rt_.director().hasEnded(); ++i) rt_.director().stepFrame();
}

void ScriptRunner::touch(InputEvent::Kind kind, int id, float px, float py) {
    const engine::Size w = rt_.director().windowSize();
    InputEvent e;
    e.kind = kind;
    e.id = id;
    // Script coordinates are percentages of the window: 50 25 in an 800x480 window is the point
    // (400, 120).
    e.point = {w.width / 100 * px, w.height / 100 * py};
    rt_.director().queueInput(e);
    // Each touch event costs one frame, so a tap takes two frames and a drag its number of steps
    // plus two.
    frames(1);
}


// One script line: its words and the text as written (type, tap-node and setting read the rest
// of the line, spaces included).
struct ScriptRunner::Line {
    std::vector<std::string> w;
    std::string text;
};

struct ScriptRunner::Command {
    size_t minArgs, maxArgs;  ///< checked before `run`; 0 to SIZE_MAX when `run` checks
    // Returns false after setting `error`. Arguments may be indexed without a check only as far as
    // minArgs guarantees them.
    std::function<bool(ScriptRunner&, const Line&, std::string& error)> run;
};

// The table is built on the first call and shared by all runners. Its functions therefore receive
// the runner as a parameter and capture no runner themselves.
const std::map<std::string, ScriptRunner::Command>& ScriptRunner::commands() {
    using K = InputEvent::Kind;
    constexpr size_t any = SIZE_MAX;
    auto touchOne = [](K kind) {
        return Command{3, 3, [kind](ScriptRunner& r, const Line& l, std::string& error) {
                           std::vector<double> v;
                           if (!numbers(l.w, 1, 3, v, error)) return false;
                           r.touch(kind, int(v[0]), float(v[1]), float(v[2]));
                           return true;
                       }};
    };
    auto lifecycle = [](void (engine::Application::*hook)()) {
        // The hook is called on the application directly, and no frame is stepped for it.
        return Command{0, 0, [hook](ScriptRunner& r, const Line&, std::string&) {
                           (r.app_.*hook)();
                           return true;
                       }};
    };
    static const std::map<std::string, Command> table = {
        {"wait", {1, 1, [](ScriptRunner& r, const Line& l, std::string& error) {
             std::vector<double> v;
             if (!numbers(l.w, 1, 1, v, error)) return false;
             // The comma sets the message and then yields false, the pattern used for errors
             // throughout the table.
             if (v[0] < 0) return error = "wait wants seconds >= 0", false;
             // Time is rounded to the nearest whole frame. At an interval of 25000 microseconds,
             // wait 0.1 runs 4 frames and wait 0.01 (0.4 of a frame) runs none.
             r.frames(std::lround(v[0] * 1e6 / double(r.rt_.director().intervalMicros())));
             return true;
         }}},
        {"frames", {1, 1, [](ScriptRunner& r, const Line& l, std::string& error) {
             long n;
             if (!whole(l.w[1], n) || n < 0) return error = "frames wants a whole number >= 0", false;
             r.frames(n);
             return true;
         }}},
        {"tap", {2, 2, [](ScriptRunner& r, const Line& l, std::string& error) {
             std::vector<double> v;
             if (!numbers(l.w, 1, 2, v, error)) return false;
             r.tapAt(float(v[0]), float(v[1]));
             return true;
         }}},
        {"down", touchOne(K::TouchDown)},
        {"move", touchOne(K::TouchMove)},
        {"up", touchOne(K::TouchUp)},
        {"cancel", {1, 1, [](ScriptRunner& r, const Line& l, std::string& error) {
             long id;
             if (!whole(l.w[1], id)) return error = "cancel wants a touch id", false;
             // The position is only a filler, as the command takes just the touch id.
             r.touch(K::TouchCancel, int(id), 0, 0);
             return true;
         }}},
        {"drag", {4, 5, [](ScriptRunner& r, const Line& l, std::string& error) {
             std::vector<double> v;
             if (!numbers(l.w, 1, 4, v, error)) return false;
             long steps = kDefaultDragSteps;
             // Six words are the command, four coordinates and the optional step count.
             if (l.w.size() == 6 && (!whole(l.w[5], steps) || steps < 1 || steps > 10000))
                 return error = "drag steps must be 1 to 10000", false;
             r.touch(K::TouchDown, kTapId, float(v[0]), float(v[1]));
             // Counting starts at 1 because TouchDown already covered the starting point. With 10
             // steps from 0 to 100 the moves land on 10, 20 and so on up to 100, so the finger is
             // at the end point before it is lifted.
             for (long i = 1; i <= steps; ++i) {
                 const double t = double(i) / double(steps);
                 r.touch(K::TouchMove, kTapId, float(v[0] + (v[2] - v[0]) * t), float(v[1] + (v[3] - v[1]) * t));
             }
             r.touch(K::TouchUp, kTapId, float(v[2]), float(v[3]));
             return true;
         }}},
        {"tap-node", {0, any, [](ScriptRunner& r, const Line& l, std::string& error) {
             const std::string text = restAfterCommand(l.text);
             auto selector = parseSelector(text, error);
             if (!selector) return false;
             engine::Director& d = r.rt_.director();
             engine::Node* node = findTopMost(d.runningScene(), *selector);
             if (!node) return error = "no visible node matches '" + text + "'", false;
             const engine::Rect box = node->sceneBoundingBox();
             const engine::Size win = d.windowSize();
             // tapAt takes percentages, so the centre of the box is converted and touch converts
             // it back: (200, 120) in an 800x480 window becomes 25 25. The tap is sent as an
             // ordinary touch at that point and not to the node itself.
             r.tapAt((box.origin.x + box.size.width / 2) / win.width * 100,
                     (box.origin.y + box.size.height / 2) / win.height * 100);
             return true;
         }}},
        {"key", {1, 1, [](ScriptRunner& r, const Line& l, std::string& error) {
             long code = 0;
             if (l.w[1] == "back") code = engine::keys::back;
             else if (!whole(l.w[1], code)) return error = "key wants 'back' or a key code", false;
             InputEvent e;
             e.kind = K::KeyReleased;
             e.key = int(code);
             r.input(std::move(e));
             return true;
         }}},
        {"type", {0, any, [](ScriptRunner& r, const Line& l, std::string& error) {
             InputEvent e;
             e.kind = K::Text;
             e.text = restAfterCommand(l.text);
             if (e.text.empty()) return error = "type wants some text", false;
             r.input(std::move(e));
             return true;
         }}},
        {"backspace", {0, 0, [](ScriptRunner& r, const Line&, std::string&) {
             InputEvent e;
             e.kind = K::Backspace;
             r.input(std::move(e));
             return true;
         }}},
        {"background", lifecycle(&engine::Application::applicationDidEnterBackground)},
        {"foreground", lifecycle(&engine::Application::applicationWillEnterForeground)},
        {"setting", {0, any, [](ScriptRunner& r, const Line& l, std::string& error) {
             return r.setting(l, error);
         }}},
        {"screenshot", {1, 1, [](ScriptRunner& r, const Line& l, std::string& error) {
             return r.screenshot(l.w[1], error);
         }}},
        {"dump", {0, 1, [](ScriptRunner& r, const Line& l, std::string& error) {
             // The replace handler swaps invalid UTF-8 in the scene's strings for a replacement
             // character, where the default handler would throw. The 2 is the indentation.
             const std::string text =
                 dumpScene(r.rt_.director()).dump(2, ' ', false, engine::Json::error_handler_t::replace);
             if (l.w.size() == 1 || l.w[1] == "-") {  // "-" is standard output, as for --events
                 r.out_ << text << "\n";
                 // Flushing here makes a failed write show up as an error of this line.
                 if (!r.out_.flush()) return error = "cannot write the dump to standard output", false;
                 return true;
             }
             std::string why;
             if (!engine::writeOutputFile(l.w[1], text + "\n", why))
                 return error = "cannot write " + l.w[1] + ": " + why, false;
             return true;
         }}},
    };
    return table;
}

bool ScriptRunner::runLine(const std::string& text, std::string& error) {
    Line line{words(text), text};
    // The first word is tested, so an indented # also starts a comment. Past this point w has at
    // least one word, which argumentCount needs.
    if (line.w.empty() || line.w[0][0] == '#') return true;
    auto it = commands().find(line.w[0]);
    if (it == commands().end()) return error = "unknown command '" + line.w[0] + "'", false;
    const Command& cmd = it->second;
    if (!argumentCount(line.w, cmd.minArgs, cmd.maxArgs, error)) return false;
    return cmd.run(*this, line, error);
}

void ScriptRunner::tapAt(float px, float py) {
    touch(InputEvent::Kind::TouchDown, kTapId, px, py);
    touch(InputEvent::Kind::TouchUp, kTapId, px, py);
}

void ScriptRunner::input(InputEvent e) {
    rt_.director().queueInput(std::move(e));
    frames(1);
}

bool ScriptRunner::setting(const Line& l, std::string& error) {
    const auto& w = l.w;
    // The table lets any number of arguments through because a string value may contain spaces, so
    // the minimum is checked here. The four words include the command, which means a string value
    // needs at least one word.
    if (w.size() < 4) return error = "setting wants KEY int|bool|string VALUE", false;
    const std::string& key = w[1];
    const std::string& type = w[2];
    engine::Settings& settings = rt_.settings();
    if (type == "string") {
        // The value is the rest of the line after the type word.
        const std::string afterKey = restAfterCommand(restAfterCommand(l.text));
        // Each call drops one leading word: "setting name string Ann Lee" becomes "name string Ann
        // Lee", then "string Ann Lee", then the value "Ann Lee".
        settings.setString(key, restAfterCommand(afterKey));
        return true;
    }
    // Unlike a string, an int or bool value is a single word, so extra words are refused.
    if (!argumentCount(w, 3, 3, error)) return false;
    if (type == "int") {
        long n;
        // The range is tested before narrowing to int: 2147483648 is refused and not wrapped to a
        // negative number.
        if (!whole(w[3], n) || n < INT32_MIN || n > INT32_MAX) return error = "'" + w[3] + "' is not an int", false;
        settings.setInt(key, int(n));
    } else if (type == "bool") {
        if (w[3] != "true" && w[3] != "false" && w[3] != "1" && w[3] != "0")
            return error = "a bool is true, false, 1 or 0", false;
        settings.setBool(key, w[3] == "true" || w[3] == "1");
    } else {
        return error = "setting type is int, bool or string, not '" + type + "'", false;
    }
    return true;
}

bool ScriptRunner::screenshot(const std::string& file, std::string& error) {
    // The frame is built from the scene as it stands, with no call to stepFrame here.
    const engine::FrameDraw frame = rt_.director().buildFrame();
    std::vector<uint8_t> rgba;
    if (!rt_.backend().video().renderOffscreen(frame, rgba)) return error = "screenshot: cannot render the frame", false;
    std::string png, why;
    // Encoding comes first, so a frame that cannot be encoded never reaches the output file.
    // Either failure leaves its reason in why.
    if (!engine::encodePng(frame.width, frame.height, rgba, png, why) || !engine::writeOutputFile(file, png, why))
        return error = "cannot write " + file + ": " + why, false;
    return true;
}

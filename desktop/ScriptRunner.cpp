#include "desktop/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "desktop/NodeSelector.h"
#include "desktop/SceneDump.h"
#include "engine/Actions.h"
#include "engine/Settings.h"
#include "engine/backend/Backend.h"
#include "engine/backend/VideoBackend.h"
#include <nlohmann/json.hpp>

using engine::InputEvent;

namespace {

constexpr int kTapId = 0;  // the finger of tap, tap-node and drag
constexpr int kDefaultDragSteps = 10;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The text after the command word.
std::string restAfterCommand(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t");
    const size_t gap = line.find_first_of(" \t", start);
    if (gap == std::string::npos) return "";
    const size_t rest = line.find_first_not_of(" \t", gap);
    return rest == std::string::npos ? "" : line.substr(rest);
}

bool number(const std::string& s, double& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

bool whole(const std::string& s, long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads the numbers of a command's arguments, or says which one is wrong.
bool numbers(const std::vector<std::string>& w, size_t from, size_t count, std::vector<double>& out,
             std::string& error) {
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

}  // namespace

ScriptRunner::ScriptRunner(engine::Runtime& runtime, engine::Application& app, std::ostream& out,
                           std::ostream& err)
    : rt_(runtime), app_(app), out_(out), err_(err) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::run(std::istream& script) {
    int n = 0;
    for (std::string line; std::getline(script, line);) {
        ++n;
        if (rt_.director().hasEnded()) break;
        std::string error;
        if (!runLine(line, error)) {
            err_ << "line " << n << ": " << error << "\n";
            return 2;
        }
    }
    return 0;
}

void ScriptRunner::frames(long n) {
    for (long i = 0; i < n && !rt_.director().hasEnded(); ++i) rt_.director().stepFrame();
}

void ScriptRunner::touch(InputEvent::Kind kind, int id, float px, float py) {
    const engine::Size w = rt_.director().windowSize();
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.point = {w.width / 100 * px, w.height / 100 * py};
    rt_.director().queueInput(e);
    frames(1);
}

bool ScriptRunner::runLine(const std::string& line, std::string& error) {
    const auto w = words(line);
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& cmd = w[0];
    auto args = [&](size_t lo, size_t hi) {
        if (w.size() - 1 >= lo && w.size() - 1 <= hi) return true;
        error = cmd + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                " argument" + (hi == 1 ? "" : "s");
        return false;
    };
    std::vector<double> v;
    engine::Director& d = rt_.director();
    using K = InputEvent::Kind;

    if (cmd == "wait") {
        if (!args(1, 1) || !numbers(w, 1, 1, v, error)) return false;
        if (v[0] < 0) return error = "wait wants seconds >= 0", false;
        frames(std::lround(v[0] * 1e6 / double(d.intervalMicros())));
    } else if (cmd == "frames") {
        long n;
        if (!args(1, 1)) return false;
        if (!whole(w[1], n) || n < 0) return error = "frames wants a whole number >= 0", false;
        frames(n);
    } else if (cmd == "tap") {
        if (!args(2, 2) || !numbers(w, 1, 2, v, error)) return false;
        touch(K::TouchDown, kTapId, float(v[0]), float(v[1]));
        touch(K::TouchUp, kTapId, float(v[0]), float(v[1]));
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        if (!args(3, 3) || !numbers(w, 1, 3, v, error)) return false;
        const K kind = cmd == "down" ? K::TouchDown : cmd == "move" ? K::TouchMove : K::TouchUp;
        touch(kind, int(v[0]), float(v[1]), float(v[2]));
    } else if (cmd == "cancel") {
        long id;
        if (!args(1, 1)) return false;
        if (!whole(w[1], id)) return error = "cancel wants a touch id", false;
        touch(K::TouchCancel, int(id), 0, 0);
    } else if (cmd == "drag") {
        if (!args(4, 5) || !numbers(w, 1, 4, v, error)) return false;
        long steps = kDefaultDragSteps;
        if (w.size() == 6 && (!whole(w[5], steps) || steps < 1 || steps > 10000))
            return error = "drag steps must be 1 to 10000", false;
        touch(K::TouchDown, kTapId, float(v[0]), float(v[1]));
        for (long i = 1; i <= steps; ++i) {
            const double t = double(i) / double(steps);
            touch(K::TouchMove, kTapId, float(v[0] + (v[2] - v[0]) * t), float(v[1] + (v[3] - v[1]) * t));
        }
        touch(K::TouchUp, kTapId, float(v[2]), float(v[3]));
    } else if (cmd == "tap-node") {
        auto selector = parseSelector(restAfterCommand(line), error);
        if (!selector) return false;
        engine::Node* node = findTopMost(d.runningScene(), *selector);
        if (!node) return error = "no visible node matches '" + restAfterCommand(line) + "'", false;
        const engine::Rect box = node->sceneBoundingBox();
        const engine::Size win = d.windowSize();
        const float px = (box.origin.x + box.size.width / 2) / win.width * 100;
        const float py = (box.origin.y + box.size.height / 2) / win.height * 100;
        touch(K::TouchDown, kTapId, px, py);
        touch(K::TouchUp, kTapId, px, py);
    } else if (cmd == "key") {
        long code = 0;
        if (!args(1, 1)) return false;
        if (w[1] == "back") code = engine::keys::back;
        else if (!whole(w[1], code)) return error = "key wants 'back' or a key code", false;
        InputEvent e;
        e.kind = K::KeyReleased;
        e.key = int(code);
        d.queueInput(e);
        frames(1);
    } else if (cmd == "type") {
        InputEvent e;
        e.kind = K::Text;
        e.text = restAfterCommand(line);
        if (e.text.empty()) return error = "type wants some text", false;
        d.queueInput(e);
        frames(1);
    } else if (cmd == "backspace") {
        if (!args(0, 0)) return false;
        InputEvent e;
        e.kind = K::Backspace;
        d.queueInput(e);
        frames(1);
    } else if (cmd == "background") {
        if (!args(0, 0)) return false;
        app_.applicationDidEnterBackground();
    } else if (cmd == "foreground") {
        if (!args(0, 0)) return false;
        app_.applicationWillEnterForeground();
    } else if (cmd == "setting") {
        if (w.size() < 4) return error = "setting wants KEY int|bool|string VALUE", false;
        const std::string& key = w[1];
        const std::string& type = w[2];
        if (type == "string") {
            // The value is the rest of the line after the type word.
            const std::string afterKey = restAfterCommand(restAfterCommand(line));
            rt_.settings().setString(key, restAfterCommand(afterKey));
            return true;
        }
        if (!args(3, 3)) return false;
        if (type == "int") {
            long n;
            if (!whole(w[3], n) || n < INT32_MIN || n > INT32_MAX) return error = "'" + w[3] + "' is not an int", false;
            rt_.settings().setInt(key, int(n));
        } else if (type == "bool") {
            if (w[3] != "true" && w[3] != "false" && w[3] != "1" && w[3] != "0")
                return error = "a bool is true, false, 1 or 0", false;
            rt_.settings().setBool(key, w[3] == "true" || w[3] == "1");
        } else {
            return error = "setting type is int, bool or string, not '" + type + "'", false;
        }
    } else if (cmd == "screenshot") {
        if (!args(1, 1)) return false;
        return screenshot(w[1], error);
    } else if (cmd == "dump") {
        if (!args(0, 1)) return false;
        const std::string text = dumpScene(d).dump(2, ' ', false, engine::Json::error_handler_t::replace);
        if (w.size() == 1 || w[1] == "-") {  // "-" is standard output, as for --events
            out_ << text << "\n";
            out_.flush();
        } else {
            std::ofstream f(w[1]);
            if (!(f << text << "\n")) return error = "cannot write " + w[1], false;
        }
    } else {
        return error = "unknown command '" + cmd + "'", false;
    }
    return true;
}

bool ScriptRunner::screenshot(const std::string& file, std::string& error) {
    const engine::FrameDraw frame = rt_.director().buildFrame();
    std::vector<uint8_t> rgba;
    if (!rt_.backend().video().renderOffscreen(frame, rgba)) return error = "screenshot: cannot render the frame", false;
    if (!engine::writePng(file, frame.width, frame.height, rgba)) return error = "cannot write " + file, false;
    return true;
}

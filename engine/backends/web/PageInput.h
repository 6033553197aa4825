#pragma once
// What the page's DOM and script say, queued in order as it comes between frames and handed to
// the director at the next one: the mouse and fingers on the canvas, the back key, typed text
// and backspace. The mouse is touch id 0, fingers get ids from 1 up (the lowest free), and a
// point is mapped through the letterbox of the frame in the canvas (on a bar it lies outside
// the frame).
#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"

namespace engine::web {

struct PageEvent {
    enum class Kind { Press, Move, Release, Text, Backspace, Back };
    Kind kind;
    /// The finger (the browser's touch identifier), or kMouse.
    int finger = kMouse;
    /// Where, as fractions of the canvas's box from its top-left corner.
    float x = 0, y = 0;
    std::string text{};

    static constexpr int kMouse = -1;
};

class PageInput {
public:
    /// Touch id of the mouse; fingers get ids from 1 up.
    static constexpr int kMouseTouchId = 0;

    /// Listens to the mouse and fingers on the page's canvas.
    void listen();
    void push(PageEvent e) { queue_.push_back(std::move(e)); }
    /// What came since the last frame, in order (the typed-input hold may keep some back).
    std::vector<PageEvent>& queued() { return queue_; }
    /// While off, text and backspace are dropped.
    void setTextInput(bool on) { textInput_ = on; }
    /// Hands what is queued to the director, mapped onto its frame shown letterboxed in a
    /// canvas of canvasW x canvasH pixels.
    void deliver(Director& director, int canvasW, int canvasH);

private:
    bool translate(const PageEvent& e, InputEvent& out);
    InputEvent::Kind touch(const PageEvent& e, int& id);

    std::vector<PageEvent> queue_;
    std::map<int, int> fingers_;  // browser identifier -> touch id
    bool mouseDown_ = false;
    bool textInput_ = false;
    Size frame_{800, 480};
    float pictureX_ = 0, pictureY_ = 0, pictureW_ = 800, pictureH_ = 480, canvasW_ = 800, canvasH_ = 480;
};

/// The page's one canvas's input.
PageInput& pageInput();

}  // namespace engine::web

#include "PageInput.h"

#include <emscripten.h>

#include <set>

#include "engine/Input.h"
#include "frame/Letterbox.h"

namespace engine::web {

namespace {

// As SDL read them: a mouse press on the canvas, its moves over the canvas, its release
// anywhere at the last point over the canvas; fingers followed by the canvas they touched.
// Presses and touches on the canvas take no default action: the page's typing field keeps
// the focus, and a tap makes no mouse events or scrolling. Points are fractions of the
// canvas's box.
EM_JS(void, js_listen_for_input, (), {
    const canvas = Module.canvas;
    let mouse = false, lastX = 0, lastY = 0;
    const send = (phase, finger, x, y) => Module._playroom_web_pointer(phase, finger, x, y);
    const where = (e) => {
        const box = canvas.getBoundingClientRect();
        return box.width > 0 && box.height > 0 ? [(e.clientX - box.left) / box.width, (e.clientY - box.top) / box.height] : null;
    };
    canvas.addEventListener('mousedown', (e) => {
        const at = where(e);
        if (e.button !== 0 || mouse || !at) return;
        e.preventDefault();
        mouse = true;
        [lastX, lastY] = at;
        send(0, -1, lastX, lastY);
    });
    canvas.addEventListener('mousemove', (e) => {
        const at = where(e);
        if (!mouse || !at) return;
        [lastX, lastY] = at;
        send(1, -1, lastX, lastY);
    });
    window.addEventListener('mouseup', (e) => {
        if (e.button !== 0 || !mouse) return;
        if (e.target === canvas) e.preventDefault();
        mouse = false;
        send(2, -1, lastX, lastY);
    });
    const fingers = (phase) => (e) => {
        e.preventDefault();
        for (const t of e.changedTouches) {
            const at = where(t);
            if (at) send(phase, t.identifier & 0x7fffffff, at[0], at[1]);
        }
    };
    canvas.addEventListener('touchstart', fingers(0), { passive: false });
    canvas.addEventListener('touchmove', fingers(1), { passive: false });
    canvas.addEventListener('touchend', fingers(2), { passive: false });
    canvas.addEventListener('touchcancel', fingers(2), { passive: false });
});

}  // namespace

PageInput& pageInput() {
    static PageInput input;
    return input;
}

void PageInput::listen() { js_listen_for_input(); }

void PageInput::deliver(Director& director, int canvasW, int canvasH) {
    frame_ = director.windowSize();
    canvasW_ = float(canvasW > 0 ? canvasW : int(frame_.width));
    canvasH_ = float(canvasH > 0 ? canvasH : int(frame_.height));
    const frame::PixelRect picture = frame::letterbox(frame_, int(canvasW_), int(canvasH_));
    pictureX_ = float(picture.x);
    pictureY_ = float(picture.y);
    pictureW_ = float(picture.w);
    pictureH_ = float(picture.h);
    std::vector<PageEvent> events;
    events.swap(queue_);
    for (const PageEvent& e : events) {
        InputEvent out{InputEvent::Kind::TouchCancel};
        if (translate(e, out)) director.queueInput(std::move(out));
    }
}

InputEvent::Kind PageInput::touch(const PageEvent& e, int& id) {
    if (e.finger == PageEvent::kMouse) {
        id = kMouseTouchId;
        return e.kind == PageEvent::Kind::Press ? InputEvent::Kind::TouchDown
               : e.kind == PageEvent::Kind::Move ? InputEvent::Kind::TouchMove
                                                 : InputEvent::Kind::TouchUp;
    }
    auto known = fingers_.find(e.finger);
    if (e.kind == PageEvent::Kind::Press) {
        if (known != fingers_.end()) {
            id = known->second;
            return InputEvent::Kind::TouchMove;
        }
        std::set<int> used;
        for (const auto& entry : fingers_) used.insert(entry.second);
        id = kMouseTouchId + 1;  // lowest free id, so ids stay small
        while (used.count(id)) ++id;
        fingers_[e.finger] = id;
        return InputEvent::Kind::TouchDown;
    }
    id = known->second;
    if (e.kind == PageEvent::Kind::Move) return InputEvent::Kind::TouchMove;
    fingers_.erase(known);
    return InputEvent::Kind::TouchUp;
}

bool PageInput::translate(const PageEvent& e, InputEvent& out) {
    switch (e.kind) {
        case PageEvent::Kind::Back:
            out.kind = InputEvent::Kind::KeyReleased;
            out.key = keys::back;
            return true;
        case PageEvent::Kind::Backspace:
            out.kind = InputEvent::Kind::Backspace;
            return textInput_;
        case PageEvent::Kind::Text:
            out.kind = InputEvent::Kind::Text;
            out.text = e.text;
            return textInput_;
        case PageEvent::Kind::Press:
        case PageEvent::Kind::Move:
        case PageEvent::Kind::Release:
            break;
    }
    if (e.finger == PageEvent::kMouse) {
        // A press while pressed, or a move or release without one, is not the mouse's own.
        if ((e.kind == PageEvent::Kind::Press) == mouseDown_) return false;
        if (e.kind != PageEvent::Kind::Move) mouseDown_ = e.kind == PageEvent::Kind::Press;
    } else if (e.kind != PageEvent::Kind::Press && !fingers_.count(e.finger)) {
        return false;
    }
    out.kind = touch(e, out.id);
    const float px = e.x * canvasW_, py = e.y * canvasH_;
    out.point = {(px - pictureX_) * frame_.width / pictureW_, frame_.height - (py - pictureY_) * frame_.height / pictureH_};
    return true;
}

}  // namespace engine::web

extern "C" {

/// The mouse (finger -1) or a finger on the canvas: phase 0 down, 1 moved, 2 up; x and y are
/// fractions of the canvas's box.
EMSCRIPTEN_KEEPALIVE void playroom_web_pointer(int phase, int finger, float x, float y) {
    using engine::web::PageEvent;
    const PageEvent::Kind kind = phase == 0 ? PageEvent::Kind::Press : phase == 1 ? PageEvent::Kind::Move : PageEvent::Kind::Release;
    engine::web::pageInput().push({kind, finger, x, y});
}
}

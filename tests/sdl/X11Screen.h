#pragma once
// The X display a test's program draws on, seen and driven as a person would: what the screen
// shows, and a key pressed in the program's window. (Xlib's macros stay in the .cpp: they
// clash with gtest's names.)
#include <cstdint>
#include <string>
#include <vector>

namespace sdltest {

class X11Screen {
public:
    explicit X11Screen(const std::string& display);
    ~X11Screen();
    X11Screen(const X11Screen&) = delete;
    X11Screen& operator=(const X11Screen&) = delete;

    bool connected() const { return display_ != nullptr; }
    /// A window manager runs (it names itself on the root window, as EWMH asks).
    bool managed() const;

    /// What the screen shows now: 0xRRGGBB a pixel, row by row from the top.
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
        bool black(int x, int y) const { return at(x, y) == 0; }
        bool blackRow(int y) const;
    };
    Picture grab() const;

    /// Presses and releases a key (an X key name such as "F11") in the window of that title.
    void pressKey(const char* name, const std::string& title) const;

private:
    void* display_ = nullptr;
};

}  // namespace sdltest

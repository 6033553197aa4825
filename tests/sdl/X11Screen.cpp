/*
 * Looks at an X display from the outside and types into it, over a connection of its own. The
 * constructor opens that connection, managed, grab and pressKey share it, and the destructor
 * closes it. Windows are found by title, searching down from the root, because a window manager
 * may have moved them into frames.
 */
#include "X11Screen.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace sdltest {

namespace {
Display* x(void* d) { return static_cast<Display*>(d); }
}  // namespace

X11Screen::X11Screen(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

X11Screen::~X11Screen() {
    if (display_) XCloseDisplay(x(display_));
}

bool X11Screen::managed() const {
    Display* d = x(display_);
    // With True the atom is only looked up, not created: None means nobody on this server has ever
    // used the name, so no window manager has announced itself.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property also returns Success, with no items, hence the check for exactly one.
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                                          &after, &data) == Success &&
                       items == 1;
    if (data) XFree(data);
    return found;
}

bool X11Screen::Picture::blackRow(int y) const {
    for (int col = 0; col < width; ++col)
        if (!black(col, y)) return false;
    return true;
}

X11Screen::Picture X11Screen::grab() const {
    Picture out;
    Display* d = x(display_);
    XWindowAttributes root{};
    XGetWindowAttributes(d, DefaultRootWindow(d), &root);
    // Reading the root window also captures the windows visible on top of it.
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, root.width, root.height, AllPlanes, ZPixmap);
    if (!image) return out;
    out.width = root.width;
    out.height = root.height;
    out.pixels.reserve(size_t(out.width) * out.height);
    // Rows go from the top down, so pixel (col, row) is at row * width + col. The mask keeps the
    // low 24 bits, the colour at this depth.
    for (int row = 0; row < out.height; ++row)
        for (int col = 0; col < out.width; ++col) out.pixels.push_back(uint32_t(XGetPixel(image, col, row) & 0xffffff));
    XDestroyImage(image);
    return out;
}

namespace {
// The window of that title under `w` (a window manager puts it in a frame of its own).
Window findTitled(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        // Compared before XFree, which releases the name.
        const bool match = title == name;
        XFree(name);
        if (match) return w;
    }
    Window rootReturn = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (XQueryTree(d, w, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) found = findTitled(d, children[i], title);
        XFree(children);
    }
    return found;
}
}  // namespace

void X11Screen::pressKey(const char* name, const std::string& title) const {
    Display* d = x(display_);
    const Window target = findTitled(d, DefaultRootWindow(d), title);
    // Without a matching window no key is sent and the caller is not told.
    if (!target) return;
    for (int type : {KeyPress, KeyRelease}) {
        XKeyEvent e{};
        e.type = type;
        e.display = d;
        e.window = target;
        e.root = DefaultRootWindow(d);
        e.same_screen = True;
        e.keycode = XKeysymToKeycode(d, XStringToKeysym(name));
        XSendEvent(d, target, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    }
    // Xlib buffers requests, and no reply is awaited here that would push the events out.
    XFlush(d);
}

}  // namespace sdltest

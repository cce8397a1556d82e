/*
 * Finds the visible top-level windows of one exact size through its own X connection and gives
 * them the input focus in turn, one for each call.
 */
#include "desktop/FocusMover.h"

#include <X11/Xlib.h>

#include <vector>

namespace Brindle::Testing {

FocusMover::FocusMover(int width, int height) : display_(XOpenDisplay(nullptr)), width_(width), height_(height) {}

FocusMover::~FocusMover() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

bool FocusMover::Next() {
    auto* display = static_cast<Display*>(display_);
    if (!display) return false;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width == width_ && a.height == height_)
                found.push_back(children[i]);
        }
        if (children) XFree(children);
    }
    if (found.empty()) return false;
    // The counter moves on only when a window was found; with two windows the picks go 0, 1, 0.
    // The request waits in Xlib's buffer until the flush below sends it.
    XSetInputFocus(display, found[static_cast<std::size_t>(moves_++) % found.size()], RevertToPointerRoot, CurrentTime);
    XFlush(display);
    return true;
}

}  // namespace Brindle::Testing

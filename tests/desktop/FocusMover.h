#pragma once
// Moves the input focus between the top-level windows of one size on the X display, as a window
// manager does when a person clicks from one window to another (kept apart from the tests: the X
// headers' macros clash with theirs).
#include <memory>

namespace Brindle::Testing {

class FocusMover {
public:
    FocusMover(int width, int height);
    ~FocusMover();
    bool opened() const { return display_ != nullptr; }
    // Gives the focus to the next such window; false while there is none.
    bool Next();
    int moves() const { return moves_; }

private:
    void* display_ = nullptr;
    int width_, height_, moves_ = 0;
};

}  // namespace Brindle::Testing

#pragma once
// While it lives, the mouse is captured to a window and the wait cursor shows; without a window nothing
// happens. Item builds use it so that a long development cannot be clicked into.

class Window;

class BuildCursor {
public:
    explicit BuildCursor(Window* window);
    ~BuildCursor();
    BuildCursor(const BuildCursor&) = delete;
    BuildCursor& operator=(const BuildCursor&) = delete;

private:
    Window* window;          // not owned
    void* previous = nullptr; // the cursor to put back
};

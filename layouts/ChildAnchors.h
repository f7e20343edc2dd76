#pragma once
// The children of a sizeable dialog following its size: each keeps its place when the dialog opened and
// follows the change of the client size in its left, top, width and height by a factor of its own.

#include "foundation/IntGeometry.h"

#include <windows.h>

#include <vector>

class ChildAnchors {
public:
    // The dialog's client area now: the size later changes are measured from.
    void start(HWND dialog);
    // The child's place now; it moves across by x and down by y times the change, and grows by w and h times it.
    void add(HWND child, int x, int y, int w, int h);
    // Every child placed for the dialog's client size now, the height change divided by heightShares (the
    // children then follow their share of it), and the dialog repainted.
    void follow(HWND dialog, int heightShares = 1) const;
    bool empty() const { return anchors.empty(); }

private:
    struct Anchor {
        HWND window;
        IntRect start;
        int x, y, w, h;
    };
    std::vector<Anchor> anchors;
    IntRect startClient;
    HWND owner = nullptr;
};

#pragma once
// How one side of a notch is drawn, on the screen and on paper alike: the red base line of the edge, the
// lead vector at the side's angle up to the seam's allowance, the steps from its end, the side's label and
// the coordinates of the end point. The notch table dialog's two previews and the printed notch picture
// both draw through DrawNotchPreview, each with both sides fitted to one box, so they share one scale.

#include "foundation/Point3.h"
#include "geometry/DrawingView.h"

class DrawContext;
class Notch;
class Seam;
class ViewTransform;

// The box both sides of the notch fill with the seam (null: the none seam, leads of length 0).
Extent NotchPreviewExtent(const Notch& notch, const Seam* seam);
// Draws side 0 (M) or 1 (F) through the fitted transform; the base line runs across box.
void DrawNotchPreview(ViewTransform& view, const Notch& notch, const Seam* seam, int side, const Extent& box);

class NotchPreviewView : public DrawingView {
public:
    NotchPreviewView(Window* parent, LayoutRule* rule, int side);

    // Not owned; none paints nothing.
    void setNotch(const Notch* notch, const Seam* seam);
    // The box both previews share, then a repaint.
    void showExtent(const Extent& box);
    const Notch* notch() const { return shown; }
    int side() const { return shownSide; }
    const Extent& sharedBox() const { return box; }

    int paint(WindowMessage& m) override;

private:
    const Notch* shown = nullptr;   // not owned
    const Seam* seam = nullptr;     // not owned
    int shownSide;
    Extent box{Point3(), Point3(1, 1, 0)};
};

#pragma once
// How one side of a notch is drawn, on the screen and on paper alike: the red base line of the edge, the
// lead vector at the side's angle up to the seam's allowance, the steps from its end, the side's label and
// the coordinates of the end point. The notch table dialog's two previews and the printed notch picture
// both draw through DrawNotchPreview, each with both sides fitted to one box, so they share one scale.

#include "foundation/Point3.h"
#include "geometry/windows/DrawingView.h"

#include <memory>

class DrawContext;
class Notch;
class Seam;
class ViewTransform;

// The box both sides of the notch fill with the seam (null: the none seam, leads of length 0).
Extent NotchPreviewExtent(const Notch& notch, const Seam* seam);
// Draws side 0 (M) or 1 (F) through the fitted transform; the base line runs across box.
void DrawNotchPreview(ViewTransform& view, const Notch& notch, const Seam* seam, int side, const Extent& box);

// The printed picture of a notch, both sides side by side in the halves of its area, fitted to one box
// widened by a tenth of its width. It keeps copies of the notch and its seam, since the print window may
// outlive the editor.
class NotchPictureItem {
public:
    static constexpr int HeightMm = 60;

    NotchPictureItem(const Notch& notch, const Seam* seam);
    void operator()(DrawContext* output, const IntRect& area) const;

private:
    std::shared_ptr<const Notch> notch;
    std::shared_ptr<const Seam> seam;
};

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

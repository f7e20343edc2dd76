#pragma once
// A ruler docked on one side of a drawing view: labelled major ticks and minor ticks of the view's scale
// for that axis (x on the top and bottom, y on the left and right), on a band shaded towards the view.

#include "controls/Panel.h"

class DrawingView;

class ViewRuler : public Panel {
public:
    // A child of the view, docked on the side with the width in pixels.
    ViewRuler(DrawingView* view, int side, int width);

    void onSysColorChange() override;
    int paint(WindowMessage& m) override;

    bool isHorizontal() const;
    int side() const { return rulerSide; }
    // The position of a world x (horizontal rulers) or y (vertical ones) in the ruler's own pixels; 0 for
    // any other side.
    int pixelOfWorld(double coordinate) const;
    // How far the ruler lies along its axis inside the view's client area.
    int offsetInView() const;

private:
    DrawingView* view;   // not owned: the parent
    int rulerSide;
};

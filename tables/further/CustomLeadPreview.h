#pragma once
// The picture of one custom lead: the x axis with an arrow, the lead's elements in red with an arrow at
// each element's end and its number at its middle. Shown as stored (a lead-out leaving the attach point)
// or mirrored and reversed, as the lead-in it makes arriving there.

#include "geometry/windows/DrawingView.h"

class CustomLead;

class CustomLeadPreview : public DrawingView {
public:
    CustomLeadPreview(Window* parent, LayoutRule* rule);

    // Not owned; none shows only the axis.
    void setLead(CustomLead* lead);
    CustomLead* lead() const { return shown; }
    void setShowAsStored(bool stored) { asStored = stored; }
    bool showsAsStored() const { return asStored; }

    IntRect drawingRect() const override;
    int paint(WindowMessage& m) override;

private:
    CustomLead* shown = nullptr;   // not owned
    bool asStored = true;
};

// The lead as the preview draws it when not shown as stored: mirrored about the vertical line at x,
// every element then traversed the other way, the element order kept. The caller owns the copy.
CustomLead* MirroredLeadCopy(const CustomLead& lead, double x);

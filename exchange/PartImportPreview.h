#pragma once
// The part import dialog's preview: the first part of the file read, scaled into the panel below a band
// that gives its size, or a short text while there is nothing to show.

#include "foundation/String.h"
#include "geometry/windows/DrawingView.h"

class Part;

class PartImportPreview : public DrawingView {
public:
    PartImportPreview(Window* parent, LayoutRule* rule);

    // The part (not owned; none: the text is shown instead) and the text for no part.
    void show(Part* part, const char* text);
    Part* shownPart() const { return part; }
    // "Size: 100 x 50" while a part is shown.
    const String& bandText() const { return band; }
    const String& emptyText() const { return text; }

    // Below the band.
    IntRect drawingRect() const override;
    int paint(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;

protected:
    // The part always fits the panel: no scroll bars to update, only a repaint.
    void viewChanged(bool refreshRulers) override;

private:
    Part* part = nullptr;
    String band;
    String text;
    int bandHeight = 20;
};

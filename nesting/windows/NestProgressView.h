#pragma once
// The client area of the automatic nesting window: the sheet in work with its usable area and layouts, a
// one-line status bar on top, overlays the nesting code pushes (candidates, rasters, placements) and a
// measuring tool. Nesting code reaches it through the senders of NestViewSenders.h only.

#include "foundation/String.h"
#include "geometry/windows/DrawingView.h"
#include "nesting/NestViewSenders.h"

class NestProgressView : public DrawingView {
public:
    explicit NestProgressView(Window* parent, LayoutRule* rule = nullptr);
    ~NestProgressView() override;

    // The process-wide current view while an automatic nesting window exists; none otherwise.
    static NestProgressView* current();
    static void setCurrent(NestProgressView* view);

    int paint(WindowMessage& m) override;
    IntRect drawingRect() const override;

    const String& statusText() const { return status; }
    int overlayCount() const { return int(overlays.size()); }
    Sheet* sheetShown() const { return sheet; }
    int nestingCorner() const { return corner; }
    // Set by the owner when its run was stopped: redraw requests then only invalidate.
    bool runStopped = false;

    // The message handlers (public for the senders' tests).
    int onDrawOption(WindowMessage& m);
    int onRedraw(WindowMessage& m);
    int onDrawPart(WindowMessage& m);
    int onSetSheet(WindowMessage& m);
    int onSetStatus(WindowMessage& m);
    int onSetExtents(WindowMessage& m);
    int onOverlay(WindowMessage& m);
    int onOrientation(WindowMessage& m);
    int onDrawRaster(WindowMessage& m);
    int onDrawCell(WindowMessage& m);

    // The measuring tool: the left button drags a rubber line and the status shows its length.
    int onButtonDown(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    bool isMeasuring() const { return measuring != 0; }

private:
    void drawStatusBar();
    void drawCandidate(PartCandidate& candidate, int quad, const RasterPosition& at, uint32_t colour);
    void drawRaster(const NestRaster& raster, int32_t x, int32_t y, uint32_t colour, int direction = 0);
    void drawRubberLine();
    void showStatus(const char* text);
    int statusHeight() const;

    String status;
    String measureText;                                 // put back when the measurement ends
    Point3 measureStart;
    Point3 measureEnd;
    int32_t measuring = 0;
    Extent sheetArea;
    Sheet* sheet = nullptr;                             // not owned
    std::vector<NestOverlay*> overlays;                 // not owned: the pushers keep them until popped
    int corner = 0;
};

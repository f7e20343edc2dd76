#pragma once
// The zoom tool (type 3): a left click zooms in and a right click out about the point; a drag with either
// button shows the box it spans.

#include "windows/sheets/SheetViewTool.h"

#include <memory>

class ZoomTool : public SheetViewTool {
public:
    enum : int { StateBox = 4 };
    // A drag no wider and no higher than this many pixels is a click.
    static constexpr int ClickPixels = 8;
    static constexpr double ClickFactor = 0.25;

    explicit ZoomTool(SheetView* view);
    ~ZoomTool() override;

    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;

private:
    std::unique_ptr<Cursor> overSheet;
    std::unique_ptr<Cursor> zoomingIn;
    std::unique_ptr<Cursor> zoomingOut;
    int moved = 0;
};

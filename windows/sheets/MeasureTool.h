#pragma once
// The measure tool (type 6): a left drag shows the distance from the press to the pointer, a cross at the
// start and the line between them in XOR; the measurement goes when the button comes up.

#include "windows/sheets/SheetViewTool.h"

#include <memory>

class Font;

class MeasureTool : public SheetViewTool {
public:
    enum : int { StateMeasuring = 6 };
    // Half the size of the cross at the start, in pixels.
    static constexpr int CrossHalf = 15;

    explicit MeasureTool(SheetView* view);
    ~MeasureTool() override;

    int deactivate() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    int paint(DrawContext* context) override;

    const Point3& start() const { return from; }
    const Point3& end() const { return to; }
    bool isShown() const { return toolState == StateMeasuring && !hidden; }

private:
    // The measurement erased (XOR drawn again and the text's place repainted).
    void erase();

    std::unique_ptr<Cursor> cursor;
    std::unique_ptr<Font> font;
    Point3 from;
    Point3 to;
    int hidden = 1;
};

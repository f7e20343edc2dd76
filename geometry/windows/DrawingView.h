#pragma once
// The zoomable, scrollable window in which flat geometry is shown: the base of the sheet views, the part
// editor's canvas, the nesting picture and the part previews. The arithmetic lives in DrawingArea; the view
// adds the window: its own scroll bars, the rulers docked on its sides, the zoom commands on F2 to F5 of
// the window that carries them, Ctrl + wheel zooming, and the marker of the NC tracer. It paints nothing
// itself: subclasses paint through the transform.

#include "controls/Panel.h"
#include "geometry/DrawingArea.h"
#include "geometry/PathElement.h"

#include <cstdint>

class DrawingView;
class ViewRuler;

// The zoom commands of drawing views, and the program message by which the tracer's thread moves the
// marker.
enum : int { CmdZoomIn = 3800, CmdZoomOut = 3801, CmdShowAll = 3802, CmdPan = 3803 };
enum : unsigned { MsgTracerStep = 0x801C };

// Where the NC tracer's tool marker stands. None is the no point with index -1 and value 0.
struct TracerPosition {
    Point3 point = NoPoint();
    int32_t index = -1;
    double value = 0;

    bool isNone() const { return IsNoPoint(point); }
};

// What the NC tracer draws in a view: the tracer implements it and the view forwards the steps its thread
// posts.
class TracerPainter {
public:
    virtual ~TracerPainter() = default;
    // The marker moves from one position to the next.
    virtual void drawMove(DrawingView& view, const TracerPosition& from, const TracerPosition& to) = 0;
    virtual void eraseMarker(DrawingView& view, const TracerPosition& at) = 0;
    // A step message without a position (lParam 0) asks the painter for the newest one it posted; false
    // when none waits.
    virtual bool takePosted(TracerPosition& /*at*/) { return false; }
    // Whether an end message of that tag (lParam) is this painter's, and the view then deletes it.
    virtual bool endsRun(intptr_t /*tag*/) const { return true; }
    virtual bool deleteAtEnd() const { return false; }
};

class DrawingView : public Panel, public DrawingArea {
public:
    // A panel with both scroll bars; world coordinates on both rulers, no rulers, grid off, unbound.
    DrawingView(Window* parent, LayoutRule* rule, unsigned style, unsigned exStyle);
    // Unbinds the zoom commands and drops the rulers and the tracer.
    ~DrawingView() override;

    int onSize(WindowMessage& m) override;
    // Ctrl + wheel: towards the user zooms in, away out, by the wheel factor whatever the amount.
    int onWheelZoom(bool towardsUser, int amount) override;

    IntRect clientArea() const override;
    DrawContext* areaContext() const override;

    // The scroll bars as the shown box asks, then the rulers when asked.
    void updateScrollBars(bool refreshRulers);

    // --- zoom commands
    // The window whose keys, menus and tool bars carry the commands: F2 pan, F3 zoom in, F4 zoom out, F5
    // show all. A null window or the bound one changes nothing; another bound window is unbound first.
    void bindZoomCommands(Window* window);
    // The key commands stay registered with the window; its command handlers go.
    void unbindZoomCommands();
    Window* zoomCommandWindow() const { return commandWindow; }
    // A key (notification code 1) with the cursor over the view zooms about the cursor's world point,
    // anything else about the centre; pan goes to the cursor's point. 0 for other commands.
    int onZoomCommand(WindowMessage& m);

    // --- rulers (sides RulerLeft ... RulerBottom)
    // Replaces the ruler on the side; a negative width is 32 pixels. 0 for a side outside 1 to 4.
    int showRuler(int side, int width);
    // The same with a ruler of the caller's making (a kind of ViewRuler), which the view then owns.
    int adoptRuler(ViewRuler* ruler, int width);
    int hideRuler(int side);
    int hideAllRulers();
    bool hasRuler(int side) const;
    ViewRuler* ruler(int side) const;
    // HorizontalRulers, VerticalRulers: each selected ruler repainted at once; answers how many.
    int refreshRulers(int mask);

    // --- the NC tracer
    // wParam 0: the marker moves to the position lParam points to (the poster keeps it alive until the
    // view has handled it), or with lParam 0 to the one the painter posted last; wParam 1: the marker goes
    // (lParam the tag of the painter's run; an older run's end is ignored).
    int onTracerMessage(WindowMessage& m);
    // The running tracer's drawing (owned); none until the tracer starts one.
    void setTracer(TracerPainter* painter);
    TracerPainter* tracerPainter() const { return tracer; }
    TracerPosition tracerMarker;

protected:
    void viewChanged(bool refreshRulers) override;
    void pixelsScrolled(int dx, int dy, bool fromScrollBy) override;
    void rulersChanged(bool repaintView) override;

private:
    int onHorizontalBar(WindowMessage& m);
    int onVerticalBar(WindowMessage& m);
    int onBarMoved(int bar);
    // Refits the transform before the background is erased; erasing goes on.
    int onErase(WindowMessage& m);
    void rulersMoved();

    Window* commandWindow = nullptr;   // not owned
    int32_t updatingScrollBars = 0;
    ViewRuler* rulers[4] = {};         // children of the view
    TracerPainter* tracer = nullptr;   // owned
};

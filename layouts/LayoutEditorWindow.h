#pragma once
// The windows in which label and page layouts are designed on screen at the printer's proportions:
// LabelLayoutEditor shows a layout's cells and splits, merges and resizes them with the mouse;
// LayoutEditorWindow adds the report fields dragged into the cells from a ReportFieldTree and out onto a
// FieldRemoveTarget, the paper with its margins, the grid and the zoom. The dialogs that own them give the
// printer and the page and load layouts into them.

#include "controls/Panel.h"
#include "controls/TreeView.h"
#include "database/DropTarget.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <vector>

class Cursor;
class LabelLayout;
class LayoutCell;
class LayoutGuide;
class LayoutReference;
class Point3;
class PrinterDC;
class ToolTip;

// Commands of the editors' context menus.
enum : int {
    LayoutCmdSplitHorizontally = 5823, LayoutCmdSplitVertically = 5824, LayoutCmdDeleteCell = 5825,
    LayoutCmdCellProperties = 5826, LayoutCmdZoomIn = 3800, LayoutCmdZoomOut = 3801, LayoutCmdZoomPage = 3802,
    LayoutCmdCentre = 3803, LayoutCmdGridFirst = 5990, LayoutCmdGridLast = 5994
};

// The one transform between a window's client pixels and the printer pixels of a layout: the view
// rectangle (printer pixels) shown in the fitted rectangle (client pixels).
struct LayoutViewTransform {
    IntRect view;
    IntRect fitted;

    bool valid() const { return view.width() > 0 && view.height() > 0 && fitted.width() > 0 && fitted.height() > 0; }
    IntPoint toLayout(const IntPoint& client) const;
    IntPoint toClient(const IntPoint& layout) const;
};
// The page of that size in millimetres fitted at its proportions into the client area (less a twentieth of
// its size on each side with margin), centred; the screen's pixels per millimetre given.
IntRect FitPageInClient(const IntRect& client, double widthMm, double heightMm, double screenPerMmX,
                        double screenPerMmY, bool margin);
// A view of factor times the size (rounded toward zero) centred on the point with integer halves.
IntRect ZoomedView(const IntRect& view, const IntPoint& centre, double factor);
// The index of the step whose height is nearest to height (the first on a tie); -1 for no steps.
int NearestGridStep(const std::vector<IntPoint>& steps, int height);

class LabelLayoutEditor : public Panel {
public:
    // reference: the printer handed to the element pages (not owned). Starts on an empty owned layout.
    LabelLayoutEditor(Window* parent, LayoutRule* rule, unsigned style, PrinterDC* reference);
    ~LabelLayoutEditor() override;

    int paint(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int onContextMenu(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    // Deletes the shown layout when owned and shows this one.
    void setLayout(LabelLayout* layout, int owns);
    LabelLayout* layout() const { return shown; }
    void setTargetRect(const IntRect& rect);
    // A cell went with its field (a merge); the window that places fields drops its copy.
    virtual void removeField(int fieldId);
    // The context menu's entries at a client point; answers 0 when no menu is shown there.
    virtual int fillContextMenu(HMENU menu, const IntPoint& layoutPoint);
    // Client pixels to the layout's device pixels; the plain panel draws one to one.
    virtual IntPoint toLayout(const IntPoint& client) const { return client; }
    virtual IntPoint toClient(const IntPoint& layout) const { return layout; }
    // Commands 5823 to 5826 at the point of the last context menu.
    virtual bool runCommand(int command);
    // Opens the cell's field pages (frame, font and the field's own) and repaints on OK.
    void editCellProperties(LayoutCell* cell);

    IntPoint gridStep{4, 4};
    IntPoint tolerance{3, 3}; // device pixels of the reference printer
    PrinterDC* reference;     // not owned
    IntPoint menuPoint;       // layout point of the last context menu

protected:
    void drawOutlines(DrawContext& dc);
    void drawTracker();

    LabelLayout* shown;
    int ownsLayout = 1;
    bool dragging = false;
    LayoutGuide* hotGuide = nullptr;
    bool hotVertical = false;
    IntRect tracker;
    bool trackerShown = false;
    Cursor* acrossCursor; // owned: IDC_SIZEWE
    Cursor* downCursor;   // owned: IDC_SIZENS
    Cursor* cursorSet = nullptr;
};

class LayoutEditorWindow : public LabelLayoutEditor, public DropTarget {
public:
    LayoutEditorWindow(Window* parent, LayoutRule* rule, unsigned style, bool editable, int columns,
                       PrinterDC* printer);
    ~LayoutEditorWindow() override;

    void setTooltip(ToolTip* tips, bool replace);
    void setPrinter(PrinterDC* printer, const Point3* extentMm);
    IntRect setPage(double widthMm, double heightMm, bool margin);
    IntRect setPageRect(const IntRect& rect, bool margin);
    IntRect setLabelStock(const LayoutReference* stock, bool margin);
    bool chooseGridNear(double pointSize);
    void chooseGrid(int index);
    void zoomIn(const IntPoint* point);
    void zoomOut(const IntPoint* point);
    void centreOn(const IntPoint& point);
    void zoomToPage();
    // Whether the pointer is over the editor; client is where, in the editor's client area.
    bool pointerOver(IntPoint& client);
    // A zoom or centre key (LayoutCmdZoomIn, ZoomOut, ZoomPage, Centre): at the pointer when it is over the
    // editor, else about the view (centring only at the pointer).
    void zoomKey(int command);
    void zoomTo(const IntRect& rect, bool scrollBars);
    int rebuildFields();
    void removeField(int fieldId) override;
    int tooltipText(String& out, const IntPoint& point) override;

    int paint(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    int fillContextMenu(HMENU menu, const IntPoint& layoutPoint) override;
    bool runCommand(int command) override;
    // The reference character cell (width, height in printer pixels) the cells' fonts scale from.
    void setCharCell(double width, double height) { charCell[0] = width; charCell[1] = height; }
    IntPoint toLayout(const IntPoint& client) const override { return transform.valid() ? transform.toLayout(client) : client; }
    IntPoint toClient(const IntPoint& layout) const override { return transform.valid() ? transform.toClient(layout) : layout; }

    bool accepts(ReportFieldBase* object, const IntPoint& point) override;
    void moveWithin(ReportFieldBase* source, const IntPoint& start, ReportFieldBase* copy, const IntPoint& point) override;
    void drop(ReportFieldBase* copy, const IntPoint& point) override;
    void removed(ReportFieldBase* source, const IntPoint& start) override;

    const IntRect& pageRect() const { return page; }
    const IntRect& viewRect() const { return transform.view; }
    const LayoutViewTransform& viewTransform() const { return transform; }
    const std::vector<IntPoint>& gridSteps() const { return steps; }
    int gridIndex() const { return grid; }

private:
    void computeGridSteps();
    void redrawCell(const LayoutCell* cell);
    // Each bar shows the zoomed page against the client area, hidden while the page fits.
    void updateScrollBars();
    int onHorizontalScroll(WindowMessage& m);
    int onVerticalScroll(WindowMessage& m);
    // Moves the view by client pixels.
    void scrollView(int dx, int dy);
    // The placed field that names this id, or -1.
    int placedIndex(int fieldId) const { return findField(fieldId, 0); }

    IntRect page;
    LayoutViewTransform transform;
    bool margin = false;
    bool busy = true;
    bool picking = false;
    bool editable;
    int columns;
    ToolTip* tips = nullptr; // not owned
    IntPoint tipPoint{-1, -1};
    std::vector<IntPoint> steps;
    int grid = 3;
    double charCell[2] = {0, 0};
    int barX = 0, barY = 0; // the positions the bars were last given
    int zooming = 0;        // depth of zoomTo calls under way
};

// The tree of report fields the dialogs offer, group by group; a field is dragged out of it onto a layout.
class ReportFieldTree : public TreeView, public DropTarget {
public:
    ReportFieldTree(Window* parent, int controlId);
    ~ReportFieldTree() override;

    void setRootCaption(const char* text);
    // Nothing is dropped on the tree by dragging: a field from a layout dropped here stays where it was.
    bool accepts(ReportFieldBase* object, const IntPoint& point) override;
    // Fills the tree: the field joins the current group (the dialogs call it directly).
    void drop(ReportFieldBase* copy, const IntPoint& point) override;
    void removed(ReportFieldBase* source, const IntPoint& start) override;
    void emptyTree();
    // Empties the tree and fills it from groups of a dictionary heading and field ids ending in 0, a further
    // 0 ending the list, with copies from the field registry; the first group opened. Answers the fields added.
    int fill(const int* table);

    int onNotify(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

private:
    TreeItem* group = nullptr;
    bool capturing = false;
};

// The panel onto which a field dragged out of a layout is dropped to take it out.
class FieldRemoveTarget : public Panel, public DropTarget {
public:
    FieldRemoveTarget(Window* parent, LayoutRule* rule, const char* caption);
    ~FieldRemoveTarget() override;
    int paint(WindowMessage& m) override;

private:
    String caption;
};

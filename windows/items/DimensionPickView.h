#pragma once
// The drawing pane of the item dimension editor: a copy of the job item's first flat part, its snap points
// (DimensionSnaps) followed by the pointer with a small XOR marker, and the clicks handed to the editor,
// which decides what a click means in its present step. The dimension shape the editor is building lies
// in the copy's shapes and is drawn with it.

#include "foundation/CursorList.h"
#include "geometry/windows/DrawingView.h"
#include "windows/items/DimensionSnaps.h"

#include <memory>
#include <vector>

class Cursor;
class DimensionAnchor;
class DimensionEditor;
class JobItem;
class Part;
class PartRecord;

class DimensionPickView : public DrawingView {
public:
    static constexpr int ViewId = 512;
    // The pointer's reach around a snap point or element, in pixels: the set-up's pick radius, which
    // the part editor's snap settings set.
    static int pickAperture();

    DimensionPickView(Window* parent, LayoutRule* rule, unsigned style, JobItem* jobItem, DimensionEditor* editor);
    ~DimensionPickView() override;

    // The first job part's geometry of the job item; none.
    Part* firstPart() const;
    // A copy of the part shown (none: nothing), its snaps rebuilt and the view fitted. 1 when its box is
    // not empty.
    int showPart(Part* part);
    // A new anchor on the shown copy for the hot snap point; none when no point is hot. The caller owns it.
    DimensionAnchor* hotPointReference();
    // The hot element into or out of the selection; 0 when nothing is hot.
    int toggleHotElement();
    Point3 currentPoint() const { return hot.point ? hot.at : pressPoint; }
    Point3 cursorPoint() const { return cursor; }
    // The n-th selected element's position; none out of range.
    const ElementIterator* selectedElement(int n) const;
    int selectedCount() const { return int(selected.size()); }
    int hotSetIndex() const { return hot.hot ? hot.set : -1; }
    const DimensionHot& hotState() const { return hot; }
    void clearSelection();
    // The copy's shapes, where the editor puts the dimension it builds; null without a part.
    DynPtrArray<PartRecord>* annotationList();
    Part* shownPart() const { return shown.get(); }
    const std::vector<DimensionSnapSet>& snapSets() const { return snaps; }

    int paint(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;

    // The marker of the hot point in XOR: drawn twice it leaves the pixels as they were.
    void drawHotMarker();
    // The pointer at a client point as a move makes it: marker, hot state, cursor, editor told.
    void pointerAt(const IntPoint& p);

private:
    JobItem* jobItem;             // not owned
    DimensionEditor* editor;      // not owned
    std::unique_ptr<Part> shown;
    std::vector<DimensionSnapSet> snaps;
    std::vector<int> selected;    // indexes into snaps
    DimensionHot hot;
    Point3 cursor;
    Point3 pressPoint;
    bool pressed = false;
    bool markerShown = false;
    IntPoint markerAt;
    int markerCode = 0;
    Cursor* idleCursor = nullptr;   // owned
    Cursor* hotCursor = nullptr;    // owned
};

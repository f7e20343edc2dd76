#pragma once
// What is printed inside one rectangle (a label, a report body, the header or footer band of a page):
// guide lines in percent of the rectangle, cells between them, and per cell the report field it shows
// with the layout element that says how. A header and footer layout pairs two of them with their heights
// in text lines.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"

#include <cstdint>

class DrawContext;
class Extent;
class LabelLayout;
class Point3;
class RecordContext;
class ReportField;
class String;
class TextStyle;
class Window;

class LayoutGuide : public Persistent {
public:
    static constexpr int32_t TypeId = 7079801;

    explicit LayoutGuide(double position = 0) : position(position) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    double position; // percent of the width (vertical guide) or height (horizontal guide)
};

// Edges in the order left, top, right, bottom.
enum : int { EdgeLeft = 0, EdgeTop = 1, EdgeRight = 2, EdgeBottom = 3 };

class LayoutCell : public Persistent {
public:
    static constexpr int32_t TypeId = 7079802;

    LayoutCell() = default;
    ~LayoutCell() override;
    LayoutCell(const LayoutCell&) = delete;
    LayoutCell& operator=(const LayoutCell&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The index of each guide in the layout's vertical (left, right) or horizontal (top, bottom) list;
    // -1 for a default guide.
    void findIndices(const LabelLayout& layout);
    // The guides at the stored indices (a default guide where an index does not fit), then the element
    // made again for the field.
    void resolveGuides(const LabelLayout& layout);
    // The field's element: made when there is none, replaced (keeping its style) when the field draws
    // with another kind, dropped for an unknown field; style, when given, is taken over.
    void makeElement(const TextStyle* style);

    int32_t indices[4] = {-1, -1, -1, -1};
    LayoutGuide* guides[4] = {}; // not owned: the layout's
    int32_t marks[4] = {};       // the cell may merge with the one cell across that guide
    int32_t fieldId = 0;
    TextStyle* element = nullptr; // owned
};

class LabelLayout : public Persistent {
public:
    static constexpr int32_t TypeId = 7079803;

    LabelLayout();
    ~LabelLayout() override;
    LabelLayout(const LabelLayout&) = delete;
    LabelLayout& operator=(const LabelLayout&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Guides and cells only; the rectangles and default guides are never stored.
    int io(Archive& archive) override;

    void clear();
    LabelLayout& assign(const LabelLayout& other);
    LabelLayout* clone() const;
    // A label layout file: an archive of file type 1 holding the layout in place; a file that is not one
    // is read as an old raw layout. Quiet: no box says why a file does not read (the answer still does).
    int load(const char* path, bool quiet = false);
    int save(const char* path);
    // The old raw layout format: 1 when the file was read to its end marker (the user is then offered to
    // save it anew); 0 and an empty layout otherwise.
    int readOldFormat(const char* path, bool quiet = false);

    LayoutGuide* defaultGuide(int edge) const { return defaults[edge]; }
    int cellCount() const { return cells.count(); }

    // Positions are percent of the target rectangle, in the units of the device drawn on.
    void setTargetRect(const IntRect& rect) { target = rect; }
    // (0, 0) for a target of zero width or height; truncated toward zero.
    IntPoint toDevice(const Point3& percent) const;
    Point3 toPercent(const IntPoint& point) const;
    // The cell's rectangle; the whole target for an index outside the cells.
    IntRect cellRect(int index) const;
    IntRect cellRect(const LayoutCell* cell) const;
    // The first cell in list order that holds the point, or -1.
    int cellIndexAt(const IntPoint& point) const;
    // That cell, or the whole-label cell.
    LayoutCell* cellAt(const IntPoint& point);
    IntRect cellRectAt(const IntPoint& point) const;
    bool isWholeLabelCell(const LayoutCell* cell) const { return cell == &wholeCell; }
    // The first cell from start on whose opposite edge lies on the guide of the cell's edge, or -1.
    int findNeighbour(const LayoutCell* cell, int edge, int start) const;
    // Device x of a vertical guide, y of a horizontal one.
    int guideX(const LayoutGuide* guide) const;
    int guideY(const LayoutGuide* guide) const;

    // Editing. The cells are a recursive partition of the label: every listed guide was made by a split,
    // and an edge is marked exactly while its guide parts one cell on each side (only there can a cell
    // merge). Points are device points of the target rectangle.
    // Splits the cell at point by a new horizontal guide through its y; refused (0) unless the y lies
    // strictly inside the cell.
    int splitHorizontally(const IntPoint& point, int newAbove);
    int splitVertically(const IntPoint& point, int newLeft);
    // Merges the cell into the one cell across its first marked edge; without a marked edge owner (when
    // given) is told why. 1 when merged.
    int mergeCell(LayoutCell* cell, Window* owner);
    // 0 when the guide at that device coordinate would reach or pass the far edge of a cell it bounds.
    int canMoveHorizontalGuide(const LayoutGuide* guide, int y) const;
    int canMoveVerticalGuide(const LayoutGuide* guide, int x) const;
    // The device segment of a listed guide along the cells that start at it (empty for a bad index).
    IntRect verticalGuideSpan(int index) const;
    IntRect horizontalGuideSpan(int index) const;
    int removeVerticalGuide(LayoutGuide* guide);
    int removeHorizontalGuide(LayoutGuide* guide);
    void clearVerticalMarks(const LayoutGuide* guide);
    void clearHorizontalMarks(const LayoutGuide* guide);
    // Marks the guide's two sides again when exactly one cell lies on each.
    void remarkVerticalGuide(const LayoutGuide* guide);
    void remarkHorizontalGuide(const LayoutGuide* guide);

    // Printing: prepareFields once after loading, then per label or band setTargetRect, the page values,
    // bindFields and draw.
    // A copy of each cell's field (null for a cell without one); answers how many cells have a field.
    int prepareFields();
    // Gives every bound field the record and the settings of its cell's element.
    void bindFields(RecordContext* context);
    // Binds a text the caller keeps alive while drawing to every bound field of that id; answers how many
    // took it.
    int setFieldText(int fieldId, const String* text);
    // The same for a count (the page number of a band).
    int setFieldCount(int fieldId, const int* count);
    void releaseFields();
    int boundFieldCount() const { return bound.count(); }
    ReportField* boundField(int index) const { return bound.at(index); }
    // Draws the cells that have a field and an element (all of them when force is set, when the target
    // changed since the last draw, or without clip; else those meeting clip). charCell's minimum corner is
    // the printout's character width and height, from which each element's font is scaled (null: the
    // device's font); measure is the device text is measured on (null: dc). Answers the cells drawn.
    int draw(DrawContext* dc, const IntRect* clip, const Extent* charCell, DrawContext* measure, int force);

    IntRect lastDrawn;
    DynPtrArray<LayoutGuide> verticalGuides;   // owning, x positions
    DynPtrArray<LayoutGuide> horizontalGuides; // owning, y positions
    DynPtrArray<LayoutCell> cells;             // owning, in creation order
    IntRect target;

private:
    LayoutGuide* defaults[4]; // owned: 0 left, 0 top, 100 right, 100 bottom
    LayoutCell wholeCell;     // the whole target: never stored, never in the list
    DynPtrArray<ReportField> bound; // owning, one entry per cell, null for a cell without a field
};

// The guide under a device point within the tolerance, as the editor finds it; null guide when none.
struct GuideHit {
    LayoutGuide* guide = nullptr;
    bool vertical = false;
    IntRect span;
};
GuideHit HitGuide(const LabelLayout& layout, const IntPoint& point, const IntPoint& tolerance);
// The point on the grid of those steps from the target's left and top (half a step and more rounds up); a
// step below 2 leaves that axis free.
IntPoint SnapToGrid(const IntRect& target, const IntPoint& point, const IntPoint& step);

// The page frame of a printout: a header and a footer layout, their heights in text lines.
class HeaderFooterLayout : public Persistent {
public:
    static constexpr int32_t TypeId = 18050001;

    HeaderFooterLayout() = default;
    HeaderFooterLayout(const HeaderFooterLayout&) = delete;
    HeaderFooterLayout& operator=(const HeaderFooterLayout&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void clear();
    void assign(const HeaderFooterLayout& other);
    bool isEmpty() const { return header.cellCount() == 0 && footer.cellCount() == 0; }
    // A page frame file (file type 2); a plain label layout file there becomes the header.
    int load(const char* path, bool reportErrors);
    int save(const char* path);

    LabelLayout header;
    int32_t headerHeight = 8;
    LabelLayout footer;
    int32_t footerHeight = 0;
};

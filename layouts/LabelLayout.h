#pragma once
// What is printed inside one rectangle (a label, a report body, the header or footer band of a page):
// guide lines in percent of the rectangle, cells between them, and per cell the report field it shows
// with the layout element that says how. A header and footer layout pairs two of them with their heights
// in text lines.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"

#include <cstdint>

class LabelLayout;
class TextStyle;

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
    // A label layout file: an archive of file type 1 holding the layout in place.
    int load(const char* path);
    int save(const char* path);

    LayoutGuide* defaultGuide(int edge) const { return defaults[edge]; }
    int cellCount() const { return cells.count(); }

    IntRect lastDrawn;
    DynPtrArray<LayoutGuide> verticalGuides;   // owning, x positions
    DynPtrArray<LayoutGuide> horizontalGuides; // owning, y positions
    DynPtrArray<LayoutCell> cells;             // owning, in creation order
    IntRect target;

private:
    LayoutGuide* defaults[4]; // owned: 0 left, 0 top, 100 right, 100 bottom
};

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

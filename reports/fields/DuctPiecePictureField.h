#pragma once
// The blank of the current duct piece: a rectangle of the section's length (or, outside the split, of the
// item's length and its connector's size kept in proportion), with the lines its pieces are cut at, its
// number, width and size.

#include "reports/JobField.h"

#include <memory>

class Extent;
class Part;
class JobItem;
class ViewTransform;
struct DuctPiece;

class DuctPiecePictureField : public JobField {
public:
    DuctPiecePictureField(int id, const char* caption, const char* name, int typeFlags);
    // A copy starts without drawing data.
    DuctPiecePictureField(const DuctPiecePictureField& other);
    ~DuctPiecePictureField() override;
    DuctPiecePictureField* clone() const override { return new DuctPiecePictureField(*this); }

    // A new PictureElement.
    TextStyle* makeElement() const override;
    // The piece picture page for the element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
    // The piece count of the piece's section; -1 without job item or piece.
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    // Builds the blank for rect's physical size; none without job item or piece or for a rectangle of no
    // height. A blank of no size is kept and draws as nothing.
    void layout(const IntRect& rect, DrawContext* dc, const TextStyle* element);
    // False without job item, piece or blank; the name in design mode.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    const Part* blank() const { return piecePart.get(); }

private:
    void drawCutLines(DrawContext& dc, const JobItem& item, const DuctPiece& piece, const Extent& box,
                      bool annotated);

    std::unique_ptr<ViewTransform> view;
    std::unique_ptr<Part> piecePart;
};

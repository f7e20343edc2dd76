#pragma once
// Every part of the current job item in one picture: the parts share the cell in a grid whose rows and
// columns follow the cell's proportions, each drawn with its number and size.

#include "foundation/IntGeometry.h"
#include "reports/JobField.h"

#include <memory>
#include <vector>

class DisplayFlags;
class DrawContext;
class JobPart;
class Part;
class PictureElement;
class ViewTransform;

class ItemPartsPictureField : public JobField {
public:
    ItemPartsPictureField(int id, const char* caption, const char* name, int typeFlags);
    // A copy starts without drawing data.
    ItemPartsPictureField(const ItemPartsPictureField& other);
    ~ItemPartsPictureField() override;
    ItemPartsPictureField* clone() const override { return new ItemPartsPictureField(*this); }

    // A new PictureElement.
    TextStyle* makeElement() const override;
    // The part picture page for the element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
    // The number of the item's parts with geometry (the parts the picture shows).
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    // Builds the output parts of the context job item with the element's annotations.
    void preparePicture(const PictureElement* element);
    // The grid cells for rect; 0 (no cells) without a context, an empty rectangle or nothing shown.
    int layout(const IntRect& rect, DrawContext* dc, const PictureElement* element, bool firstPass);
    // Prepares and lays out for the element when the row's item or the rectangle changed, then draws each
    // part into its cell. True, with or without parts; the name in design mode.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;

    int shownCount() const { return int(shown.size()); }
    const std::vector<IntRect>& cellRects() const { return cells; }

private:
    struct ShownPart {
        std::unique_ptr<ViewTransform> view;
        std::unique_ptr<Part> output;
        JobPart* jobPart = nullptr;   // not owned
    };
    void drawCell(DrawContext& dc, ShownPart& part, const IntRect& cell, const PictureElement& element);

    std::vector<ShownPart> shown;
    std::vector<IntRect> cells;
    const void* preparedFor = nullptr;   // the job item the parts came from
    IntRect laidOutIn;
};

// The room the annotation texts outside a part's outline need (Part picture margins): the extent of
// "XXXXXXXX" with seam or connector names shown, "XXXX.X" with connector allowances, else "XX".
IntPoint PictureAnnotationRoom(DrawContext& dc, const DisplayFlags& flags);
// Where a part is fitted in rect: with annotations shown, rect less that room at each side (at most half
// the rectangle less a pixel) and a margin of 0; without them rect itself and a margin of 5 percent.
IntRect PictureFitRoom(DrawContext& dc, const IntRect& rect, bool annotationsShown, const DisplayFlags& flags,
                       int& marginPercent);
// The width and height of the part's extents for the mask as "w x h" in the installation's number format.
String PictureSizeCaption(Part& part, uint32_t mask = 751);

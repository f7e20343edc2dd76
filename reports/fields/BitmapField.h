#pragma once
// A bitmap file named by the layout's bitmap element (the company logo), drawn into its cell at the
// largest size that keeps its physical proportions on the device, centred.

#include "reports/JobField.h"

#include <memory>

class Bitmap;

// The pixel size of a BMP file checked before the system reads it: the "BM" mark, a header whose sizes
// agree with the file (the pixel rows lie inside it) and a size of at most 16384 x 16384. False for
// anything else, a missing file included.
bool CheckedBmpSize(const char* path, int& width, int& height);

class BitmapField : public JobField {
public:
    BitmapField(int id, const char* caption, const char* name, int typeFlags);
    // A copy starts without a loaded bitmap.
    BitmapField(const BitmapField& other);
    BitmapField* clone() const override { return new BitmapField(*this); }
    ~BitmapField() override;

    // A new BitmapElement.
    TextStyle* makeElement() const override;
    // The bitmap page for a bitmap element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
    // Loads the element's file (once) when the element is a bitmap element; a file that fails the check
    // leaves the field empty.
    void prepare(const FieldElement* element) override;
    // The loaded bitmap into its fitted rectangle; nothing without one. True but in design mode, where
    // the name is drawn.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    bool hasBitmap() const { return bitmap != nullptr; }

private:
    std::unique_ptr<Bitmap> bitmap;
};

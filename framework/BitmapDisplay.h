#pragma once
// A drawing context onto a memory bitmap. It holds its memory device context from construction to
// destruction and owns the bitmap that is current when it goes.

#include "framework/DrawContext.h"

class Bitmap;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;

class BitmapDisplay : public DrawContext {
public:
    // compatibleWith null: a memory device compatible with the screen.
    BitmapDisplay(Bitmap* bitmap, DrawContext* compatibleWith);
    ~BitmapDisplay() override;

    // The bitmap's size; 0 x 0 without one.
    IntPoint size() override;

    // The new bitmap becomes current (and this display's); answers the previous one, the caller's again.
    Bitmap* setBitmap(Bitmap* bitmap);
    Bitmap* bitmap() const { return current; }
    // Copies the whole bitmap onto other's whole bitmap, stretched when the sizes differ.
    int copyTo(BitmapDisplay* other, unsigned rop);

private:
    Bitmap* current = nullptr;       // owned
    HBITMAP savedBitmap = nullptr;   // what the first selection replaced
};

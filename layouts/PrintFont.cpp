/*
 * Saves, copies and normalises a font description, and makes a drawable font from it at the
 * resolution of the given context.
 */
#include "layouts/PrintFont.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

int PrintFont::io(Archive& archive)
{
    archive.ioString(face);
    archive.ioInt(pointSize);
    archive.ioDouble(pitch);
    return archive.endBlock();
}

PrintFont& PrintFont::assign(const PrintFont& other)
{
    face = other.face;
    pointSize = other.pointSize;
    pitch = other.pitch;
    return *this;
}

void PrintFont::normalise()
{
    if (face.isEmpty())
        face = DefaultFace;
    if (pitch < 1.0)
        pitch = 0.6;
    else if (pitch > 1.0)
        pitch = 2.0;
    if (pointSize == 0)
        pointSize = DefaultPointSize;
}

Font* PrintFont::makeFont(DrawContext* dc, bool applyPitch)
{
    normalise();
    // Widths and heights in tenths of a point: a narrow 12-point font is 3 points wide, a wide one 12.
    const int width = applyPitch && pitch != 1.0 ? static_cast<int>(pointSize * pitch * 0.5) * 10 : 0;
    const IntPoint cell = DecipointsToPixels(width, pointSize * 10, dc);
    return Font::constructFromFace(face.c_str(), cell, 400, 0, 0, 0, 0, 0, 1);
}

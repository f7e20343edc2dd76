/*
 * Keeps the best of several snap candidates and turns the winner into a name and a symbol. An
 * accepted offer overwrites kind, point and distance together, and that distance becomes the bar
 * for the next offer. Name and symbol depend on the stored kind alone.
 */
#include "windows/sheets/SnapResult.h"

#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <windows.h>

namespace {

enum : int { TextEndPoint = 2171, TextNearest = 2178, TextRulerDivision = 10111, TextNoSnap = 10112 };

// Half the size of the snap symbols, in pixels.
constexpr int SymbolHalf = 8;

} // namespace

bool SnapResult::offer(int candidateKind, const Point3& candidate, double candidateDistance, double tolerance)
{
    // Both tests are strict, so on a tie the earlier candidate stays, and the negated form also
    // refuses a NaN distance. With tolerance 10, offers at 6, 4 and 4 are taken, taken and
    // refused.
    if (!(candidateDistance < tolerance) || !(candidateDistance < distance))
        return false;
    kind = candidateKind;
    point = Point3::fromPoint2(candidate);
    distance = candidateDistance;
    return true;
}

String SnapResult::kindName() const
{
    switch (kind) {
    case SnapEnds: return DictionaryText(TextEndPoint);
    case SnapNearest: return DictionaryText(TextNearest);
    case SnapRuler: return DictionaryText(TextRulerDivision);
    default: return DictionaryText(TextNoSnap);
    }
}

void SnapResult::drawSymbol(DrawContext& context, const IntPoint& at) const
{
    if (kind != SnapEnds && kind != SnapNearest && kind != SnapRuler)
        return;
    const Colour yellow(255, 255, 0), cyan(0, 255, 255);
    Pen pen(kind == SnapEnds ? yellow : cyan, PS_SOLID, 1);
    context.pushPen(&pen);
    const int h = SymbolHalf;
    switch (kind) {
    case SnapEnds:
        for (int half : {8, 6}) {
            IntPoint square[5] = {{at.x - half, at.y - half}, {at.x + half, at.y - half}, {at.x + half, at.y + half},
                                  {at.x - half, at.y + half}, {at.x - half, at.y - half}};
            context.polyline(square, 5);
        }
        break;
    case SnapNearest: {
        // This corner order gives two diagonals joined by two horizontal edges; the fifth point
        // closes the figure.
        IntPoint bow[5] = {{at.x - h, at.y - h}, {at.x + h, at.y + h}, {at.x - h, at.y + h}, {at.x + h, at.y - h},
                           {at.x - h, at.y - h}};
        context.polyline(bow, 5);
        break;
    }
    case SnapRuler: {
        // The hollow brush keeps the circle's inside unpainted. It is made here and deleted once
        // popped.
        Brush* hollow = Brush::constructStock(NULL_BRUSH);
        context.pushBrush(hollow);
        context.circle(at, h);
        context.line(IntPoint(at.x - h, at.y - h), IntPoint(at.x + h, at.y + h));
        context.line(IntPoint(at.x - h, at.y + h), IntPoint(at.x + h, at.y - h));
        delete context.popBrush();
        break;
    }
    default: break;
    }
    // The pen is a local, so it must leave the context before the function returns.
    context.popPen();
}

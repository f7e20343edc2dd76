/*
 * Turns the offset and piece choices of flat-oval transitions into numbers and draws the resulting
 * offsets in the model. OvalChosenOffset goes through OvalFlushOffset first and, for a plain
 * value, replaces that answer with the one from OvalReferencedOffset. DrawOvalOffsetLines takes
 * finished offsets and changes none of them.
 */
#include "items/further/OvalFittings.h"

#include "items/model/Item.h"
#include "items/model/Pattern3d.h"

const int32_t OvalOffsetWidthNames[] = {1123, 1124, 837, -1};
const int32_t OvalOffsetDepthNames[] = {1121, 1122, 837, -1};
const int32_t OvalEndMeasures[] = {113, 114, 115, -1};
const int32_t OvalPieceChoices[] = {991, 992, 990, -1};

double OvalFlushOffset(Item& item, int n, double difference)
{
    double offset = item.parameterValue(n);
    switch (item.parameterSpecialIndex(n)) {
    case 0:
        offset = difference;
        break;
    case 1:
        offset = 0;
        break;
    case 2:
        offset = difference / 2;
        break;
    default:
        break;
    }
    item.setParameterFallback(n, offset);
    return offset;
}

double OvalReferencedOffset(double v, double difference, int choice, bool depth)
{
    switch (choice) {
    case 1:
        return -v;
    case 2:
        // With v 30 and a difference of 100, choice 2 gives 70 across the width and 130 across the
        // depth; choice 3 gives the reverse.
        return depth ? v + difference : difference - v;
    case 3:
        return depth ? difference - v : v + difference;
    default:
        return v;
    }
}

double OvalChosenOffset(Item& item, int n, int k, double difference, bool depth)
{
    double offset = OvalFlushOffset(item, n, difference);
    // OvalFlushOffset has already stored the unreferenced value as the fallback, so a plain value
    // must store its referenced one over it.
    if (item.isParameterPlain(n)) {
        offset = OvalReferencedOffset(item.parameterValue(n), difference, int(item.optionValue(k)), depth);
        item.setParameterFallback(n, offset);
    }
    return offset;
}

int OvalPieceCount(Item& item, int k)
{
    if (!item.isOptionActive(k))
        return 2;
    switch (int(item.optionValue(k))) {
    case 0:
        return 2;
    case 1:
        return 4;
    default:
        return 1;
    }
}

void DrawOvalOffsetLines(Pattern3d& model, Item& item, const OvalOffsetLines& f)
{
    constexpr int lineStyle = 2;
    // The gaps left on the far sides: W1 500, W2 300 and O1 50 leave C1 = 150. A gap is negative
    // where end 2 reaches past end 1.
    const double C1 = f.W1 - f.W2 - f.O1, C2 = f.D1 - f.D2 - f.O2;
    if (item.isParameterActive(f.widthDimension)) {
        Point3D from, to;
        if (f.widthFrom <= 1) {
            const double x = f.O1 < 0 ? 0 : f.x;
            from = Point3D(x, f.W1 / 2, f.z2);
            to = Point3D(x, f.W1 / 2 - f.O1, f.z2);
        } else {
            const double x = C1 < 0 ? 0 : f.x;
            // Runs from end 2's far edge to end 1's, a length of C1: in the same example from y =
            // -100 to y = -250.
            from = Point3D(x, f.W1 / 2 - f.O1 - f.W2, f.z2);
            to = Point3D(x, -f.W1 / 2, f.z2);
        }
        model.addLine(from, to, f.widthLineView, lineStyle);
        model.annotateDimension(f.widthDimension, from.plusPoint(to).scaled(0.5), f.widthTextView, 0, 0);
    }
    if (item.isParameterActive(f.depthDimension)) {
        Point3D from, to;
        if (f.depthFrom <= 1) {
            const double x = f.O2 < 0 ? 0 : f.x;
            from = Point3D(x, f.y2, -f.D1 / 2);
            // The depth offset grows from the negative z side upwards, while the width offset
            // grows from the positive y side downwards.
            to = Point3D(x, f.y2, f.O2 - f.D1 / 2);
        } else {
            const double x = C2 < 0 ? 0 : f.x;
            from = Point3D(x, f.y2, f.O2 + f.D2 - f.D1 / 2);
            to = Point3D(x, f.y2, f.D1 / 2);
        }
        model.addLine(from, to, f.depthView, lineStyle);
        model.annotateDimension(f.depthDimension, from.plusPoint(to).scaled(0.5), f.depthView, 0, 0);
    }
}

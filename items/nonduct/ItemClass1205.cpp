/*
 * Builds a disc with one round hole, which may stand off centre. Reading the parameters turns edge
 * distances into an offset between the two centres, and the check, the part and the model work
 * from that. The part is drawn from the hole outward to the disc, whereas the model has the disc's
 * centre at its origin.
 */
#include "items/nonduct/ItemClass1205.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <new>

namespace {

constexpr int DiscClockwise = 1, DiscAnticlockwise = 0;
constexpr double DiscStartAngle = 90;
constexpr int DiscCutLayer = 0, DiscPathCode = 1;
// The hole may come within a tenth of a unit scale of the disc's size.
constexpr double DiscHoleMargin = 0.1;
constexpr double DiscDirectionTolerance = 0.01;
constexpr int DiscOffsetNoteViews = 63;

} // namespace

ItemClass1205::ItemClass1205(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{250, 165, UnitKindLength}, {100, 166, UnitKindLength}, {95, 195, UnitKindLength},
                   {85, 196, UnitKindLength}});
    this->patternNumber = patternNumber;
    if (patternNumber == CentredPattern) {
        hideParameter(HoleX);
        hideParameter(HoleY);
    }
}

// Record places 2 and 4 are passed over. The hole's position is taken for one pattern; for others
// the parameters keep what they had.
int ItemClass1205::takeDimensionRecord(const DimensionRecord& record)
{
    takeRecordDimension(1, Diameter, record);
    takeRecordDimension(3, HoleDiameter, record);
    if (patternNumber == RecordPlacedPattern) {
        takeRecordDimension(5, HoleX, record);
        takeRecordDimension(6, HoleY, record);
    }
    ensureCalculated();
    return 1;
}

void ItemClass1205::readDimensions()
{
    ensureCalculated();
    R = parameterValue(Diameter) / 2;
    r = parameterValue(HoleDiameter) / 2;
    // A hidden distance counts as the radius, which makes the offset 0 and centres the hole.
    x = isParameterActive(HoleX) ? parameterValue(HoleX) : R;
    y = isParameterActive(HoleY) ? parameterValue(HoleY) : R;
    dx = x - R;
    // y is measured down from the top while the drawing's y runs up, hence the reversed sign.
    dy = R - y;
}

int ItemClass1205::checkDimensions(int)
{
    readDimensions();
    const double e = std::sqrt((R - x) * (R - x) + (R - y) * (R - y));
    if (!parameterInRange(Diameter, unitScale(), NoUpperLimit()))
        return Diameter;
    if (!parameterInRange(HoleDiameter, 0, parameterValue(Diameter) - DiscHoleMargin * unitScale()))
        return HoleDiameter;
    // The centre distance plus the hole's radius must not pass the rim. With diameters 250 and
    // 100, x 95 and y 85, the offset is (-30, 40), e is 50 and 50 + 50 = 100 stays within 125.
    return e + r >= 0 && e + r <= R ? DimensionsValid : DimensionsRefused;
}

void ItemClass1205::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    // The hole runs against the outline's direction. Without a hole there is no move either, and
    // the disc's own centre is the part's origin.
    if (r > 0) {
        beginIsland(IslandInner, 1);
        beginPath(DiscPathCode, DiscCutLayer);
        addCircle(r, DiscStartAngle, DiscAnticlockwise);
        finishPath();
        finishIsland(1, 0);
        // From the hole's centre to the disc's: (30, -40) for the offset (-30, 40).
        moveBy(-dx, -dy);
    }
    beginOutline();
    addCircle(R, DiscStartAngle, DiscClockwise);
    finishOutline();
    finishPlate();
}

void ItemClass1205::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    const double phi = VectorAngle(dy, dx, false, DiscDirectionTolerance);
    const Point3D O(0, 0, 0);
    const Point3D H = O.plus(dx, dy, 0);
    if (r > 0)
        model->addEntity(new (std::nothrow) Def3DCircle(H, r, phi, ModelViews, s, StyleModelLine));
    model->addEntity(new (std::nothrow) Def3DCircle(O, R, phi, ModelViews, s, StyleModelLine));
    // The line ends level with the disc's left edge: dx - x is -R, as -30 - 95 = -125. The one for
    // y ends level with the top edge in the same way.
    if (isParameterActive(HoleX))
        model->addLine(H, H.plusX(-x), ModelViews, StyleAnnotationLine);
    if (isParameterActive(HoleY))
        model->addLine(H, H.plusY(y), ModelViews, StyleAnnotationLine);
    model->annotateDimension(Diameter, O.plusY(-R), NoteViews, 0, 0);
    model->annotateDimension(HoleDiameter, H.plusY(-r), NoteViews, 0, 0);
    model->annotateDimension(HoleX, H.plusX(-x / 2), DiscOffsetNoteViews, 0, 0);
    model->annotateDimension(HoleY, H.plusY(y / 2), DiscOffsetNoteViews, 0, 0);
}

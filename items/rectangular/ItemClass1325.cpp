/*
 * Builds the 3D model of a rectangular body that runs from the origin along x, centred on that
 * axis, and marks it according to its pattern number. upgradeParameters brings the item's
 * parameters and options up to date and hides those its pattern does not use. fillModel then asks
 * isOptionActive which branches apply, so the hiding also steers the drawing. readDimensions
 * fetches W, D and L, while the frame, cage and mesh sizes are read where they are drawn.
 */
#include "items/rectangular/ItemClass1325.h"

#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// These are parameter indexes. upgradeParameters hides RailWidth1325 to PitchAcross1325 as one
// range, so those eight must stay together.
enum : int { Width1325, Depth1325, Length1325, RailWidth1325, BearerWidth1325, BearerDepth1325, BearerOffset1325,
             BearerSpacing1325, BarSize1325, PitchAlong1325, PitchAcross1325 };
enum : int { TickStyle1325, CrossStyle1325, BodyStyle1325, TickFlag1325, BladeCount1325, MeshStyle1325,
             MeshWidth1325, MeshLength1325 };
enum : int { BladePattern1325 = 507, ZigzagBladePattern1325 = 514, CrossPattern1325 = 518, ZigzagPattern1325 = 519,
             BandPattern1325 = 535, RingPattern1325 = 166 };
// Body styles of pattern 877 (option 2): plain, support frame, open, bar cage.
enum : int { BodyPlain1325, BodyFrame1325, BodyOpen1325, BodyCage1325 };
// fillModel passes these to addSectionPiece as its sixth argument, and makes that call with
// NoBody1325 too.
constexpr int NoBody1325 = 7, LoftedBody1325 = -1;
constexpr int RectSection1325 = 1;
constexpr int MarkStyle1325 = 63, MarkMask1325 = 8;

const int32_t TickChoices1325[] = {3980, 3981, 3982, -1};
const int32_t CrossChoices1325[] = {4050, 4051, -1};
const int32_t OldBodyChoices1325[] = {4238, 4239, 4240, -1};
// An entry's position is the option's value, so the four entries must keep matching BodyPlain1325
// to BodyCage1325; -1 ends the list.
const int32_t BodyChoices1325[] = {4238, 4239, 4240, 4614, -1};
const int32_t TickFlagChoices1325[] = {237, 2601, -1};
const int32_t BladeChoices1325[] = {237, 3162, -1};
const int32_t OldMeshChoices1325[] = {65, 66, -1};
const int32_t MeshChoices1325[] = {65, 1920, 34, -1};

// The four lines round a W x D body at x.
void AddRing1325(Pattern3d& model, double x, double W, double D)
{
    const Point3D c[4] = {{x, -W / 2, -D / 2}, {x, W / 2, -D / 2}, {x, W / 2, D / 2}, {x, -W / 2, D / 2}};
    for (int i = 0; i < 4; ++i)
        model.addLine(c[i], c[(i + 1) % 4], MarkMask1325, MarkStyle1325);
}

} // namespace

ItemClass1325::ItemClass1325(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Width1325, 400, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Depth1325, 400, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length1325, 1000, 120, UnitKindLength)));
    this->patternNumber = patternNumber;
}

// Each numbered step runs for items whose parameterSetVersion is lower, and then raises it: an
// item at version 6 gets steps 7 to 10, one at 10 gets none. A further parameter or option
// therefore needs a new step at the end, not a change to an old one.
void ItemClass1325::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(TickStyle1325, 0, 16, TickChoices1325));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(CrossStyle1325, 0, 16, CrossChoices1325));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new ChoiceOption(BodyStyle1325, 0, 16, OldBodyChoices1325));
        parameterSetVersion = 4;
    }
    // Stands outside the steps so that items already past version 4 also get the fourth choice,
    // the cage.
    setOptionChoices(BodyStyle1325, BodyChoices1325);
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(TickFlag1325, 0, 16, TickFlagChoices1325));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        addOption(new ChoiceOption(BladeCount1325, 1, 16, BladeChoices1325));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        addParameter(InDatabaseUnits(new Parameter(RailWidth1325, 25, 4538, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(BearerWidth1325, 25, 4539, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(BearerDepth1325, 25, 4540, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(BearerOffset1325, 300, 4541, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(BearerSpacing1325, 300, 4542, UnitKindLength)));
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < 8) {
        addParameter(InDatabaseUnits(new Parameter(BarSize1325, 5, 4615, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(PitchAlong1325, 150, 4616, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(PitchAcross1325, 75, 4617, UnitKindLength)));
        parameterSetVersion = 8;
    }
    if (parameterSetVersion < 9) {
        addOption(new ChoiceOption(MeshStyle1325, 0, 1920, OldMeshChoices1325));
        parameterSetVersion = 9;
    }
    if (parameterSetVersion < 10) {
        setOptionChoices(MeshStyle1325, MeshChoices1325);
        setOptionLabel(MeshStyle1325, 500);
        addOption(new RangeOption(MeshWidth1325, 0, 0, 2147483647, 1934));
        addOption(new RangeOption(MeshLength1325, 0, 0, 2147483647, 1935));
        parameterSetVersion = 10;
    }
    // The hiding is not tied to a version: it is repeated on every call, and it must follow the
    // steps that add what it hides.
    if (patternNumber != BladePattern1325 && patternNumber != ZigzagBladePattern1325)
        for (int k : {TickStyle1325, TickFlag1325, BladeCount1325})
            hideOption(k);
    if (patternNumber != CrossPattern1325)
        hideOption(CrossStyle1325);
    if (patternNumber != FramePattern) {
        for (int k : {BodyStyle1325, MeshStyle1325, MeshWidth1325, MeshLength1325})
            hideOption(k);
        for (int n = RailWidth1325; n <= PitchAcross1325; ++n)
            hideParameter(n);
    }
}

void ItemClass1325::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width1325);
    D = parameterValue(Depth1325);
    L = parameterValue(Length1325);
}

int ItemClass1325::checkDimensions(int)
{
    const double low = 0.2 * unitScale();
    for (int n : {Width1325, Depth1325, Length1325})
        if (!parameterInRange(n, low, NoUpperLimit()))
            return n;
    return DimensionsValid;
}

void ItemClass1325::declareConnectors()
{
    for (int end = 0; end < 2; ++end)
        declareConnector(Width1325, Depth1325, RectSection1325, -1, "", 1);
}

// Counts bearers placed at spacing / 2 and then one spacing apart. For length 1000, spacing 300
// and width 25, x is 850, 850 / 300 + 1 = 3.83 gives 3, and 250 remains after the last position.
// At length 1060 the sum gives 4, but only 10 would remain, less than the width, so the last is
// dropped.
int ItemClass1325::BearerCount(double length, double spacing, double bearerWidth)
{
    // The comparisons are negated so that a NaN also gives 0.
    if (!(spacing > 0) || !(length > 0))
        return 0;
    const double x = length - spacing / 2;
    const double count = std::trunc(x / spacing + 1);
    if (!(count >= 1))
        return 0;
    // Capped while still a double, since converting a value beyond the range of int is undefined.
    int n = count > MostBearers ? MostBearers : int(count);
    if (x - (n - 1) * spacing < bearerWidth)
        --n;
    return n > 0 ? n : 0;
}

void ItemClass1325::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D o(0, 0, 0), f(L, 0, 0);
    const bool frame = isOptionActive(BodyStyle1325);
    const int bodyStyle = frame ? int(optionValue(BodyStyle1325)) : 0;
    // Stays LoftedBody1325 unless the body style option is active; then plain gives 0, frame and
    // cage give NoBody1325, and open gives LoftedBody1325 again.
    int m = LoftedBody1325;
    if (frame)
        m = bodyStyle == BodyFrame1325 || bodyStyle == BodyCage1325 ? NoBody1325
            : bodyStyle == BodyPlain1325                            ? 0
                                                                     : LoftedBody1325;
    // Choice 0 of the blade count leaves out the body and adds a run of length 0 at each end
    // instead.
    if (isOptionActive(BladeCount1325) && optionValue(BladeCount1325) == 0) {
        model->addRectangularRun(0, o, W, D, 90, 3, 0, 0, 1, 1);
        model->addRectangularRun(0, f, W, D, 270, 3, 0, 0, 2, 1);
    } else {
        model->addSectionPiece(o, W, D, L, patternNumber != FramePattern, m, 0, 0, 0, 90, 90, 1);
        // The connector solids do not depend on m, so the frame and the cage get them as well.
        if (patternNumber == FramePattern) {
            model->addConnectorSolid(o, 90, 1, 0, 0, 0, 0);
            model->addConnectorSolid(f, 270, 2, 0, 0, 0, 0);
        }
    }
    if (m == NoBody1325 && bodyStyle == BodyFrame1325) {
        const double spacing = parameterValue(BearerSpacing1325);
        const double bw = parameterValue(BearerWidth1325), bd = parameterValue(BearerDepth1325);
        const double rail = parameterValue(RailWidth1325);
        const int n = BearerCount(L, spacing, bw);
        // The offset runs from the +z face to the bearer's nearer face, hence the extra bd / 2:
        // with D = 400, an offset of 300 and bd = 25 the centre is at 200 - 300 - 12.5 = -112.5.
        const Point3D first(spacing / 2, -W / 2, D / 2 - parameterValue(BearerOffset1325) - bd / 2);
        // A bearer lies across the width: turned about the vertical onto +y.
        for (int k = 0; k < n; ++k)
            model->addSectionPiece(first.plusX(k * spacing), bw, bd, W, 0, LoftedBody1325, 90, 0, 0, 90, 90, 1);
        // A rail's centre lies half its own width outside the body: with rail = 25 and W = 400 it
        // is at 212.5, which puts the inner face at W / 2 = 200.
        for (double side : {1.0, -1.0})
            model->addSectionPiece(o.plusY(side * (rail + W) / 2), rail, D, L, 0, LoftedBody1325, 0, 0, 0, 90, 90, 1);
    }
    if (m == NoBody1325 && bodyStyle == BodyCage1325)
        model->addBarFrame(o, W, D, L, parameterValue(BarSize1325), parameterValue(PitchAlong1325),
                           parameterValue(PitchAcross1325), 0, 0, 0, 0);
    // The mesh shares its two pitches with the bar cage, and style 0 draws none.
    if (m != NoBody1325 && frame && isOptionActive(MeshStyle1325) && optionValue(MeshStyle1325) > 0)
        model->addGridMarks(m == LoftedBody1325 ? o.plusZ(D) : o, W, D, L, parameterValue(PitchAlong1325),
                            parameterValue(PitchAcross1325), 0, optionValue(MeshWidth1325),
                            optionValue(MeshLength1325), int(optionValue(MeshStyle1325)));
    switch (patternNumber) {
    case CrossPattern1325:
        model->addCrossMarks(o, W, D, L, optionValue(CrossStyle1325) == 0);
        break;
    case BandPattern1325:
        AddRing1325(*model, 0.4 * L, W, D);
        AddRing1325(*model, 0.6 * L, W, D);
        break;
    case BladePattern1325:
    case ZigzagBladePattern1325: {
        const bool zigzag = patternNumber == ZigzagBladePattern1325;
        // The zigzag pattern has 5 whatever the option says; otherwise choice 0 gives 1 and
        // another choice 3.
        const int count = zigzag ? 5 : optionValue(BladeCount1325) != 0 ? 3 : 1;
        model->addHatchMarks(o, count, zigzag, 1, L, W, D);
        model->addHatchMarks(o, count, zigzag, 0, L, W, D);
        break;
    }
    case ZigzagPattern1325:
        model->addZigzagMark(o, 0, W, D, L);
        model->addZigzagMark(o, 1, W, D, L);
        break;
    case RingPattern1325: {
        const double u = unitScale();
        const double count = u > 0 ? std::trunc(L / u) : 0;
        const int n = count > MostRings ? MostRings : count > 0 ? int(count) : 0;
        // The ends get no ring. Unless MostRings caps it, L = 3.5u truncates to n = 3 and gives
        // rings at L / 3 and 2L / 3; a length under 2u gives none.
        for (int k = 1; k < n; ++k)
            AddRing1325(*model, k * L / n, W, D);
        break;
    }
    default:
        break;
    }
    if (isOptionActive(TickStyle1325))
        model->addProfileMarks(o, int(optionValue(TickStyle1325)), int(optionValue(TickFlag1325)), L, W, D);
    // A second pass adds the geometry above but none of the dimension and connector annotations
    // below.
    if (secondPass)
        return;
    model->annotateDimension(Width1325, o.plusZ(D / 2), 27, 0, 0);
    model->annotateDimension(Depth1325, o.plusY(W / 2), 18, 0, 0);
    model->annotateDimension(Length1325, Point3D(L / 2, -W / 2, D / 2), 45, 0, 0);
    model->annotateConnector(o, 9, 0, 0, 0);
    model->annotateConnector(f, 9, 0, 0, 0);
}

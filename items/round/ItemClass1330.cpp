/*
 * Draws the component along x: a first spigot from the origin to E, the casing from there to E +
 * L, then the second spigot. The casing diameter is d + c, where c may be negative. readDimensions
 * turns the parameters into d, E, L and c, which the drawing code shares, so fillModel calls it
 * before building and before addSymbols. The pattern number decides which inputs upgradeParameters
 * hides and which marks addSymbols draws.
 */
#include "items/round/ItemClass1330.h"

#include "items/model/Def3DEllipse.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <new>

namespace {

enum : int { Diameter1330, Spigot1330, Length1330, Oversize1330 };
enum : int { TickStyle1330, SizeConvention1330, MarkStyle1330, Symbol1330 };
constexpr int RoundSection1330 = 2;
constexpr int LineStyle1330 = 63, LineMask1330 = 8, ArcMask1330 = 12;
// Faces between the outer and the inner ring of an end: the two ring edges shown.
constexpr int EndFaceEdges1330 = 10;

const int32_t TickChoices1330[] = {3980, 3981, 3982, -1};
const int32_t SizeChoices1330[] = {175, 176, -1};
const int32_t MarkChoices1330[] = {3980, 4307, 4308, -1};
const int32_t OldSymbols1330[] = {38, 237, 4050, 4051, -1};
const int32_t Symbols1330[] = {38, 237, 4050, 4051, 1920, -1};

// A circle standing across x, as two arcs turned about y.
void AddCrossCircle1330(Pattern3d& model, const Point3D& at, double radius)
{
    for (double from : {0.0, 180.0}) {
        auto* half =
            new (std::nothrow) Def3DArc(at, radius, from, from == 0 ? 180 : 0, ArcMask1330, 8, 0, LineStyle1330, 0);
        if (!half)
            return;
        half->rotateAbout(at, 0, 90, 0);
        model.addEntity(half);
    }
}

} // namespace

ItemClass1330::ItemClass1330(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Diameter1330, 300, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Spigot1330, 50, 1380, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length1330, 50, 120, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Oversize1330, 50, 967, UnitKindLength)));
    addOption(new ChoiceOption(TickStyle1330, 0, 16, TickChoices1330));
    addOption(new ChoiceOption(SizeConvention1330, 0, 16, SizeChoices1330));
    this->patternNumber = patternNumber;
}

// The version steps run in rising order, so an item stored at version 2 gains option 3 with the
// old list and then gets the longer one. Hiding lies outside the steps and is repeated on each
// call; options 2 and 3 are hidden only after the steps that add them.
void ItemClass1330::upgradeParameters()
{
    if (patternNumber != SymbolPattern)
        hideOption(TickStyle1330);
    else
        hideParameter(Oversize1330);
    setOptionState(SizeConvention1330, 2);
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(MarkStyle1330, 0, 16, MarkChoices1330));
        parameterSetVersion = 2;
    }
    if (patternNumber != MarkPattern)
        hideOption(MarkStyle1330);
    if (sizedCasing())
        setParameterPrimary(Oversize1330);
    setParameterSpecialValue(Oversize1330);
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(Symbol1330, 1, 16, OldSymbols1330));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        setOptionChoices(Symbol1330, Symbols1330);
        setOptionLabel(Symbol1330, 500);
        parameterSetVersion = 4;
    }
    if (patternNumber != SymbolPattern)
        hideOption(Symbol1330);
}

void ItemClass1330::readDimensions()
{
    ensureCalculated();
    const bool given = optionValue(SizeConvention1330) != 0;
    d = sizeWithConnector(parameterValue(Diameter1330), 0, given ? 2 : 1, 1);
    E = parameterValue(Spigot1330);
    L = parameterValue(Length1330);
    c = 0;
    if (isParameterActive(Oversize1330)) {
        c = parameterValue(Oversize1330);
        if (c >= SpecialValueBase)
            c = L;
    }
    // With d = 300 and c = 50 this makes the casing 250 wide instead of 350. The sign changes
    // after the special value has been replaced by L, so that case ends as -L, and the fallback
    // stored below carries the sign too.
    if (sizedCasing() && given)
        c = -c;
    setParameterFallback(Oversize1330, c);
}

void ItemClass1330::declareConnectors()
{
    for (int end = 0; end < 2; ++end)
        declareConnector(Diameter1330, Diameter1330, RoundSection1330, -1, "", 1);
}

// Counts two divisions per unit of length: length 3.7 and unit 1 give 7, while length 0.9 gives 1
// and so 0. The limit is compared before the cast, so a huge quotient cannot overflow the int. A
// zero, negative or NaN unit gives 0.
int ItemClass1330::RingCount(double length, double unit)
{
    if (!(unit > 0))
        return 0;
    const double n = std::trunc(2 * length / unit);
    return n > MostRings ? MostRings : n > 1 ? int(n) : 0;
}

void ItemClass1330::addSymbols(Pattern3d& model)
{
    const Point3D s(E, 0, 0);
    if (patternNumber == SymbolPattern) {
        const int symbol = int(optionValue(Symbol1330));
        if (symbol == 1)
            model.addLine(s.plus(L / 3, -0.4 * d, 0), s.plus(2 * L / 3, 0.4 * d, 0), LineMask1330, LineStyle1330);
        else if (symbol == 2 || symbol == 3)
            model.addCrossMarks(s, d, d, L, symbol == 2);
        else if (symbol == 4) {
            const int n = RingCount(L, unitScale());
            // The casing's ends get no circle, so n divisions need n - 1: n = 4 puts them at L/4,
            // L/2 and 3L/4. With n = 0 the loop never divides.
            for (int k = 1; k < n; ++k)
                AddCrossCircle1330(model, s.plusX(k * L / n), d / 2);
        }
    }
    if (isOptionActive(TickStyle1330))
        model.addProfileMarks(s, int(optionValue(TickStyle1330)), 0, L, d + c, d + c);
    if (patternNumber != MarkPattern)
        return;
    const int mark = int(optionValue(MarkStyle1330));
    if (mark == 1) {
        // Nine points narrowing along the casing, alternately above and below the start line.
        constexpr int along[8] = {8, 7, 6, 5, 4, 3, 2, 1};
        constexpr int across[8] = {8, 8, 7, 6, 5, 4, 3, 2};
        Point3D p = s.plus(0, -d / 2 + 0.1 * d, 0);
        const Point3D start = p;
        double x = 0;
        for (int i = 0; i < 8; ++i) {
            // The eight weights add up to 36, so the last point lands at L; for L = 360 the steps
            // are 80, 70 and so on down to 10.
            x += along[i] * L / 36;
            const Point3D q = start.plus(x, (i % 2 == 0 ? 1 : -1) * across[i] * d / 10, 0);
            model.addLine(p, q, LineMask1330, LineStyle1330);
            p = q;
        }
    } else if (mark == 2) {
        // An upright slot at mid-length: two half circles joined by two lines. For d = 100 the
        // centres lie 25 off the axis and the radius is 15, so it reaches from -40 to 40.
        const double r = 0.15 * d;
        const Point3D m = s.plusX(L / 2);
        model.addArc(m.plusY(d / 4), r, 0, 180, ArcMask1330, 8, LineStyle1330);
        model.addArc(m.minusY(d / 4), r, 180, 0, ArcMask1330, 8, LineStyle1330);
        for (double side : {-1.0, 1.0})
            model.addLine(m.plus(side * r, d / 4, 0), m.plus(side * r, -d / 4, 0), LineMask1330, LineStyle1330);
    }
}

void ItemClass1330::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    const int N = segmentSetting();
    readDimensions();
    const Point3D o(0, 0, 0);
    const bool upright = patternNumber == UprightPattern;
    const int given = optionValue(SizeConvention1330) != 0;
    if (!secondPass) {
        model->annotateDimension(Diameter1330, o, 63, 0, 0);
        model->annotateDimension(Length1330, Point3D(L / 2, (d + c) / 2, 0), 45, 0, 0);
    }
    model->addRoundRun(upright ? 0 : E, o.plusX(E), d, 90, N, 3, 1, 0, given ? 1 : 0, 0);
    model->addRoundRun(E, o.plusX(L + E), d, 270, N, 3, 1, 0, given ? 2 : 0, 0);
    if (!given && !upright) {
        model->addConnectorSolid(o.plusX(E), 90, 1, 0, 0, 0, 0);
        model->addConnectorSolid(o.plusX(L + E), 270, 2, 0, 0, 0, 0);
    }
    model->addRoundRun(L, o.plusX(E), d + c, 270, N, 3, 0, 0, 0, 0);
    addSymbols(*model);
    // Each end face spans the rings of casing and spigot, both with N segments and the same turn
    // so that their points match. A negative c makes the casing ring the smaller one. An inner
    // radius of 0 closes the upright pattern's first end.
    for (double x : {E, L + E}) {
        const Point3D at(x, 0, 0);
        Def3DCircle outer(at, (d + c) / 2, 0, 0, N, 1);
        Def3DCircle inner(at, upright && x == E ? 0 : d / 2, 0, 0, N, 1);
        outer.rotateAbout(at, 0, 90, 0);
        inner.rotateAbout(at, 0, 90, 0);
        model->joinRings(outer, inner, EndFaceEdges1330, 0, 0, 0, 0, 0);
    }
    // The turn must follow everything else: whatever was added after it would still lie along x.
    // Symbols and end faces can therefore use the same positions for all patterns.
    if (upright) {
        model->addStandingCircle(o.plusX(L + E), (d + c) / 2);
        model->rotateAll(0, -90, 0, &o);
    } else {
        model->addStandingCircle(o, d / 2);
        model->addStandingCircle(o.plusX(L + 2 * E), d / 2);
    }
}

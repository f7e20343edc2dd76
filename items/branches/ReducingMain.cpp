/*
 * A cone between two diameters is kept as one piece object that the pattern and the model share.
 * Reading the item rebuilds that object and the working sizes, so it has to come before
 * development, finishing and the model. Openings are added between development and finishing,
 * because finishing regroups the parts, notches openings at the seams and hands the pieces over. A
 * piece count of 0 skips both pattern steps, while the model is still built.
 */
#include "items/branches/ReducingMain.h"

#include "foundation/Trig.h"
#include "geometry/OutlineNotches.h"
#include "geometry/Part.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t MeasuresReducingMain[] = {113, 114, 115, -1};
const int32_t NotGivenReducingMain[] = {44, -1};
constexpr double AngleTolReducingMain = 0.01;
constexpr int SizeViewReducingMain = 45, EndViewReducingMain = 9;

double NormalisedReducingMain(double a)
{
    // fmod keeps the sign of its argument, so a negative remainder is lifted by one turn: -30
    // becomes 330.
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

} // namespace

void ReducingMain::addDimensions(Item& item)
{
    const ParameterPlace lengths[] = {{Diameter1, 300, 1087}, {Diameter2, 300, 1087}, {Length, 850, 1089},
                                      {Extension1, 0, 119},   {Extension2, 0, 77}};
    AddParameterPlaces(item, lengths);
    item.addOption(new ChoiceOption(Measure1, 0, 1504, MeasuresReducingMain));
    item.addOption(new ChoiceOption(Measure2, 0, 1505, MeasuresReducingMain));
    item.addOption(new IntegerOption(Pieces, 1, 1, 100, 99));
    item.addOption(new RangeOption(FirstSplit, 0, 0, 360, 98));
    item.addOption(new RangeOption(Percentage, SpecialValueBase, 5, 100, 3216));
}

void ReducingMain::upgrade(Item& item)
{
    if (Option* percentage = item.option(Percentage))
        percentage->setSpecialValues(NotGivenReducingMain);
}

void ReducingMain::read(Item& item)
{
    // This has to run before Diameter2 is read below, or D2 would miss the value derived from the
    // percentage.
    item.derivePercentParameter(Diameter2, Diameter1, Percentage);
    D1 = item.sizeWithConnectorParam(item.parameterValue(Diameter1), 1, Measure1, 1);
    D2 = item.sizeWithConnectorParam(item.parameterValue(Diameter2), 2, Measure2, 2);
    L = item.parameterValue(Length);
    R1 = D1 / 2;
    R2 = D2 / 2;
    phi = VectorAngle(R1 - R2, L, false, AngleTolReducingMain);
    cone = std::make_unique<RoundBranchPiece>(&item, D1, D2, L, 0, 0, item.parameterValue(Extension1),
                                              item.parameterValue(Extension2), 1, 0, 90);
    // The count is clamped before the cast, since converting a double outside int's range is
    // undefined. Fractions are cut off, so 2.9 gives 2, and a count that is not finite gives 0.
    const double count = item.optionValue(Pieces);
    pieces = std::isfinite(count) ? int(std::clamp(count, 0.0, 100.0)) : 0;
    if (pieces == 0)
        return;
    cone->seamAngles.clear();
    const double first = item.optionValue(FirstSplit);
    for (int k = 0; k < pieces; ++k) {
        // The first angle stays as entered and the later ones are brought into 0 to 360: a first
        // split of 90 with 4 pieces gives 90, 180, 270 and 0. Exact repeats are dropped.
        const double a = k == 0 ? first : NormalisedReducingMain(first + k * 360.0 / pieces);
        if (std::find(cone->seamAngles.begin(), cone->seamAngles.end(), a) == cone->seamAngles.end())
            cone->seamAngles.push_back(a);
    }
}

int ReducingMain::check(Item& item)
{
    // Written as a negated comparison so that a NaN diameter fails too; equal diameters are
    // refused as well.
    if (!(item.parameterValue(Diameter1) > item.parameterValue(Diameter2)))
        return Diameter1;
    if (!(item.parameterValue(Length) > 0) || !std::isfinite(item.parameterValue(Length)))
        return Length;
    return -1;
}

void ReducingMain::develop(Item& item)
{
    if (pieces == 0)
        return;
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    // The larger end chooses the diameter row, whichever way round the two sizes come.
    cone->develop(&passer, item.diameterRowValue(std::max(D1, D2)), nullptr, 0);
}

void ReducingMain::finish()
{
    if (pieces == 0)
        return;
    cone->regroupParts();
    // An opening on a seam lands on both radial edges of the sector: there it notches them.
    for (Part* part : cone->parts)
        if (part)
            DropOrNotchOpenings(*part);
    cone->copyPiecesToOwner();
}

void ReducingMain::buildModel(Pattern3d& model)
{
    // The cone must exist, so read comes first. The outlet diameter is annotated at half the
    // length, apart from the inlet's at the origin.
    const Point3D origin;
    const Point3D end = origin.plusX(L);
    cone->buildModel(origin, 0, 1, 2);
    model.annotateDimension(Diameter1, origin, SizeViewReducingMain, 0, 0);
    model.annotateDimension(Diameter2, origin.plusX(L / 2), SizeViewReducingMain, 0, 0);
    model.annotateConnector(origin, EndViewReducingMain, 0, 1, 0);
    model.annotateConnector(end, EndViewReducingMain, 0, 1, 0);
    model.annotateSeam(origin.plusX(L / 2), EndViewReducingMain, 0, 1);
}

#include "items/round/ItemClass1324.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/ItemInternal.h"
#include "items/model/Pattern3d.h"

namespace {

enum : int { SectionsDiameter };
enum : int { SectionsSizeMeasure, SectionsDivisionSize, SectionsDivisionCount };

constexpr int32_t SectionsLabel = 120;
constexpr double SectionsDefault = 200;
constexpr int32_t SectionsCommandMessage = 1945;
// The shortest diameter and the shortest run of all sections, in unit scales.
constexpr double SectionsShortest = 0.2;
constexpr int SectionsDiameterPlacement = 63;
// The cross cuts run across the blank, up and down in turn.
constexpr double SectionsCutUp = 90, SectionsCutDown = 270;

const int32_t SectionsSizeMeasures[] = {113, 114, 115, -1};

} // namespace

ItemClass1324::ItemClass1324(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(SectionsDiameter, 400, 76, UnitKindLength)));
    addOption(new ChoiceOption(SectionsSizeMeasure, 0, 112, SectionsSizeMeasures));
    addOption(new RangeOption(SectionsDivisionSize, 0, 0, 100, 109), 1);
    addOption(new IntegerOption(SectionsDivisionCount, 4, 1, 99, 110));
    classInts.assign(1, 0);
    this->patternNumber = patternNumber;
}

// A record read from a damaged or foreign file may store any count: the sections are the parameters
// that are there, so no count can make a loop run past them.
int ItemClass1324::sectionCount() const
{
    return parameters.count() > 1 ? parameters.count() - 1 : 0;
}

double ItemClass1324::sectionLength(int i)
{
    return parameterValue(i + 1);
}

void ItemClass1324::readDimensions()
{
    ensureCalculated();
    diameter = sizeWithConnectorParam(parameterValue(SectionsDiameter), 0, SectionsSizeMeasure, 0);
}

void ItemClass1324::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const double w = seamValue1(1) + seamValue0(1) + Pi * diameter;
    const double t = cutToolDimension();
    beginPart();

    const int count = sectionCount();
    int last = 0;
    for (int i = 0; i < count; ++i)
        if (sectionLength(i) > 0)
            last = i;

    // The cross cuts lie in the middle of the cutting tool's width between two sections, each an open
    // island of one line across the blank that a division record holds together.
    double sum = 0;
    int cuts = 0;
    for (int i = 0; i < last; ++i) {
        const double g = sectionLength(i);
        if (g <= 0)
            continue;
        const double step = g + (cuts == 0 ? t / 2 : t);
        moveByPolar(step, 0);
        sum += step;
        beginIsland(IslandOpen, 1);
        beginPath(0, 0);
        lineByPolar(w, cuts % 2 == 0 ? SectionsCutUp : SectionsCutDown);
        finishPath();
        finishIsland(1, 0);
        setIslandGaps(optionValue(SectionsDivisionSize), int(optionValue(SectionsDivisionCount)), 1);
        ++cuts;
    }

    const double h = sectionLength(last) + (cuts > 0 ? t / 2 : 0) + sum;
    resetCurrentPoint();
    beginIsland(IslandOuter, 1);
    useSeam(1, 0, 0, 0);
    beginPath(1, 0);
    lineByPolar(w, 90);
    finishPath();
    beginSeamPath(1, 0);
    lineByPolar(h, 0);
    finishPath();
    useSeam(1, 1, 0, 0);
    beginPath(1, 0);
    lineByPolar(w, 270);
    finishPath();
    beginSeamPath(1, 0);
    lineByPolar(h, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
}

int ItemClass1324::checkDimensions(int)
{
    const int count = sectionCount();
    if (classInts.empty() || classInts[0] != count)
        return DimensionsRefused;
    const double u = unitScale();
    if (!parameterInRange(SectionsDiameter, SectionsShortest * u, NoUpperLimit()))
        return SectionsDiameter;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        if (!parameterInRange(i + 1, 0, NoUpperLimit()))
            return i + 1;
        sum += sectionLength(i);
    }
    return sum < SectionsShortest * u ? DimensionsRefused : DimensionsValid;
}

void ItemClass1324::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    Point3D at(0, 0, 0);
    if (!secondPass)
        model->annotateDimension(SectionsDiameter, at, SectionsDiameterPlacement, 0, 0);
    for (int i = 0; i < sectionCount(); ++i) {
        const double x = sectionLength(i);
        if (x <= 0)
            continue;
        model->addRoundConeDefault(at, diameter, x, 0, 0);
        at = at.plusX(x);
    }
}

void ItemClass1324::declareConnectors()
{
    declareSeam(0, 0, "");
}

double ItemClass1324::length()
{
    double sum = 0;
    for (int i = 0; i < sectionCount(); ++i)
        sum += sectionLength(i);
    return sum;
}

int ItemClass1324::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    for (int i = 0; i < sectionCount(); ++i)
        list.insertAt(new ConnectionPoint(0, 0, 0, sectionLength(i), 0), -1);
    return 1;
}

int ItemClass1324::valueFor(String& text)
{
    text.assign(TheDictionary().text(SectionsCommandMessage));
    return 1;
}

void ItemClass1324::optionDialog()
{
    const int next = sectionCount() + 1;
    addParameter(InDatabaseUnits(new Parameter(next, SectionsDefault, SectionsLabel, UnitKindLength)));
    // The stored count follows the sections there are.
    classInts.assign(1, sectionCount());
}

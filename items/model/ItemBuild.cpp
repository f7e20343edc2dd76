// The item's builds: the passes, the material thickness that drives them, and the finished parts.

#include "items/model/Item.h"
#include "items/model/ItemClasses.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/BuildCursor.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"
#include "items/model/Pattern3d.h"

#include <new>

namespace {

// Liner sides of the thickness mode.
enum : int { LinerInside = 1, LinerOutside = 2 };

} // namespace

// ------------------------------------------------------------------------------------------------
// Builds

template <class Work> void Item::runPasses(Work work)
{
    // The adjusted pass is the first when the owner's two side words agree, otherwise the second.
    const int passes = needsSecondPass() ? 2 : 1;
    const int adjustedPassNumber = passes == 2 ? (owner && owner->passSidesEqual() ? 1 : 2) : 0;
    for (int pass = 1; pass <= passes; ++pass) {
        if (pass == 2)
            secondPass = 1;
        if (pass == adjustedPassNumber)
            beginAdjustedPass();
        work(pass);
        prepareOwnerParts(0);
        if (pass == adjustedPassNumber)
            endAdjustedPass();
    }
    secondPass = 0;
}

bool Item::hasNoPattern() const
{
    return patternNumber == 0 && IsItemClassId(classId());
}

int Item::buildParts(int recalculate, Window* window)
{
    BuildCursor cursor(window);
    if (owner)
        owner->clearConnectorStrips();
    prepareOwnerParts(recalculate);
    // The class's drawing would reach dimensions the item never had.
    if (hasNoPattern()) {
        resetParts(1);
        return 0;
    }

    DynPtrArray<Part> firstPassParts(false);
    runPasses([&](int pass) {
        if (pass == 2) {
            for (Part* part : parts)
                firstPassParts.insertAt(part);
            parts.setSize(0);
        }
        developFlatPattern();
    });
    for (int i = firstPassParts.count() - 1; i >= 0; --i)
        parts.insertAt(firstPassParts.at(i), 0);
    firstPassParts.setSize(0);

    if (owner && owner->connectorStripCount() > 0) {
        owner->applySpecification(1);
        drawConnectorStrips();
    }

    if (Takeoff().buildOption) {
        for (int n = 0; n < parts.count(); ++n) {
            mirrorPart(n, 0);
            Part* part = parts.at(n);
            if (!part)
                continue;
            for (Island* island : part->islands)
                if (island && island->gaps)
                    island->removeLeadOutPaths();
        }
    }

    if (validatesAfterBuild() == 1)
        return validate(1, 1);
    return 1;
}

int Item::buildModel(int recalculate, int keepModelOpen)
{
    ensureCalculated();
    rebuildParameterOrder(0);
    prepareOwnerParts(recalculate);
    delete model;
    model = nullptr;
    if (hasNoPattern())
        return 0;
    model = new (std::nothrow) Pattern3d(this);
    if (!model)
        return 0;
    runPasses([this](int) { fillModel(model); });
    model->computeExtents();
    if (!keepModelOpen)
        model->refineForSorting();
    return 1;
}

void Item::prepareOwnerParts(int flag)
{
    if (!owner)
        return;
    if (flag == 1) {
        owner->applySpecification(1);
        return;
    }
    if (flag == 0 && secondPass) {
        owner->updateConnectorPositions(1);
        return;
    }
    owner->updateConnectorPositions(0);
    owner->refreshAttachmentPositions();
    owner->refreshParameterAttachment();
}

void Item::beginAdjustedPass()
{
    adjustedPass = 1;
    savedParameters.setSize(0);
    for (int n = 0; n < parameters.count(); ++n) {
        Parameter* own = parameters.at(n);
        savedParameters.insertAt(own);
        parameters.at(n) = own ? own->clone() : nullptr;
    }
    adjustDimensionsForThickness();
}

void Item::endAdjustedPass()
{
    parameters.deleteAllObjects();
    for (Parameter* own : savedParameters)
        parameters.insertAt(own);
    savedParameters.setSize(0);
    adjustedPass = 0;
}

int Item::referenceSide() const
{
    return secondPass && owner && owner->isDoubleWalled() ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// Material thickness

bool Item::needsSecondPass()
{
    if (!wantsSecondPass())
        return false;
    if (ThicknessMode())
        return thicknessAllowance() != 0 || linerThickness() != 0;
    return owner && owner->isDoubleWalled();
}

double Item::thicknessAllowance()
{
    if (ThicknessMode()) {
        int side = owner ? owner->linerSide() : 0;
        if (side != LinerInside && side != LinerOutside)
            return 0;
        double liner = linerThickness();
        return side == LinerOutside ? liner : -liner;
    }
    if (owner && owner->isDoubleWalled()) {
        int material = -1;
        int gauge = -1;
        owner->secondMaterialAndGauge(material, gauge);
        double wall = MaterialThickness(material, gauge);
        return owner->passSide(secondPass ? 1 : 0) == InsideSide ? -wall : wall;
    }
    return 0;
}

double Item::materialThickness()
{
    if (!owner)
        return 0;
    int material = -1;
    int gauge = -1;
    owner->materialAndGauge(material, gauge);
    return MaterialThickness(material, gauge);
}

double Item::linerThickness()
{
    if (!owner)
        return 0;
    int material = -1;
    int gauge = -1;
    owner->linerMaterialAndGauge(material, gauge);
    return MaterialThickness(material, gauge);
}

void Item::addDoubleThickness(int n)
{
    if (isParameterActive(n))
        parameterValue(n) += 2 * thicknessAllowance();
}

void Item::addThickness(int n, int sign)
{
    double allowance = thicknessAllowance();
    parameterValue(n) += sign ? allowance : -allowance;
}

void Item::addThicknessAtAngle(int n, double angle, int sign)
{
    // The allowance measured along a dimension that meets the wall at an angle grows with its tangent
    // (every caller passes half a mitre angle); a cosine here would shrink it instead.
    if (!isParameterActive(n))
        return;
    double shift = thicknessAllowance() * tand(angle);
    parameterValue(n) = parameterValueOrFallback(n) + (sign ? shift : -shift);
}

double Item::addSectionAllowance(int n, int sectionKind)
{
    if (!ThicknessMode())
        return 0;
    if (sectionKind == 0) {
        int bits = category();
        sectionKind = (bits & CategoryRectangular) ? CategoryRectangular
                      : (bits & CategoryRound)     ? CategoryRound
                      : (bits & CategoryOval)      ? CategoryOval
                                                   : 0;
    }
    double allowance = 0;
    switch (sectionKind) {
    case CategoryRectangular:
        allowance = Takeoff().allowanceRect;
        break;
    case CategoryRound:
        allowance = Takeoff().allowanceRound;
        break;
    case CategoryOval:
        allowance = Takeoff().allowanceOval;
        break;
    default:
        return 0;
    }
    parameterValue(n) = parameterValueOrFallback(n) + allowance;
    return allowance;
}

// ------------------------------------------------------------------------------------------------
// Finished parts

void Item::resetParts(int clearName)
{
    partRepeatCount = 0;
    if (clearName)
        partName.assign("");
    titlesGiven.clear();
    parts.deleteAllObjects();
}

Part* Item::partAt(int n)
{
    if (n == -1)
        return currentPart ? currentPart : parts.at(parts.count() - 1);
    return parts.at(n);
}

void Item::mirrorPart(int n, int flag)
{
    Part* part = partAt(n);
    if (!part)
        return;
    // The extents set the pivot, about whose vertical line the part turns over.
    Extent box;
    part->extents(box, MaskSelectableAll);
    part->mirror(part->pivot, flag != 0);
}

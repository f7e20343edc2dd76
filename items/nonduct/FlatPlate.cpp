/*
 * Shared groundwork for flat plates: setting up parameters, framing the outline, checking the
 * parts and placing rectangular panels. An outline is drawn between beginOutline and
 * finishOutline, which close in reverse order what they opened.
 */
#include "items/nonduct/FlatPlate.h"

#include "database/Units.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/Def3D.h"

#include <memory>

namespace {

constexpr int FlatPlateCutLayer = 0;
constexpr int FlatPlatePathCode = 1;

} // namespace

FlatPlate::FlatPlate()
{
    // The model is a flat drawing of the part, in plan.
    modelHintA = 1;
    modelHintB = 1;
}

void FlatPlate::addDimensions(std::initializer_list<PlateDimension> dimensions)
{
    for (const PlateDimension& d : dimensions) {
        // Each parameter is numbered by how many exist already, so the order of the list fixes the
        // indexes.
        Parameter* parameter = new Parameter(parameters.count(), d.value, d.label, d.unitKind);
        addParameter(d.unitKind == UnitKindLength ? InDatabaseUnits(parameter) : parameter);
    }
}

double FlatPlate::optionLength(double millimetres)
{
    return CurrentUnits().isImperial() ? millimetres * MillimetresToInches : millimetres;
}

int FlatPlate::takeRecordDimensions(const DimensionRecord& record, int first, int count)
{
    for (int n = 0; n < count; ++n)
        takeRecordDimension(first + n, n, record);
    // Calculated values are brought up to date only after all the record's dimensions are in.
    ensureCalculated();
    return 1;
}

void FlatPlate::beginOutline()
{
    beginIsland(IslandOuter, 1);
    beginPath(FlatPlatePathCode, FlatPlateCutLayer);
}

void FlatPlate::finishOutline()
{
    finishPath();
    finishIsland(1, 0);
}

// With check at 0 the parts are not examined. Otherwise the first part that fails refuses the
// dimensions, and null entries are skipped.
int FlatPlate::partCheckAfterDeveloping(int check)
{
    if (!check)
        return DimensionsValid;
    for (Part* part : parts)
        if (part && !checkPart(part, false))
            return DimensionsRefused;
    return DimensionsValid;
}

void FlatPlate::cutOutPanels(DynPtrArray<RectanglePanel>& panels, double dx, double dy)
{
    for (int k = 0; k < panels.count(); ++k)
        if (RectanglePanel* panel = panels.at(k))
            cutOutPanel(panel, panel->x + dx, panel->y + dy);
}

void FlatPlate::cutOutPanel(RectanglePanel* panel, double x, double y)
{
    // The drawn outline is owned here and deleted after its copy is added. A null panel, or one
    // that draws nothing, adds nothing.
    std::unique_ptr<Island> outline(panel ? panel->drawPart() : nullptr);
    if (outline)
        addIslandCopy(outline.get(), x, y);
}

void FlatPlate::drawPanelOutlines(DynPtrArray<RectanglePanel>& panels, const Point3D& origin)
{
    for (int k = 0; k < panels.count(); ++k)
        if (RectanglePanel* panel = panels.at(k))
            panel->addOutlineToModel(origin, StyleModelLine, 1);
}

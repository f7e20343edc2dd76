/*
 * Works out the flat blank of a round or oval shell: girth gives the side around it and
 * blankLength the side along it, each bare or with allowances. Seam and connector are looked up by
 * index at each call, so the sizes follow later changes of those tables. makeBlank instead is set
 * from the takeoff settings at construction and from then on stored with the record.
 */
#include "tables/components/RolledShell.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Trig.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"

RolledShell::RolledShell(double diameter, double length, int32_t connectorIndex, int32_t endIndex, const char* label,
                         double extraLength, int32_t kind)
    : RolledShell(0, diameter, length, connectorIndex, endIndex, label, extraLength, kind)
{
}

RolledShell::RolledShell(double secondAxis, double diameter, double length, int32_t connectorIndex, int32_t endIndex,
                         const char* label, double extraLength, int32_t kind)
    : diameter(diameter), secondAxis(secondAxis), length(length), label(label ? label : ""),
      connectorIndex(connectorIndex), endIndex(endIndex), extraLength(extraLength), kind(kind)
{
    // Set in the body because makeBlank is declared first: in the initialiser list it would be
    // computed before kind has its value.
    makeBlank = needsBlank() ? 1 : 0;
}

int RolledShell::io(Archive& archive)
{
    archive.ioDouble(diameter);
    archive.ioDouble(length);
    archive.ioInt(connectorIndex);
    archive.ioInt(endIndex);
    archive.ioInt(seamIndex);
    archive.ioString(label);
    archive.ioDouble(extraLength);
    archive.ioInt(kind);
    archive.ioDouble(secondAxis);
    archive.ioInt(makeBlank);
    return archive.endBlock();
}

bool RolledShell::needsBlank() const
{
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    if (kind == ShellRound)
        return takeoff.insulationModeA != 0;
    if (kind == ShellOval)
        return takeoff.insulationModeB != 0;
    return false;
}

double RolledShell::equivalentDiameter() const
{
    // Equal axes are a circle, so the diameter serves without conversion.
    return isOval() && secondAxis != diameter ? OvalEqualPerimeterDiameter(diameter, secondAxis) : diameter;
}

double RolledShell::girth(bool withAllowances) const
{
    double around = equivalentDiameter() * Pi;
    if (!withAllowances)
        return around;
    SeamTable* seams = SeamsOf(GetDatabase());
    if (!seams)
        return around;
    const Seam& seam = seams->record(seamIndex);
    // Diameter 100 with seam allowances 10 and 5 gives 314.16 + 15 = 329.16.
    return around + seam.allowance(0) + seam.allowance(1);
}

double RolledShell::blankLength(bool withAllowances) const
{
    if (!withAllowances)
        return length;
    ConnectorRecordFacts connector;
    ConnectorRecord(connectorIndex, connector);
    // Length 1000, connector length 30 and extraLength 5 give 1035.
    return connector.length + extraLength + length;
}

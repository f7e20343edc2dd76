/*
 * Keeps the small records of a nest layout and its sheet: placed islands with their leads, marks,
 * runs of a cut path, and tool condition and machine settings. Each io method serves both reading
 * and writing, so the order of its calls is the stored format and must stay the same for both.
 * Optional objects are preceded by a flag saying whether one follows. Path runs are built by
 * feeding elements to addElement in path order and then calling closeRun.
 */
#include "nesting/LayoutRecords.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "geometry/ArcElement.h"
#include "geometry/GapSet.h"
#include "geometry/Island.h"
#include "geometry/PathElement.h"
#include "nesting/NestOptions.h"

#include <algorithm>
#include <cmath>

// ------------------------------------------------------------------------------------------------
// PlacedIsland

PlacedIsland::~PlacedIsland()
{
    delete lead;
}

// The built index is not stored. On reading, the old lead is dropped before the flag is handled,
// so a record without a lead ends up with none.
int PlacedIsland::io(Archive& archive)
{
    archive.ioObject(&id);
    archive.ioInt(islandIndex);
    archive.endFixedPart();
    if (archive.isReading())
        dropLead();
    int present = lead ? 1 : 0;
    archive.ioInt(present);
    if (archive.isReading()) {
        if (present)
            lead = archive.readObjectAs<GapSet>();
    } else if (lead) {
        archive.writeObject(lead);
    }
    return archive.endBlock();
}

// Keeps a clone, so the caller's record stays its own; null just removes the lead.
int PlacedIsland::setLead(const GapSet* record)
{
    dropLead();
    if (record)
        lead = record->clone();
    return 1;
}

// The copy has the same id as the original but a lead of its own, and belongs to the caller.
PlacedIsland* PlacedIsland::clone() const
{
    auto* copy = new PlacedIsland(islandIndex, builtIndex);
    copy->id.assign(id);
    copy->setLead(lead);
    return copy;
}

void PlacedIsland::moveLead(const Point3& offset)
{
    if (lead)
        lead->move(offset);
}

void PlacedIsland::rotateLead(const Point3& centre, double angle)
{
    if (lead)
        lead->rotate(centre, angle);
}

void PlacedIsland::mirrorLead(double x)
{
    if (lead)
        lead->mirror(Point3(x, 0));
}

// No lead leaves the built island's gaps alone, whereas a lead with no gaps in it removes them.
// Otherwise the island gets a clone, which it then owns.
void PlacedIsland::applyLead(Island& built) const
{
    if (!lead)
        return;
    delete built.gaps;
    built.gaps = lead->gaps.count() > 0 ? lead->clone() : nullptr;
}

void PlacedIsland::dropLead()
{
    delete lead;
    lead = nullptr;
}

// ------------------------------------------------------------------------------------------------
// LayoutMark

LayoutMark::~LayoutMark()
{
    delete element;
}

int LayoutMark::io(Archive& archive)
{
    archive.ioInt(kind);
    if (archive.isReading()) {
        delete element;
        element = nullptr;
    }
    int present = element ? 1 : 0;
    archive.ioInt(present);
    if (archive.isReading()) {
        // A text of a class this program does not know is left out; the mark and the file read on.
        if (present) {
            Persistent* read = archive.readObjectOrSkip();
            element = dynamic_cast<PathElement*>(read);
            // An object that was read but is not a path element has no other owner, so it is
            // deleted here.
            if (!element)
                delete read;
        }
    } else if (element) {
        archive.writeObject(element);
    }
    archive.ioInt(count);
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// Path runs

int PathRun::io(Archive& archive)
{
    archive.ioInt(kind);
    archive.ioDouble(length);
    archive.ioDouble(radius);
    return archive.endBlock();
}

PathRunList::~PathRunList()
{
    runs.deleteAllObjects();
}

int PathRunList::io(Archive& archive)
{
    int n = runs.count();
    archive.ioCount(n);
    if (archive.isReading()) {
        runs.deleteAllObjects();
        // Stops once the archive has failed, so a damaged count does not keep the loop going.
        // Objects that do not come back as runs are left out.
        for (int i = 0; i < n && !archive.failed(); ++i)
            if (PathRun* run = archive.readObjectAs<PathRun>())
                runs.insertAt(run);
    } else {
        for (PathRun* run : runs)
            archive.writeObject(run);
    }
    return archive.endBlock();
}

namespace {

// How far the path turns between two elements, 0 running straight on.
double RunTurn(const PathElement* previous, const PathElement* next)
{
    // The angle is taken on both sides and the smaller one used, so left and right turns count
    // alike: 90 and 270 give a turn of 90.
    const double smaller = std::min(previous->turnAngleTo(next, false), previous->turnAngleTo(next, true));
    return 180 - smaller;
}

} // namespace

// Either lengthens the current run or closes it and starts another. With an angle setting of 10, a
// line turning by 5 joins the run and one turning by 30 starts a new one. Only the pointer to the
// element is kept for the next comparison, so the element must live until then.
void PathRunList::addElement(PathElement* element, const ExtraCutOptions& settings, double extraLength)
{
    if (!element)
        return;
    const PathElement* previous = lastElement;
    bool starts = false;
    int32_t runKind = PathRun::Other;
    double radius = 0;
    switch (element->kind) {
    case KindCircle:
        starts = true;
        runKind = PathRun::Circular;
        radius = element->radius();
        break;
    case KindLine:
        runKind = PathRun::Straight;
        starts = !previous || RunTurn(previous, element) > settings.angle;
        break;
    case KindArc: {
        runKind = PathRun::Circular;
        radius = element->radius();
        if (!previous) {
            starts = true;
        } else if (previous->kind == KindArc) {
            const auto* before = static_cast<const ArcElement*>(previous);
            const auto* arc = static_cast<const ArcElement*>(element);
            // Two arcs are compared by direction and radius, not by the turn between them; a
            // radius difference of up to lengthB still joins them.
            starts = (before->clockwise != 0) != (arc->clockwise != 0) ||
                     std::fabs(before->r - arc->r) > settings.lengthB;
        } else {
            starts = RunTurn(previous, element) > settings.angle;
        }
        break;
    }
    default:
        break;
    }
    const double length = element->length();
    // The extra length is counted once, when a run starts: 2 extra with elements of 30 and 20
    // gives 52. The first element opens a run whatever its kind.
    if (!starts && runs.count() > 0) {
        runs.at(runs.count() - 1)->length += length;
    } else {
        closeRun(settings);
        runs.insertAt(new PathRun(runKind, length + extraLength, radius));
    }
    // Set last, because closeRun clears it.
    lastElement = element;
}

// Drops the last run if it is shorter than lengthA: with 50, a run of 49 goes and one of 50 stays.
// It also has to be called after the final element, or that run is never checked. A second call
// does nothing, as lastElement is then null.
void PathRunList::closeRun(const ExtraCutOptions& settings)
{
    if (lastElement && runs.count() > 0 && runs.at(runs.count() - 1)->length < settings.lengthA)
        runs.removeAt(runs.count() - 1, true);
    lastElement = nullptr;
}

// ------------------------------------------------------------------------------------------------
// Sheet records

int ToolConditionValue::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioString(caption);
    archive.ioDouble(value);
    archive.ioString(text);
    // The flag was never stored: a condition answered with a text would come back as a number.
    if (archive.isReading())
        useText = text.isEmpty() ? 0 : 1;
    return archive.endBlock();
}

// Shows one decimal more than the setting, never fewer than none: a setting of 2 prints 1.5 as
// 1.500, and -1 or less prints no decimals.
String ToolConditionValue::valueText() const
{
    if (useText)
        return text;
    // The database's display decimals, as Units::numberFormat gives them.
    const int decimals = std::max(0, GetDatabase().setup().displayDecimals + 1);
    String out;
    out.format("%.*f", decimals, value);
    return out;
}

int SheetMachineSettings::io(Archive& archive)
{
    archive.ioString(machineName);
    archive.ioInt(prepareForCutting);
    archive.ioInt(addLabelMarks);
    archive.ioInt(commonLineLayouts);
    return archive.endBlock();
}

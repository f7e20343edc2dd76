/*
 * Keeps one sheet of a job: its outline, its placed layouts, the parts already occupying it, its
 * strip and edge settings and the names of the machines it has NC programs for. Most questions are
 * answered from the outline and the layouts, while machine and tool figures come from a tally that
 * hangs on the layouts' cut paths. Assigning a machine replaces a tally of another machine, limits
 * copies, takes over the settings and then either prepares the cutting or just sorts by cut order.
 * The part list is built on demand and counted, so acquirePartList and releaseList go in pairs.
 * Moving layouts and shifting the origin are separate: the first leaves the outline in place, the
 * second moves outline and occupied parts and can be undone.
 */
#include "nesting/Sheet.h"

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/ToolUsageTally.h"
#include "database/Units.h"
#include "foundation/ArchiveLists.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/NestingHooks.h"
#include "nesting/NestOptions.h"
#include "nesting/SheetCommonLine.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Written first in a sheet's block; read and not used.
constexpr int32_t SheetFormat = 1;
// An outline whose area fills more of its box than this is taken for a rectangle.
constexpr double NearlyRectangularShare = 0.95;
// Message when no tool is current.
constexpr int TextNoCurrentTool = 1670;

} // namespace

// ------------------------------------------------------------------------------------------------
// NestAnnotation

NestAnnotation::NestAnnotation(PathElement* lineValue, int32_t indexValue, const Point3* where, const char* text,
                               int32_t markValue)
    : line(lineValue), index(indexValue), name(text ? text : ""), mark(markValue)
{
    if (where)
        position = *where;
}

// A line given to the constructor stays with its giver unless ownsLine is set; a line read from an
// archive belongs to the annotation and is deleted here.
NestAnnotation::~NestAnnotation()
{
    if (ownsLine)
        delete line;
}

int NestAnnotation::io(Archive& archive)
{
    // The flag goes before the line so that a reader knows whether an object follows. Without it
    // an annotation that has no line could not be told from the fields after it.
    int32_t present = line ? 1 : 0;
    archive.ioInt(present);
    if (archive.isWriting()) {
        if (line)
            archive.writeObject(line);
    } else {
        // Reading into an annotation that already holds a line must first drop that line, but only
        // when it is owned. Both fields are then reset, so a stored flag of 0 leaves no old
        // pointer behind.
        if (ownsLine)
            delete line;
        line = nullptr;
        ownsLine = false;
        if (present) {
            line = archive.readObjectAs<PathElement>();
            ownsLine = line != nullptr;
        }
    }
    archive.ioInt(index);
    archive.ioPoint3(position);
    archive.ioString(name);
    archive.ioInt(mark);
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// Construction and the stored form

Sheet::Sheet()
{
    annotations.setGrowthStep(32);
    ncMachineNames.setGrowthStep(32);
}

// Takes over the outline and both part lists: the destructor deletes them, so the caller must not.
// It runs the default constructor first for the growth steps.
Sheet::Sheet(int32_t material, int32_t gauge, Part* outlinePart, PartList* parts, PartList* occupied) : Sheet()
{
    materialIndex = material;
    gaugeIndex = gauge;
    outline = outlinePart;
    partList = parts;
    occupiedParts = occupied;
}

Sheet::~Sheet()
{
    delete outline;
    delete partList;
    delete occupiedParts;
    derivedLayouts.clear(false);
    derivedIslands.deleteAllObjects();
    ncMachineNames.deleteAllObjects();
    annotations.deleteAllObjects();
}

// Reads and writes with the same sequence of calls, so the order here is the stored layout and a
// field cannot be moved or added on its own. The part list, its use count and the derived layouts
// and islands are not written here, as they are built from the layouts when needed.
int Sheet::io(Archive& archive)
{
    int32_t format = SheetFormat;
    archive.ioInt(format);
    archive.ioInt(materialIndex);
    archive.ioInt(gaugeIndex);
    archive.ioInt(sourceIndex);
    archive.ioString(sourceRemnantName);
    archive.ioString(storedRemnantName);
    archive.ioInt(remnantTaken);
    archive.ioInt(sheetNumber);
    archive.ioString(groupName);
    archive.ioInt(kind);
    archive.ioPoint3(originPoint);
    archive.ioInt(originShifted);
    archive.ioPoint3(originOffset);
    archive.endFixedPart();

    archive.ioObject(&layouts);
    // A count that cannot fit is a damaged file: nothing is appended, never half a list.
    int names = ncMachineNames.count();
    archive.ioCount(names, 4);
    if (archive.isReading()) {
        ncMachineNames.deleteAllObjects();
        // Stops at the first failure, so a broken archive does not go on creating names up to the
        // stored count.
        for (int i = 0; i < names && !archive.failed(); ++i) {
            auto* text = new String;
            archive.ioString(*text);
            ncMachineNames.insertAt(text);
        }
    } else {
        for (String* text : ncMachineNames) {
            // The count is already written, so an entry without text must still write a string; an
            // empty one keeps the reader in step.
            String empty;
            archive.ioString(text ? *text : empty);
        }
    }
    archive.endFixedPart();

    IoOptional(archive, outline);
    IoOptional(archive, occupiedParts);
    archive.endFixedPart();

    archive.ioObject(&stripSettings);
    archive.ioObject(&edgeSettings);
    archive.endFixedPart();

    IoObjectList(archive, annotations);
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// What the job asks

int Sheet::prepareForSave(const Job& job)
{
    // Layouts name their parts by place in the job: the places are taken afresh before every save.
    return storeIndices(job);
}

int Sheet::afterRead(Job& job, int fileTypeId)
{
    return restoreParts(job, fileTypeId);
}

void Sheet::remapRecords(DatabaseMerger& merger)
{
    // A negative index stands for no material and is not given to the merger. The outline has
    // references of its own and is handled even then.
    if (materialIndex >= 0)
        merger.resolveMaterial(materialIndex, gaugeIndex);
    if (outline)
        outline->remapReferences(merger);
}

String Sheet::ncProgramMachine(int index) const
{
    const String* text = ncMachineNames.at(index);
    return text ? *text : String();
}

void Sheet::removeNcProgram(int index)
{
    if (index >= 0 && index < ncMachineNames.count())
        ncMachineNames.removeAt(index, true);
}

void Sheet::resetNcName()
{
    if (outline)
        outline->name = "";
}

String Sheet::outlineName() const
{
    return outline ? outline->name : String();
}

// Sets the number as given, unlike the other setName, which can work it out from the text. Without
// an outline there is no place for the name, and the number is left alone as well.
void Sheet::setName(const char* text, int number)
{
    if (!outline)
        return;
    outline->name = text ? text : "";
    sheetNumber = number;
}

// Returns -1, 0 or 1, and a negative key turns the order round. With sheet numbers 3 and 7, key 45
// gives -1 and key -45 gives 1. Keys other than 45 and -45 compare the names. A job sheet of
// another type compares as equal.
int Sheet::compareByKey(const JobSheet& other, int key) const
{
    const auto* sheet = dynamic_cast<const Sheet*>(&other);
    if (!sheet)
        return 0;
    int answer = 0;
    switch (key < 0 ? -key : key) {
    case 45:   // the stored order
        answer = sheetNumber < sheet->sheetNumber ? -1 : sheetNumber > sheet->sheetNumber;
        break;
    default:
        // Uses name() and not the outline's name, so sheets without a name are sorted by the text
        // that stands in for it.
        answer = name().compareNatural(sheet->name().c_str(), true, false);
        break;
    }
    return key < 0 ? -answer : answer;
}

// ------------------------------------------------------------------------------------------------
// Names and numbers

int32_t DigitsNumber(const char* text)
{
    int64_t number = 0;
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c < '0' || *c > '9')
            continue;
        number = number * 10 + (*c - '0');
        // Checked after each digit, so the 64-bit number stays far from its own limit before the
        // loop ends.
        if (number > INT32_MAX)
            return -1;
    }
    return int32_t(number);
}

String Sheet::name() const
{
    if (!outline || outline->name.isEmpty())
        return String(DictionaryText(TextNewRecord));
    return outline->name;
}

// Names the outline and, when asked, takes the sheet number from the digits of the file name. A
// machine is added to the list of NC names only once, however often the sheet is named for it.
// Returns 0 and changes nothing without an outline.
int Sheet::setName(const char* text, bool takeNumber, const Machine* machine)
{
    if (!outline)
        return 0;
    outline->name = text ? text : "";
    if (takeNumber)
        sheetNumber = DigitsNumber(FileNamePart(outline->name.c_str(), false).c_str());
    if (machine) {
        bool known = false;
        for (const String* entry : ncMachineNames)
            known = known || (entry && std::strcmp(entry->c_str(), machine->name.c_str()) == 0);
        if (!known)
            ncMachineNames.insertAt(new String(machine->name));
    }
    return 1;
}

// Needs both a recorded NC name and a tally whose machine is still in the database; the path asked
// for is built by that machine from the sheet's name.
int Sheet::ncFileExists() const
{
    const Machine* machine = findMachine();
    if (!machine || ncMachineNames.count() == 0)
        return 0;
    return FileExists(machine->filePath(name().c_str()).c_str()) ? 1 : 0;
}

// Removes the first entry with the machine's name and returns 1, or 0 when there is none. One
// removal is enough for names added by setName, which adds none twice.
int Sheet::forgetNcMachine(const Machine* machine)
{
    if (!machine)
        return 0;
    for (int i = 0; i < ncMachineNames.count(); ++i) {
        const String* entry = ncMachineNames.at(i);
        if (entry && std::strcmp(entry->c_str(), machine->name.c_str()) == 0) {
            ncMachineNames.removeAt(i, true);
            return 1;
        }
    }
    return 0;
}

// Empties the tally but keeps the object, so the sheet stays assigned to its machine. The name and
// the machine list go too; without a tally nothing is changed.
int Sheet::clearNc()
{
    ToolUsageTally* tally = usage();
    if (!tally)
        return 0;
    tally->clear();
    setName("", false, nullptr);
    ncMachineNames.deleteAllObjects();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Layouts

int Sheet::placedCount() const
{
    // Copies count singly only in layout mode. Two layouts with 3 and 2 copies give 5 there and 2
    // otherwise.
    if (!stripSettings.isLayoutMode())
        return layouts.count();
    int total = 0;
    for (const NestLayout* layout : layouts.layouts)
        total += layout->copies;
    return total;
}

// Occupied parts alone make a sheet used, even when no layout is placed. applyDefaultStripSettings
// relies on this to leave such a sheet alone.
int Sheet::isUsed() const
{
    return layouts.count() > 0 || (occupiedParts && occupiedParts->count() > 0) ? 1 : 0;
}

int Sheet::holdsPart(const JobPart* part) const
{
    for (int i = layouts.count() - 1; i >= 0; --i)
        if (layouts.layout(i)->parts.indexOfPart(part) >= 0)
            return 1;
    return 0;
}

// Removes the layouts that hold the part, or all of them when the part is null. A layout that
// cannot be removed is kept and makes the answer 0, but the others are still tried. The chop lines
// are dropped in either case.
int Sheet::removeLayouts(const JobPart* part, bool refresh)
{
    bool failed = false;
    // The items whose pieces come back follow once every layout is gone.
    std::vector<JobItem*> owners;
    // Runs from the last to the first, so a removal does not shift the layouts still to be
    // visited.
    for (int i = layouts.count() - 1; i >= 0; --i) {
        if (part && layouts.layout(i)->parts.indexOfPart(part) < 0)
            continue;
        // The owners must be collected before the layout goes, since its parts lead to them. Each
        // is noted once, so an item with several pieces is refreshed a single time.
        if (refresh)
            for (int k = 0; k < layouts.layout(i)->parts.count(); ++k)
                if (const JobPart* given = layouts.layout(i)->parts.at(k); given && given->owner &&
                    std::find(owners.begin(), owners.end(), given->owner) == owners.end())
                    owners.push_back(given->owner);
        if (!layouts.removeLayout(i, true)) {
            failed = true;
            continue;
        }
        // The part list runs beside the layouts by index, so the entry goes with its layout. After
        // a failed removal the loop has already moved on, which keeps the two in step.
        if (partList && i < partList->count())
            partList->deleteAt(i);
    }
    clearChopLines();
    for (JobItem* owner : owners)
        owner->refreshNestedState();
    return failed ? 0 : 1;
}

// The order of the layouts does not matter: each one here needs an equal one on the other sheet,
// and the counts must agree. Sheets with occupied parts are never taken as the same, whatever
// their layouts.
int Sheet::sameLayouts(const Sheet* other) const
{
    if (!other || other->layouts.count() != layouts.count())
        return 0;
    if ((occupiedParts && occupiedParts->count()) || (other->occupiedParts && other->occupiedParts->count()))
        return 0;
    for (const NestLayout* mine : layouts.layouts) {
        bool found = false;
        for (const NestLayout* theirs : other->layouts.layouts)
            found = found || mine->equals(*theirs);
        if (!found)
            return 0;
    }
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The part list

int Sheet::acquirePartList(int mode, const Machine* machine, WorkProgress* progress)
{
    if (partListUses > 0) {
        ++partListUses;
        return mode == partListMode || (mode & LayoutModeKindMask) == 1 ? 1 : 0;
    }
    partListMode = mode;
    partListUses = 1;
    delete partList;
    partList = nullptr;
    // Kinds below 5 take the parts in layout order. From 5 on they come in cut order with the kerf
    // of the machine, and the derived layouts are brought up to date as well.
    if ((mode & LayoutModeKindMask) < 5) {
        partList = layouts.buildParts(mode, nullptr, machine, true);
    } else {
        partList = layouts.buildCutOrderParts(mode, machine, kerfWidth(machine));
        rebuildDerivedLayouts(machine, progress);
    }
    if (partList)
        partList->invalidate(true);
    return 1;
}

// Gives back one use. The list and the cut path islands are freed only with the last one, and the
// answer is 1 only then; with three users the first two calls just count down. A call without a
// use does nothing.
int Sheet::releaseList()
{
    int freed = 0;
    if (partListUses == 1 && partList) {
        delete partList;
        partList = nullptr;
        layouts.clearCutPathIslands();
        freed = 1;
    }
    // The mode is cleared when the count reaches 0, even if no list had been built.
    if (partListUses > 0 && --partListUses == 0)
        partListMode = 0;
    return freed;
}

// Half the part gap, less half the kerf when the machine is pre-kerfed and has the "CT" tool
// table. A gap of 4 and a kerf of 1 give 2 - 0.5 = 1.5. A kerf wider than the gap gives 0, never a
// negative offset.
double Sheet::commonLineOffset(const Machine* machine) const
{
    double d1 = InstalledNestOptions().partGap * 0.5;
    if (machine && machine->preKerfed && machine->findToolTable("CT", true) >= 0)
        d1 = std::max(0.0, d1 - kerfWidth(machine) * 0.5);
    return d1;
}

int Sheet::rebuildDerivedLayouts(const Machine* machine, WorkProgress* progress)
{
    const SheetMachineSettings* settings = machineSettings();
    // With the setting off, results of an earlier build are removed, so they cannot be taken for
    // current ones.
    if (!settings || settings->commonLineLayouts == 0) {
        derivedLayouts.clear(false);
        derivedIslands.deleteAllObjects();
        return 0;
    }
    const double d1 = commonLineOffset(machine);
    SheetCommonLine engine;
    engine.setParameters(d1, d1 * 0.5, machine && machine->preKerfed ? 1 : 0);
    return engine.buildCutPaths(layouts, derivedLayouts, derivedIslands, progress);
}

// ------------------------------------------------------------------------------------------------
// Measures

double Sheet::area() const
{
    return outline ? outline->area() : 0.0;
}

double Sheet::extentArea() const
{
    if (!outline)
        return 0.0;
    Extent box;
    outline->extents(box, MaskContour);
    return box.width() * box.height();
}

double Sheet::partsArea()
{
    double total = 0;
    for (NestLayout* layout : layouts.layouts)
        total += layout->area(true);
    return total;
}

// The area of the layouts, and of the occupied parts when asked, as a share of the outline's area.
// A sheet without an outline or area gives 0 instead of a division by zero.
double Sheet::usedPercent(bool withOccupied)
{
    const double whole = area();
    if (whole == 0)
        return 0.0;
    double used = partsArea();
    if (withOccupied && occupiedParts)
        used += occupiedParts->area();
    return used / whole * 100.0;
}

// Compares the outline's area with that of its box. A box of 1000 by 500 holds 500000: an outline
// of 480000 fills 0.96 of it and passes, one of 470000 fills 0.94 and does not.
int Sheet::isNearlyRectangular() const
{
    const double box = extentArea();
    if (!outline || box == 0)
        return 0;
    return area() / box > NearlyRectangularShare ? 1 : 0;
}

Extent Sheet::trimBox(const Extent& box, double allowance) const
{
    Extent trimmed = box;
    edgeSettings.extendOutline(trimmed, allowance);
    return trimmed;
}

// The box of the outline, drawn in by the edge margin when inset is set. Strip sizes are worked
// out from the inset box, alignToOrigin from the full one.
Extent Sheet::extent(bool inset) const
{
    Extent box;
    if (!outline)
        return box;
    outline->extents(box, MaskSelectableAll);
    if (inset)
        box.inflate(-InstalledNestOptions().edgeMargin);
    return box;
}

// With oneCopy set, layouts that were split off are passed over and the others are asked for the
// extent without their copies, which gives the box of a single strip.
Extent Sheet::layoutsExtent(bool oneCopy)
{
    Extent box;
    for (NestLayout* layout : layouts.layouts) {
        if (oneCopy && layout->splitOff)
            continue;
        box = box.united(layout->extent(!oneCopy));
    }
    return box;
}

Extent Sheet::occupiedExtent(bool withLayouts)
{
    Extent box;
    if (occupiedParts)
        occupiedParts->extents(box, MaskAllPaths);
    if (withLayouts)
        box = box.united(layoutsExtent(false));
    return box;
}

// The box of occupied parts and layouts with a part gap on each side. The gap may reach over the
// sheet's edge: on a sheet 1000 wide with a gap of 10, parts 985 wide give 1005, which is cut back
// to 1000.
Size Sheet::usedSize()
{
    const NestOptions& options = InstalledNestOptions();
    Size size = occupiedExtent(true).size();
    size.width() += 2 * options.partGap;
    size.height() += 2 * options.partGap;
    Extent whole = extent(false);
    const Size own = whole.size();
    whole.inflate(CurrentUnits().tolerance() + options.partGap);
    // The cut back applies only if the parts fit the sheet within a gap and the tolerance in both
    // directions. Parts that reach further keep their true size.
    if (whole.width() >= size.width() && whole.height() >= size.height()) {
        size.width() = std::min(size.width(), own.width());
        size.height() = std::min(size.height(), own.height());
    }
    return size;
}

double Sheet::usedRectangleArea()
{
    return usedSize().area();
}

// Density times thickness, with the thickness brought from the base to the large length unit; the
// weight methods convert their areas to the large unit to match. An unknown material or thickness
// gives 0, and so a weight of 0.
double Sheet::weightPerArea() const
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    const Material* material = table ? table->materialSlot(materialIndex) : nullptr;
    if (!material)
        return 0.0;
    double thickness = 0;
    if (!table->lookup(materialIndex, gaugeIndex, nullptr, &thickness))
        thickness = 0;
    return material->density(gaugeIndex) *
           CurrentUnits().convert(thickness, UnitCode(BaseLength), UnitCode(LargeLength));
}

double Sheet::usedRectangleWeight()
{
    return CurrentUnits().convert(usedRectangleArea(), UnitCode(BaseArea), UnitCode(LargeArea)) * weightPerArea();
}

double Sheet::partsWeight()
{
    return CurrentUnits().convert(partsArea(), UnitCode(BaseArea), UnitCode(LargeArea)) * weightPerArea();
}

// ------------------------------------------------------------------------------------------------
// Machine

ToolUsageTally* Sheet::usage() const
{
    return dynamic_cast<ToolUsageTally*>(layouts.cutPaths.extraObject);
}

SheetMachineSettings* Sheet::machineSettings() const
{
    return dynamic_cast<SheetMachineSettings*>(layouts.cutPaths.settings);
}

// The tally keeps a machine's name and no pointer, so the machine is looked up afresh each time.
// Null means either no tally or a machine that is no longer in the database.
const Machine* Sheet::findMachine() const
{
    const ToolUsageTally* tally = usage();
    if (!tally)
        return nullptr;
    Database& database = GetDatabase();
    for (int i = 0; i < database.machineCount(); ++i) {
        const Machine* machine = database.machine(i);
        if (machine && std::strcmp(machine->name.c_str(), tally->machineName.c_str()) == 0)
            return machine;
    }
    return nullptr;
}

// Steps build on each other: the old tally goes first, then strips and copy limits are set, and
// the cut order comes last. A null machine only takes the old one away; null settings stop after
// the copies and leave the sheet's settings as they are.
void Sheet::assignMachine(const Job* job, const Machine* machine, const SheetMachineSettings* settings)
{
    if (usage()) {
        const Machine* current = findMachine();
        // The tally and the path runs belong to one machine, so they go when the machine changes,
        // is taken away or can no longer be found. Assigning the same machine again keeps both.
        if (!machine || !current || std::strcmp(current->name.c_str(), machine->name.c_str()) != 0) {
            delete layouts.cutPaths.extraObject;
            layouts.cutPaths.extraObject = nullptr;
            for (NestLayout* layout : layouts.layouts)
                layout->deletePathRuns();
        }
    }
    if (!machine)
        return;
    if (!usage())
        layouts.cutPaths.extraObject = new ToolUsageTally(machine->name.c_str());
    applyStripSettings();

    bool changed = false;
    for (int i = 0; i < layouts.count(); ++i) {
        NestLayout* layout = layouts.layout(i);
        if (layout->copies <= 1)
            continue;
        const int limit = layouts.copiesLimit(i, machine);
        if (limit < layout->copies) {
            // The number of copies is lowered to what the machine allows. The index moves on by
            // the returned value, because the call may change the list being walked.
            i += layouts.setLayoutCopies(i, limit, nullptr);
            changed = true;
        }
    }
    if (changed)
        layouts.indexCutPaths();
    if (!settings)
        return;

    // Built only when the layouts have no cut path islands yet. The flag it leaves decides the end
    // of the method: islands brought in here are cleared again, those that were there before stay.
    std::unique_ptr<PartList> temporary;
    if (!layouts.hasCutPathIslands())
        temporary.reset(layouts.buildCutOrderParts(2, nullptr, 0.0));
    SheetMachineSettings* own = machineSettings();
    if (!own) {
        delete layouts.cutPaths.settings;
        own = new SheetMachineSettings;
        layouts.cutPaths.settings = own;
    }
    own->assign(*settings);
    // Set after the assignment, so that a machine name carried by the given settings does not
    // replace that of the machine being assigned.
    own->machineName = machine->name;
    if (own->prepareForCutting) {
        prepareCutting(machine);
    } else {
        layouts.sortByCutOrder();
        layouts.indexCutPaths();
    }
    // Comes after the sorting, since the marks are built with each layout's index and a later sort
    // would change it.
    if (own->addLabelMarks)
        for (int i = 0; i < layouts.count(); ++i)
            layouts.layout(i)->rebuildMarks(1, job, machine, false, numberOffset(), i);
    if (temporary) {
        layouts.clearCutPathIslands();
        temporary.reset();
    }
}

// A null or empty name selects the traverse figures and returns 0; any other name is selected and
// added to the tally if it is not there.
int Sheet::selectUsageTool(const char* toolName)
{
    ToolUsageTally* tally = usage();
    if (!tally)
        return 0;
    if (!toolName || !*toolName) {
        tally->select(ToolUsageTally::Traverse);
        return 0;
    }
    return tally->selectOrAdd(toolName);
}

String Sheet::machineName() const
{
    const ToolUsageTally* tally = usage();
    return tally ? tally->machineName : String();
}

String Sheet::currentToolText() const
{
    const ToolUsageTally* tally = usage();
    if (!tally)
        return String();
    if (!tally->hasCurrentLine())
        return String(DictionaryText(TextNoCurrentTool));
    return tally->currentLabel();
}

String Sheet::currentToolCode(bool translated) const
{
    const ToolUsageTally* tally = usage();
    return tally ? tally->currentName(translated) : String();
}

// Gives the figure of the tally's current line, or the traverse figure when no line is current.
// usageLength and usageCount choose in the same way, so selectUsageTool decides what all three
// report.
double Sheet::usageTime() const
{
    const ToolUsageTally* tally = usage();
    if (!tally)
        return 0;
    return tally->hasCurrentLine() ? tally->times[size_t(tally->currentLine())] : tally->traverseTime;
}

double Sheet::usageLength() const
{
    const ToolUsageTally* tally = usage();
    if (!tally)
        return 0;
    return tally->hasCurrentLine() ? tally->distances[size_t(tally->currentLine())] : tally->traverseDistance;
}

int Sheet::usageCount() const
{
    const ToolUsageTally* tally = usage();
    if (!tally)
        return 0;
    return tally->hasCurrentLine() ? tally->counts[size_t(tally->currentLine())] : tally->traverseCount;
}

double Sheet::otherLength() const
{
    const ToolUsageTally* tally = usage();
    return tally ? tally->traverseDistance : 0.0;
}

double Sheet::totalTime(bool withOther) const
{
    const ToolUsageTally* tally = usage();
    return tally ? tally->totalTime(withOther) : 0.0;
}

void Sheet::clearRipPart()
{
    delete layouts.cutPaths.remnantPart;
    layouts.cutPaths.remnantPart = nullptr;
    layouts.cutPaths.remnantSplit = 0;
}

// Takes the part over: clearRipPart deletes it when another is set. The split value starts again
// at 0 with each new part.
void Sheet::setRipPart(Part* part)
{
    clearRipPart();
    layouts.cutPaths.remnantPart = part;
}

void Sheet::clearChopLines()
{
    layouts.cutPaths.layoutRecords.deleteAllObjects();
}

// The order matters: the layouts are aligned before the sequence is worked out, so it is made for
// their final place. Sorting changes the order of the layouts, which is why the cut paths are
// indexed a second time before the rip and chop steps.
int Sheet::prepareCutting(const Machine* machine)
{
    layouts.indexCutPaths();
    alignToOrigin(machine);
    layouts.cutPaths.sequence(machine, &layouts);
    layouts.sortByCutOrder();
    layouts.indexCutPaths();
    ripShear(machine);
    buildChopLines(machine);
    return 1;
}

// Without a machine the database's current one is used. The kerf depends on the sheet's material
// and gauge, and is 0 when the machine has none for them.
double Sheet::kerfWidth(const Machine* machine) const
{
    if (!machine)
        machine = GetDatabase().currentMachine();
    double kerf = 0.0;
    return machine && machine->cuttingKerf(materialIndex, gaugeIndex, kerf) ? kerf : 0.0;
}

// ------------------------------------------------------------------------------------------------
// Strips

int Sheet::stripCount() const
{
    const NestOptions& options = InstalledNestOptions();
    int n = 1;
    if (options.strips.isLayoutMode()) {
        for (const NestLayout* layout : layouts.layouts)
            n = std::max(n, int(layout->copies));
    } else if (stripSettings.mode != 0) {
        if (stripSettings.selector == 0)
            n = stripSettings.count;
        else if (stripSettings.selector == 1)
            n = stripSettings.length != 0 ? int(extent(true).height() / stripSettings.length) : stripSettings.count;
    }
    return n < 1 ? 1 : n;
}

double Sheet::stripLength() const
{
    return stripSettings.mode != 0 ? stripSettings.length : extent(true).height();
}

// The box of one strip, with strip 0 at the bottom for every start corner. A single strip, layout
// mode or an index out of range gives the whole inset box.
Extent Sheet::stripBox(int index) const
{
    Extent box = extent(true);
    const NestOptions& options = InstalledNestOptions();
    if (options.strips.isLayoutMode())
        return box;
    const double length = stripLength();
    const int n = stripCount();
    if (n <= 1 || index < 0 || index >= n)
        return box;
    const double gap = options.partGap;
    const double t = CurrentUnits().tolerance();
    const Machine* machine = findMachine();
    if (machine && (machine->startCorner == 1 || machine->startCorner == 3)) {
        // For start corners 1 and 3 the strips are measured from the top edge, so a remainder is
        // left at the bottom. With 3 strips of 100, strip 0 ends 200 below the top and strip 2 at
        // the top. The gap and the tolerance then extend the strip downwards instead of upwards.
        box.maxY() -= (n - index - 1) * length;
        box.minY() = box.maxY() - length - gap - 50 * t;
    } else {
        box.minY() += index * length;
        box.maxY() = box.minY() + 50 * t + gap + length;
    }
    return box;
}

// Makes strip length and count agree and gives the length to each layout as its pitch. On an
// unused sheet selector 0 derives the length, so a height of 1000 and 4 strips give 250, and
// selector 1 derives the count. Modes 0 and 2 are left untouched.
int Sheet::applyStripSettings()
{
    if (stripSettings.mode == 0 || stripSettings.mode == 2)
        return 0;
    double h = extent(true).height();
    // On a used sheet the layouts decide, whatever the selector: the length is the height of one
    // copy plus a part gap, so that copies set at this pitch keep the gap between them.
    if (isUsed()) {
        h = layoutsExtent(true).height();
        stripSettings.length = h + InstalledNestOptions().partGap;
    } else if (stripSettings.selector == 0) {
        const int n = stripCount();
        stripSettings.length = n != 0 ? h / n : h;
    } else if (stripSettings.selector == 1) {
        stripSettings.count = stripSettings.length != 0 ? int(h / stripSettings.length) : 1;
    }
    for (NestLayout* layout : layouts.layouts)
        layout->pitch = stripSettings.length;
    return layouts.count();
}

// A used sheet keeps its own settings, because a new strip length would change the pitch of
// layouts already placed.
void Sheet::applyDefaultStripSettings()
{
    if (isUsed())
        return;
    const SheetStripOptions& defaults = InstalledNestOptions().strips;
    stripSettings.mode = defaults.mode;
    stripSettings.stripSwitch = defaults.stripSwitch;
    stripSettings.count = defaults.count;
    stripSettings.selector = defaults.selector;
    stripSettings.length = defaults.length;
    applyStripSettings();
}

int Sheet::setDefaultStripLength(double length)
{
    if (stripSettings.length == 0)
        stripSettings.length = length;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Moving

int Sheet::move(const Point3& offset, bool force)
{
    if (hasRemnantName() && !force)
        return 0;
    const double t = CurrentUnits().tolerance();
    if (std::fabs(offset.x) <= t && std::fabs(offset.y) <= t)
        return 0;
    if (partList)
        partList->move(offset);
    layouts.moveAll(offset);
    return 1;
}

// Moves the layouts, with edge margin and part gap around them, into the machine's start corner: 1
// is top left, 2 bottom right, 3 top right and any other bottom left. On a sheet 1000 wide, a
// widened box that ends at 900 moves right by 100 for corner 2. The offsets count from a sheet
// whose lower-left corner is at 0.
int Sheet::alignToOrigin(const Machine* machine)
{
    if (!machine || !machine->alignToCorner || kind == KindRipShear || edgeSettings.applied)
        return 0;
    const NestOptions& options = InstalledNestOptions();
    const bool layoutMode = options.strips.isLayoutMode();
    Extent box = layoutsExtent(!layoutMode);
    const Extent whole = extent(false);
    const double w = whole.width();
    const double h = whole.height();
    const double m = options.edgeMargin + options.partGap;
    box.minX() -= m;
    box.minY() -= m;
    box.maxX() += m;
    box.maxY() += m;
    double top = h;
    // The box covers one strip only, so a top corner means the top of the lowest strip. A height
    // of 1000 with 3 strips of 300 gives 1000 - 600 = 400, which leaves room above for the other
    // two.
    if (stripCount() > 1 && !layoutMode)
        top = h - (stripCount() - 1) * stripLength();
    Point3 offset;
    switch (machine->startCorner) {
    case 1:
        offset = Point3(-box.minX(), top - box.maxY(), 0);
        break;
    case 2:
        offset = Point3(w - box.maxX(), -box.minY(), 0);
        break;
    case 3:
        offset = Point3(w - box.maxX(), top - box.maxY(), 0);
        break;
    default:
        offset = Point3(-box.minX(), -box.minY(), 0);
        break;
    }
    // The layouts' own cut path elements move with each layout.
    return move(offset, false);
}

NestingHooks& TheNestingHooks()
{
    static NestingHooks hooks;
    return hooks;
}

namespace {

// Both conversions are needed, since a shift may go to machine coordinates and always comes back.
// Until the hooks are set, the origin methods return 0 and change nothing.
bool SheetTransformReady(const Machine* machine)
{
    const NestingHooks& hooks = TheNestingHooks();
    return machine && hooks.toMachine && hooks.fromMachine;
}

} // namespace

int Sheet::shiftToOrigin(const Point3& picked, const Point3& other, const Machine* machine)
{
    return shiftToOrigin(picked, other, machine, machine ? machine->originMode : 0);
}

// In mode 1 the origin is the picked point in machine coordinates, otherwise it is the other point
// as given. It is then turned back into a drawing position, and the outline and occupied parts
// move by the distance from the picked point to it. The layouts are not moved here.
int Sheet::shiftToOrigin(const Point3& picked, const Point3& other, const Machine* machine, int originMode)
{
    if (!SheetTransformReady(machine))
        return 0;
    const NestingHooks& hooks = TheNestingHooks();
    const int corner = machine->homeCorner;
    originPoint = originMode == 1 ? hooks.toMachine(corner, machine->sizeX, machine->sizeY, picked)
                                  : Point3::fromPoint2(other);
    originShifted = 1;
    const Point3 there = hooks.fromMachine(corner, machine->sizeX, machine->sizeY, originPoint);
    const Point3 d = there.minus(picked);
    // Collects the opposite of every shift, so one undo takes back several. Shifts of 10 and 5 in
    // x leave -15, which is what undoOriginShift moves by.
    originOffset.subtract(d);
    if (outline)
        outline->move(d);
    if (occupiedParts)
        occupiedParts->move(d);
    return 1;
}

int Sheet::originInDrawing(const Machine* machine, Point3& point) const
{
    if (!originShifted || !SheetTransformReady(machine))
        return 0;
    point = TheNestingHooks().fromMachine(machine->homeCorner, machine->sizeX, machine->sizeY, originPoint);
    return 1;
}

// Moves the outline and occupied parts back by the collected offset, then clears it, so that a
// second call does nothing and the next shift starts from zero. The origin point keeps its value,
// but originInDrawing no longer gives it out once the flag is off.
int Sheet::undoOriginShift()
{
    if (!originShifted)
        return 0;
    if (outline)
        outline->move(originOffset);
    if (occupiedParts)
        occupiedParts->move(originOffset);
    originShifted = 0;
    originOffset = Point3();
    return 1;
}

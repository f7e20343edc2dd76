// Job parts, part references and part marks.
//
// Stored form of a job part (one block): material, gauge, remaining, unlimited, the geometry behind its
// flag, checkFlags, perItem, fixedAngle, rotationStep, number, insulationSide, five older values (int 0,
// double 0, int 0, double 0, double 0), setAngle, gaugeAddition, placed; end of part; partRefIndex, the marks
// behind their flag, partKind.

#include "jobs/JobPart.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/ArchiveLists.h"
#include "foundation/TypeRegistry.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/PartRecord.h"
#include "geometry/PathElement.h"
#include "jobs/JobItem.h"
#include "tables/components/PartLabel.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The forming record of separately formed parts.
constexpr int32_t FormingSeparately = 5;
// The nesting tests treat this mode like having no forming record at all.
constexpr int32_t FormingPlain = 1;
// Output sizes: every path but lead paths and markers.
constexpr uint32_t MaskOutputSize = 0x2EF;
// Older rotation records stored this step for a part turned to its fixed angle.
constexpr double OlderTurnedStep = 720;

// The mode of the geometry's forming record; 0 without one.
int32_t FormingKind(const Part* geometry)
{
    // The attachment may be of another class, or absent; either way the mode is 0.
    const auto* label = geometry ? dynamic_cast<const PartLabel*>(geometry->attachment) : nullptr;
    return label ? label->mode : 0;
}

bool IsMarkerElement(const PathElement* element)
{
    // Relies on the marker kinds lying side by side in the enum: a kind inserted between the two
    // ends becomes a marker too. The element must not be null.
    return element->kind >= KindNotch && element->kind <= KindMark;
}

// The first point of the island's first element that is not a marker.
bool IslandStart(const Island& island, Point3& point)
{
    for (const IslandPath* path : island.paths) {
        if (!path)
            continue;
        for (const PathElement* element : path->elements)
            if (element && !IsMarkerElement(element)) {
                point = element->startPoint();
                return true;
            }
    }
    // The point is left untouched on failure, so a caller's last position survives an island made
    // of markers.
    return false;
}

} // namespace

// ------------------------------------------------------------------------------------------------------
// Marks

int PartMark::io(Archive& archive)
{
    // The same calls read and write, so their order is the stored layout.
    archive.ioString(name);
    archive.ioDouble(size);
    archive.ioDouble(centreX);
    archive.ioDouble(centreY);
    archive.ioDouble(partWidth);
    archive.ioDouble(partHeight);
    return archive.endBlock();
}

PartMarkList::~PartMarkList()
{
    // The list owns its marks.
    marks.deleteAllObjects();
}

int PartMarkList::io(Archive& archive)
{
    IoObjectList(archive, marks);
    return archive.endBlock();
}

int PartMarkList::add(PartMark* mark)
{
    marks.insertAt(mark);
    return marks.count();
}

// ------------------------------------------------------------------------------------------------------
// Construction

JobPart::JobPart(JobItem* owner, bool forInsulation) : owner(owner)
{
    // Without an owner the members keep their defaults.
    if (!owner)
        return;
    if (forInsulation) {
        insulationSide = owner->insulation.side;
        material = owner->insulation.materialIndex;
        gauge = owner->insulation.gaugeIndex;
    } else {
        material = owner->material;
        gauge = owner->gauge;
    }
}

// Takes over the geometry pointer without cloning it; the destructor deletes it.
JobPart::JobPart(JobItem* owner, Part* geometry, int32_t material, int32_t gauge, int32_t perItem, int32_t remaining,
                 int32_t unlimited)
    : perItem(perItem), owner(owner), geometry(geometry), material(material), gauge(gauge), remaining(remaining),
      unlimited(unlimited)
{
    if (!geometry)
        return;
    // The geometry carries no kind and no fixed-orientation mark of its own: a part taken from it is a plain
    // part free to turn.
    geometry->areaValid = 0;
    geometry->pivotValid = 0;
    fixedAngle = geometry->angle;
}

// Geometry and marks are left out on purpose of ownership: both objects would delete the same
// pointers. The clone method adds its own geometry copy and the remaining fields, while marks are
// collected afresh when asked for.
JobPart::JobPart(const JobPart& other)
    : Persistent(), perItem(other.perItem), placed(other.placed), owner(other.owner), material(other.material),
      gauge(other.gauge), remaining(other.remaining), unlimited(other.unlimited),
      insulationSide(other.insulationSide), cachedArea(other.cachedArea), cachedSize(other.cachedSize),
      areaValid(other.areaValid), sizeValid(other.sizeValid), fixedAngle(other.fixedAngle),
      rotationStep(other.rotationStep), setAngle(other.setAngle), gaugeAddition(other.gaugeAddition),
      partKind(other.partKind)
{
}

JobPart::~JobPart()
{
    // Owner and part reference are borrowed and stay alive.
    delete geometry;
    delete marks;
}

int JobPart::io(Archive& archive)
{
    const bool reading = archive.isReading();
    if (reading)
        placed = 0;
    archive.ioInt(material);
    archive.ioInt(gauge);
    archive.ioInt(remaining);
    archive.ioInt(unlimited);
    IoOptional(archive, geometry);
    archive.ioInt(checkFlags);
    archive.ioInt(perItem);
    // A stored 0 is taken as one piece per item, because addQuantity multiplies the item's
    // quantity by this number.
    if (reading && perItem == 0)
        perItem = 1;
    archive.ioDouble(fixedAngle);
    archive.ioDouble(rotationStep);
    archive.ioInt(number);
    archive.ioInt(insulationSide);
    // These fields only hold their place in the stream: zeros are written, and whatever is read is
    // dropped. Leaving one out would shift setAngle and all that follows it.
    int32_t olderInt = 0;
    double olderDouble = 0;
    archive.ioInt(olderInt);
    archive.ioDouble(olderDouble);
    olderInt = 0;
    olderDouble = 0;
    archive.ioInt(olderInt);
    olderDouble = 0;
    archive.ioDouble(olderDouble);
    olderDouble = 0;
    archive.ioDouble(olderDouble);
    archive.ioDouble(setAngle);
    archive.ioDouble(gaugeAddition);
    archive.ioInt(placed);
    archive.endFixedPart();

    if (reading) {
        // A record with fixedAngle 90 and step 720 becomes setAngle 90 with step 360. This has to
        // wait until setAngle has been read, or the stored value would overwrite the converted
        // one.
        if (rotationStep == OlderTurnedStep) {
            setAngle = fixedAngle;
            rotationStep = 360;
        }
    } else {
        // The reference is stored as its position in the owner's list, or -1 without one. After
        // reading only the index is known, and setOwner turns it back into a pointer.
        partRefIndex = owner && partRef ? owner->partRefs.indexOf(partRef) : -1;
    }
    archive.ioInt(partRefIndex);
    IoOptional(archive, marks);
    archive.ioInt(partKind);
    return archive.endBlock();
}

// Gives a part with its own geometry, belonging to newOwner or, when that is null, to the same
// item as before.
JobPart* JobPart::clone(JobItem* newOwner) const
{
    JobItem* target = newOwner ? newOwner : owner;
    auto* copy = new JobPart(*this);
    copy->owner = target;
    copy->geometry = geometry ? geometry->clone(0) : nullptr;
    // From here on come the fields the copy constructor does not carry over.
    copy->number = number;
    copy->checkFlags = checkFlags;
    copy->partRefIndex = partRefIndex;
    copy->referenceCentre = referenceCentre;
    copy->holdMarks[0] = holdMarks[0];
    copy->holdMarks[1] = holdMarks[1];
    // The reference is found again by position, so the target item's partRefs must already be
    // filled in the same order as the old owner's. Otherwise the copied index is left for a later
    // setOwner.
    if (partRef && owner && target) {
        copy->partRefIndex = owner->partRefs.indexOf(partRef);
        copy->partRef = target->partRefs.at(copy->partRefIndex);
    }
    return copy;
}

void JobPart::replaceGeometry(Part* newGeometry)
{
    // Takes ownership of the new geometry. Passing the current one back is allowed and then just
    // drops the cached measures, which suits a geometry changed in place.
    if (geometry != newGeometry)
        delete geometry;
    geometry = newGeometry;
    invalidateCache(0);
}

// Call this after reading, once the item's partRefs are complete, since the stored index is looked
// up here. The index itself is kept, so the call can be repeated for another item.
void JobPart::setOwner(JobItem* item)
{
    owner = item;
    partRef = item && partRefIndex >= 0 ? item->partRefs.at(partRefIndex) : nullptr;
}

// ------------------------------------------------------------------------------------------------------
// Quantities

int JobPart::takeQuantity(int n, int force)
{
    // Forced taking counts the pieces as placed without checking or lowering what remains.
    if (force) {
        placed += n;
        return 1;
    }
    // With 3 remaining and 2 placed, taking 2 leaves 1 and 4, while asking for 4 returns 0 and
    // changes nothing. Unlimited parts just count up placed.
    if (!unlimited && remaining < n)
        return 0;
    placed += n;
    if (!unlimited)
        remaining -= n;
    return 1;
}

int JobPart::returnQuantity(int n, int force)
{
    // The forced form is no mirror of the one in takeQuantity: it raises remaining and leaves
    // placed alone.
    if (force) {
        remaining += n;
        return 1;
    }
    // No more can come back than was placed, which keeps placed from going negative.
    if (placed < n)
        return 0;
    placed -= n;
    if (!unlimited)
        remaining += n;
    return 1;
}

// Takes ownership of mergedGeometry and deletes it unless it is this part's own. The geometry held
// here stays as it is; the call merely adds to the counts.
int JobPart::addQuantity(Part* mergedGeometry, int n, int perItemChange)
{
    if (mergedGeometry != geometry)
        delete mergedGeometry;
    if (unlimited)
        return 1;
    if (!perItemChange) {
        remaining += n;
    } else if (placed == 0) {
        // With an item quantity of 4 and 2 per item, adding 1 gives 3 per item and 12 remaining.
        // This is skipped once pieces are placed, because the recomputed number would count those
        // again.
        perItem += n;
        remaining = (owner ? owner->quantity : 1) * perItem;
    }
    return 1;
}

int JobPart::totalCount() const
{
    // While formedCount reports pieces this total is 0, so a part is not counted in both numbers.
    if (formedCount() != 0)
        return 0;
    // An unlimited part counts one more than is placed, so its total is at least 1 even before the
    // first piece.
    return unlimited ? placed + 1 : placed + remaining;
}

int JobPart::formedCount() const
{
    if (FormingKind(geometry) != FormingSeparately)
        return 0;
    // An unlimited part has no meaningful remaining number and stands for one piece.
    return unlimited ? 1 : remaining;
}

// ------------------------------------------------------------------------------------------------------
// Nesting tests

int JobPart::isNestable() const
{
    const int32_t forming = FormingKind(geometry);
    const bool formed = forming != 0 && forming != FormingPlain;
    const bool ordinary = owner && owner->itemType == 1 && !owner->isExcludedFromCutting();
    // Here a part is nested unless it is marked separate, or is formed without being marked as
    // nested only. Parts of all other items take the opposite default below: they need the
    // nested-only mark.
    if (ordinary || isInsulation())
        return partKind == PartKindSeparate || (formed && partKind != PartKindNestedOnly) ? 0 : 1;
    return partKind == PartKindNestedOnly ? 1 : 0;
}

int JobPart::isKind6Nestable() const
{
    const int32_t forming = FormingKind(geometry);
    const bool formed = forming != 0 && forming != FormingPlain;
    // The separate parts isNestable turns away are accepted here, as long as they are not formed.
    // An unformed insulation part can pass both tests.
    if ((owner && !owner->isExcludedFromCutting() && partKind == PartKindSeparate) || isInsulation())
        return formed ? 0 : 1;
    return 0;
}

int JobPart::geometryTag() const
{
    return geometry ? geometry->tagA : 0;
}

// Answers whether two parts may be treated as the same piece, going from cheap comparisons to the
// geometry's box. Angles use the small distance as tolerance, while gauge addition and box sizes
// use the tolerance of the current units.
int JobPart::matches(const JobPart& other) const
{
    const double small = Units::smallDistance();
    const double tolerance = CurrentUnits().tolerance();
    if (std::fabs(fixedAngle - other.fixedAngle) > small || std::fabs(rotationStep - other.rotationStep) > small ||
        std::fabs(setAngle - other.setAngle) > small || std::fabs(gaugeAddition - other.gaugeAddition) > tolerance)
        return 0;
    const bool sameOwner = owner == other.owner;
    // Parts of different items still match when the items share a pattern number and the parts
    // carry the same number text.
    const bool alike = owner && other.owner && owner->patternNumber == other.owner->patternNumber &&
                       numberText().equals(other.numberText());
    if (!sameOwner && !alike)
        return 0;
    // The quick comparison of the geometries: their boxes, angles and own material and gauge fields.
    if (!geometry || !other.geometry)
        return geometry == other.geometry ? 1 : 0;
    Extent a, b;
    geometry->extents(a, MaskContour);
    other.geometry->extents(b, MaskContour);
    // Only width and height are compared, so it does not matter where each geometry lies.
    const bool sameBox = std::fabs(a.width() - b.width()) <= tolerance && std::fabs(a.height() - b.height()) <= tolerance;
    const bool sameAngle = std::fabs(geometry->angle - other.geometry->angle) <= small;
    const bool sameStock = geometry->jobValue1 == other.geometry->jobValue1 && geometry->jobValue2 == other.geometry->jobValue2;
    return sameBox && sameAngle && sameStock ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------------
// Rotation and identification

double JobPart::outputAngle() const
{
    // A restricted rotation goes before a set angle: with both present, fixedAngle is the answer.
    if (hasRestrictedRotation())
        return fixedAngle;
    return hasSetAngle() ? setAngle : 0;
}

// Builds on the reference's own text: a reference "3" split into two or more pieces gives "3-1"
// for piece 1, while an unsplit one gives plain "3". Without a reference the part's own number is
// used.
String JobPart::numberText() const
{
    String text;
    if (!owner)
        return text;
    if (!partRef) {
        text.setInt(number);
        return text;
    }
    text = partRef->numberText();
    if (partRef->pieceCount >= 2)
        text.appendFormat("-%i", number);
    return text;
}

String JobPart::label() const
{
    String text = numberText();
    // Piece "3-1" of an item with 12 parts reads "3-1/12".
    if (owner)
        text.appendFormat("/%i", owner->partCount);
    return text;
}

PartRef* JobPart::rootPartRef(bool toTop) const
{
    PartRef* ref = partRef;
    // Follows the parents to the reference that has none. This ends only because the parent links
    // form no ring.
    if (toTop)
        while (ref && ref->parent)
            ref = ref->parent;
    return ref;
}

// The pointer returned is borrowed and must not be deleted. When a reference exists its geometry
// is returned even if that is null; the part's own geometry stands in only without a reference.
Part* JobPart::unsplitGeometry(bool toTop) const
{
    PartRef* ref = rootPartRef(toTop);
    return ref ? ref->geometry : geometry;
}

// ------------------------------------------------------------------------------------------------------
// Output and caches

Part* JobPart::makeOutputPart(uint32_t flags, const Machine* machine)
{
    // The result is a new copy that the caller must delete; the part's own geometry is not
    // touched. A missing geometry or an unknown mode gives null, and no piece is taken then.
    if (!geometry)
        return nullptr;
    const int mode = int(flags & OutputModeMask);
    if (mode > OutputForMachine)
        return nullptr;
    // Cut paths are made only for parts of an item with category bits.
    const bool itemPart = owner && owner->hasCategoryBits() && owner->item;
    // Islands that cannot be selected are left out of the copy unless the caller asks for all.
    Part* copy = geometry->clone((flags & OutputAllIslands) ? 0u : uint32_t(PartSelectableOnly));
    bool turned = false;
    if (!(flags & OutputUnturned)) {
        const double angle = outputAngle();
        if (angle != 0) {
            // An output angle of 90 turns the copy by -90. The measures it brought along no longer
            // hold after that, hence the invalidate.
            copy->rotate(Point3(), -angle, true);
            copy->invalidate(true, true, false);
            turned = true;
        }
    }

    PartPreparation how;
    how.material = material;
    how.gauge = gauge;
    switch (mode) {
    case OutputPlain:
    case OutputPlainToo:
        break;
    case OutputCaches: {
        // The cut paths come first so that area and box are measured on the prepared copy.
        if (itemPart) {
            how.makeCutPaths = true;
            how.machine = nullptr;
            how.keepUnselectable = (flags & OutputAllIslands) != 0;
            copy->prepare(how);
        }
        // The caches describe the unturned part: a 100 by 50 part turned by 90 would otherwise be
        // remembered as 50 by 100. A part that is not checked gets an area of 0, which is also
        // marked valid.
        if (!turned) {
            cachedArea = isChecked() ? copy->area() : 0;
            Extent box;
            copy->extents(box, MaskOutputSize | ((flags & OutputAllIslands) ? 0u : uint32_t(PartSelectableOnly)));
            cachedSize = Size(box.width(), box.height());
            areaValid = sizeValid = 1;
        }
        break;
    }
    case OutputWithTools:
    case OutputOriented:
    case OutputForMachine: {
        how.makeCutPaths = itemPart;
        // The machine argument counts in OutputForMachine alone. The other two modes, and a null
        // argument, use the database's current machine.
        how.machine = mode == OutputForMachine ? machine : nullptr;
        if (!how.machine)
            how.machine = GetDatabase().currentMachine();
        how.keepUnselectable = mode == OutputWithTools && (flags & OutputAllIslands) != 0;
        copy->prepare(how);
        // Orienting follows prepare, so it acts on the islands as prepared.
        if (mode != OutputWithTools)
            for (Island* island : copy->islands)
                if (island && island->isSelectable()) {
                    island->orient();
                    island->applyDirection();
                }
        break;
    }
    default:
        break;
    }
    // Done last, after the copy exists. The answer is ignored, so the copy is returned even when
    // no piece was left to take.
    if (flags & OutputTakePiece)
        takeQuantity(1, 0);
    return copy;
}

// Pass 0 to have the next extents or area call measure again. Any other value would mark the zeros
// set here as valid results.
void JobPart::invalidateCache(int value)
{
    areaValid = sizeValid = value;
    cachedArea = 0;
    cachedSize = Size(0, 0);
}

// The copy is made for its side effect and thrown away: in the OutputCaches mode makeOutputPart
// fills both caches. OutputUnturned is needed because a turned copy leaves them unset.
Size JobPart::extents()
{
    if (!sizeValid)
        delete makeOutputPart(OutputUnturned | uint32_t(OutputCaches));
    return cachedSize;
}

// Shares one measuring pass with extents: whichever is called first fills the values of both.
double JobPart::area()
{
    if (!areaValid)
        delete makeOutputPart(OutputUnturned | uint32_t(OutputCaches));
    return cachedArea;
}

int JobPart::check(bool prepare)
{
    // Without geometry the flags of the last check, or those read from the archive, still stand.
    if (!geometry)
        return checkFlags;
    PartChecker checker(geometry);
    checkFlags = prepare ? checker.runRounds(true) : checker.run(CheckEveryFault, true);
    return checkFlags;
}

// ------------------------------------------------------------------------------------------------------
// Costing inputs

double JobPart::travelAndCutLength(double& travel, double& cut) const
{
    // Both outputs are cleared before anything else, so they are defined even when there is no
    // geometry.
    travel = cut = 0;
    if (!geometry)
        return 0;
    bool first = true;
    Point3 last;
    for (Island* island : geometry->islands) {
        if (!island)
            continue;
        Point3 start;
        if (IslandStart(*island, start)) {
            // Travel is taken from the start of one island to the start of the next: starts at
            // (0,0) and (30,40) add 50. Reaching the first island costs nothing.
            if (!first)
                travel += last.distanceTo(start);
            last = start;
            first = false;
        }
        // An island of markers alone has no start and adds no travel, but its length still counts
        // here.
        cut += island->length(MaskAllPaths);
    }
    return travel + cut;
}

namespace {

// The tool values estimateCutTime reads of the current tool table for one selector; a value not found
// keeps what it was.
struct CutTimeTool {
    const ToolTable* table = nullptr;
    const ToolMaterialRecord* record = nullptr;
    double selector = 0;

    void read(const char* code, double& value) const
    {
        if (table)
            table->findTool(code, value, selector, record);
    }
    // A value that is only added when the table has it.
    double added(const char* code) const
    {
        // Starts from 0 for each code, unlike read, so a missing entry adds nothing instead of
        // repeating an earlier amount.
        double value = 0;
        if (table && table->findTool(code, value, selector, record))
            return value;
        return 0;
    }
};

} // namespace

// Walks the elements in stored order with three things carried along: the position, the loaded
// tool and whether it is on. The total sums moves at the default feed, the tool's own amounts for
// loading and switching, and cutting at the tool's speed. It is 0 without geometry or machine.
double JobPart::estimateCutTime(const Machine* machine) const
{
    if (!geometry)
        return 0;
    if (!machine)
        machine = GetDatabase().currentMachine();
    if (!machine)
        return 0;
    const double defaultSpeed = machine->defaultFeed;
    double total = 0;
    bool toolOn = false;
    // Once cleared, the loops run out without adding more and the whole estimate is 0, not a
    // partial sum.
    bool valid = true;
    CutTimeTool tool;
    String name;
    double speed = defaultSpeed, threshold = 0, reduction = 100, minimum = 0;
    bool positioned = false;
    Point3 position;

    for (Island* island : geometry->islands) {
        if (!island || !valid)
            continue;
        // The walk begins at the first real start point, so getting there takes no time. Islands
        // without one leave the search open for the next.
        if (!positioned && IslandStart(*island, position))
            positioned = true;
        // A tool carried over from an earlier island keeps its table, record and selector, since
        // only a changed path name loads another.
        if (tool.table) {
            tool.read("TI03", speed);
            tool.read("TI08", threshold);
            tool.read("TI09", reduction);
            tool.read("TI10", minimum);
        }
        for (IslandPath* path : island->paths) {
            if (!path || !valid)
                continue;
            // Paths without a tool take no time.
            if (path->name.equalsNoCase("NT0"))
                continue;
            // Stays true for the whole path, so it is paired with firstOfPath to load the tool
            // once, at the first element that is not a marker.
            bool newTool = !path->name.equals(name);
            bool firstOfPath = true;
            for (PathElement* element : path->elements) {
                if (!element || IsMarkerElement(element))
                    continue;
                const Point3 start = element->startPoint();
                const bool moved = start.distanceTo(position) > CurrentUnits().tolerance();
                // The switching-off amounts belong to the tool still loaded, so they must be added
                // before it is replaced below. A gap within the tolerance counts as continuous
                // cutting and leaves the tool on.
                if (toolOn && ((newTool && firstOfPath) || moved)) {
                    total += tool.added("TI28") + tool.added("TI33");
                    toolOn = false;
                }
                if (moved) {
                    // A length of 1000 at speed 6000 adds 10. A speed of zero adds no time instead
                    // of dividing by it.
                    if (defaultSpeed > 0)
                        total += start.distanceTo(position) * 60 / defaultSpeed;
                    position = start;
                }
                if (newTool && firstOfPath) {
                    name = path->name;
                    tool = CutTimeTool();
                    const int index = machine->findToolTable(name.c_str(), name.length() < 3);
                    tool.table = machine->toolTable(index);
                    if (tool.table && !tool.table->rules.isEmpty()) {
                        // The first rule's name, past its two-letter code, begins with the measure the rows
                        // are chosen by.
                        const ToolRule* rule = tool.table->rules.at(0);
                        // A missing rule, or a name of two characters or fewer, gives an empty
                        // code; it reaches the default case and ends the estimate. A table without
                        // rules just keeps selector 0.
                        const char* code = rule && rule->name.length() > 2 ? rule->name.c_str() + 2 : "";
                        Extent box;
                        switch (*code) {
                        case '1': tool.selector = std::fabs(island->signedArea()); break;
                        case '2': tool.selector = island->length(1); break;
                        case '3':
                            island->extents(box, MaskAllPaths);
                            // A box of 80 by 30 gives 80.
                            tool.selector = std::max(box.width(), box.height());
                            break;
                        default: valid = false; break;
                        }
                    }
                    // Leaves the element loop; the checks of valid in the outer loops skip the
                    // rest.
                    if (!valid)
                        break;
                    // Back to the defaults first, because read keeps the old value when the table
                    // lacks one and the previous tool's numbers would carry over.
                    speed = defaultSpeed;
                    threshold = 0;
                    reduction = 100;
                    minimum = 0;
                    if (tool.table) {
                        // The record must be chosen before the reads, as each lookup is made with
                        // it. The cast is needed because the table is reached through a const
                        // machine.
                        tool.record = const_cast<ToolTable*>(tool.table)->selectMaterial(material, gauge, 0);
                        tool.read("TI03", speed);
                        tool.read("TI08", threshold);
                        tool.read("TI09", reduction);
                        tool.read("TI10", minimum);
                        total += tool.added("TI24");
                    }
                }
                firstOfPath = false;
                // Runs after each tool change and each real move, so a path with gaps pays the
                // switching amounts several times.
                if (!toolOn) {
                    total += tool.added("TI32") + tool.added("TI27") + tool.added("TI25") + tool.added("TI07");
                    toolOn = true;
                }
                double cutSpeed = speed;
                // Straight elements take the threshold itself and so are never slowed. A threshold
                // of 0 slows nothing either, which also keeps the division below from meeting a
                // zero.
                const double r = element->kind == KindCircle || element->kind == KindArc ? element->radius() : threshold;
                if (r < threshold) {
                    // Threshold 10, radius 2.5 and reduction 60 give a root of 0.5 and so 70
                    // percent: speed 1000 becomes 700. With a minimum of 80 it would be 800.
                    double percent = 100 - (1 - std::sqrt(r / threshold)) * reduction;
                    if (percent < minimum)
                        percent = minimum;
                    cutSpeed = percent * speed * 0.01;
                }
                if (cutSpeed > 0)
                    total += element->length() * 60 / cutSpeed;
                position = element->endPoint();
            }
        }
    }
    // The last tool is still on after the final element, as switching off otherwise happens at the
    // next move or change.
    if (toolOn && tool.table)
        total += tool.added("TI28") + tool.added("TI33");
    return valid ? total : 0;
}

String JobPart::seamLabels() const
{
    String labels;
    if (!owner || !geometry)
        return labels;
    SeamTable* seams = SeamsOf(GetDatabase());
    for (Island* island : geometry->islands) {
        if (!island)
            continue;
        for (IslandPath* path : island->paths) {
            // Seam edges are told by their tooling mode; lead paths carry none.
            if (!path || path->isLeadIn() || path->isLeadOutOrExtension() || !path->isSeamTag())
                continue;
            if (!seams || !seams->record(path->tableIndex, true))
                continue;
            // 0 gives "(M" and 1 gives "(F"; edges with any other value get no label.
            const int gender = path->subIndex;
            if (gender != 0 && gender != 1)
                continue;
            String label(gender == 0 ? "(M" : "(F");
            // Letter 1 is 'a' and 26 is 'z'; outside that range the label stays without a letter,
            // as "(M)".
            if (path->letterNumber > 0 && path->letterNumber <= 26)
                label.appendChar(char('a' + path->letterNumber - 1));
            label.appendChar(')');
            // Each label is listed once. The closing bracket keeps "(M)" from being found inside
            // "(Ma)".
            if (labels.find(label.c_str()) > 0)
                continue;
            if (!labels.isEmpty())
                labels.appendChar(',');
            labels.appendString(label);
        }
    }
    return labels;
}

// ------------------------------------------------------------------------------------------------------
// Marks

int JobPart::collectMarks()
{
    // The old list is deleted, so pointers received earlier from currentMarks are no longer valid.
    delete marks;
    marks = new PartMarkList;
    if (geometry) {
        Extent whole;
        geometry->extents(whole, MaskContour);
        const double w = whole.width(), h = whole.height();
        for (Island* island : geometry->islands) {
            if (!island)
                continue;
            const String names = island->primaryName();
            // An island is a mark when its name begins with "DT" in either case.
            if (names.length() < 2 || !String(names).keepRange(1, 2).equalsNoCase("DT"))
                continue;
            Extent box;
            island->extents(box, MaskAllPaths);
            // A box from 10 to 30 by 5 to 15 gives centre (20, 10), stored with size 20. The
            // part's whole width and height go along with each mark.
            const Point3 centre((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2);
            marks->add(new PartMark(names.c_str(), std::max(box.width(), box.height()), centre.x, centre.y, w, h));
        }
    }
    if (marks->count() == 0)
        marks->add(new PartMark("DT", -1, -1, -1, 0, 0));
    // Sizes are compared exactly, so even a tiny difference counts as another size.
    std::set<double> sizes;
    for (PartMark* mark : marks->marks)
        if (mark)
            sizes.insert(mark->size);
    marks->distinctSizes = int32_t(sizes.size());
    return marks->count();
}

// The list stays owned by the part. A changed geometry is not noticed here, so pass force after
// changing it.
PartMarkList* JobPart::currentMarks(bool force)
{
    if (force || !marks || marks->distinctSizes < 1)
        collectMarks();
    return marks;
}

// ------------------------------------------------------------------------------------------------------
// Part references

PartRef::~PartRef()
{
    // Geometry and extras are owned; parent and owner are only borrowed.
    delete geometry;
    extras.deleteAllObjects();
}

int PartRef::io(Archive& archive)
{
    archive.ioInt(number);
    archive.ioInt(checkFlags);
    archive.ioInt(pieceCount);
    // The index is worked out anew from the pointer, since the parent may have moved in the list
    // since it was read.
    if (archive.isWriting())
        parentIndex = owner && parent ? owner->partRefs.indexOf(parent) : -1;
    archive.ioInt(parentIndex);
    archive.ioDouble(fixedAngle);
    archive.ioDouble(rotationStep);
    archive.endFixedPart();
    IoOptional(archive, geometry);
    archive.endFixedPart();
    IoObjectList(archive, extras);
    return archive.endBlock();
}

PartRef* PartRef::clone(JobItem* newOwner) const
{
    auto* copy = new PartRef;
    copy->parentIndex = parent && owner ? owner->partRefs.indexOf(parent) : parentIndex;
    copy->owner = newOwner;
    // The parent is looked up in the new item's list, so it must already be there at the same
    // position. If it is added later, setOwner can repeat the lookup from parentIndex.
    copy->parent = newOwner && copy->parentIndex >= 0 ? newOwner->partRefs.at(copy->parentIndex) : nullptr;
    copy->geometry = geometry ? geometry->clone(0) : nullptr;
    copy->checkFlags = checkFlags;
    copy->number = number;
    copy->pieceCount = pieceCount;
    copy->fixedAngle = fixedAngle;
    copy->rotationStep = rotationStep;
    // Each extra by its own copy: the part records and cut lines the splits hand over, and blocks of classes read but
    // not known to this program.
    for (Persistent* extra : extras) {
        // The class is asked because each kind is copied in its own way; an extra of any other
        // class is not carried over.
        if (auto* record = dynamic_cast<PartRecord*>(extra))
            copy->extras.insertAt(record->clone());
        else if (auto* line = dynamic_cast<PathElement*>(extra))
            copy->extras.insertAt(line->clone());
        else if (auto* kept = dynamic_cast<KeptBlock*>(extra))
            copy->extras.insertAt(new KeptBlock(kept->typeId(), kept->parts()));
    }
    return copy;
}

// Resolves the parent read from an archive, so the item's list has to be complete before this is
// called.
void PartRef::setOwner(JobItem* item)
{
    owner = item;
    parent = item && parentIndex >= 0 ? item->partRefs.at(parentIndex) : nullptr;
}

String PartRef::numberText() const
{
    String text;
    if (!parent) {
        text.setInt(number);
        return text;
    }
    text = parent->numberText();
    // The parent's piece count decides, not this reference's own: number 2 below a parent "4" with
    // 3 pieces is "4-2", and below a parent with one piece it is just "4".
    if (parent->pieceCount >= 2)
        text.appendFormat("-%i", number);
    return text;
}

// The walk starts at this reference and goes on past the first hit, so the highest one with extras
// wins, not the nearest. Null means none on the way up has any.
PartRef* PartRef::topWithExtras()
{
    PartRef* found = nullptr;
    for (PartRef* ref = this; ref; ref = ref->parent)
        if (!ref->extras.isEmpty())
            found = ref;
    return found;
}

// Ties each stored class to its own type id; another class stored from here needs its line too.
void RegisterJobPartClasses()
{
    RegisterType<JobPart>(JobPart::TypeId);
    RegisterType<PartRef>(PartRef::TypeId);
    RegisterType<PartMark>(PartMark::TypeId);
    RegisterType<PartMarkList>(PartMarkList::TypeId);
}

// The job item's side of developing its item: the refreshes of the item-derived fields and attachment
// lists, the developed parts taken as job parts (equal parts merged), the quantities of the parts as the
// item count and the nests change them, and which parts fit no sheet.

#include "jobs/JobItem.h"
#include "jobs/SpecApplication.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "jobs/JobHooks.h"
#include "jobs/JobPart.h"
#include "jobs/OversizeSplit.h"
#include "jobs/PartsListImport.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerReference.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Patterns of measured runs: the item is costed by its length and keeps a length record.
constexpr int32_t MeasuredPatterns[] = {1, 25, 35, 36, 40, 41, 101, 120, 866, 877, 910, 2040, 2041};
// A development for the job (takePartsFromItem's reason).
constexpr int DevelopmentReason = 6;
// Category bits that the section types of the connectors give an item of category 0x20.
constexpr int32_t ConnectorSectionBits = 0x2 | 0x4 | 0x8;
// Where a developed part is laid: its box's lower left corner at the origin, turned to angle 0.
constexpr int PlaceDeveloped = PlaceTurnTo | PlaceMinCorner;
constexpr int PlaceSheetPart = PlaceTurnTo | PlacePivot;
// Forming records: kind 5 formed apart, kind 1 the ordinary case.
constexpr bool FormedApart = true;
// Every seam edge, whatever seam reference it belongs to.
constexpr int AllSeams = 2147483647;
// The quantity refusal: "%s %s:\n\n%s" with the item's full name.
constexpr int TextQuantityItem = 239;
constexpr int TextQuantityNegative = 908;
// Bits of partQuantity's mask. They can be combined: 3 counts both kinds.
constexpr int32_t SeparateKindBit = 2;
constexpr int32_t OtherKindBit = 1;

// Grows or trims at the end of the list, so the references that stay keep their positions and
// settings. A negative count empties the list.
template <class T> void ResizeReferences(DynPtrArray<T>& list, int n)
{
    n = std::max(n, 0);
    while (list.count() > n)
        list.removeAt(list.count() - 1, true);
    while (list.count() < n)
        list.insertAt(new T);
}

// Seam edges: the paths the item tagged with a seam (tooling modes 2 and 3), not the lead-outs.
bool IsSeamEdge(const IslandPath* path)
{
    return path && path->isSeamTag();
}

} // namespace

int JobItem::isMeasuredPattern() const
{
    // The pattern is read from the live item, so a job item without one answers 0 even if its
    // stored pattern number is in the list.
    if (!item)
        return 0;
    return std::find(std::begin(MeasuredPatterns), std::end(MeasuredPatterns), item->patternNumber) !=
                   std::end(MeasuredPatterns)
               ? 1
               : 0;
}

// ------------------------------------------------------------------------------------------------
// Recalculation and the refreshes

int JobItem::recalculate(int build, int refreshDimensions, int takeSpecificationDefault)
{
    // Works in stages: refresh, calculate, then optionally validate, build and take the parts.
    // Without a build, a successful refresh is enough to reach mode 1.
    const int32_t modeBefore = mode;
    int result = 1;
    if (mode == 0 || (categoryBits & JobCategoryRunTimeParameters)) {
        // Must come before the refresh, which reads specificationIndex to choose the material.
        if (takeSpecificationDefault)
            specificationIndex = GetDatabase().takeoff().categoryDefault(mainCategory());
        result = refreshFromItem(1, refreshDimensions);
    } else {
        refreshDeveloped();
        if (item)
            item->prepareOwnerParts(1);
    }
    if (item)
        item->ensureCalculated();
    if (result == 0)
        return 0;
    if (build) {
        // Building is tried after validation succeeds, and firstBuild is cleared in between, so
        // buildParts already sees it as 0.
        const bool valid = item && item->validate(0, 1);
        if (valid)
            item->firstBuild = 0;
        if (!valid || !item->buildParts(0, nullptr)) {
            // The refresh may have marked the item developed; a failed development leaves it as it was.
            mode = modeBefore;
            return 0;
        }
        takePartsFromItem(item, 1, DevelopmentReason);
    }
    setMode(1);
    return 1;
}

// The refresh for an item still in mode 0. It returns 0 without an item or in any other mode,
// though in the latter case the item's owner has already been set.
int JobItem::refreshFromItem(int applySpecificationToo, int useRememberedSize)
{
    if (!item)
        return 0;
    item->setOwner(this);
    if (mode)
        return 0;
    // Pattern, category and type are copied while they are still 0, so values set earlier on the
    // job item are not overwritten.
    if (patternNumber == 0)
        patternNumber = item->patternNumber;
    if (categoryBits == 0)
        categoryBits = item->category();
    if (itemType == 0)
        itemType = item->kind();
    // The material is chosen before the attachments are redeclared and the lists synced, so those
    // steps see the item with its specification applied.
    if (applySpecificationToo && specificationIndex != 0)
        chooseMaterial(specification(), *this);
    redeclareAttachments();
    syncSplitters();
    syncAirturns();
    syncStiffeners();
    syncLengthRecord();
    syncAncillary();
    if (useRememberedSize && GetDatabase().takeoff().applyRememberedSize)
        applyRememberedConnectorSize();
    item->prepareOwnerParts(1);
    // Recorded after the lists are synced, so the stored version stands for the attachments these
    // lists were made to match.
    item->attachmentVersion = item->currentAttachmentVersion;
    if (applySpecificationToo)
        setMode(1);
    return 1;
}

// The counterpart for an item already developed: it returns 0 in mode 0. It brings the attachment
// lists up to date but leaves specification, material, pattern, category and remembered size
// alone.
int JobItem::refreshDeveloped()
{
    if (!item)
        return 0;
    item->setOwner(this);
    if (mode == 0)
        return 0;
    if (itemType == 0)
        itemType = item->kind();
    redeclareAttachments();
    syncSplitters();
    syncAirturns();
    syncLengthRecord();
    syncStiffeners();
    syncAncillary();
    item->attachmentVersion = item->currentAttachmentVersion;
    return 1;
}

void JobItem::syncSplitters()
{
    // Without an item the wanted count is 0, so the list is emptied. The airturns and stiffeners
    // follow the same rule.
    ResizeReferences(splitters, item ? item->splitterSetCount() : 0);
}

void JobItem::syncAirturns()
{
    ResizeReferences(airturns, item ? item->airturnSetCount() : 0);
}

void JobItem::syncStiffeners()
{
    // There is at most one stiffener reference, and it needs a rectangular item with two or more
    // connectors.
    const bool stiffened = item && hasCategory(JobCategoryRectangular, true) && connectors.count() >= 2;
    ResizeReferences(stiffeners, stiffened ? 1 : 0);
}

void JobItem::syncLengthRecord()
{
    const bool wanted =
        isMeasuredPattern() || (hasCategory32() && connectors.count() == 2) || (item && item->needsLengthRecord());
    // An existing record is kept, not replaced, so what it holds survives repeated refreshes. It
    // is deleted as soon as the item stops needing one, and the pointer is cleared so that a later
    // refresh can create a new one.
    if (wanted && !blankList)
        blankList = new DuctSplit;
    if (!wanted) {
        delete blankList;
        blankList = nullptr;
    }
}

void JobItem::syncAncillary()
{
    const int main = item ? item->category() : 0;
    // Wanted for rectangular, round and oval items, unless the alternative round bit is set or the
    // masked category is the non-duct one.
    const bool wanted = item && (main & (JobCategoryRectangular | JobCategoryRound | JobCategoryOval)) &&
                        !(main & JobCategoryRoundAlternative) && (main & JobCategoryMask) != JobCategoryNonDuct;
    if (wanted && !ancillary)
        ancillary = new AncillaryReference;
    if (!wanted) {
        delete ancillary;
        ancillary = nullptr;
    }
}

// ------------------------------------------------------------------------------------------------
// Taking the developed parts

void JobItem::takePartsFromItem(Item* developed, int takeParts, int reason)
{
    // Makes the developed item this job item's own, copies its parameter and option values, and on
    // request turns its parts into job parts. A null item changes nothing.
    if (!developed)
        return;
    setItem(developed);
    if (categoryBits & JobCategoryRunTimeParameters) {
        // The old section bits are cleared first, or a connector whose section changed would leave
        // its former bit behind. Section types 1, 2 and 3 then set 0x2, 0x4 and 0x8.
        categoryBits &= ~ConnectorSectionBits;
        for (const ConnectorReference* reference : connectors)
            if (reference && reference->sectionType >= 1 && reference->sectionType <= 3)
                categoryBits |= 1 << reference->sectionType;
    } else {
        categoryBits = item->category();
    }
    // All bits of the mask must be present, not just one of them.
    const bool keepsTheirParts = (categoryBits & JobCategoryKeepsParts) == JobCategoryKeepsParts;
    if (!keepsTheirParts) {
        // The count is reset with the lists because addPart raises it again for each new entry.
        // This happens even when no parts are to be taken.
        partCount = 0;
        parts.deleteAllObjects();
        partRefs.deleteAllObjects();
    }
    takeParameterValues();
    optionValues.clear();
    // A missing option is stored as 0 instead of being skipped, so positions here stay equal to
    // positions in the item's option list.
    for (Option* option : item->options)
        optionValues.push_back(option ? option->value : 0);

    if (takeParts) {
        if (itemType == ItemTypeNoParts) {
            item->parts.deleteAllObjects();
        } else if (keepsTheirParts && parts.count() > 0) {
            // The first part is cut anew into the new sections: the old split goes first.
            for (int i = partRefs.count() - 1; i >= 0; --i)
                if (partRefs.at(i) && !partRefs.at(i)->parent) {
                    restorePart(i);
                    break;
                }
            // The sections move to a local list and the item's list is emptied, so they have one
            // holder. If the replacement is refused, they are deleted here because no job part has
            // taken them.
            DynPtrArray<Part> sections;
            sections.appendAll(item->parts);
            item->parts.setSize(0);
            if (!replacePartWithSections(0, sections, nullptr, 0))
                sections.deleteAllObjects();
            for (JobPart* part : parts) {
                if (!part)
                    continue;
                // The kept parts may date from another material or quantity, so they are brought
                // into line with the item: 2 per item at quantity 3 leaves 6 remaining.
                part->material = material;
                part->gauge = gauge;
                part->remaining = part->perItem * quantity;
            }
        } else {
            for (Part* part : item->parts) {
                if (!part)
                    continue;
                // Allowances and ordering are finished before addPart, because that compares the
                // geometry with the parts already taken.
                part->applySeamAllowances();
                part->orderIslands(nullptr);
                part->orderForOutput(true, false);
                part->setAttachmentMode(separateFormedParts ? FormedApart : !FormedApart);
                // A part's material of -2 and gauge of -1 mean the item's own. Any other value is
                // the part's own choice and is passed on as it stands.
                const int32_t partMaterial = part->jobValue2 == -2 ? material : part->jobValue2;
                const int32_t partGauge = part->jobValue1 == -1 ? gauge : part->jobValue1;
                // A repeat count of zero or less counts as one piece per item.
                addPart(part, partMaterial, partGauge, part->repeatCount > 0 ? part->repeatCount : 1, 0, 1);
            }
        }
        // The job parts own the geometries now.
        item->parts.setSize(0);
    }
    if (reason == DevelopmentReason)
        setMode(1);
    buildInsulationParts(GetDatabase().takeoff().insulationBuildOption);
    resetAttachmentTotals();
}

// Adds a geometry as a new job part or merges it into an equal one, and returns the index of that
// part, or -1 for a null geometry. The pointer itself is handed to the part, not a clone, so the
// caller must not keep it as its own.
int JobItem::addPart(Part* geometry, int partMaterial, int partGauge, int perItemCount, int isUnlimited,
                     int markChecked)
{
    if (!geometry)
        return -1;
    // Placed before comparing, so it lies in the same standard position as the parts added here
    // earlier.
    geometry->place(Point3(), 0, PlaceDeveloped, MaskContour);
    int index = -1;
    for (int i = 0; i < parts.count() && index < 0; ++i) {
        JobPart* part = parts.at(i);
        // Insulation parts take no merges. Otherwise material, gauge, the unlimited state and the
        // shape must all agree; the unlimited flags are compared as yes or no, whatever nonzero
        // value they hold.
        if (!part || part->isInsulation() || part->material != partMaterial || part->gauge != partGauge ||
            (part->unlimited != 0) != (isUnlimited != 0) || !part->geometry || !part->geometry->sameAs(*geometry))
            continue;
        if (markChecked)
            part->checkFlags = 1;
        part->addQuantity(geometry, perItemCount, 1);
        index = i;
    }
    if (index < 0) {
        // The starting quantity covers the whole item: 2 per item at quantity 5 makes 10.
        auto* part = new JobPart(this, geometry, partMaterial, partGauge, perItemCount, perItemCount * quantity,
                                 isUnlimited);
        // Numbers are 1-based and taken before the insertion, so the first part gets 1.
        part->number = parts.count() + 1;
        if (markChecked)
            part->checkFlags = 1;
        parts.insertAt(part);
        ++partCount;
        index = parts.count() - 1;
    }
    resetAttachmentTotals();
    return index;
}

// Records one piece found on a sheet. Parts are matched by name, not by shape, and each call
// counts one more piece taken. The geometry is cloned when a new part is needed, so the caller
// keeps its own.
int JobItem::addSheetPart(Part* geometry, int partMaterial, int partGauge)
{
    if (!geometry)
        return -1;
    for (int i = 0; i < parts.count(); ++i) {
        JobPart* part = parts.at(i);
        if (part && part->geometry && part->geometry->name.equals(geometry->name)) {
            part->takeQuantity(1, 1);
            resetAttachmentTotals();
            return i;
        }
    }
    // The name ends in "/n": the part's place in the item, 1-based.
    int wanted = -1;
    // A name ending in "/12" asks for index 11. A name without a number after the slash gives 0 -
    // 1 = -1, which the next test turns into appending at the end.
    const char* slash = std::strrchr(geometry->name.c_str(), '/');
    if (slash && slash[1])
        wanted = std::atoi(slash + 1) - 1;
    // A place already filled by another part is not overwritten; the new part goes to the end
    // instead.
    if (wanted < 0 || (wanted < parts.count() && parts.at(wanted)))
        wanted = parts.count();
    // Fills the gap with nulls so that the index stays one below the part number. With 2 parts and
    // a wanted index of 4, entries 2 and 3 become null. This is why loops over the parts must test
    // for null.
    while (parts.count() < wanted)
        parts.insertAt(nullptr);
    Part* copy = geometry->clone();
    copy->place(Point3(), 0, PlaceSheetPart, MaskAllPaths);
    // Starts with nothing remaining; the call after it then counts the one piece found.
    auto* part = new JobPart(this, copy, partMaterial, partGauge, 1, 0, 0);
    part->takeQuantity(1, 1);
    part->number = wanted + 1;
    if (wanted < parts.count())
        parts.at(wanted) = part;
    else
        parts.insertAt(part);
    // Counts real parts and not the null gaps, so it can be smaller than parts.count().
    ++partCount;
    resetAttachmentTotals();
    return wanted;
}

// ------------------------------------------------------------------------------------------------
// Quantities

int JobItem::isSingleCountPart() const
{
    // The first entry is tested as well as the count, since the one real part may stand behind
    // null entries.
    const JobPart* first = parts.at(0);
    return partCount == 1 && first && first->perItem == 1 ? 1 : 0;
}

int JobItem::isSingleUnlimitedPart() const
{
    return isSingleCountPart() && parts.at(0)->unlimited ? 1 : 0;
}

void JobItem::refreshQuantity()
{
    // For a single unlimited part the item's quantity follows the pieces placed: with 7 placed,
    // the quantity becomes 7 and nothing remains. Any other item keeps its quantity.
    if (!isSingleUnlimitedPart())
        return;
    JobPart* part = parts.at(0);
    quantity = part->placed;
    part->remaining = 0;
}

int JobItem::refreshNestedState()
{
    // Returns 1 if the refresh changed the quantity, so the caller can tell whether there is
    // something to update.
    const int32_t before = quantity;
    refreshQuantity();
    return quantity != before ? 1 : 0;
}

int JobItem::piecesToNest() const
{
    int n = 0;
    for (const JobPart* part : parts)
        if (part && part->isNestable() && !part->isKind6Nestable())
            n += part->unlimited ? 1 : part->totalCount();
    return n;
}

int JobItem::kind6Pieces() const
{
    int n = 0;
    for (const JobPart* part : parts)
        if (part && part->isKind6Nestable())
            n += part->unlimited ? 1 : part->totalCount();
    return n;
}

int JobItem::totalPieces() const
{
    // Counts parts of every kind, insulation included, and takes an unlimited part at its total
    // count, unlike the two counts above.
    int n = 0;
    for (const JobPart* part : parts)
        if (part)
            n += part->totalCount();
    return n;
}

void JobItem::resetPartQuantities()
{
    for (JobPart* part : parts) {
        if (!part)
            continue;
        // The placed pieces are returned first and the remainder is set afterwards, so the full
        // demand of per item times quantity stands whatever the return did to it.
        part->returnQuantity(part->placed, 0);
        part->remaining = part->perItem * quantity;
    }
}

int JobItem::perItemSum(int insulationParts) const
{
    int n = 0;
    // The flag chooses one group: nonzero sums the insulation parts, zero the others. The two sums
    // are not mixed.
    for (const JobPart* part : parts)
        if (part && (part->isInsulation() != 0) == (insulationParts != 0))
            n += part->perItem;
    return n;
}

int JobItem::formedPieces() const
{
    if (!separateFormedParts)
        return 0;
    int n = 0;
    for (const JobPart* part : parts)
        if (part)
            n += part->formedCount();
    return n;
}

void JobItem::setFormedPartsApart(int apart)
{
    // The flag is stored as well as passed to the present geometries, because parts taken later
    // read it in takePartsFromItem.
    separateFormedParts = apart ? 1 : 0;
    for (JobPart* part : parts)
        if (part && part->geometry)
            part->geometry->setAttachmentMode(separateFormedParts ? FormedApart : !FormedApart);
}

int JobItem::hasUnlimitedPart() const
{
    for (const JobPart* part : parts)
        if (part && part->unlimited)
            return 1;
    return 0;
}

int JobItem::partQuantity(int kindMask) const
{
    int n = 0;
    // Adds up pieces already placed, not those still wanted. A mask of 0 matches no part and gives
    // 0.
    for (const JobPart* part : parts)
        if (part && (kindMask & (part->isKind6Nestable() ? SeparateKindBit : OtherKindBit)))
            n += part->placed;
    return n;
}

// Changes the item count for all parts or for none. Returns 1 when the change is made, also for a
// delta of 0, and 0 when it is refused.
int JobItem::changeQuantity(int delta, Window* window)
{
    if (delta == 0)
        return 1;
    int changed = 0;
    bool refused = false;
    for (; changed < parts.count(); ++changed) {
        JobPart* part = parts.at(changed);
        if (!part)
            continue;
        // A reduction may not take back pieces already used. Take delta -2, a first part with 2
        // per item and 4 remaining, and a second with 1 per item and 1 remaining: the first drops
        // to 0, the second would reach -1, so the change is refused.
        if (part->remaining + delta * part->perItem < 0) {
            refused = true;
            break;
        }
        part->remaining += delta * part->perItem;
    }
    if (!refused) {
        quantity += delta;
        return 1;
    }
    // Undoes the parts before the refused one, which was not changed itself; in the example above
    // the first part returns to 4. Without a window the refusal gives no message.
    for (int i = 0; i < changed; ++i)
        if (JobPart* part = parts.at(i))
            part->remaining -= delta * part->perItem;
    if (window) {
        String text;
        text.format("%s %s:\n\n%s", DictionaryText(TextQuantityItem), fullName().c_str(),
                    DictionaryText(TextQuantityNegative));
        FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
    }
    return 0;
}

int JobItem::materialIsFree(int insulationParts) const
{
    const int32_t m = insulationParts ? insulation.materialIndex : material;
    const int32_t g = insulationParts ? insulation.gaugeIndex : gauge;
    // A placed part blocks the answer only if it uses the item's own material and gauge. Parts
    // with a different material or gauge, or with nothing placed, do not count.
    for (const JobPart* part : parts)
        if (part && (part->isInsulation() != 0) == (insulationParts != 0) && part->placed > 0 &&
            part->material == m && part->gauge == g)
            return 0;
    return 1;
}

int JobItem::changeMaterial(int newMaterial, int newGauge)
{
    // Anything below -1 is stored as -1, so there is a single value for not set.
    newMaterial = std::max(newMaterial, -1);
    newGauge = std::max(newGauge, -1);
    if (newMaterial == material && newGauge == gauge)
        return 1;
    const int32_t oldMaterial = material;
    const int32_t oldGauge = gauge;
    for (JobPart* part : parts) {
        if (!part || part->isInsulation())
            continue;
        // Both values must be unset or equal to the item's old ones, and then both change. With
        // old material 3 and gauge 2, a part with (3, 2) or (-1, 2) follows the item, while one
        // with (3, 5) keeps both of its values.
        if ((part->material < 0 || part->material == oldMaterial) && (part->gauge < 0 || part->gauge == oldGauge)) {
            part->material = newMaterial;
            part->gauge = newGauge;
        }
    }
    material = newMaterial;
    gauge = newGauge;
    // The damper blades need no conversion: their gauge is looked up in the item's material each time
    // (damperReference), nearest the record's blade thickness.
    return 1;
}

int JobItem::partsCheckSummary(int& bits, int keepCheckedBit) const
{
    bits = 0;
    // An item without parts counts as fully checked, because just an unchecked part clears this.
    int all = 1;
    for (const JobPart* part : parts) {
        if (!part)
            continue;
        if (part->isChecked())
            bits |= part->checkFlags;
        else
            all = 0;
    }
    // Bit 1 is the plain checked mark that addPart sets. Dropping it leaves the other flags, so a
    // result of 0 then means nothing else was recorded.
    if (!keepCheckedBit)
        bits &= ~1;
    return all;
}

double JobItem::cutLength() const
{
    double total = 0;
    for (const JobPart* part : parts)
        if (part && part->geometry && part->isNestable())
            total += part->perItem * part->geometry->length(MaskAllPaths);
    return total;
}

double JobItem::seamLength(int seamIndex) const
{
    // Also a length for one item. Unlike cutLength it includes parts that are not nested.
    double total = 0;
    for (const JobPart* part : parts) {
        if (!part || !part->geometry)
            continue;
        double length = 0;
        for (Island* island : part->geometry->islands) {
            if (!island)
                continue;
            for (IslandPath* path : island->paths)
                if (IsSeamEdge(path) && (seamIndex == AllSeams || path->seamReferenceNumber() == seamIndex))
                    length += path->length();
        }
        total += part->perItem * length;
    }
    return total;
}

// ------------------------------------------------------------------------------------------------
// Sheet fit

int JobItem::findUnfitParts(std::vector<int32_t>& indices, int showDialog, Window* window, int unattended)
{
    // Lists the indexes of parts that fit no sheet and returns 1 if there are any. An item with
    // nothing to nest leaves the list empty and returns 0 at once.
    indices.clear();
    if (piecesToNest() == 0)
        return 0;
    // This list merely points at parts that the item goes on owning.
    DynPtrArray<JobPart> listed(false);
    for (JobPart* part : parts)
        if (part && part->fitsNoSheet(false, nullptr))
            listed.insertAt(part);
    // The dialog may split listed parts: only those still in the item are answered. Without a window
    // there is no screen to show it on.
    if (showDialog && window && listed.count() > 0 && TheJobHooks().oversizeParts)
        TheJobHooks().oversizeParts(window, listed, unattended);
    for (JobPart* part : listed) {
        // Indexes are looked up after the dialog, since positions noted before it could have
        // shifted.
        const int index = parts.indexOf(part);
        if (index >= 0)
            indices.push_back(index);
    }
    return indices.empty() ? 0 : 1;
}

// Tests geometries that are not yet parts of this item. The indexes returned refer to the list
// passed in, and null entries are skipped without shifting them.
bool JobItem::partsTooLarge(const DynPtrArray<Part>& tried, std::vector<int32_t>& indexes)
{
    indexes.clear();
    for (int i = 0; i < tried.count(); ++i) {
        const Part* geometry = tried.at(i);
        if (!geometry)
            continue;
        // A temporary part of this item's material: nested-only, so the trial answers whatever the
        // item's type; it never joins the item's parts.
        JobPart trial(this, geometry->clone(), material, gauge, 1, 1, 0);
        trial.partKind = PartKindNestedOnly;
        if (trial.fitsNoSheet(true, nullptr))
            indexes.push_back(i);
    }
    return !indexes.empty();
}

// ------------------------------------------------------------------------------------------------
// The parts list

void JobItem::setPartsListActive(int on)
{
    // The old rows go in either case, so switching on again starts with an empty list, and
    // switching off leaves a null pointer that applyPartsListRow tests for.
    delete partsListRows;
    partsListRows = on ? new PartsListImport : nullptr;
    partsListActive = on ? 1 : 0;
}

void JobItem::startPartsList()
{
    // Creates the row store that is filled below. Without an item the list is active but its
    // template stays empty.
    setPartsListActive(1);
    if (!item)
        return;
    // The template row reads the values in the order applyPartsListRow gives them back.
    PartsListRow& first = partsListRows->templateRow;
    first.name = itemName;
    for (int k = 0; k < item->options.count(); ++k)
        if (Option* option = item->option(k); option && !option->isLocked())
            first.options.push_back(option->value);
    // Must run before parameterInOrder is used, as it sets up that order and returns how many
    // parameters are in it.
    const int shown = item->rebuildParameterOrder(1);
    for (int i = 0; i < shown; ++i)
        if (Parameter* parameter = item->parameterInOrder(i); parameter && !parameter->isLocked())
            first.dimensions.push_back(parameter->value);
}

int JobItem::applyPartsListRow(int index, int rebuildAfter)
{
    // Returns 0 with nothing changed if the item is missing or undeveloped, if the list is
    // inactive, or if there is no such row.
    if (!item || mode == 0 || !partsListActive || !partsListRows)
        return 0;
    const PartsListRow* row = partsListRows->rows.at(index);
    if (!row)
        return 0;
    itemName = row->name;
    bool given = false;
    // Advances for unlocked options alone. With options A, B (locked) and C, a row of {5, 7} sets
    // A to 5 and C to 7. A row that is too short leaves the remaining options as they are.
    size_t next = 0;
    for (int k = 0; k < item->options.count() && next < row->options.size(); ++k) {
        Option* option = item->option(k);
        if (!option || option->isLocked())
            continue;
        option->value = row->options[next++];
        given = true;
    }
    // The new option values take effect before the parameter order is rebuilt below, so that order
    // is made with them in place.
    if (next > 0)
        item->applyOptionStates();
    next = 0;
    const int shown = item->rebuildParameterOrder(1);
    for (int i = 0; i < shown && next < row->dimensions.size(); ++i) {
        Parameter* parameter = item->parameterInOrder(i);
        if (!parameter || parameter->isLocked())
            continue;
        parameter->value = row->dimensions[next++];
        given = true;
    }
    // Each optional column is applied when the import has it; a missing column leaves the item's
    // present value alone.
    if (partsListRows->hasArea) {
        attachmentParameters.slots[1].value = row->area;
        attachmentParameters.slots[1].locked = 1;
    }
    if (partsListRows->hasWeight) {
        attachmentParameters.slots[2].value = row->weight;
        attachmentParameters.slots[2].locked = 1;
    }
    if (partsListRows->hasAlias)
        itemReference = row->alias;
    if (partsListRows->hasOrder)
        orderNumber = row->order;
    if (partsListRows->hasCadBlock)
        cadBlock = row->blockName;
    // A rebuild needs both the request and at least one option or dimension taken from the row. A
    // row that changes just the name or the optional columns returns 1 without one.
    return given && rebuildAfter ? rebuild() : 1;
}

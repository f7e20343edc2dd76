// The job item's parts and the references of their splits: binding them after a read, splitting a part
// into sections and undoing it, and building the insulation parts.

#include "jobs/JobItem.h"

#include "database/Database.h"
#include "geometry/Part.h"
#include "jobs/JobItemServices.h"
#include "jobs/JobPart.h"
#include "jobs/PartRotator.h"
#include "tables/materials/MaterialTable.h"

namespace {

// The job item's parts as the insulation record builds its parts over them.
class JobItemInsulationParts : public InsulationPartOwner {
public:
    explicit JobItemInsulationParts(JobItem& item) : item(item) {}

    int partCount() const override { return item.parts.count(); }
    Part* partShape(int i) const override
    {
        const JobPart* part = item.parts.at(i);
        return part ? part->geometry : nullptr;
    }
    int partQuantity(int i) const override
    {
        const JobPart* part = item.parts.at(i);
        return part ? part->perItem : 0;
    }
    bool isInsulationPart(int i) const override
    {
        const JobPart* part = item.parts.at(i);
        return part && part->isInsulation();
    }
    void removePart(int i) override { item.parts.removeAt(i, true); }
    double materialAmount(double area, const Extent& extent, int quantity) const override
    {
        return JobItemMaterialAmount(item, area, extent, quantity);
    }
    void addInsulationPart(Part* geometry, int sourcePart, int quantity) override
    {
        auto* part = new JobPart(&item, true);
        part->geometry = geometry;
        part->fixedAngle = geometry ? geometry->angle : 0;
        part->number = sourcePart;
        part->checkFlags = 1;
        // With an item quantity of 5 and a part quantity of 3, remaining starts at 5 and the call
        // below brings it to 15.
        part->remaining = item.quantity;
        // Raised to the quantity of the part it lines, and to the item's quantity times that in all.
        part->addQuantity(nullptr, quantity - 1, 1);
        item.parts.insertAt(part);
    }

private:
    JobItem& item;
};

// The index fields follow the lists after a change of the references.
void RenumberReferences(JobItem& item)
{
    // The pointers are what counts and the indexes are derived from them, with -1 for none. Any
    // insertion into or removal from partRefs can shift positions, so this must run after each
    // such change.
    for (PartRef* ref : item.partRefs)
        if (ref)
            ref->parentIndex = ref->parent ? item.partRefs.indexOf(ref->parent) : -1;
    for (JobPart* part : item.parts)
        if (part)
            part->partRefIndex = part->partRef ? item.partRefs.indexOf(part->partRef) : -1;
}

// The parts that are sections of the reference: how many, and the index of the first (-1 none); -1 when
// one of them has pieces placed.
int SectionsOfRef(const JobItem& item, const PartRef* ref, int& first)
{
    first = -1;
    int sections = 0;
    for (int i = 0; i < item.parts.count(); ++i) {
        const JobPart* part = item.parts.at(i);
        if (!part || part->partRef != ref)
            continue;
        // One section with placed pieces is enough to rule out the whole reference, so callers
        // must test for a count above 0 rather than for a count other than 0.
        if (part->placed > 0)
            return -1;
        if (first < 0)
            first = i;
        ++sections;
    }
    return sections;
}

} // namespace

int JobItem::canRestorePart(int refIndex) const
{
    int first = -1;
    return partRefs.at(refIndex) && SectionsOfRef(*this, partRefs.at(refIndex), first) > 0 ? 1 : 0;
}

void JobItem::bindParts()
{
    // The owner must be set before a part can be split: replacePartWithSections refuses a part
    // whose owner is not this item.
    for (PartRef* ref : partRefs)
        if (ref)
            ref->setOwner(this);
    for (JobPart* part : parts)
        if (part)
            part->setOwner(this);
}

void JobItem::buildInsulationParts(int makeParts)
{
    JobItemInsulationParts owner(*this);
    insulation.buildParts(owner, makeParts != 0);
}

int JobItem::replacePartWithSections(int index, DynPtrArray<Part>& sections, DynPtrArray<Persistent>* extras,
                                     int fitToSheet)
{
    JobPart* part = parts.at(index);
    const int n = sections.count();
    // All refusals come before the first change, so on a 0 result the part and the caller's lists
    // are as they were. An unlimited part may be replaced by one section but not by several.
    if (!part || part->owner != this || part->placed > 0 || n == 0 || (part->unlimited && n >= 2))
        return 0;
    auto* ref = new PartRef;
    ref->owner = this;
    ref->number = part->number;
    ref->checkFlags = part->checkFlags;
    // A section can be split again; its earlier reference becomes the parent, and restorePart
    // follows this chain backwards.
    ref->parent = part->partRef;
    ref->geometry = part->geometry;
    // The original shape now belongs to the reference. The pointer is cleared so that neither the
    // copies made from this part nor its deletion below can touch that shape.
    part->geometry = nullptr;
    ref->pieceCount = n;
    ref->fixedAngle = part->fixedAngle;
    ref->rotationStep = part->rotationStep;

    if (n == 1) {
        // A single section reuses the existing job part, so pointers to it stay valid; with
        // several sections the old part is deleted.
        part->geometry = sections.at(0);
        part->number = 1;
        part->partRef = ref;
        part->invalidateCache(0);
    } else {
        // Taken out of the list but kept alive, as it is the pattern for the copies. The sections
        // fill its place in order: three sections for index 2 land at 2, 3 and 4 with the numbers
        // 1, 2 and 3.
        parts.removeAt(index, false);
        for (int i = 0; i < n; ++i) {
            auto* section = new JobPart(*part);
            section->geometry = sections.at(i);
            section->checkFlags = part->checkFlags;
            section->number = i + 1;
            section->partRef = ref;
            section->invalidateCache(0);
            parts.insertAt(section, index + i);
        }
        delete part;
    }
    // The job parts hold the section shapes from here on, so the caller's list is emptied and must
    // not be used to reach or free them.
    sections.setSize(0);
    if (extras) {
        ref->extras.appendAll(*extras);
        extras->setSize(0);
    }
    partRefs.insertAt(ref);
    RenumberReferences(*this);
    if (fitToSheet) {
        // Each section turned, where it must be, to lie on the first sheet of its material.
        MaterialTable* table = MaterialsOf(GetDatabase());
        for (int i = index; i < index + n; ++i)
            if (JobPart* section = parts.at(i); section && table) {
                PartRotator rotator(section, 0, 90);
                rotator.fitToSheet(table->sheetSize(section->material, section->gauge));
            }
    }
    return 1;
}

JobPart* JobItem::restorePart(int refIndex)
{
    PartRef* ref = partRefs.at(refIndex);
    if (!ref)
        return nullptr;
    // Later splits built on this one go first, the newest first.
    for (int later = partRefs.count() - 1; later > refIndex; --later)
        if (PartRef* child = partRefs.at(later); child && child->parent == ref)
            restorePart(later);
    refIndex = partRefs.indexOf(ref);

    int first = -1;
    const int sections = SectionsOfRef(*this, ref, first);
    if (sections <= 0)
        return nullptr;

    JobPart* restored = parts.at(first);
    if (sections == 1) {
        delete restored->geometry;
        restored->geometry = nullptr;
    } else {
        // The copy is made before the loop deletes the part it comes from. The loop runs backwards
        // so that a removal does not shift the indexes still ahead, and it can stop at first
        // because no section lies before it.
        auto* copy = new JobPart(*restored);
        for (int i = parts.count() - 1; i >= first; --i)
            if (parts.at(i) && parts.at(i)->partRef == ref)
                parts.removeAt(i, true);
        parts.insertAt(copy, first);
        restored = copy;
    }
    restored->geometry = ref->geometry;
    // Cleared so that deleting the reference below leaves the returned shape alone.
    ref->geometry = nullptr;
    restored->checkFlags = ref->checkFlags;
    restored->number = ref->number;
    restored->fixedAngle = ref->fixedAngle;
    restored->rotationStep = ref->rotationStep;
    restored->setAngle = 360;
    // If the part was itself a section of an earlier split, it becomes one again; otherwise this
    // is null.
    restored->partRef = ref->parent;
    restored->invalidateCache(0);
    partRefs.removeAt(refIndex, false);
    delete ref;
    RenumberReferences(*this);
    return restored;
}

Part* JobItem::firstJobPartGeometry() const
{
    const JobPart* first = parts.count() > 0 ? parts.at(0) : nullptr;
    return first ? first->geometry : nullptr;
}

int JobItem::partsOfRef(int number, DynPtrArray<JobPart>& list) const
{
    // Sections are numbered from 1 in each split, so several references can carry the same number.
    // The search runs from the end and only the last match counts, even if no part belongs to it
    // directly and the result is 0.
    for (int i = partRefs.count() - 1; i >= 0; --i) {
        const PartRef* ref = partRefs.at(i);
        if (!ref || ref->number != number)
            continue;
        int found = 0;
        for (JobPart* part : parts)
            if (part && part->partRef == ref) {
                // The list receives the item's own parts, not copies.
                list.insertAt(part);
                ++found;
            }
        return found;
    }
    return 0;
}

// Job parts, their part references, and the job item's operations on them.

#include "jobs/JobPart.h"

#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"

JobPart::JobPart(JobItem* owner) : owner(owner)
{
    if (owner) {
        material = owner->material;
        gauge = owner->gauge;
    }
}

JobPart::JobPart(JobItem* owner, Part* geometry, int32_t material, int32_t gauge)
    : owner(owner), geometry(geometry), material(material), gauge(gauge)
{
    if (geometry)
        fixedAngle = geometry->angle;
}

JobPart::JobPart(const JobPart& other)
    : perItem(other.perItem), placed(other.placed), owner(other.owner), material(other.material),
      gauge(other.gauge), remaining(other.remaining), unlimited(other.unlimited),
      insulationSide(other.insulationSide), fixedAngle(other.fixedAngle), rotationStep(other.rotationStep),
      setAngle(other.setAngle), partKind(other.partKind)
{
}

JobPart::~JobPart()
{
    delete geometry;
}

JobPart* JobPart::clone(JobItem* newOwner) const
{
    JobItem* target = newOwner ? newOwner : owner;
    JobPart* copy = new JobPart(*this);
    copy->owner = target;
    copy->geometry = geometry ? geometry->clone(0) : nullptr;
    copy->number = number;
    copy->checkFlags = checkFlags;
    copy->referenceCentre = referenceCentre;
    copy->holdMarks[0] = holdMarks[0];
    copy->holdMarks[1] = holdMarks[1];
    if (partRef && owner && target) {
        copy->partRefIndex = owner->partRefs.indexOf(partRef);
        copy->partRef = target->partRefs.at(copy->partRefIndex);
    }
    return copy;
}

String JobPart::numberText() const
{
    String text;
    if (!owner)
        return text;
    if (!partRef) {
        text.format("%d", number);
        return text;
    }
    text = partRef->numberText();
    if (partRef->pieceCount >= 2)
        text.appendFormat("-%d", number);
    return text;
}

String JobPart::label() const
{
    String text = numberText();
    if (owner)
        text.appendFormat("/%d", owner->partCount);
    return text;
}

int JobPart::runCheck(bool rounds)
{
    if (!geometry)
        return checkFlags;
    PartChecker checker(geometry);
    checker.markAllForCheck();
    checkFlags = rounds ? checker.runRounds(10) : checker.run(-2);
    return checkFlags;
}

void JobPart::replaceGeometry(Part* newGeometry)
{
    if (geometry != newGeometry)
        delete geometry;
    geometry = newGeometry;
}

PartRef::~PartRef()
{
    delete geometry;
    extras.deleteAllObjects();
}

PartRef* PartRef::clone(JobItem* newOwner) const
{
    PartRef* copy = new PartRef;
    copy->parentIndex = parent && owner ? owner->partRefs.indexOf(parent) : -1;
    copy->owner = newOwner;
    copy->parent = newOwner && copy->parentIndex >= 0 ? newOwner->partRefs.at(copy->parentIndex) : nullptr;
    copy->geometry = geometry ? geometry->clone(0) : nullptr;
    copy->checkFlags = checkFlags;
    copy->number = number;
    copy->pieceCount = pieceCount;
    copy->fixedAngle = fixedAngle;
    copy->rotationStep = rotationStep;
    // The objects handed over with a split have no copy operation yet; nothing makes them so far.
    return copy;
}

String PartRef::numberText() const
{
    String text;
    if (!parent) {
        text.format("%d", number);
        return text;
    }
    text = parent->numberText();
    if (parent->pieceCount >= 2)
        text.appendFormat("-%d", number);
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// The job item's side

void JobItem::assign(const JobItem& other)
{
    if (&other == this)
        return;
    setItem(other.item ? other.item->clone(this) : nullptr);
    itemName = other.itemName;
    itemNumber = other.itemNumber;
    extraText = other.extraText;
    orderNumber = other.orderNumber;
    notes = other.notes;
    categoryBits = other.categoryBits;
    itemType = other.itemType;
    patternNumber = other.patternNumber;
    partCount = other.partCount;
    material = other.material;
    gauge = other.gauge;
    mode = other.mode;
    parameterValues = other.parameterValues;
    optionValues = other.optionValues;

    parts.deleteAllObjects();
    for (Part* part : other.parts)
        parts.insertAt(part ? part->clone(0) : nullptr);
    // References first: the parts find theirs by index.
    jobParts.deleteAllObjects();
    partRefs.deleteAllObjects();
    for (PartRef* ref : other.partRefs)
        partRefs.insertAt(ref ? ref->clone(this) : nullptr);
    for (PartRef* ref : partRefs)
        if (ref && ref->parentIndex >= 0)
            ref->parent = partRefs.at(ref->parentIndex);
    for (JobPart* part : other.jobParts)
        jobParts.insertAt(part ? part->clone(this) : nullptr);
}

JobPart* JobItem::addPart(Part* geometry, int32_t partMaterial, int32_t partGauge)
{
    JobPart* part = new JobPart(this, geometry, partMaterial, partGauge);
    part->number = ++partCount;
    jobParts.insertAt(part);
    return part;
}

int JobItem::replacePartWithSections(int index, DynPtrArray<Part>& sections, DynPtrArray<Persistent>* extras,
                                     int /*fitToSheet*/)
{
    JobPart* part = jobParts.at(index);
    if (!part || part->owner != this || part->placed > 0 || (part->unlimited && sections.count() >= 2) ||
        sections.count() == 0)
        return 0;
    PartRef* ref = new PartRef;
    ref->owner = this;
    ref->number = part->number;
    ref->checkFlags = part->checkFlags;
    ref->parent = part->partRef;
    ref->parentIndex = part->partRef ? partRefs.indexOf(part->partRef) : -1;
    ref->geometry = part->geometry;
    part->geometry = nullptr;
    ref->pieceCount = sections.count();
    ref->fixedAngle = part->fixedAngle;
    ref->rotationStep = part->rotationStep;
    partRefs.insertAt(ref);
    const int refIndex = partRefs.count() - 1;

    if (sections.count() == 1) {
        part->geometry = sections.at(0);
        part->number = 1;
        part->partRef = ref;
        part->partRefIndex = refIndex;
    } else {
        jobParts.removeAt(index, false);
        for (int i = 0; i < sections.count(); ++i) {
            JobPart* section = new JobPart(*part);
            section->geometry = sections.at(i);
            section->checkFlags = part->checkFlags;
            section->number = i + 1;
            section->partRef = ref;
            section->partRefIndex = refIndex;
            jobParts.insertAt(section, index + i);
        }
        delete part;
    }
    sections.setSize(0);
    if (extras) {
        for (Persistent* extra : *extras)
            ref->extras.insertAt(extra);
        extras->setSize(0);
    }
    return 1;
}

bool JobItem::canRestore(int refIndex) const
{
    PartRef* ref = partRefs.at(refIndex);
    if (!ref)
        return false;
    int sections = 0;
    for (JobPart* part : jobParts) {
        if (!part || part->partRef != ref)
            continue;
        if (part->placed > 0)
            return false;
        ++sections;
    }
    return sections > 0;
}

JobPart* JobItem::restorePart(int refIndex)
{
    PartRef* ref = partRefs.at(refIndex);
    if (!ref)
        return nullptr;
    // Later splits built on this one go first, newest first.
    for (int later = partRefs.count() - 1; later > refIndex; --later)
        if (PartRef* child = partRefs.at(later); child && child->parent == ref)
            restorePart(later);
    refIndex = partRefs.indexOf(ref);
    if (!canRestore(refIndex))
        return nullptr;

    int first = -1;
    for (int i = 0; i < jobParts.count(); ++i) {
        if (jobParts.at(i) && jobParts.at(i)->partRef == ref) {
            first = i;
            break;
        }
    }
    JobPart* restored = jobParts.at(first);
    if (ref->pieceCount < 2) {
        delete restored->geometry;
        restored->geometry = nullptr;
    } else {
        JobPart* copy = new JobPart(*restored);
        for (int i = jobParts.count() - 1; i >= first; --i)
            if (jobParts.at(i) && jobParts.at(i)->partRef == ref)
                jobParts.removeAt(i, true);
        jobParts.insertAt(copy, first);
        restored = copy;
    }
    restored->geometry = ref->geometry;
    ref->geometry = nullptr;
    restored->checkFlags = ref->checkFlags;
    restored->number = ref->number;
    restored->fixedAngle = ref->fixedAngle;
    restored->rotationStep = ref->rotationStep;
    restored->setAngle = 360;
    restored->partRef = ref->parent;
    partRefs.removeAt(refIndex, false);
    delete ref;
    for (JobPart* part : jobParts)
        if (part)
            part->partRefIndex = part->partRef ? partRefs.indexOf(part->partRef) : -1;
    for (PartRef* other : partRefs)
        if (other)
            other->parentIndex = other->parent ? partRefs.indexOf(other->parent) : -1;
    return restored;
}

int JobItem::partsCheckSummary(int32_t& flags) const
{
    flags = 0;
    int allPassed = 1;
    for (JobPart* part : jobParts) {
        if (!part)
            continue;
        flags |= part->checkFlags;
        if (part->checkFlags != CheckFlagPassed)
            allPassed = 0;
    }
    return allPassed;
}

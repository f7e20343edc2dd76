// The job item's construction, copies and lifetime, its declarations and the owner services the item
// model reads.

#include "jobs/JobItem.h"

#include "database/Database.h"
#include "database/SelectionSet.h"
#include "database/TakeoffSettings.h"
#include "foundation/File.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/components/PatternComponent.h"
#include "items/model/Item.h"
#include "items/model/ItemModelHooks.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "jobs/PartsListImport.h"
#include "jobs/SpecApplication.h"
#include "jobs/ValueHistory.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/Stiffener.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <utility>

namespace {

// Connector types 1 and 2 take the takeoff settings' default connectors of those sections.
enum : int { TypeRectangular = 1, TypeRound = 2 };
// The one pattern whose connector records survive the connector-clearing switch.
constexpr int32_t PatternKeepsConnectorRecords = 837;
// A seam declared by an item names the first seam of the table until a record is chosen.
constexpr int32_t DeclaredSeamIndex = 1;

// Any type other than 1 and 2 passes through as the record index itself, so type 5 answers record
// 5 whatever the settings hold.
int DefaultConnector(int type)
{
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    if (type == TypeRectangular)
        return takeoff.defaultConnectorA;
    if (type == TypeRound)
        return takeoff.defaultConnectorB;
    return type;
}

// Reference numbers count from 1, list slots from 0: number 1 reads slot 0. Zero and negative
// numbers give null here, while the upper end is left to the list, so callers must test the
// result.
template <class T> T* Reference(const DynPtrArray<T>& list, int referenceNumber)
{
    return referenceNumber >= 1 ? list.at(referenceNumber - 1) : nullptr;
}

// The list emptied (its elements deleted) and filled with clones of the other's.
template <class T> void CloneList(DynPtrArray<T>& list, const DynPtrArray<T>& other)
{
    // Null entries are skipped rather than copied, so a list with gaps comes out shorter and its
    // later elements move to lower indexes. The two lists must be different ones, because the
    // target is emptied before the source is read.
    list.deleteAllObjects();
    for (T* element : other)
        if (element)
            list.insertAt(element->clone());
}

// The record replaced by a clone of the other's, or by none.
template <class T> void CloneOptional(T*& record, const T* other)
{
    // The old record goes before the clone is made, so the other must not be this same record.
    // copyFrom meets this by returning early when an item is copied onto itself.
    delete record;
    record = other ? other->clone() : nullptr;
}

} // namespace

// The rate history exists from construction on; copyFrom dereferences it on both sides without a
// test.
JobItem::JobItem() : rateHistory(new ValueHistory)
{
    // Without a material table the insulation material keeps its declared initial value.
    if (MaterialTable* table = MaterialsOf(GetDatabase()))
        insulationMaterialB = table->firstOfKind(false, MaterialInsulation);
}

// The item owns everything its lists and pointers hold, so a pointer may stand in the lists of
// just one job item at the time that item is destroyed.
JobItem::~JobItem()
{
    // The edit lock goes whatever depth it reached.
    while (lockDepth > 0)
        unlock();
    // A lock file can still be there at depth zero, so it is released by a test of its own after
    // the levels are undone.
    if (lockFile)
        ReleaseLockFile(lockFile);
    delete item;
    delete blankList;
    delete supportReference;
    delete ancillary;
    delete revisionHistory;
    delete partsListRows;
    delete ownFields;
    delete silencer;
    delete notchMark;
    delete rateHistory;
    parts.deleteAllObjects();
    partRefs.deleteAllObjects();
    seams.deleteAllObjects();
    connectors.deleteAllObjects();
    secondPassSeams.deleteAllObjects();
    secondPassConnectors.deleteAllObjects();
    splitters.deleteAllObjects();
    airturns.deleteAllObjects();
    markers.deleteAllObjects();
    stiffeners.deleteAllObjects();
    dampers.deleteAllObjects();
}

// Makes this item's contents those of the other. With clone the parts and part references are
// copied as well, each clone made for this item; without it they are the other's own objects. The
// attachments, the optional records and the geometry item are cloned either way. The edit lock is
// left out: lock file and depth stay with the item that holds them.
void JobItem::copyFrom(const JobItem& other, bool clone)
{
    if (&other == this)
        return;
    CloneList(seams, other.seams);
    CloneList(connectors, other.connectors);
    CloneList(secondPassSeams, other.secondPassSeams);
    CloneList(secondPassConnectors, other.secondPassConnectors);
    CloneList(splitters, other.splitters);
    CloneList(airturns, other.airturns);
    CloneList(markers, other.markers);
    CloneList(stiffeners, other.stiffeners);
    CloneList(dampers, other.dampers);

    optionValues = other.optionValues;
    parameterValues = other.parameterValues;
    legacyValues = other.legacyValues;
    cadBlock = other.cadBlock;
    folder = other.folder;
    fileName = other.fileName;
    itemNumber = other.itemNumber;
    itemName = other.itemName;
    itemReference = other.itemReference;
    orderNumber = other.orderNumber;
    extraText = other.extraText;
    notes = other.notes;
    spareText = other.spareText;
    storedIconPath = other.storedIconPath;
    pallet = other.pallet;
    specificationName = other.specificationName;
    supplierItemName = other.supplierItemName;
    supplierName = other.supplierName;
    fabricationTimeName = other.fabricationTimeName;
    erectionTimeName = other.erectionTimeName;
    storedCostName = other.storedCostName;
    sourceJobIndex = other.sourceJobIndex;
    groupNumber = other.groupNumber;
    sequenceNumber = other.sequenceNumber;
    supplierIndex = other.supplierIndex;
    supplierItemIndex = other.supplierItemIndex;
    fabricationTimeIndex = other.fabricationTimeIndex;
    erectionTimeIndex = other.erectionTimeIndex;
    costValueA = other.costValueA;
    costValueB = other.costValueB;
    costState = other.costState;
    extraFabricationTime = other.extraFabricationTime;
    extraErectionTime = other.extraErectionTime;
    extraFabricationTimeUnit = other.extraFabricationTimeUnit;
    extraErectionTimeUnit = other.extraErectionTimeUnit;
    mergedIndexA = other.mergedIndexA;
    mergedIndexB = other.mergedIndexB;
    attachmentParameters.assign(other.attachmentParameters);
    workScope = other.workScope;
    categoryBits = other.categoryBits;
    material = other.material;
    gauge = other.gauge;
    specificationIndex = other.specificationIndex;
    itemType = other.itemType;
    quantity = other.quantity;
    blanks = other.blanks;
    patternNumber = other.patternNumber;
    materialExtraRecord = other.materialExtraRecord;
    sourceKind = other.sourceKind;
    costIndex = other.costIndex;
    materialB = other.materialB;
    gaugeB = other.gaugeB;
    insulationMaterialB = other.insulationMaterialB;
    insulationGaugeB = other.insulationGaugeB;
    kind3001Fixed = other.kind3001Fixed;
    costingFlag = other.costingFlag;
    excludedFromCutting = other.excludedFromCutting;
    insulation.assign(other.insulation);
    itemFlag = other.itemFlag;
    itemValue = other.itemValue;
    extraIntC = other.extraIntC;
    mode = other.mode;
    modeAtLoad = other.modeAtLoad;
    materialChosenByHand = other.materialChosenByHand;
    separateFormedParts = other.separateFormedParts;
    secondPassEnabled = other.secondPassEnabled;
    firstPassSide = other.firstPassSide;
    secondPassSide = other.secondPassSide;
    selectionValue = other.selectionValue;
    extraValues = other.extraValues;
    customValues.assign(other.customValues);
    // Assigned in place, unlike the optional records below, since the constructor gives each item
    // a history.
    rateHistory->assign(*other.rateHistory);
    serviceCode = other.serviceCode;
    reportCode = other.reportCode;
    terminalButton = other.terminalButton;
    terminalProduct = other.terminalProduct;
    serviceRecord = other.serviceRecord;
    restoreExclusion = other.restoreExclusion;
    supplierPriced = other.supplierPriced;
    extraIntA = other.extraIntA;
    extraIntB = other.extraIntB;
    partsListActive = other.partsListActive;
    splitPaths = other.splitPaths;
    firstPassValue = other.firstPassValue;
    secondPassValue = other.secondPassValue;
    centreLineRadius = other.centreLineRadius;
    measures = other.measures;
    drawingFile = other.drawingFile;
    statusHeld = other.statusHeld;
    costChoice = other.costChoice;
    angles[0] = other.angles[0];
    angles[1] = other.angles[1];
    handedFlag = other.handedFlag;
    printedState = other.printedState;
    reinforcedFlag = other.reinforcedFlag;

    if (clone) {
        parts.deleteAllObjects();
        partRefs.deleteAllObjects();
        // References first: a clone finds its parent, and a part its reference, by index.
        for (PartRef* ref : other.partRefs)
            if (ref)
                partRefs.insertAt(ref->clone(this));
        for (JobPart* part : other.parts)
            if (part)
                parts.insertAt(part->clone(this));
    } else {
        // Setting the size to zero drops the pointers without deleting them. The other's pointers
        // then stand in both items' lists, and as the destructor deletes what its lists hold, the
        // caller has to see to it that one of the two items lets go of them. Both lists are filled
        // before bindParts runs.
        parts.setSize(0);
        partRefs.setSize(0);
        partRefs.appendAll(other.partRefs);
        parts.appendAll(other.parts);
        bindParts();
    }
    partCount = other.partCount;

    // The clone is finished before setItem deletes the item held so far. setItem also makes this
    // job item the clone's owner.
    setItem(other.item ? other.item->clone(this) : nullptr);
    CloneOptional(blankList, other.blankList);
    CloneOptional(supportReference, other.supportReference);
    CloneOptional(ancillary, other.ancillary);
    CloneOptional(revisionHistory, other.revisionHistory);
    CloneOptional(partsListRows, other.partsListRows);
    CloneOptional(silencer, other.silencer);
    // Passed uncloned because setOwnFields makes its own copy.
    setOwnFields(other.ownFields);
}

JobItemFacts JobItem::fieldFacts() const
{
    JobItemFacts facts;
    facts.hasPartsList = partsListRows != nullptr;
    facts.category32 = hasCategory32() != 0;
    facts.itemClassId = item ? item->typeId() : 0;
    facts.partItem = isPartItem() != 0;
    facts.category16 = hasCategory(JobCategoryNonDuct, true) != 0;
    return facts;
}

// Keeps a copy, so the caller's set stays the caller's; null removes the item's own fields.
// Passing the set already held changes nothing, and that test is needed because the held set is
// deleted further down.
void JobItem::setOwnFields(const SelectionSet* fields)
{
    if (fields == ownFields)
        return;
    SelectionSet* kept = nullptr;
    if (fields) {
        kept = new SelectionSet;
        kept->copyFrom(*fields);
    }
    delete ownFields;
    ownFields = kept;
}

// Takes ownership of the new item and deletes the old one; null leaves the job item without one.
// Handing in the current item must be a no-op, otherwise it would be deleted and then used.
void JobItem::setItem(Item* newItem)
{
    if (newItem == item)
        return;
    delete item;
    item = newItem;
    if (item)
        item->setOwner(this);
}

// Number "12" and name "Elbow" give "12 (Elbow)". An empty number, or one equal to the name, gives
// the name alone, so that nothing is shown twice.
String JobItem::fullName() const
{
    if (itemNumber.isEmpty() || itemNumber.equals(itemName))
        return itemName;
    String text;
    text.format("%s (%s)", itemNumber.c_str(), itemName.c_str());
    return text;
}

// Answers the mode that was set before. Mode 0 also resets the item, and does so again even when
// the mode was 0 already.
int JobItem::setMode(int value)
{
    int previous = mode;
    mode = value;
    if (value == 0) {
        // Developed parts are dropped only when there is an item; without one the parts stay. The
        // material, gauge, specification and number are reset in both cases.
        if (item) {
            parts.deleteAllObjects();
            partRefs.deleteAllObjects();
            partCount = 0;
        }
        material = gauge = -1;
        specificationIndex = 0;
        itemNumber.assign("");
    }
    return previous;
}

int JobItem::setMaterialChosenByHand(int value)
{
    int previous = materialChosenByHand;
    materialChosenByHand = value;
    return previous;
}

// ------------------------------------------------------------------------------------------------
// Declarations and records

void JobItem::addConnector(int type, const char* label, int declarationMode)
{
    // One record index serves both passes, but each list gets an object of its own, since each
    // deletes its elements separately. A connector therefore has the same index in both lists
    // until one of them is changed.
    int record = DefaultConnector(type);
    connectors.insertAt(new ConnectorReference(record, label, type, declarationMode));
    secondPassConnectors.insertAt(new ConnectorReference(record, label, type, declarationMode));
}

// Works on the first pass list. Answers 1 after a change, and 0 when there is no such connector or
// it has the type already and force is off. With force the same type falls back to its default
// record.
int JobItem::changeConnectorType(int index, int type, const char* label, int force)
{
    ConnectorReference* reference = connectors.at(index);
    if (!reference || (reference->sectionType == type && !force))
        return 0;
    // A null or empty label keeps the old text.
    if (label && *label)
        reference->label = label;
    reference->sectionType = type;
    reference->connectorIndex = DefaultConnector(type);
    // The default replaces whatever the user had picked, so the mark goes too; while it stood,
    // setConnectorRecord would refuse to put another record in.
    reference->chosenByUser = 0;
    return 1;
}

void JobItem::addDamper(int connectorNumber, const char* label)
{
    dampers.insertAt(new DamperReference(0, connectorNumber, label));
}

// Replaces an existing silencer together with the records chosen in it. redeclareAttachments takes
// the old one out of the member beforehand so that it outlives this call.
void JobItem::setSilencer(int a, int b, int c)
{
    delete silencer;
    silencer = new SilencerReference(a, b, c);
}

// Like connectors, seams are declared for both passes at once, as separate objects at matching
// positions.
void JobItem::addSeam(int kind, int number, const char* label)
{
    seams.insertAt(new SeamReference(DeclaredSeamIndex, kind, number, label));
    secondPassSeams.insertAt(new SeamReference(DeclaredSeamIndex, kind, number, label));
}

// Lets the item declare its connectors, seams, dampers and silencer anew and carries the earlier
// choices over. Old and new are matched by position alone, not by label or number: with three old
// seams and two new ones the first two carry over and the third one's choice is lost. New entries
// beyond the old count keep their declared defaults.
void JobItem::redeclareAttachments()
{
    if (!item || !item->redeclaresAttachments())
        return;
    // The pairs hold the parameter numbers connectorSize reads, so they have to be rebuilt along
    // with the references they belong to.
    item->connectorPairs.clear();
    item->connectorKinds.clear();

    // The old references go aside while the item declares new ones, then lend them what the user chose.
    DynPtrArray<SeamReference> oldSeams, oldSecondSeams;
    DynPtrArray<ConnectorReference> oldConnectors, oldSecondConnectors;
    oldSeams.appendAll(seams);
    oldSecondSeams.appendAll(secondPassSeams);
    oldConnectors.appendAll(connectors);
    oldSecondConnectors.appendAll(secondPassConnectors);
    // This empties the lists without deleting, as the old lists now hold the same pointers. They
    // are deleted at the end, once their choices have been read.
    seams.setSize(0);
    secondPassSeams.setSize(0);
    connectors.setSize(0);
    secondPassConnectors.setSize(0);
    DynPtrArray<DamperReference> oldDampers;
    oldDampers.appendAll(dampers);
    dampers.setSize(0);
    SilencerReference* oldSilencer = silencer;
    // With the member cleared, a setSilencer during the declaration has nothing to delete, and the
    // old silencer can still be read afterwards.
    silencer = nullptr;

    // The owner is set first, so that the item already has this job item to turn to while it
    // declares.
    item->setOwner(this);
    item->declareConnectors();

    auto carrySeams = [&](DynPtrArray<SeamReference>& fresh, const DynPtrArray<SeamReference>& old) {
        for (int i = 0; i < std::min(fresh.count(), old.count()); ++i) {
            SeamReference* now = fresh.at(i);
            const SeamReference* before = old.at(i);
            if (!now || !before)
                continue;
            // The user's mark always carries over, the record only when it was chosen by hand or
            // the mode is not 0. Otherwise the freshly declared record stands.
            now->chosenByUser = before->chosenByUser;
            if (before->chosenByUser || mode)
                now->seamIndex = before->seamIndex;
        }
    };
    auto carryConnectors = [&](DynPtrArray<ConnectorReference>& fresh, const DynPtrArray<ConnectorReference>& old) {
        for (int i = 0; i < std::min(fresh.count(), old.count()); ++i) {
            ConnectorReference* now = fresh.at(i);
            const ConnectorReference* before = old.at(i);
            if (!now || !before)
                continue;
            now->chosenByUser = before->chosenByUser;
            // Connectors compare with mode 1 exactly, while seams and dampers accept any mode but
            // 0. At a mode of 2, with nothing chosen by hand, seams and dampers keep their old
            // records and connectors take the fresh defaults.
            if (before->chosenByUser || mode == 1)
                now->connectorIndex = before->connectorIndex;
            // The size override comes along whatever becomes of the record.
            now->overrideValue = before->overrideValue;
        }
    };
    carrySeams(seams, oldSeams);
    carrySeams(secondPassSeams, oldSecondSeams);
    carryConnectors(connectors, oldConnectors);
    carryConnectors(secondPassConnectors, oldSecondConnectors);
    for (int i = 0; i < std::min(dampers.count(), oldDampers.count()); ++i) {
        DamperReference* now = dampers.at(i);
        const DamperReference* before = oldDampers.at(i);
        if (!now || !before)
            continue;
        now->chosenByUser = before->chosenByUser;
        if (before->chosenByUser || mode != 0)
            now->damperIndex = before->damperIndex;
    }
    // Only the three record choices are carried over; the other values stay as the new declaration
    // set them. If either silencer is absent there is nothing to carry.
    if (silencer && oldSilencer) {
        silencer->silencerIndex = oldSilencer->silencerIndex;
        silencer->materialIndex = oldSilencer->materialIndex;
        silencer->facingIndex = oldSilencer->facingIndex;
    }
    delete oldSilencer;
    oldDampers.deleteAllObjects();
    oldSeams.deleteAllObjects();
    oldSecondSeams.deleteAllObjects();
    oldConnectors.deleteAllObjects();
    oldSecondConnectors.deleteAllObjects();
}

// The pair holds parameter numbers, not sizes, and a negative number means that this side has
// none. The pair 5 and -1 gives the value of parameter 5 as width and 0 as height. Without an item
// both are 0.
void JobItem::connectorSize(int index, double& width, double& height) const
{
    width = height = 0;
    if (!item)
        return;
    int first = item->connectorPairFirst(index);
    int second = item->connectorPairSecond(index);
    if (first >= 0)
        width = item->parameterValueOrFallback(first);
    if (second >= 0)
        height = item->parameterValueOrFallback(second);
}

int JobItem::connectorCount(int second) const
{
    return connectorList(second).count();
}

ConnectorReference* JobItem::connectorRef(int index, int second) const
{
    return connectorList(second).at(index);
}

SeamReference* JobItem::seamRef(int index, int second) const
{
    return (second ? secondPassSeams : seams).at(index);
}

// Sets a connector's record and renews its end size from the item. A record of -1 means "keep the
// record", which turns the call into a refresh of the size. A record chosen by the user is not
// overwritten by an ordinary call.
void JobItem::setConnectorRecord(int index, int record, int second)
{
    ConnectorReference* reference = connectorRef(index, second);
    if (!reference)
        return;
    // The clearing switch comes before everything else: it sets record 0 even over a user's choice
    // and even when the call passes -1. A job item without an item counts as clearable.
    const bool clearing = GetDatabase().takeoff().clearConnectorRecords != 0 &&
                          (!item || item->patternNumber != PatternKeepsConnectorRecords);
    if (clearing)
        reference->connectorIndex = 0;
    else if (record != -1 && !reference->chosenByUser)
        reference->connectorIndex = record;
    // The size is renewed in every case, also when the record was kept or cleared.
    double width = 0;
    double height = 0;
    connectorSize(index, width, height);
    reference->setEndSize(width, height);
}

// Passes -1 so that records stay and the end sizes follow the item's present parameters; with the
// clearing switch on, the records are cleared all the same.
void JobItem::refreshConnectors(int second)
{
    for (int i = 0; i < connectorCount(second); ++i)
        setConnectorRecord(i, -1, second);
}

// Has two separate ways. With a specification asked for and set, applyToJobItem does all the work
// and its success is the answer. Otherwise the attachments are refreshed from the item and the
// answer is 0, so 0 does not mean that nothing changed.
int JobItem::applySpecification(int useSpecification)
{
    if (useSpecification && specificationIndex != 0)
        return applyToJobItem(specification(), *this) ? 1 : 0;
    if (!item)
        return 0;
    for (int i = 0; i < connectors.count(); ++i) {
        setConnectorRecord(i, -1, 0);
        // On this way a size override is given up and the size becomes automatic again, for the
        // first pass connectors.
        if (ConnectorReference* reference = connectors.at(i))
            reference->overrideValue = ConnectorReference::AutomaticSize;
    }
    for (int i = 0; i < dampers.count(); ++i)
        refreshDamper(i, -1);
    refreshSilencer();
    refreshExtraReference();
    return 0;
}

void JobItem::refreshExtraReference()
{
    if (!blankList || !item)
        return;
    // The division the development makes, on the item's length between its first two ends; the parts
    // stay as they are.
    item->setOwner(this);
    PatternComponent division(item);
    double length = item->length();
    int count = 0;
    double remainder = 0;
    division.splitByUsableLength(length, 1, 2, count, remainder, 0, 0, 0);
}

// ------------------------------------------------------------------------------------------------
// Developed parts

void JobItem::resetAttachmentTotals()
{
    for (SeamReference* seam : seams)
        if (seam)
            seam->clearLength();
}

// ------------------------------------------------------------------------------------------------
// ItemOwner

void JobItem::materialAndGauge(int& m, int& g) const
{
    m = material;
    g = gauge;
}

void JobItem::linerMaterialAndGauge(int& m, int& g) const
{
    m = insulation.materialIndex;
    g = insulation.gaugeIndex;
}

void JobItem::secondMaterialAndGauge(int& m, int& g) const
{
    m = materialB;
    g = gaugeB;
}

// The length comes from the connector's table record, not from the reference's own override. A
// missing reference and a record that cannot be read both give 0.
double JobItem::connectorLength(int referenceNumber, int side) const
{
    const ConnectorReference* reference = Reference(connectorList(side), referenceNumber);
    ConnectorRecordFacts record;
    return reference && ConnectorRecord(reference->connectorIndex, record) ? record.length : 0;
}

// On false the output is left untouched, so its values count only after true.
bool JobItem::connectorReference(int referenceNumber, int side, ConnectorReferenceFacts& out) const
{
    const ConnectorReference* reference = Reference(connectorList(side), referenceNumber);
    if (!reference)
        return false;
    out.connectorIndex = reference->connectorIndex;
    out.ownSize = reference->overrideValue;
    out.connectorName = reference->connectorName();
    out.mode = reference->mode;
    out.firstSize = reference->endWidth;
    out.secondSize = reference->endDepth;
    return true;
}

void JobItem::resetConnectorMode(int referenceNumber, int side)
{
    if (ConnectorReference* reference = Reference(connectorList(side), referenceNumber))
        reference->mode = 0;
}

void JobItem::setConnectorQuantity(int referenceNumber, int side, int quantity)
{
    if (ConnectorReference* reference = Reference(connectorList(side), referenceNumber))
        reference->multiplier = quantity;
}

// Only the end sizes change places; records, labels and types stay where they are. Ends of 300 by
// 200 and 250 by 250 become 250 by 250 and 300 by 200. If either reference is missing, neither is
// changed.
void JobItem::swapConnectorSizes(int a, int b, int side)
{
    ConnectorReference* first = Reference(connectorList(side), a);
    ConnectorReference* second = Reference(connectorList(side), b);
    if (!first || !second || first == second)
        return;
    std::swap(first->endWidth, second->endWidth);
    std::swap(first->endDepth, second->endDepth);
}

bool JobItem::seamReference(int referenceNumber, int side, SeamReferenceFacts& out) const
{
    const SeamReference* reference = Reference(side ? secondPassSeams : seams, referenceNumber);
    if (!reference)
        return false;
    out.seamIndex = reference->seamIndex;
    out.seamKind = reference->seamKind;
    out.seamNumber = reference->seamNumber;
    out.seamName = reference->seamName();
    return true;
}

void JobItem::clearConnectorStrips()
{
    markers.deleteAllObjects();
}

// Strips are kept as rolled shells whose fields have other names: the second size becomes the
// second axis, the width the length, the reference number the end index, the value the extra
// length and the mode the kind. connectorStrip reverses this mapping, so the two must be changed
// together. The second size goes in ahead of the diameter.
void JobItem::addConnectorStrip(const ConnectorStrip& strip)
{
    markers.insertAt(new RolledShell(strip.secondSize, strip.diameter, strip.width, strip.connectorIndex,
                                     strip.referenceNumber, strip.label.c_str(), strip.value, strip.mode));
}

// The index counts from 0, unlike the reference numbers used for connectors and seams.
bool JobItem::connectorStrip(int i, ConnectorStrip& out) const
{
    const RolledShell* shell = i >= 0 ? markers.at(i) : nullptr;
    if (!shell)
        return false;
    out.diameter = shell->diameter;
    out.secondSize = shell->secondAxis;
    out.width = shell->length;
    out.connectorIndex = shell->connectorIndex;
    out.referenceNumber = shell->endIndex;
    out.label = shell->label;
    out.value = shell->extraLength;
    out.mode = shell->kind;
    return true;
}

// ------------------------------------------------------------------------------------------------
// What costing reads

void JobItem::largestConnectionSize(double& width, double& depth) const
{
    width = measures.largestWidth;
    depth = measures.largestDepth;
}

// Parameters count from 1: with four values, 4 reads the last one and 5 gives 0. The lower bound
// is tested first, so a negative number is never converted to an unsigned one.
double JobItem::copiedParameter(int n) const
{
    return n >= 1 && size_t(n) <= parameterValues.size() ? parameterValues[size_t(n - 1)] : 0.0;
}

// The sizes lie flat in pairs, so connection 2 reads elements 2 and 3. An incomplete pair is
// refused: with five values connection 3 would need element 5, and the answer is false.
bool JobItem::connectionSizes(int n, double& first, double& second) const
{
    // For a number below 1 this wraps round to a huge value, which does no harm because the next
    // test rejects the number before the index is used.
    size_t at = size_t(n - 1) * 2;
    if (n < 1 || at + 1 >= measures.connectionSizes.size())
        return false;
    first = measures.connectionSizes[at];
    second = measures.connectionSizes[at + 1];
    return true;
}

// Without an item the answer is -1000000, which a caller must catch before calculating with it.
double JobItem::secondLength() const
{
    return item ? item->secondLength() : -1000000.0;
}

// Code 1 fits items that are not bought in, code 2 those that are, and code 3 both. Any other code
// fits none.
bool JobItem::appliesTo(int code) const
{
    return code == 3 || (code == 1 && !measures.boughtIn) || (code == 2 && measures.boughtIn);
}

// ------------------------------------------------------------------------------------------------
// Blank list

void JobItem::setBlankLength(double length)
{
    // This setter creates the blank list when there is none; the other blank methods in this
    // section leave an absent list absent. It therefore has to come before them.
    if (!blankList)
        blankList = new DuctSplit;
    blankList->sectionLength = length;
}

bool JobItem::usableSheetLength(double& out) const
{
    if (!blankList)
        return false;
    out = blankList->sectionLength;
    return true;
}

void JobItem::setBlankDivision(int count, double remainder)
{
    if (!blankList)
        return;
    blankList->fullSections = count;
    blankList->remainder = remainder;
}

// Sets the same field as setBlankLength, but only in a list that exists already.
void JobItem::setUsableSheetLength(double length)
{
    if (blankList)
        blankList->sectionLength = length;
}

// Removes the pieces and the custom straight setting; the section length and the last division
// stay.
void JobItem::clearBlankPieces()
{
    if (!blankList)
        return;
    blankList->pieces.deleteAllObjects();
    blankList->customStraight = 0;
}

void JobItem::addBlankPiece(const BlankPieceFacts& facts)
{
    if (!blankList)
        return;
    // The list owns the piece from here on and deletes it in clearBlankPieces.
    auto* piece = new GirthPiece(facts.girth, facts.bends, facts.pieceNumber);
    piece->seam1 = facts.seam1;
    piece->seamKind1 = facts.seamKind1;
    piece->seam2 = facts.seam2;
    piece->seamKind2 = facts.seamKind2;
    blankList->pieces.insertAt(piece);
}

int JobItem::blankPieceCount() const
{
    return blankList ? blankList->pieces.count() : 0;
}

bool JobItem::blankPiece(int i, BlankPieceFacts& out) const
{
    const GirthPiece* piece = blankList ? blankList->pieces.at(i) : nullptr;
    if (!piece)
        return false;
    out.girth = piece->girth;
    out.bends = piece->bends;
    out.pieceNumber = piece->pieceNumber;
    out.seam1 = piece->seam1;
    out.seamKind1 = piece->seamKind1;
    out.seam2 = piece->seam2;
    out.seamKind2 = piece->seamKind2;
    return true;
}

void JobItem::setBlankPieceEdges(int i, int seam1, int kind1, int seam2, int kind2)
{
    GirthPiece* piece = blankList ? blankList->pieces.at(i) : nullptr;
    if (!piece)
        return;
    piece->seam1 = seam1;
    piece->seamKind1 = kind1;
    piece->seam2 = seam2;
    piece->seamKind2 = kind2;
}

// ------------------------------------------------------------------------------------------------
// Dampers and stiffener positions, as the item's drawing reads them

int JobItem::damperReferenceCount() const
{
    return dampers.count();
}

// Dampers are numbered from 1 here. Both a missing damper and one whose record cannot be read give
// false, with the output untouched.
bool JobItem::damperReference(int n, DamperReferenceFacts& out) const
{
    const DamperReference* damper = Reference(dampers, n);
    DamperRecordFacts record;
    if (!damper || !damper->record(record))
        return false;
    out.holeFlag = record.holeFlag;
    out.bladeFlag = record.bladeFlag;
    out.holeSize = record.holeSize;
    out.secondHoleSize = record.secondHoleSize;
    out.inset = record.inset;
    out.position = record.position;
    out.bladeDiameter = record.bladeDiameter;
    // Stays -1 unless the material table has the job item's own material. The blade's gauge is
    // looked up in that sheet, as the one nearest to the record's blade thickness.
    out.bladeGauge = -1;
    MaterialTable* table = MaterialsOf(GetDatabase());
    if (const Material* sheet = table ? table->materialSlot(material) : nullptr)
        out.bladeGauge = sheet->nearestGauge(record.bladeThickness, true);
    return true;
}

// The output is emptied first, so a missing silencer or a failed lookup leaves no parts from an
// earlier call.
void JobItem::silencerParts(std::vector<SilencerPartFacts>& out) const
{
    out.clear();
    SilencerPiecesFacts facts;
    if (!silencer || !SilencerPieces(silencer->silencerIndex, silencer->width(true), silencer->height(), silencer->sizeL,
                                     silencer->materialIndex, silencer->facingIndex, facts))
        return;
    MaterialTable* table = MaterialsOf(GetDatabase());
    for (const SilencerPieceFacts& piece : facts.pieces) {
        SilencerPartFacts part;
        part.name = piece.name;
        part.size1 = piece.size1;
        part.size2 = piece.size2;
        part.count = piece.quantity;
        // Kind 5 gets 6 in every case; the other kinds get 3 when the part option is on and 6 when
        // it is off.
        part.scratchIndex = piece.kind != 5 && facts.partOption ? 3 : 6;
        // The source of the material depends on the kind: 5 takes the one named with the pieces, 6
        // the silencer's own material at the gauge nearest to the element width, and 7 a search by
        // material name and width. Other kinds keep the part's initial values.
        switch (piece.kind) {
        case 5:
            part.material = facts.partMaterial;
            part.gauge = facts.partGauge;
            break;
        case 6:
            if (const Material* sheet = table ? table->materialSlot(silencer->materialIndex) : nullptr) {
                part.material = silencer->materialIndex;
                part.gauge = sheet->nearestGauge(piece.elementWidth, true);
            }
            break;
        case 7:
            // A failed search resets both values, so that no half-filled pair of material and
            // gauge is passed on.
            if (table && !table->findGauge(silencer->materialName().c_str(), piece.elementWidth, part.material, part.gauge))
                part.material = part.gauge = -1;
            break;
        default:
            break;
        }
        out.push_back(part);
    }
}

// The index counts from 0, and a missing splitter answers 0.
int JobItem::splitterRecordIndex(int n) const
{
    const SplitterReference* splitter = splitters.at(n);
    return splitter ? splitter->splitterIndex : 0;
}

int JobItem::airturnRecordIndex(int n) const
{
    const AirturnReference* airturn = airturns.at(n);
    return airturn ? airturn->airturnIndex : 0;
}

// Fills in sizes for an airturn that exists; unlike switchOffAirturns it does not extend the list.
void JobItem::setAirturnSizes(int n, double x, double y, double angle, double s)
{
    AirturnReference* airturn = airturns.at(n);
    if (!airturn)
        return;
    airturn->valueA = x;
    airturn->valueB = y;
    airturn->valueC = angle;
    airturn->valueD = s;
}

// Switches off the single airturn at index n, extending the list first so that the setting has a
// place. On an empty list n = 2 creates three references, of which only the last is changed; the
// first two stay as constructed.
void JobItem::switchOffAirturns(int n)
{
    if (n < 0)
        return;
    while (airturns.count() <= n)
        airturns.insertAt(new AirturnReference);
    AirturnReference* airturn = airturns.at(n);
    airturn->airturnIndex = 0;
    airturn->setFlag = 1;
}

// Only the first stiffener reference supplies positions, here and in stiffenerPosition, so the
// indexes of the two agree.
int JobItem::stiffenerPositionCount() const
{
    const StiffenerReference* stiffener = stiffeners.at(0);
    return stiffener ? stiffener->positionCount() : 0;
}

bool JobItem::stiffenerPosition(int i, StiffenerPositionFacts& out) const
{
    const StiffenerReference* stiffener = stiffeners.at(0);
    const StiffenerPosition* position = stiffener ? stiffener->position(i) : nullptr;
    if (!position)
        return false;
    out.kind = position->kind;
    out.end = position->endNumber;
    out.offset = position->offsetPosition();
    // The tie bars cross the two pairs of walls: the bars counted on the W side go through the walls of
    // one selector, those on the D side through the other's; the record names the holes' size.
    out.holeCounts[0] = position->barsW;
    out.holeCounts[1] = position->barsD;
    out.holeFlag = position->hasBars() ? 1 : 0;
    // A position can be had without a table record; the hole diameter is then 0 while the bar
    // counts are still given.
    const Stiffener* record = stiffener->record();
    out.holeDiameter = record ? record->barHoleDiameter : 0;
    return true;
}

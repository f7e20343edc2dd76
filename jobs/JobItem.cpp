#include "jobs/JobItem.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/ItemModelHooks.h"
#include "jobs/EditLock.h"
#include "jobs/JobPart.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"

#include <algorithm>

namespace {

// Connector types 1 and 2 take the takeoff settings' default connectors of those sections.
enum : int { TypeRectangular = 1, TypeRound = 2 };
// Category bits that the section types of the connectors give an item of category 0x20.
constexpr int32_t SectionBits = 0x2 | 0x4 | 0x8;
// A development for the job (takePartsFromItem's reason).
constexpr int ReasonDevelopment = 6;
// The item type whose item object develops no parts for the job.
constexpr int32_t TypeTakesNoParts = 10;
// A seam declared by an item names the first seam of the table until a record is chosen.
constexpr int32_t DeclaredSeamIndex = 1;

int DefaultConnector(int type)
{
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    if (type == TypeRectangular)
        return takeoff.defaultConnectorA;
    if (type == TypeRound)
        return takeoff.defaultConnectorB;
    return type;
}

template <class T> T* Reference(const DynPtrArray<T>& list, int referenceNumber)
{
    return referenceNumber >= 1 ? list.at(referenceNumber - 1) : nullptr;
}

} // namespace

JobItem::JobItem() = default;

JobItem::~JobItem()
{
    while (lockDepth > 0)
        EditLock::unlock(*this);
    jobParts.deleteAllObjects();
    partRefs.deleteAllObjects();
    delete item;
    delete notchMark;
    delete blankList;
    parts.deleteAllObjects();
    seams.deleteAllObjects();
    connectors.deleteAllObjects();
    secondPassSeams.deleteAllObjects();
    secondPassConnectors.deleteAllObjects();
    markers.deleteAllObjects();
}

void JobItem::setItem(Item* newItem)
{
    if (newItem == item)
        return;
    delete item;
    item = newItem;
    if (item)
        item->setOwner(this);
}

String JobItem::fullName() const
{
    if (itemNumber.isEmpty() || itemNumber.equals(itemName))
        return itemName;
    String text;
    text.format("%s (%s)", itemNumber.c_str(), itemName.c_str());
    return text;
}

int JobItem::setMode(int value)
{
    int previous = mode;
    mode = value;
    if (value == 0) {
        if (item) {
            parts.deleteAllObjects();
            partCount = 0;
        }
        material = gauge = -1;
        itemNumber.assign("");
    }
    return previous;
}

// ------------------------------------------------------------------------------------------------
// Declarations and records

void JobItem::addConnector(int type, const char* label, int declarationMode)
{
    int record = DefaultConnector(type);
    connectors.insertAt(new ConnectorReference(record, label, type, declarationMode));
    secondPassConnectors.insertAt(new ConnectorReference(record, label, type, declarationMode));
}

int JobItem::changeConnectorType(int index, int type, const char* label, int force)
{
    ConnectorReference* reference = connectors.at(index);
    if (!reference || (reference->sectionType == type && !force))
        return 0;
    if (label && *label)
        reference->label = label;
    reference->sectionType = type;
    reference->connectorIndex = DefaultConnector(type);
    reference->chosenByUser = 0;
    return 1;
}

void JobItem::addDamper(int, const char*)
{
    // Damper references come with the damper table; until then an item's dampers are not kept.
}

void JobItem::setSilencer(int, int, int)
{
    // The silencer reference comes with the silencer table.
}

void JobItem::addSeam(int kind, int number, const char* label)
{
    seams.insertAt(new SeamReference(DeclaredSeamIndex, kind, number, label));
    secondPassSeams.insertAt(new SeamReference(DeclaredSeamIndex, kind, number, label));
}

void JobItem::redeclareAttachments()
{
    if (!item || !item->redeclaresAttachments())
        return;
    item->connectorPairs.clear();
    item->connectorKinds.clear();

    // The old references go aside while the item declares new ones, then lend them what the user chose.
    DynPtrArray<SeamReference> oldSeams, oldSecondSeams;
    DynPtrArray<ConnectorReference> oldConnectors, oldSecondConnectors;
    oldSeams.appendAll(seams);
    oldSecondSeams.appendAll(secondPassSeams);
    oldConnectors.appendAll(connectors);
    oldSecondConnectors.appendAll(secondPassConnectors);
    seams.setSize(0);
    secondPassSeams.setSize(0);
    connectors.setSize(0);
    secondPassConnectors.setSize(0);

    item->setOwner(this);
    item->declareConnectors();

    auto carrySeams = [&](DynPtrArray<SeamReference>& fresh, const DynPtrArray<SeamReference>& old) {
        for (int i = 0; i < std::min(fresh.count(), old.count()); ++i) {
            SeamReference* now = fresh.at(i);
            const SeamReference* before = old.at(i);
            if (!now || !before)
                continue;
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
            if (before->chosenByUser || mode == 1)
                now->connectorIndex = before->connectorIndex;
            now->overrideValue = before->overrideValue;
        }
    };
    carrySeams(seams, oldSeams);
    carrySeams(secondPassSeams, oldSecondSeams);
    carryConnectors(connectors, oldConnectors);
    carryConnectors(secondPassConnectors, oldSecondConnectors);
    oldSeams.deleteAllObjects();
    oldSecondSeams.deleteAllObjects();
    oldConnectors.deleteAllObjects();
    oldSecondConnectors.deleteAllObjects();
}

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

void JobItem::setConnectorRecord(int index, int record, int second)
{
    ConnectorReference* reference = connectorRef(index, second);
    if (!reference)
        return;
    if (record != -1 && !reference->chosenByUser)
        reference->connectorIndex = record;
    double width = 0;
    double height = 0;
    connectorSize(index, width, height);
    reference->setEndSize(width, height);
}

void JobItem::refreshConnectors(int second)
{
    for (int i = 0; i < connectorCount(second); ++i)
        setConnectorRecord(i, -1, second);
}

int JobItem::applySpecification(int)
{
    if (!item)
        return 0;
    for (int i = 0; i < connectors.count(); ++i) {
        setConnectorRecord(i, -1, 0);
        if (ConnectorReference* reference = connectors.at(i))
            reference->overrideValue = ConnectorReference::AutomaticSize;
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Developed parts

void JobItem::takePartsFromItem(Item* developed, int takeParts, int reason)
{
    if (!developed)
        return;
    setItem(developed);
    if (categoryBits & JobCategoryRunTimeParameters) {
        categoryBits &= ~SectionBits;
        for (const ConnectorReference* reference : connectors)
            if (reference && reference->sectionType >= 1 && reference->sectionType <= 3)
                categoryBits |= 1 << reference->sectionType;
    } else {
        categoryBits = item->category();
    }
    if ((categoryBits & JobCategoryKeepsParts) != JobCategoryKeepsParts) {
        partCount = 0;
        parts.deleteAllObjects();
    }
    takeParameterValues();
    optionValues.clear();
    for (Option* option : item->options)
        optionValues.push_back(option ? option->value : 0);

    if (takeParts) {
        if (itemType == TypeTakesNoParts) {
            item->parts.deleteAllObjects();
        } else {
            for (Part* part : item->parts) {
                if (!part)
                    continue;
                parts.insertAt(part);
                ++partCount;
            }
            item->parts.setSize(0);
        }
    }
    if (reason == ReasonDevelopment)
        setMode(1);
    resetAttachmentTotals();
}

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
    m = linerMaterial;
    g = linerGauge;
}

void JobItem::secondMaterialAndGauge(int& m, int& g) const
{
    m = materialB;
    g = gaugeB;
}

double JobItem::connectorLength(int referenceNumber, int side) const
{
    const ConnectorReference* reference = Reference(connectorList(side), referenceNumber);
    ConnectorRecordFacts record;
    return reference && ConnectorRecord(reference->connectorIndex, record) ? record.length : 0;
}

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

void JobItem::addConnectorStrip(const ConnectorStrip& strip)
{
    markers.insertAt(new RolledShell(strip.secondSize, strip.diameter, strip.width, strip.connectorIndex,
                                     strip.referenceNumber, strip.label.c_str(), strip.value, strip.mode));
}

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

double JobItem::copiedParameter(int n) const
{
    return n >= 1 && size_t(n) <= parameterValues.size() ? parameterValues[size_t(n - 1)] : 0.0;
}

bool JobItem::connectionSizes(int n, double& first, double& second) const
{
    size_t at = size_t(n - 1) * 2;
    if (n < 1 || at + 1 >= measures.connectionSizes.size())
        return false;
    first = measures.connectionSizes[at];
    second = measures.connectionSizes[at + 1];
    return true;
}

double JobItem::secondLength() const
{
    return item ? item->secondLength() : -1000000.0;
}

bool JobItem::appliesTo(int code) const
{
    return code == 3 || (code == 1 && !measures.boughtIn) || (code == 2 && measures.boughtIn);
}

// ------------------------------------------------------------------------------------------------
// Blank list

void JobItem::setBlankLength(double length)
{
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

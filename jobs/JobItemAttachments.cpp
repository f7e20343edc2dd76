// Choosing the records of the job item's attachments while respecting what the user fixed, the sizes the
// specification reads of them, and the remembered connector size.

#include "jobs/JobItem.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "items/model/Item.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"
#include "tables/components/ConnectorTable.h"

#include <algorithm>
#include <cmath>

namespace {

// The attachment kinds of the specification rows.
enum : int {
    // These values arrive as the kind argument of attachmentSize and attachmentFixedFlag. A kind
    // that one of those switches doesn't handle falls to its default, an empty size or a null
    // flag, so a new kind has to be added to each switch where it matters.
    RowKindConnector = 2000,
    RowKindSeam = 2001,
    RowKindMarker = 2002,
    RowKindItemValue = 3001,
    RowKindStiffener = 3002,
    RowKindSplitter = 3005,
    RowKindAirturn = 3006,
    RowKindAncillary = 3007,
    RowKindItemMeasure = 3008,
    RowKindArea = 3009,
    RowKindWeight = 3010,
    RowKindAttachmentEntry0 = 3011,
    RowKindErectionTime = 3012,
    RowKindFabricationTime = 3013,
    RowKindLengthRecord = 3014,
    RowKindSupportSpacing = 3015,
    RowKindDamper = 3016,
    RowKindDamperSize = 3017
};

// The one pattern whose support records survive the support-clearing switch.
constexpr int32_t PatternKeepsSupports = 838;

// The width not the smaller side.
Size Upright(const Size& size)
{
    return size.width() < size.height() ? Size(size.height(), size.width()) : size;
}

double LargerSide(const Size& size)
{
    return std::max(size.width(), size.height());
}

Size EndSize(const ConnectorReference& reference)
{
    return Size(reference.endWidth, reference.endDepth);
}

constexpr int32_t RectangularSection = 1;

} // namespace

// ------------------------------------------------------------------------------------------------
// Records

void JobItem::setSeamRecord(int index, int record)
{
    // A seam the user chose keeps both its record and its length. Otherwise the length is cleared
    // together with the record change, so that a length held under the previous record doesn't
    // outlast it.
    SeamReference* seam = seams.at(index);
    if (!seam || seam->chosenByUser)
        return;
    seam->seamIndex = record;
    seam->clearLength();
}

void JobItem::setSplitterRecord(int index, int record)
{
    SplitterReference* splitter = splitters.at(index);
    if (!splitter)
        return;
    // An item without splitter sets forces the index to 0 even when setFlag is on. The flag
    // protects the user's choice only while there are sets to choose from.
    if (!item || item->splitterSetCount() == 0)
        splitter->splitterIndex = 0;
    else if (!splitter->setFlag)
        splitter->splitterIndex = record;
}

void JobItem::setAirturnRecord(int index, int record)
{
    AirturnReference* airturn = airturns.at(index);
    if (!airturn)
        return;
    // Same order as for splitters: the missing sets are tested before setFlag, so a fixed airturn
    // is also reset to 0 when the item has no airturn sets.
    if (!item || item->airturnSetCount() == 0)
        airturn->airturnIndex = 0;
    else if (!airturn->setFlag)
        airturn->airturnIndex = record;
}

void JobItem::setMarkerValue(int index, double value)
{
    if (RolledShell* marker = markers.at(index))
        marker->extraLength = value;
}

void JobItem::setAncillaryValue(double value)
{
    if (!ancillary)
        return;
    // The value is stored whatever indexLocked says, since that lock guards only the record index
    // in setAncillaryRecord. lengthSet marks that a length has been given.
    ancillary->length = value;
    ancillary->lengthSet = 1;
}

void JobItem::setAncillaryRecord(int record)
{
    if (ancillary && !ancillary->indexLocked)
        ancillary->ancillaryIndex = record;
}

void JobItem::setSecondSeam(int index, int record)
{
    if (RolledShell* shell = markers.at(index))
        shell->seamIndex = record;
}

void JobItem::setSupportRecord(int record)
{
    // The user's flag is tested before the clearing switch, so a fixed support record survives
    // even when the switch would put 0 in place of the others.
    if (!supportReference || supportReference->supportFlag)
        return;
    supportReference->supportIndex = clearsSupportRecords() ? 0 : record;
}

void JobItem::setSupportSpacing(double spacing)
{
    // The size is taken upright from the largest fixed connector, unlike refreshLengthRecord,
    // which passes the first connector's width and depth as they stand.
    if (supportReference)
        takeSupportSpacing(attachmentSize(RowKindSupportSpacing, 0), spacing);
}

// Shared by setSupportSpacing and refreshLengthRecord. It dereferences supportReference without a
// test, so callers must check it first.
void JobItem::takeSupportSpacing(const Size& size, double spacing)
{
    supportReference->sizeA = size.width();
    supportReference->sizeB = size.height();
    supportReference->runLength = itemObjectMeasure();
    // Sizes and run length are refreshed for every support record, but a spacing fixed by the user
    // stays. The clearing switch turns an unfixed spacing into 0.
    if (!supportReference->supportFlag)
        supportReference->spacing = clearsSupportRecords() ? 0 : spacing;
    // Called even when the spacing hasn't changed, and after runLength is stored, so that
    // setSpacing works with the new run.
    supportReference->setSpacing(supportReference->spacing);
}

void JobItem::setLengthRecordMode(int mode)
{
    setSupportRecord(mode);
}

void JobItem::refreshLengthRecord(double value)
{
    if (!supportReference)
        return;
    // The section type follows the first connector and falls back to 0 when there is none.
    const ConnectorReference* first = connectors.at(0);
    supportReference->sectionType = first ? first->sectionType : 0;
    takeSupportSpacing(connectorOffsets(0), value);
}

void JobItem::resetLengthRecord(int fix)
{
    if (!supportReference)
        return;
    // Clears the record and the spacing without looking at supportFlag, so a user's choice is
    // dropped too. With fix set, the flag then keeps setSupportRecord and takeSupportSpacing from
    // filling them again. With fix 0 the flag stays as it was.
    supportReference->supportIndex = 0;
    supportReference->setSpacing(0);
    if (fix)
        supportReference->supportFlag = 1;
}

bool JobItem::clearsSupportRecords() const
{
    // Without an item there is no pattern to exempt, so the switch alone decides.
    return GetDatabase().takeoff().clearSupportRecords != 0 && (!item || item->patternNumber != PatternKeepsSupports);
}

bool JobItem::hasLengthRecord() const
{
    return blankList && item && (itemType == 2 || itemType == 3 || itemType == 6);
}

void JobItem::refreshDamper(int index, int record)
{
    DamperReference* damper = dampers.at(index);
    if (!damper)
        return;
    // A record of -1 means keep the present one and refresh only the size. The size below is
    // updated for user-chosen dampers as well, because it follows the connector at endIndex and
    // not the chosen record.
    if (!damper->chosenByUser && record != -1)
        damper->damperIndex = record;
    double width = 0;
    double height = 0;
    connectorSize(damper->endIndex, width, height);
    damper->setSize(width, height);
}

void JobItem::takeDamperDefault(int index)
{
    DamperReference* damper = dampers.at(index);
    DamperRecordFacts facts;
    // recordValue is overwritten only when the damper can supply its record facts; otherwise the
    // earlier value stays.
    if (damper && damper->record(facts))
        damper->recordValue = facts.referenceValue;
}

void JobItem::refreshSilencer()
{
    if (!silencer || !item)
        return;
    // The silencer holds parameter references, not sizes. They are resolved through the item on
    // each call, so this has to run again after the item's parameters change.
    silencer->setSizes(item->parameterValueOrFallback(silencer->parameterA),
                       item->parameterValueOrFallback(silencer->parameterB),
                       item->parameterValueOrFallback(silencer->parameterC));
}

void JobItem::setStiffenerValue(int index, double value)
{
    StiffenerReference* stiffener = stiffeners.at(index);
    if (!stiffener)
        return;
    stiffener->spacing = value;
    stiffener->recompute();
}

void JobItem::setStiffenerCount(int index, int count)
{
    StiffenerReference* stiffener = stiffeners.at(index);
    if (!stiffener)
        return;
    // A count of supports in between divides the length into count + 1 bays: length 3000 with
    // count 2 gives 1000, and count 0 gives the full 3000. Negative counts also take the full
    // length, which keeps -1 from dividing by zero. The spacing changes even for a user-chosen
    // stiffener, while its placedCount is kept.
    stiffener->spacing = count < 0 ? stiffener->length : stiffener->length / (count + 1);
    if (!stiffener->chosenByUser)
        stiffener->placedCount = count;
}

void JobItem::setStiffenerRecord(int index, int record)
{
    StiffenerReference* stiffener = stiffeners.at(index);
    if (!stiffener)
        return;
    if (!stiffener->chosenByUser)
        stiffener->stiffenerIndex = record;
    // Only the first stiffener has its length and ends rebuilt from the connectors; the others
    // just take the record.
    if (index != 0)
        return;
    // The old ends are dropped before any are set, as the loop below may set fewer ends than the
    // last run did and stale ones would remain.
    stiffener->endSizes.clear();
    stiffener->endNumbers.clear();
    stiffener->length = itemObjectMeasure();
    // A run measured by its supports rather than by the item takes the supported length.
    if (stiffener->length < 0 && hasSupportLength())
        stiffener->length = supportLength(false);
    const ConnectorReference* first = connectors.at(0);
    const ConnectorReference* second = connectors.at(1);
    if (connectors.count() == 2 && first && second && first->sectionType == RectangularSection &&
        second->sectionType == RectangularSection) {
        // The larger end leads: the stiffening is sized from where the duct is largest.
        const bool secondLarger = std::hypot(second->endWidth, second->endDepth) > std::hypot(first->endWidth, first->endDepth);
        const ConnectorReference* lead = secondLarger ? second : first;
        const ConnectorReference* other = secondLarger ? first : second;
        // The last argument is the connector's number counted from 1, not its position in the
        // stiffener. In the 600 x 300 example end 0 gets number 2 and end 1 gets number 1.
        stiffener->setEnd(0, lead->endWidth, lead->endDepth, secondLarger ? 2 : 1);
        stiffener->setEnd(1, other->endWidth, other->endDepth, secondLarger ? 1 : 2);
        return;
    }
    // Ends are packed without gaps: if only connectors 0 and 2 have manual offsets, they become
    // ends 0 and 1. Their numbers stay 1 and 3 when rectangular, and any other section passes 0.
    int entry = 0;
    for (int i = 0; i < connectors.count(); ++i) {
        const ConnectorReference* reference = connectors.at(i);
        if (!reference || !reference->hasManualOffsets())
            continue;
        stiffener->setEnd(entry++, reference->endWidth, reference->endDepth,
                          reference->sectionType == RectangularSection ? i + 1 : 0);
    }
}

void JobItem::refreshStiffeners()
{
    for (int i = 0; i < stiffeners.count(); ++i) {
        StiffenerReference* stiffener = stiffeners.at(i);
        if (!stiffener)
            continue;
        // Passing the stiffener's own index leaves the record as it is; the call serves to rebuild
        // the length and ends of stiffener 0. The recompute must follow it to see those new
        // values.
        setStiffenerRecord(i, stiffener->stiffenerIndex);
        if (stiffener->chosenByUser)
            stiffener->recompute();
    }
}

void JobItem::clearConnectorRecords(int fix)
{
    // Both passes are cleared, including connectors the user chose. A fix of 0 leaves existing
    // chosenByUser flags alone; it doesn't release them.
    for (DynPtrArray<ConnectorReference>* list : {&connectors, &secondPassConnectors})
        for (ConnectorReference* reference : *list) {
            if (!reference)
                continue;
            reference->connectorIndex = 0;
            if (fix)
                reference->chosenByUser = 1;
        }
}

void JobItem::clearSeamRecords(int fix)
{
    for (DynPtrArray<SeamReference>* list : {&seams, &secondPassSeams})
        for (SeamReference* seam : *list) {
            if (!seam)
                continue;
            seam->seamIndex = 0;
            // The length goes with the record, as in setSeamRecord, so no seam of either pass
            // keeps a length while its index is 0.
            seam->clearLength();
            if (fix)
                seam->chosenByUser = 1;
        }
}

void JobItem::clearStiffeners(int fix)
{
    for (StiffenerReference* stiffener : stiffeners) {
        if (!stiffener)
            continue;
        // Both values are zeroed before recompute, so that whatever it derives starts from the
        // cleared state.
        stiffener->spacing = 0;
        stiffener->placedCount = 0;
        stiffener->recompute();
        if (fix)
            stiffener->chosenByUser = 1;
    }
}

// ------------------------------------------------------------------------------------------------
// Sizes

Size JobItem::largestFixedConnectorSize() const
{
    Size best;
    for (const ConnectorReference* reference : connectors)
        if (reference && reference->hasManualOffsets() && LargerSide(EndSize(*reference)) > LargerSide(best))
            best = EndSize(*reference);
    return best;
}

// Compares widths only, so a 500 x 100 connector beats one of 400 x 900.
Size JobItem::widestFixedConnectorSize() const
{
    Size best;
    for (const ConnectorReference* reference : connectors)
        if (reference && reference->hasManualOffsets() && reference->endWidth > best.width())
            best = EndSize(*reference);
    return best;
}

Size JobItem::maxFixedConnectorSize() const
{
    Size best;
    for (const ConnectorReference* reference : connectors)
        if (reference && reference->hasManualOffsets()) {
            // Width and height are maximised separately, so the result may match no single
            // connector: 600 x 200 and 300 x 400 give 600 x 400.
            best.width() = std::max(best.width(), reference->endWidth);
            best.height() = std::max(best.height(), reference->endDepth);
        }
    return best;
}

Size JobItem::largestConnectorSizeOfType(int type) const
{
    Size best;
    // Type 0 accepts any section. The measure is width plus depth, which can differ from
    // largestFixedConnectorSize: of 600 x 100 (700) and 400 x 400 (800) this picks the second, the
    // other picks the first.
    for (const ConnectorReference* reference : connectors)
        if (reference && reference->hasManualOffsets() && (type == 0 || reference->sectionType == type) &&
            reference->endWidth + reference->endDepth > best.width() + best.height())
            best = EndSize(*reference);
    return best;
}

Size JobItem::seamSize(int index) const
{
    // A seam runs the fitting from its first end to its last: every connector's size counts.
    if (!seams.at(index))
        return Size();
    Size best;
    for (int i = 0; i < connectors.count(); ++i) {
        double width = 0;
        double height = 0;
        // Sizes come from connectorSize for each connector, without the manual-offsets condition
        // that the fixed-size methods above apply.
        connectorSize(i, width, height);
        if (std::max(width, height) > LargerSide(best))
            best = Size(width, height);
    }
    return best;
}

Size JobItem::connectorOffsets(int index) const
{
    const ConnectorReference* reference = connectors.at(index);
    return reference ? EndSize(*reference) : Size();
}

Size JobItem::attachmentSize(int kind, int index) const
{
    if (!item)
        return Size();
    double width = 0;
    double height = 0;
    switch (kind) {
    case RowKindConnector:
    case RowKindDamper:
    // These sizes are read from the one connector at the given index, whereas the seam, stiffener
    // and support kinds look across the connectors.
    case RowKindDamperSize: connectorSize(index, width, height); return Upright(Size(width, height));
    case RowKindSeam: return Upright(seamSize(index));
    case RowKindMarker: {
        // A shell's second seam is chosen by the shell's one size, its diameter.
        const RolledShell* marker = markers.at(index);
        return marker ? Size::fromBoth(marker->diameter) : Size();
    }
    // This group ignores the index: each attachment of these kinds is chosen by the same size.
    // 3003 and 3004 have no name in the enum but belong here too.
    case RowKindItemValue:
    case RowKindStiffener:
    case 3003:
    case 3004:
    case RowKindSplitter:
    case RowKindAncillary:
    case RowKindLengthRecord:
    case RowKindSupportSpacing: return Upright(largestFixedConnectorSize());
    // Not turned upright, because the connector was picked by its width and swapping the sides
    // would lose that meaning.
    case RowKindAirturn: return widestFixedConnectorSize();
    case RowKindItemMeasure: return Size::fromBoth(itemObjectMeasure());
    default: return Size();
    }
}

// Returns a pointer into the live record, so writing through it fixes or releases the attachment
// directly. It is null when the kind has no flag or the attachment doesn't exist, and it must not
// be kept after the record is removed.
int32_t* JobItem::attachmentFixedFlag(int kind, int index)
{
    // Entries of the attachment parameters whose fixed flags areas, weights and times keep.
    auto entry = [this](int slot) { return &attachmentParameters.slots[slot].locked; };
    switch (kind) {
    case RowKindConnector: {
        ConnectorReference* reference = connectors.at(index);
        return reference ? &reference->chosenByUser : nullptr;
    }
    case RowKindSeam: {
        SeamReference* seam = seams.at(index);
        return seam ? &seam->chosenByUser : nullptr;
    }
    case RowKindItemValue: return &kind3001Fixed;
    case RowKindStiffener: {
        StiffenerReference* stiffener = stiffeners.at(index);
        return stiffener ? &stiffener->chosenByUser : nullptr;
    }
    case RowKindSplitter: {
        SplitterReference* splitter = splitters.at(index);
        return splitter ? &splitter->setFlag : nullptr;
    }
    case RowKindAirturn: {
        AirturnReference* airturn = airturns.at(index);
        return airturn ? &airturn->setFlag : nullptr;
    }
    case RowKindAncillary: return ancillary ? &ancillary->indexLocked : nullptr;
    // The slot numbers don't follow the order of the kinds: fabrication time uses 3 and erection
    // time 5.
    case RowKindArea: return entry(1);
    case RowKindWeight: return entry(2);
    case RowKindAttachmentEntry0: return entry(0);
    case RowKindErectionTime: return entry(5);
    case RowKindFabricationTime: return entry(3);
    case RowKindDamper: {
        DamperReference* damper = dampers.at(index);
        return damper ? &damper->chosenByUser : nullptr;
    }
    // The item has one support record, so only index 0 has a flag.
    case RowKindLengthRecord: return supportReference && index == 0 ? &supportReference->supportFlag : nullptr;
    default: return nullptr;
    }
}

// ------------------------------------------------------------------------------------------------
// The remembered connector size

void JobItem::rememberConnectorSize(int index)
{
    if (!item)
        return;
    // A negative index stands for the item's default connector. The size is written to the
    // settings in memory only; keepLastUsedConnectorSize is what saves it.
    const ConnectorReference* reference = connectors.at(index < 0 ? item->defaultConnectorIndex() : index);
    if (!reference)
        return;
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    takeoff.rememberedConnectorWidth = reference->endWidth;
    takeoff.rememberedConnectorHeight = reference->endDepth;
}

int JobItem::keepLastUsedConnectorSize()
{
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    if (!takeoff.applyRememberedSize)
        return 0;
    // The old values must be copied first, since rememberConnectorSize overwrites them in the
    // settings. The exact comparison afterwards is enough, as sizes are copied and not calculated,
    // and it avoids a save when nothing changed.
    const double width = takeoff.rememberedConnectorWidth;
    const double height = takeoff.rememberedConnectorHeight;
    rememberConnectorSize(-1);
    if (takeoff.rememberedConnectorWidth == width && takeoff.rememberedConnectorHeight == height)
        return 0;
    // Without the right to change the tables the size still serves the rest of the session.
    takeoff.save();
    // 1 tells the caller that the remembered size changed; 0 covers both the switched-off setting
    // and an unchanged size.
    return 1;
}

void JobItem::applyRememberedConnectorSize()
{
    if (!item)
        return;
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    const int declaration = item->defaultConnectorIndex();
    const int widthParameter = item->connectorPairFirst(declaration);
    const int heightParameter = item->connectorPairSecond(declaration);
    // Width and height are applied independently. A remembered 0 counts as nothing remembered, a
    // negative parameter index as no such parameter, and a parameter the user locked keeps its
    // value.
    if (takeoff.rememberedConnectorWidth != 0 && widthParameter >= 0 && !item->isParameterLocked(widthParameter))
        item->setParameter(widthParameter, takeoff.rememberedConnectorWidth);
    if (takeoff.rememberedConnectorHeight != 0 && heightParameter >= 0 && !item->isParameterLocked(heightParameter))
        item->setParameter(heightParameter, takeoff.rememberedConnectorHeight);
}

// ------------------------------------------------------------------------------------------------
// Supports

void JobItem::setSupportLength(double value)
{
    // The support record is created on demand here, while the other support setters do nothing
    // without one.
    if (!supportReference)
        supportReference = new SupportReference;
    supportReference->runLength = value;
    // The count is derived from the spacing held at this moment, so a spacing written directly to
    // the field later doesn't update it.
    supportReference->supportCount = SupportReference::countFor(value, supportReference->spacing);
}

const SeamReference* JobItem::seamOfNumber(int32_t number) const
{
    if (number < 0)
        return nullptr;
    for (const SeamReference* reference : seams)
        if (reference->seamNumber == number && reference->seamIndex > 0 && reference->record())
            return reference;
    return nullptr;
}

double JobItem::connectorRecordAllowance(int i) const
{
    const ConnectorReference* reference = connectors.at(i);
    const ConnectorTable* table = ConnectorsOf(GetDatabase());
    // A missing connector or table counts as no allowance, so supportLength and supportSpan can
    // add up both ends without testing for them.
    return reference && table ? table->record(reference->connectorIndex).allowance(0) : 0.0;
}

double JobItem::supportLength(bool net) const
{
    if (!supportReference)
        return 0;
    const double run = supportReference->runLength;
    // Net takes off the allowances of the first two connectors: a run of 3000 with allowances 20
    // and 30 gives 2950.
    return net ? run - connectorRecordAllowance(0) - connectorRecordAllowance(1) : run;
}

double JobItem::supportSpan(bool raw) const
{
    if (!supportReference)
        return 0;
    const double span = supportReference->spacing;
    // A spacing of 0 is returned bare. Adding the allowances would make an unset spacing look like
    // a real span; with 20 and 30 it would read as 50. A spacing of 1000 gives 1050.
    if (raw || span == 0)
        return span;
    return span + connectorRecordAllowance(0) + connectorRecordAllowance(1);
}

int JobItem::supportCount() const
{
    // The stored count is only as good as its spacing: an edited spacing of 0 or less places none.
    if (!supportReference || !(supportReference->spacing > 0))
        return 0;
    return supportReference->supportCount;
}

double JobItem::supportPosition(int i) const
{
    if (i < 0 || i >= supportCount())
        return 0;
    // The first support sits at 0 and a late one is held at the end of the run. With spacing 1000
    // and run 2500, supports 0 to 3 stand at 0, 1000, 2000 and 2500.
    return std::min(i * supportReference->spacing, supportReference->runLength);
}

int JobItem::supportKindOf(int i) const
{
    // All supports share one record, so the index only decides whether the support exists.
    return i >= 0 && i < supportCount() ? supportReference->supportIndex : 0;
}

double JobItem::supportValue(int i, int k) const
{
    if (i < 0 || i >= supportCount())
        return 0;
    // Only the position in slot 0 differs between supports; slots 1 and 2 give the same two sizes
    // for each. Other slots read as 0, just like a support out of range.
    switch (k) {
    case 0: return supportPosition(i);
    case 1: return supportReference->sizeA;
    case 2: return supportReference->sizeB;
    default: return 0;
    }
}

bool JobItem::hasSupportLength() const
{
    // Tests the same item types as hasLengthRecord, but asks for an existing support record
    // instead of blankList.
    return supportReference && item && (itemType == 2 || itemType == 3 || itemType == 6);
}

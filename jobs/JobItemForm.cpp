// The job item as the record form panel edits it: its members by field id, the lock words of its padlocks
// and the item object's answers the form asks for.

#include "jobs/JobItem.h"

#include <algorithm>

#include "foundation/Dictionary.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "jobs/JobPart.h"
#include "tables/components/AirturnReference.h"
#include "tables/materials/CustomFieldEdit.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"

namespace {

// The attachment parameter entries behind the weight, the area and the three money values (with their
// lock words): 218 the price checked against the supplier, 219 the erection and 220 the fabrication value.
int FormEntry(int fieldId)
{
    // Field ids and lock words share this one switch, so their numbers must stay distinct. A field
    // and its padlock must give the same entry, or the lock would hold another value: 219 and
    // LockMoney2 both give 5.
    switch (fieldId) {
    case 30:
    case FormWeightSetFlag:
    case LockWeight: return 2;
    case 43:
    case FormAreaSetFlag:
    case LockArea: return 1;
    case 218:
    case LockMoney1: return 0;
    case 219:
    case LockMoney2: return 5;
    case 220:
    case LockMoney3: return 3;
    default: return -1;
    }
}

// The references of the fields that pick a record for reference j.
enum : int {
    FieldConnector = 33, FieldSplitter = 112, FieldAirturn = 113, FieldStiffener = 202, FieldSupport = 242, FieldDamper = 361,
    FieldAncillary = 401, FieldSilencer = 491
};

} // namespace

// Hands out the member itself, so the form's writes land in the job item directly. Null means the
// id is not a text field.
String* JobItem::textField(int fieldId)
{
    switch (fieldId) {
    case 3: return &itemName;
    case 17: return &orderNumber;
    // Field 8 is the notes (its picker takes a standard note into them); 20 the item number, as the
    // reports read them.
    case 8: return &notes;
    case 20: return &itemNumber;
    case 174: return &pallet;
    case 492: return &drawingFile;
    default: return nullptr;
    }
}

// The pointer leads straight to the member, and nothing is checked or recalculated when the form
// writes through it. Null means either that the id is no whole-number field or that the record
// holding it is absent. FieldSupport gives the number of supports here, while referenceIndex()
// gives the chosen support record for the same id.
int* JobItem::intField(int fieldId)
{
    switch (fieldId) {
    case 5: return &material;
    case FormGaugeIndex: return &gauge;
    // Field 9 is the lining: its side, then its material and gauge.
    case 9: return &insulation.side;
    case FormSecondMaterialIndex: return &insulation.materialIndex;
    case FormSecondGaugeIndex: return &insulation.gaugeIndex;
    case 19: return &specificationIndex;
    case 229: return &costIndex;
    case 29: return &quantity;
    case 40: return &itemType;
    case 148: return &centreLineRadius;
    case 236: return &workScope;
    case 322: return &costChoice;
    case FormCostingFlag: return &costingFlag;
    case 359: return &extraIntA;
    case 387: return &extraIntB;
    case 411: return &itemFlag;
    case 413: return &handedFlag;
    case 446: return &printedState;
    case 447: return &reinforcedFlag;
    case 480: return &statusHeld;
    case 5028: return &secondPassEnabled;
    case FieldServiceRecord: return &serviceRecord;
    // The supports' count beside their picker.
    case FieldSupport: return supportReference ? &supportReference->supportCount : nullptr;
    // Both flags have an entry in FormEntry(), so the index cannot be -1 here.
    case FormWeightSetFlag:
    case FormAreaSetFlag: return &attachmentParameters.slots[FormEntry(fieldId)].locked;
    default: return nullptr;
    }
}

double* JobItem::doubleField(int fieldId)
{
    switch (fieldId) {
    case 328: return &extraFabricationTime;
    case 329: return &extraErectionTime;
    default: {
        // Field 30 gives entry 2 and thus the address of slots[2].value. An id without an entry
        // gives -1, which must be caught before it is used as an index.
        const int entry = FormEntry(fieldId);
        return entry >= 0 ? &attachmentParameters.slots[entry].value : nullptr;
    }
    }
}

// Finds the flag behind a padlock, or null where there is nothing to lock. The entry number
// matters only for the attachments kept in lists and for the support, which accepts 0 alone; the
// material, the values and the ancillary ignore it.
int* JobItem::lockFlag(int lockTable, int entry)
{
    switch (lockTable) {
    case LockConnector: {
        ConnectorReference* reference = connectorRef(entry, 0);
        return reference ? &reference->chosenByUser : nullptr;
    }
    case LockSeam: {
        SeamReference* reference = seamRef(entry, 0);
        return reference ? &reference->chosenByUser : nullptr;
    }
    case LockMaterial: return &kind3001Fixed;
    case LockArea:
    case LockWeight:
    case LockMoney1:
    case LockMoney2:
    // The index is used unchecked, so each lock word listed here needs its case in FormEntry();
    // without one, -1 would address memory before the slots.
    case LockMoney3: return &attachmentParameters.slots[FormEntry(lockTable)].locked;
    case LockStiffener: {
        StiffenerReference* reference = stiffeners.at(entry);
        return reference ? &reference->chosenByUser : nullptr;
    }
    case LockSplitter: {
        SplitterReference* reference = splitters.at(entry);
        return reference ? &reference->setFlag : nullptr;
    }
    case LockAirTurn: {
        AirturnReference* reference = airturns.at(entry);
        return reference ? &reference->setFlag : nullptr;
    }
    case LockAncillary: return ancillary ? &ancillary->indexLocked : nullptr;
    case LockSupport: return supportReference && entry == 0 ? &supportReference->supportFlag : nullptr;
    case LockDamper: {
        DamperReference* reference = dampers.at(entry);
        return reference ? &reference->chosenByUser : nullptr;
    }
    default: return nullptr;
    }
}

// Fields outside the lists count as one entry even when their record is absent: an item without a
// silencer still gives 1 for FieldSilencer, and referenceIndex() then returns null.
int JobItem::entryCount(int fieldId)
{
    switch (fieldId) {
    case FieldConnector: return connectors.count();
    case 259: return seams.count();
    case FieldSplitter: return splitters.count();
    case FieldAirturn: return airturns.count();
    case FieldStiffener: return stiffeners.count();
    case FieldDamper: return dampers.count();
    default: return 1;
    }
}

// Gives the address of the record index held by one attachment. Writing through it changes the
// index alone, not the attachment's lock flag. Seams, though counted by entryCount() under 259,
// have no case here and give null.
int* JobItem::referenceIndex(int fieldId, int entry)
{
    switch (fieldId) {
    case FieldConnector: {
        ConnectorReference* reference = connectors.at(entry);
        return reference ? &reference->connectorIndex : nullptr;
    }
    case FieldSplitter: {
        SplitterReference* reference = splitters.at(entry);
        return reference ? &reference->splitterIndex : nullptr;
    }
    case FieldAirturn: {
        AirturnReference* reference = airturns.at(entry);
        return reference ? &reference->airturnIndex : nullptr;
    }
    case FieldStiffener: {
        StiffenerReference* reference = stiffeners.at(entry);
        return reference ? &reference->stiffenerIndex : nullptr;
    }
    case FieldDamper: {
        DamperReference* reference = dampers.at(entry);
        return reference ? &reference->damperIndex : nullptr;
    }
    case FieldSupport: return supportReference ? &supportReference->supportIndex : nullptr;
    case FieldAncillary: return ancillary ? &ancillary->ancillaryIndex : nullptr;
    case FieldSilencer: return silencer ? &silencer->silencerIndex : nullptr;
    default: return nullptr;
    }
}

// Only connectors have a kind; other fields and empty entries give 0.
int JobItem::referenceKind(int fieldId, int entry)
{
    const ConnectorReference* reference = fieldId == FieldConnector ? connectors.at(entry) : nullptr;
    return reference ? reference->sectionType : 0;
}

// Without an item object no field is offered, and an answer other than 1 counts as no.
bool JobItem::offersField(int fieldId)
{
    if (!item)
        return false;
    switch (fieldId) {
    case 148: return item->offersField148() == 1;
    case 411: return item->offersField411() == 1;
    case 447: return item->offersField447() == 1;
    case 491: return item->offersField491() == 1;
    case 492: return item->offersField492() == 1;
    default: return false;
    }
}

bool JobItem::wantsSecondPass() { return item && item->wantsSecondPass() == 1; }

// Unlike offersField(), a missing item object means yes here, so the seams stay wanted.
bool JobItem::seamWanted(int entry) { return !item || item->yesFlag(entry) != 0; }

int JobItem::orderParameters(int includeLocked) { return item ? item->rebuildParameterOrder(includeLocked) : 0; }

// Fills the row from the item's parameter at this place in the order. The value is a pointer into
// the live parameter, so it must not be used after the item object is deleted, while the locked
// state is a copy taken now. When there is no such parameter, the result is false and out keeps
// its earlier contents.
bool JobItem::orderedParameter(int index, FormParameter& out)
{
    Parameter* parameter = item ? item->parameterInOrder(index) : nullptr;
    if (!parameter)
        return false;
    parameter->displayName(out.name);
    out.value = &parameter->value;
    out.locked = parameter->isLocked();
    // Emptied first because the caller may pass the same row again, and the texts below are
    // appended.
    out.specialTexts.clear();
    if (parameter->hasSpecialValues)
        for (int32_t message : parameter->specialValues)
            out.specialTexts.emplace_back(TheDictionary().text(message));
    return true;
}

// Needs an item object, since it is followed without a test; storeParameterValues() is the guarded
// way in. An empty place is stored as 0 so that positions keep matching the item's list: 5, empty,
// 7 becomes 5, 0, 7.
void JobItem::takeParameterValues()
{
    parameterValues.clear();
    for (Parameter* parameter : item->parameters)
        parameterValues.push_back(parameter ? parameter->value : 0);
}

void JobItem::storeParameterValues()
{
    // Without an item object the values stored earlier are kept, not cleared.
    if (item)
        takeParameterValues();
}

void JobItem::convertRadius(bool toCentre)
{
    if (!item)
        return;
    if (toCentre)
        item->radiusToCentre();
    else
        item->radiusToThroat();
}

// Adds up the path lengths for one job item; its quantity is not multiplied in. A part of length
// 200 used twice and one of length 50 used once give 450. Parts without geometry add nothing.
double JobItem::partsLength()
{
    double sum = 0;
    for (JobPart* part : parts)
        if (part && part->geometry)
            sum += part->perItem * part->geometry->length(MaskAllPaths);
    return sum;
}

// Only the work scope, field 236, has texts, for the values 0 to 2. The range test keeps other
// numbers away from workScopeName() and answers them with an empty string.
String JobItem::choiceText(int fieldId, int value)
{
    if (fieldId != 236 || value < 0 || value > 2)
        return String();
    return workScopeName(value);
}

// An edit through doubleField() changes the value alone; this brings the remaining amount level
// with it. For 220 that is entry 3. Despite the name, weight and area are copied too, as
// FormEntry() knows them, and other ids do nothing.
void JobItem::copyMoneyValue(int fieldId)
{
    const int entry = FormEntry(fieldId);
    if (entry >= 0)
        attachmentParameters.slots[entry].remaining = attachmentParameters.slots[entry].value;
}

int JobItem::extraFieldCount()
{
    // The panel asks for numbers 0 to this; numbers can run past the count (1, 4 after a deletion), and
    // every value must get its row.
    return std::max(customValues.values.count(), customValues.highestNumber());
}

// Numbers can have gaps, so null is an ordinary answer: with values 1 and 4, extraFieldCount()
// gives 4, and 2 and 3 get no editor.
Control* JobItem::makeExtraFieldEditor(int number, Window* parent, LayoutRule* rule, int controlId)
{
    CustomFieldValue* value = customValues.findByNumber(number);
    return value ? CustomFieldEdit::create(*value, parent, rule, controlId) : nullptr;
}

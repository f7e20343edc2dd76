// The job item as the record form panel edits it: its members by field id, the lock words of its padlocks
// and the item object's answers the form asks for.

#include "jobs/JobItem.h"

#include "foundation/Dictionary.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"

namespace {

constexpr int ContourMask = 172; // every path without notches, placeholders and marks
constexpr int StatusOutOfRange = 251;
constexpr int FirstStatusMessage = 5100;
constexpr int WorkScopeMessages[3] = {2009, 2605, 2606};

int MoneySlot(int fieldId)
{
    switch (fieldId) {
    case 218: return 0;
    case 219: return 1;
    case 220: return 2;
    default: return -1;
    }
}

} // namespace

String* JobItem::textField(int fieldId)
{
    switch (fieldId) {
    case 3: return &itemName;
    case 17: return &orderNumber;
    case 20: return &notes;
    case 174: return &pallet;
    case 492: return &drawingFile;
    default: return nullptr;
    }
}

int* JobItem::intField(int fieldId)
{
    switch (fieldId) {
    case 5: return &material;
    case FormGaugeIndex: return &gauge;
    case 19: return &specificationIndex;
    case 29: return &countChoice;
    case 40: return &status;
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
    case FormWeightSetFlag: return &weightSet;
    case FormAreaSetFlag: return &areaSet;
    default: return nullptr;
    }
}

double* JobItem::doubleField(int fieldId)
{
    switch (fieldId) {
    case 30: return &weight;
    case 43: return &area;
    case 328: return &extraFabricationTime;
    case 329: return &extraErectionTime;
    default: {
        const int slot = MoneySlot(fieldId);
        return slot >= 0 ? &moneyValues[slot] : nullptr;
    }
    }
}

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
    case LockArea: return &areaFixed;
    case LockWeight: return &weightFixed;
    case LockMoney1:
    case LockMoney2:
    case LockMoney3: return &moneyFixed[lockTable - LockMoney1];
    default: return nullptr;
    }
}

int JobItem::entryCount(int fieldId)
{
    switch (fieldId) {
    case 33: return connectors.count();
    case 259: return seams.count();
    default: return 1;
    }
}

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

bool JobItem::seamWanted(int) { return !item || item->yesFlag() != 0; }

int JobItem::orderParameters(int includeLocked) { return item ? item->rebuildParameterOrder(includeLocked) : 0; }

bool JobItem::orderedParameter(int index, FormParameter& out)
{
    Parameter* parameter = item ? item->parameterInOrder(index) : nullptr;
    if (!parameter)
        return false;
    parameter->displayName(out.name);
    out.value = &parameter->value;
    out.locked = parameter->isLocked();
    out.specialTexts.clear();
    if (parameter->hasSpecialValues)
        for (int32_t message : parameter->specialValues)
            out.specialTexts.emplace_back(TheDictionary().text(message));
    return true;
}

void JobItem::takeParameterValues()
{
    parameterValues.clear();
    for (Parameter* parameter : item->parameters)
        parameterValues.push_back(parameter ? parameter->value : 0);
}

void JobItem::storeParameterValues()
{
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

double JobItem::partsLength()
{
    double sum = 0;
    for (Part* part : parts)
        if (part)
            sum += part->length(ContourMask);
    return sum;
}

// The current status, the natural one (0) and 9 (finished) are always offered.
bool JobItem::statusAllowed(int value) { return value == status || value == 0 || value == 9; }

String JobItem::statusText(int value)
{
    const int message = value >= 0 && value <= 10 ? FirstStatusMessage + value : StatusOutOfRange;
    return String(TheDictionary().text(message));
}

String JobItem::choiceText(int fieldId, int value)
{
    if (fieldId != 236 || value < 0 || value > 2)
        return String();
    return String(TheDictionary().text(WorkScopeMessages[value]));
}

void JobItem::copyMoneyValue(int fieldId)
{
    const int slot = MoneySlot(fieldId);
    if (slot >= 0)
        moneySecondValues[slot] = moneyValues[slot];
}

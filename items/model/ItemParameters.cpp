// The item's accessors of its parameters and options.

#include "items/model/Item.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "items/model/ItemOwner.h"

#include <climits>
#include <utility>

namespace {

// Ends with MessageListEnd and holds one message, so a dimension or option given this list has one
// special value: index 0, stored as SpecialValueBase itself.
const int32_t NotGivenList[] = {NotGivenMessage, MessageListEnd};

// Read anew from the takeoff settings on each call, so a changed setting takes effect the next
// time a state is reset or a percentage derived.
bool PercentageDimensions()
{
    return GetDatabase().takeoff().percentageDimensions != 0;
}

// value - 1e6 as an index; values far past any list stay within an int.
int SpecialIndexOf(double value)
{
    // An ordinary number has no index: 999999 gives -1, while 1000000 gives 0 and 1000002 gives 2.
    if (value < SpecialValueBase)
        return -1;
    double index = value - SpecialValueBase;
    // The comparison is made on the double because converting one beyond the int range is
    // undefined in C++.
    return index >= double(INT_MAX) ? INT_MAX : int(index);
}

} // namespace

// The group is stamped before the parameter joins the list; a null pointer leaves the list as it
// is.
void Item::addParameter(Parameter* parameter, int group)
{
    if (!parameter)
        return;
    parameter->group = group;
    parameters.insertAt(parameter);
}

void Item::addOption(Option* option, int group)
{
    if (!option)
        return;
    option->group = group;
    options.insertAt(option);
}

// Returns a reference so that callers can write through it. For a missing or inactive parameter it
// refers to scratchValue, set to 0 first: reading gives 0 and a written value is lost. optionValue
// shares that scratch, so don't hold the reference across another call.
double& Item::parameterValue(int n)
{
    Parameter* p = parameter(n);
    if (p && p->isActive())
        return p->value;
    scratchValue = 0;
    return scratchValue;
}

// Unlike a parameter, an inactive option still gives its own value while keepsValue is set.
double& Item::optionValue(int k)
{
    Option* o = option(k);
    if (o && (o->isActive() || o->keepsValue))
        return o->value;
    scratchValue = 0;
    return scratchValue;
}

bool Item::isParameterActive(int n) const
{
    Parameter* p = parameter(n);
    return p && p->isActive();
}

// Ignores keepsValue, so an inactive option whose value can still be read through optionValue
// answers false here.
bool Item::isOptionActive(int k) const
{
    Option* o = option(k);
    return o && o->isActive();
}

bool Item::isParameterLocked(int n) const
{
    Parameter* p = parameter(n);
    return p && p->isLocked();
}

// True for the input state alone; secondary, calculated and hidden parameters answer false.
bool Item::isParameterInput(int n) const
{
    Parameter* p = parameter(n);
    return p && p->state == ParameterInput;
}

// Each output takes its own number, or -1 when that parameter is missing, locked or not an input.
// With a locked and b free, first is -1, second is b and the result is 1; the result is 0 only
// when both are -1.
int Item::unlockedInputPair(int a, int b, int& first, int& second) const
{
    const auto adjustable = [&](int n) {
        return parameter(n) && isParameterInput(n) && !isParameterLocked(n) ? n : -1;
    };
    first = adjustable(a);
    second = adjustable(b);
    return first != -1 || second != -1 ? 1 : 0;
}

bool Item::optionKeepsValue(int k) const
{
    Option* o = option(k);
    return o && o->keepsValue;
}

// Goes through parameterValue, so a missing or inactive parameter reads 0 and gives -1, the same
// as an ordinary number.
int Item::parameterSpecialIndex(int n)
{
    return SpecialIndexOf(parameterValue(n));
}

int Item::optionSpecialIndex(int k)
{
    return SpecialIndexOf(optionValue(k));
}

// Puts the remembered fallback in place of a special value. A fallback equal to SpecialValueBase
// means none is remembered, and the special value itself is then returned.
double Item::parameterValueOrFallback(int n)
{
    Parameter* p = parameter(n);
    if (!p)
        return 0;
    double value = parameterValue(n);
    if (value >= SpecialValueBase && p->hasSpecialValues && p->fallback != SpecialValueBase)
        return p->fallback;
    return value;
}

// Tests the stored value directly, active or not. An ordinary value clears the fallback, so an old
// replacement can't outlive the special value it stood for.
void Item::setParameterFallback(int n, double x)
{
    Parameter* p = parameter(n);
    if (!p)
        return;
    p->fallback = p->value >= SpecialValueBase ? x : SpecialValueBase;
}

// Special index 0 stands for the length of connector reference end on the current side. With
// 1000000 stored and a connector length of 30 the result is 30, and it is also remembered as the
// fallback for parameterValueOrFallback; the parameter keeps its 1000000. Without an owner index 0
// gives 0. Other special indexes come back as the raw number.
double Item::parameterOrConnectorValue(int n, int end)
{
    double result = parameterValue(n);
    if (parameterSpecialIndex(n) == 0)
        result = owner ? owner->connectorLength(end, referenceSide()) : 0;
    setParameterFallback(n, result);
    return result;
}

// Turns the special choices into an offset between two sizes. With a = 500 and b = 300, index 0
// gives 0, index 1 gives 200 and index 2 gives 100; any other value is returned as stored.
double Item::specialValueOffset(int n, double a, double b)
{
    switch (parameterSpecialIndex(n)) {
    case 0:
        return 0;
    case 1:
        return a - b;
    case 2:
        return (a - b) / 2;
    default:
        return parameterValue(n);
    }
}

// A locked parameter is left alone and answers 2; otherwise the answer is that of setParameter.
int Item::setParameterChecked(int n, double value)
{
    if (isParameterLocked(n))
        return 2;
    return setParameter(n, value);
}

// Overwrites the state without looking at the lock or the present state, and leaves the value as
// it is; so do the next two methods.
void Item::setParameterPrimary(int n)
{
    if (Parameter* p = parameter(n))
        p->state = ParameterInput;
}

void Item::setParameterSecondary(int n)
{
    if (Parameter* p = parameter(n))
        p->state = ParameterSecondary;
}

void Item::markParameterCalculated(int n)
{
    if (Parameter* p = parameter(n))
        p->state = ParameterCalculated;
}

// Writes the fields directly instead of through parameterValue, so the value also reaches a
// parameter that was inactive. The lock isn't consulted. Null when there is no such parameter.
Parameter* Item::setCalculatedParameter(int n, double value)
{
    Parameter* p = parameter(n);
    if (p) {
        p->state = ParameterCalculated;
        p->value = value;
    }
    return p;
}

Parameter* Item::hideParameter(int n)
{
    Parameter* p = parameter(n);
    if (p) {
        p->state = ParameterHidden;
        p->value = 0;
    }
    return p;
}

void Item::setParameterValueAndState(int n, double value, int state)
{
    if (Parameter* p = parameter(n)) {
        p->value = value;
        p->state = state;
    }
}

// The checked counterpart of setting state and value together: a locked parameter keeps both and
// its lock word is returned. 0 comes back after writing but also for a missing parameter, so it
// doesn't prove that the value was stored.
int Item::setParameterSecondaryValue(int n, double value)
{
    Parameter* p = parameter(n);
    if (!p)
        return 0;
    if (p->isLocked())
        return p->locked.value;
    p->state = ParameterSecondary;
    p->value = value;
    return 0;
}

// With percentage dimensions on, a free parameter starts as calculated, since
// derivePercentParameter works it out; otherwise it is an input. Locked and inactive parameters
// keep their state.
void Item::resetParameterState(int n)
{
    Parameter* p = parameter(n);
    if (p && p->isActive() && !p->isLocked())
        p->state = PercentageDimensions() ? ParameterCalculated : ParameterInput;
}

// Also drops keepsValue, so the value stays readable only as long as the option is active.
void Item::setOptionState(int k, int state)
{
    if (Option* o = option(k)) {
        o->kind = state;
        o->keepsValue = 0;
    }
}

void Item::setOptionStateKeepingValue(int k, int state)
{
    if (Option* o = option(k)) {
        // A request for the inactive kind leaves the present kind standing; only the value is then
        // marked as kept.
        if (state != OptionKindInactive)
            o->kind = state;
        o->keepsValue = 1;
    }
}

Option* Item::hideOption(int k)
{
    Option* o = option(k);
    if (o) {
        o->kind = OptionKindInactive;
        o->value = 0;
    }
    return o;
}

// keepsValue isn't touched: optionValue reaches the value stored here on an inactive option only
// if the flag is already set. setOptionValueKept sets it.
void Item::hideOptionWithValue(int k, double value)
{
    if (Option* o = option(k)) {
        o->kind = OptionKindInactive;
        o->value = value;
    }
}

void Item::setOptionValueKept(int k, double value)
{
    if (Option* o = option(k)) {
        o->value = value;
        o->keepsValue = 1;
    }
}

void Item::setParameterLabel(int n, int message)
{
    if (Parameter* p = parameter(n))
        p->label = message;
}

void Item::setOptionLabel(int k, int message)
{
    if (Option* o = option(k))
        o->label = message;
}

void Item::setParameterSpecialValue(int n)
{
    if (Parameter* p = parameter(n))
        p->setSpecialValues(NotGivenList);
}

void Item::setParameterSpecialValues(int n, const int32_t* list)
{
    if (Parameter* p = parameter(n))
        p->setSpecialValues(list);
}

void Item::clearParameterSpecialValues(int n)
{
    if (Parameter* p = parameter(n))
        p->clearSpecialValues();
}

void Item::setOptionSpecialValue(int k)
{
    Option* o = option(k);
    if (!o)
        return;
    // A negative value turns into the special value of index 0 before the minimum becomes 0, so it
    // isn't left standing below that minimum.
    if (o->value < 0)
        o->value = SpecialValueBase;
    o->setMinimum(0);
    o->setSpecialValues(NotGivenList);
}

void Item::setOptionSpecialValues(int k, const int32_t* list)
{
    if (Option* o = option(k))
        o->setSpecialValues(list);
}

void Item::setOptionMinimum(int k, double minimum)
{
    if (Option* o = option(k))
        o->setMinimum(minimum);
}

void Item::setOptionChoices(int k, const int32_t* list)
{
    Option* o = option(k);
    // The kind can be changed by setOptionState and so doesn't prove the class; the cast below
    // checks that too. An option that is inactive at the moment doesn't take the list.
    if (!o || o->kind != OptionKindChoice)
        return;
    if (auto* choice = dynamic_cast<ChoiceOption*>(o))
        choice->setChoices(list);
}

// ------------------------------------------------------------------------------------------------
// Display order

void Item::setParameterDisplayOrder(const int32_t* list)
{
    // The list names parameters in display order: {2, 0, 1} gives parameter 2 key 0, parameter 0
    // key 1 and parameter 1 key 2. Parameters not named keep their key.
    for (int i = 0; list && list[i] != IndexListEnd; ++i)
        if (Parameter* p = parameter(list[i]))
            p->orderKey = i;
}

void Item::setParameterOrderKeys(const int32_t* list)
{
    // Here the position is the parameter and the entry its key, the reverse of
    // setParameterDisplayOrder: {2, 0, 1} gives parameter 0 key 2, parameter 1 key 0 and parameter
    // 2 key 1.
    for (int n = 0; list && list[n] != IndexListEnd && n < parameters.count(); ++n)
        if (Parameter* p = parameter(n))
            p->orderKey = list[n];
}

void Item::swapParameterOrder(int n, int m)
{
    Parameter* a = parameter(n);
    Parameter* b = parameter(m);
    // Keys that already stand exchanged are left, so a repeated call doesn't undo the first: for 2
    // and 5 with keys 2 and 5 the first call makes them 5 and 2 and the second does nothing.
    if (!a || !b || (a->orderKey == m && b->orderKey == n))
        return;
    std::swap(a->orderKey, b->orderKey);
}

int Item::rebuildParameterOrder(int includeLocked)
{
    dimensionList.clear();
    // Every index is reset first, so a parameter that drops out of the list doesn't keep an old
    // position.
    for (Parameter* p : parameters)
        if (p)
            p->displayIndex = -1;
    int count = parameters.count();
    // Only keys from 0 to count - 1 are looked for, so a parameter with a key outside that range
    // isn't listed. Parameters with equal keys follow each other by number.
    for (int key = 0; key < count; ++key) {
        for (int n = 0; n < count; ++n) {
            Parameter* p = parameter(n);
            if (!p || p->orderKey != key || !p->isListed(includeLocked != 0))
                continue;
            p->displayIndex = int32_t(dimensionList.size());
            dimensionList.push_back(n);
        }
    }
    return int(dimensionList.size());
}

// Reads the list as rebuildParameterOrder last left it; a change of keys or states shows only
// after another rebuild.
Parameter* Item::parameterInOrder(int i) const
{
    if (i < 0 || i >= int(dimensionList.size()))
        return nullptr;
    return parameter(dimensionList[size_t(i)]);
}

bool Item::parameterInRange(int n, double low, double high)
{
    // A dimension the item does not have is no dimension in range: the item lost it (a damaged file) or was
    // made for no pattern.
    if (!parameter(n))
        return false;
    // An inactive parameter or a special value has no size to judge and passes. The limits
    // themselves count as in range.
    if (!isParameterActive(n) || parameterSpecialIndex(n) >= 0)
        return true;
    double value = parameterValue(n);
    return low <= value && value <= high;
}

// ------------------------------------------------------------------------------------------------
// Dimension records and percentages

void Item::takeRecordDimension(int i, int n, const DimensionRecord& record)
{
    double value = record.dimension(i);
    // Only an input takes the record's value, so calculated and secondary dimensions aren't
    // overwritten; a value not given leaves the present one.
    if (isParameterInput(n) && isGiven(value))
        parameterValue(n) = value;
}

void Item::takeRecordDimensionIntoOption(int i, int k, const DimensionRecord& record)
{
    double value = record.optionValue(i);
    if (isOptionActive(k) && isGiven(value))
        optionValue(k) = value;
}

void Item::takeRecordOption(int i, int k, const DimensionRecord& record)
{
    double value = record.furtherValue(i);
    if (isOptionActive(k) && isGiven(value))
        optionValue(k) = value;
}

// Makes parameter n the percentage in option k of parameter m: 50 in the option and 400 in m give
// n = 200. Nothing happens unless both parameters are active.
void Item::derivePercentParameter(int n, int m, int k)
{
    if (!isParameterActive(n) || !isParameterActive(m))
        return;
    bool percentages = PercentageDimensions();
    if (isParameterLocked(n))
        setOptionStateKeepingValue(k, OptionKindNumber);
    else if (percentages)
        setOptionState(k, OptionKindNumber);
    else
        setOptionStateKeepingValue(k, OptionKindNumber);
    // Without percentages, or with none given in the option, n becomes an input again and keeps
    // its value.
    if (percentages && option(k) && isGiven(optionValue(k)))
        setCalculatedParameter(n, optionValue(k) * 0.01 * parameterValue(m));
    else
        setParameterPrimary(n);
}

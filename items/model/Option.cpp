#include "items/model/Option.h"

#include "database/Units.h"

#include "items/model/Parameter.h"

Option::Option(int32_t orderKey, double value, int32_t label, int32_t unitKind, int32_t group)
    : label(label), orderKey(orderKey), group(group), value(value), unitKind(unitKind)
{
}

Option* Option::clone() const
{
    return new Option(*this);
}

void Option::ioOptionFields(Archive& archive)
{
    archive.ioInt(label);
    archive.ioInt(orderKey);
    archive.ioDouble(value);
    archive.ioInt(unitKind);
    archive.ioInt(kind);
    archive.ioInt(hasSpecialValues);
    IoIntList(archive, specialValues);
    archive.ioInt(group);
    archive.ioInt(keepsValue);
    archive.ioObject(&locked);
}

int Option::io(Archive& archive)
{
    ioOptionFields(archive);
    return archive.endBlock();
}

void Option::setMinimum(double)
{
}

bool Option::isValid() const
{
    return true;
}

String& Option::displayName(String& out) const
{
    return LabelName(out, label, group);
}

void Option::setSpecialValues(const int32_t* list)
{
    if (!list || kind == OptionKindChoice || kind == OptionKindPlain)
        return;
    specialValues = MessagesOf(list);
    hasSpecialValues = 1;
}

// ------------------------------------------------------------------------------------------------

RangeOption::RangeOption(int32_t orderKey, double value, double minimum, double maximum, int32_t label,
                         int32_t unitKind)
    : Option(orderKey, value, label, unitKind, 0), minimum(minimum), maximum(maximum)
{
    kind = OptionKindNumber;
}

int RangeOption::io(Archive& archive)
{
    archive.ioDouble(minimum);
    archive.ioDouble(maximum);
    return Option::io(archive);
}

Option* RangeOption::clone() const
{
    return new RangeOption(*this);
}

void RangeOption::setMinimum(double bound)
{
    minimum = bound;
    if (value < minimum)
        value = minimum;
}

void RangeOption::setMaximum(double bound)
{
    maximum = bound;
    if (value > maximum)
        value = maximum;
}

bool RangeOption::isValid() const
{
    return minimum <= value && value <= maximum;
}

IntegerOption::IntegerOption(int32_t orderKey, double value, double minimum, double maximum, int32_t label,
                             int32_t unitKind)
    : RangeOption(orderKey, value, minimum, maximum, label, unitKind)
{
    kind = OptionKindInteger;
}

Option* IntegerOption::clone() const
{
    return new IntegerOption(*this);
}

// ------------------------------------------------------------------------------------------------

ChoiceOption::ChoiceOption(int32_t orderKey, double value, int32_t label, const int32_t* list, int32_t unitKind)
    : Option(orderKey, value, label, unitKind, 0)
{
    kind = OptionKindChoice;
    setChoices(list);
}

int ChoiceOption::io(Archive& archive)
{
    IoIntList(archive, choices);
    return Option::io(archive);
}

Option* ChoiceOption::clone() const
{
    return new ChoiceOption(*this);
}

bool ChoiceOption::isValid() const
{
    return 0 <= value && value <= double(choices.size()) - 1;
}

void ChoiceOption::setChoices(const int32_t* list)
{
    choices = MessagesOf(list);
}

// ------------------------------------------------------------------------------------------------

OptionClass251899::OptionClass251899(int32_t orderKey, double value, int32_t label)
    : Option(orderKey, value, label, UnitKindPlain, 0)
{
    kind = OptionKindPlain;
}

Option* OptionClass251899::clone() const
{
    return new OptionClass251899(*this);
}

OptionClass13737::OptionClass13737(int32_t orderKey, double value, int32_t label)
    : Option(orderKey, value, label, UnitKindPlain, 0)
{
    kind = OptionKindFurther;
}

Option* OptionClass13737::clone() const
{
    return new OptionClass13737(*this);
}

Option* LengthInDatabaseUnits(Option* option)
{
    if (!option)
        return option;
    option->unitKind = UnitKindLength;
    if (CurrentUnits().isImperial() && option->value < SpecialValueBase)
        option->value *= MillimetresToInches;
    return option;
}

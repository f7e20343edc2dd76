#include "tables/materials/CustomFields.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/ArchiveLists.h"
#include "foundation/TypeRegistry.h"

#include <cmath>
#include <set>

namespace {

String CustomNumberText(double x)
{
    String text;
    text.formatNumber(x, 1, 6, false, false);
    return text;
}

// Truncated toward zero; outside the int range (or NaN) the nearer end, never undefined behaviour.
int32_t CustomTruncated(double x)
{
    if (!(x == x))
        return 0;
    if (x >= 2147483647.0)
        return 2147483647;
    if (x <= -2147483648.0)
        return -2147483647 - 1;
    return int32_t(std::trunc(x));
}

template <class T> void NumberFieldsAfterRead(DynPtrArray<T>& list, int32_t* (*numberOf)(T&))
{
    std::vector<int32_t*> numbers;
    for (T* entry : list)
        if (entry)
            numbers.push_back(numberOf(*entry));
    NumberUnnumberedFields(numbers);
}

} // namespace

void NumberUnnumberedFields(std::vector<int32_t*>& numbers)
{
    std::set<int32_t> used;
    for (int32_t* n : numbers)
        if (*n != 0)
            used.insert(*n);
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (*numbers[i] != 0)
            continue;
        int32_t candidate = int32_t(i) + 1;
        while (used.count(candidate))
            ++candidate;
        *numbers[i] = candidate;
        used.insert(candidate);
    }
}

// ------------------------------------------------------------------------------------------------------
// CustomFieldValue

CustomFieldValue::CustomFieldValue(const CustomFieldValue& source, int32_t newType)
    : Persistent(), type(newType ? newType : source.type), fieldNumber(source.fieldNumber)
{
    convertFrom(source);
}

int CustomFieldValue::io(Archive& archive)
{
    if (archive.isReading())
        clearData();
    archive.ioInt(type);
    switch (type) {
    case CustomFieldText: archive.ioString(text); break;
    case CustomFieldInteger: archive.ioInt(integer); break;
    case CustomFieldNumber: archive.ioDouble(number); break;
    default: break;
    }
    archive.ioInt(fieldNumber);
    return archive.endBlock();
}

bool CustomFieldValue::setText(const char* newText)
{
    if (type != CustomFieldText)
        return false;
    text.assign(newText ? newText : "");
    return true;
}

void CustomFieldValue::clearData()
{
    text.assign("");
    integer = 0;
    number = 0;
}

void CustomFieldValue::changeType(int32_t newType)
{
    CustomFieldValue kept(*this, 0);
    clearData();
    type = newType;
    convertFrom(kept);
}

int CustomFieldValue::asInt() const
{
    switch (type) {
    case CustomFieldText: return String(text).toInt();
    case CustomFieldInteger: return integer;
    case CustomFieldNumber: return CustomTruncated(number);
    default: return 0;
    }
}

double CustomFieldValue::asDouble() const
{
    switch (type) {
    case CustomFieldText: return String(text).toDouble();
    case CustomFieldInteger: return integer;
    case CustomFieldNumber: return number;
    default: return 0;
    }
}

String CustomFieldValue::asText() const
{
    String out;
    switch (type) {
    case CustomFieldText: out = text; break;
    case CustomFieldInteger: out.setInt(integer, false); break;
    case CustomFieldNumber: out = CustomNumberText(number); break;
    default: break;
    }
    return out;
}

void CustomFieldValue::assignText(const char* newText)
{
    switch (type) {
    case CustomFieldText: setText(newText); break;
    case CustomFieldInteger: integer = String(newText ? newText : "").toInt(); break;
    case CustomFieldNumber: number = String(newText ? newText : "").toDouble(); break;
    default: break;
    }
}

void CustomFieldValue::assignInt(int n)
{
    switch (type) {
    case CustomFieldText: text.setInt(n, false); break;
    case CustomFieldInteger: integer = n; break;
    case CustomFieldNumber: number = n; break;
    default: break;
    }
}

void CustomFieldValue::assignDouble(double x)
{
    switch (type) {
    case CustomFieldText: text = CustomNumberText(x); break;
    case CustomFieldInteger: integer = CustomTruncated(x); break;
    case CustomFieldNumber: number = x; break;
    default: break;
    }
}

void CustomFieldValue::convertFrom(const CustomFieldValue& other)
{
    if (type == CustomFieldUndefined)
        type = other.type;
    switch (other.type) {
    case CustomFieldText: assignText(other.text.c_str()); break;
    case CustomFieldInteger: assignInt(other.integer); break;
    case CustomFieldNumber: assignDouble(other.number); break;
    default: break;
    }
}

void CustomFieldValue::setTextAs(const char* newText, int32_t t)
{
    if (t != CustomFieldUndefined)
        type = t;
    assignText(newText);
}

void CustomFieldValue::setIntAs(int n, int32_t t)
{
    if (t != CustomFieldUndefined)
        type = t;
    assignInt(n);
}

void CustomFieldValue::setDoubleAs(double x, int32_t t)
{
    if (t != CustomFieldUndefined)
        type = t;
    assignDouble(x);
}

// ------------------------------------------------------------------------------------------------------
// CustomFieldDefinition

CustomFieldDefinition::CustomFieldDefinition(int32_t type)
{
    defaultValue.changeType(type);
}

int CustomFieldDefinition::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioObject(&defaultValue);
    archive.ioInt(optional);
    return archive.endBlock();
}

CustomFieldDefinition* CustomFieldDefinition::clone() const
{
    auto* copy = new CustomFieldDefinition;
    copy->name = name;
    copy->optional = optional;
    copy->defaultValue.fieldNumber = defaultValue.fieldNumber;
    copy->defaultValue.type = defaultValue.type;
    copy->defaultValue.convertFrom(defaultValue);
    return copy;
}

// ------------------------------------------------------------------------------------------------------
// The two lists

CustomFieldValues::~CustomFieldValues()
{
    values.deleteAllObjects();
}

int CustomFieldValues::io(Archive& archive)
{
    IoObjectList(archive, values);
    if (archive.isReading() && !archive.failed())
        NumberFieldsAfterRead<CustomFieldValue>(values, [](CustomFieldValue& v) { return &v.fieldNumber; });
    return archive.endBlock();
}

CustomFieldValue* CustomFieldValues::findByNumber(int n) const
{
    for (CustomFieldValue* value : values)
        if (value && value->fieldNumber == n)
            return value;
    return nullptr;
}

int CustomFieldValues::highestNumber() const
{
    int highest = -1;
    for (CustomFieldValue* value : values)
        if (value && (highest < 0 || value->fieldNumber > highest))
            highest = value->fieldNumber;
    return highest;
}

void CustomFieldValues::assign(const CustomFieldValues& other)
{
    if (&other == this)
        return;
    values.deleteAllObjects();
    for (CustomFieldValue* value : other.values)
        if (value)
            values.insertAt(value->clone());
}

bool CustomFieldValues::equals(const CustomFieldValues& other) const
{
    if (values.count() != other.values.count())
        return false;
    for (int i = 0; i < values.count(); ++i) {
        const CustomFieldValue* a = values.at(i);
        const CustomFieldValue* b = other.values.at(i);
        if (!a || !b) {
            if (a != b)
                return false;
            continue;
        }
        if (a->type != b->type || a->fieldNumber != b->fieldNumber || !a->text.equals(b->text) ||
            a->integer != b->integer || a->number != b->number)
            return false;
    }
    return true;
}

CustomFieldDefinitions::~CustomFieldDefinitions()
{
    definitions.deleteAllObjects();
}

int CustomFieldDefinitions::io(Archive& archive)
{
    IoObjectList(archive, definitions);
    if (archive.isReading() && !archive.failed())
        NumberFieldsAfterRead<CustomFieldDefinition>(
            definitions, [](CustomFieldDefinition& d) { return &d.defaultValue.fieldNumber; });
    return archive.endBlock();
}

CustomFieldDefinition* CustomFieldDefinitions::findByNumber(int n) const
{
    for (CustomFieldDefinition* definition : definitions)
        if (definition && definition->number() == n)
            return definition;
    return nullptr;
}

int CustomFieldDefinitions::highestNumber() const
{
    int highest = -1;
    for (CustomFieldDefinition* definition : definitions)
        if (definition && (highest < 0 || definition->number() > highest))
            highest = definition->number();
    return highest;
}

int CustomFieldDefinitions::nextNumber() const
{
    return definitions.isEmpty() ? 1 : highestNumber() + 1;
}

void CustomFieldDefinitions::assign(const CustomFieldDefinitions& other)
{
    if (&other == this)
        return;
    definitions.deleteAllObjects();
    for (CustomFieldDefinition* definition : other.definitions)
        if (definition)
            definitions.insertAt(definition->clone());
}

bool CustomFieldDefinitions::createValues(CustomFieldValues& values) const
{
    values.clear();
    for (CustomFieldDefinition* definition : definitions)
        if (definition && !definition->optional)
            values.values.insertAt(new CustomFieldValue(definition->defaultValue, 0));
    return !values.values.isEmpty();
}

// ------------------------------------------------------------------------------------------------------

namespace {

// A set-up made before the class was registered holds none yet: it gets an empty list.
CustomFieldDefinitions* DefinitionsIn(Persistent*& slot)
{
    if (!slot)
        slot = new CustomFieldDefinitions;
    return dynamic_cast<CustomFieldDefinitions*>(slot);
}

} // namespace

CustomFieldDefinitions* ItemFieldDefinitions(Database& database)
{
    return DefinitionsIn(database.setup().itemFieldDefinitions);
}

CustomFieldDefinitions* HeaderFieldDefinitions(Database& database)
{
    return DefinitionsIn(database.setup().headerFieldDefinitions);
}

void RegisterCustomFields()
{
    RegisterType<CustomFieldValue>(CustomFieldValue::TypeId);
    RegisterType<CustomFieldDefinition>(CustomFieldDefinition::TypeId);
    RegisterType<CustomFieldValues>(CustomFieldValues::TypeId);
    RegisterType<CustomFieldDefinitions>(CustomFieldDefinitions::TypeId);
}

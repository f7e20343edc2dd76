#pragma once
// The shop's own extra fields of job headers and job items: numbered definitions (a name, a value type and
// a default) held by the set-up record, one list for job items and one for job headers, and the values that
// every job header and job item holds for them. Report fields and the record form read the values by
// number.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Database;

enum CustomFieldType : int32_t {
    CustomFieldUndefined = 0,
    CustomFieldText = 1,
    CustomFieldInteger = 2,
    CustomFieldNumber = 3
};

class CustomFieldValue : public Persistent {
public:
    static constexpr int32_t TypeId = 1060601;

    CustomFieldValue() = default;
    // The number of the source; its type (or the source's when type is 0), the data converted.
    CustomFieldValue(const CustomFieldValue& source, int32_t type);
    CustomFieldValue& operator=(const CustomFieldValue&) = delete;

    int32_t typeId() const override { return TypeId; }
    // type; the text, integer or double by type (nothing for other types); fieldNumber.
    int io(Archive& archive) override;
    CustomFieldValue* clone() const { return new CustomFieldValue(*this, 0); }

    // Only for texts: false for other types.
    bool setText(const char* text);
    void clearData();
    // The value converted into the new type.
    void changeType(int32_t newType);

    int asInt() const;
    double asDouble() const;
    String asText() const;
    // Each converts into the value's own type.
    void assignText(const char* text);
    void assignInt(int n);
    void assignDouble(double x);
    // Takes the other's type first while its own is undefined.
    void convertFrom(const CustomFieldValue& other);
    // The type becomes t (when not 0) without converting, then the value is assigned.
    void setTextAs(const char* text, int32_t t);
    void setIntAs(int n, int32_t t);
    void setDoubleAs(double x, int32_t t);

    int32_t type = CustomFieldUndefined;
    int32_t fieldNumber = 0;
    // The data by type; the others stay empty or 0.
    String text;
    int32_t integer = 0;
    double number = 0;
};

class CustomFieldDefinition : public Persistent {
public:
    static constexpr int32_t TypeId = 2060601;

    explicit CustomFieldDefinition(int32_t type = CustomFieldUndefined);

    int32_t typeId() const override { return TypeId; }
    // name, defaultValue as an embedded object, optional.
    int io(Archive& archive) override;
    CustomFieldDefinition* clone() const;

    int32_t number() const { return defaultValue.fieldNumber; }

    CustomFieldValue defaultValue;   // the type and the default; its number is the definition's
    String name;
    int32_t optional = 0;            // attached to single items by hand
};

// The values of one job header or job item, in display order.
class CustomFieldValues : public Persistent {
public:
    static constexpr int32_t TypeId = 3060601;

    CustomFieldValues() = default;
    ~CustomFieldValues() override;
    CustomFieldValues(const CustomFieldValues&) = delete;
    CustomFieldValues& operator=(const CustomFieldValues&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The count and each value as its own block; after reading, unnumbered values are numbered.
    int io(Archive& archive) override;

    CustomFieldValue* findByNumber(int n) const;
    // -1 when empty.
    int highestNumber() const;
    void assign(const CustomFieldValues& other);
    void clear() { values.deleteAllObjects(); }
    bool equals(const CustomFieldValues& other) const;

    DynPtrArray<CustomFieldValue> values;   // owned
};

// The set-up's definitions of the item fields or of the job header fields, in display order.
class CustomFieldDefinitions : public Persistent {
public:
    static constexpr int32_t TypeId = 4060601;

    CustomFieldDefinitions() = default;
    ~CustomFieldDefinitions() override;
    CustomFieldDefinitions(const CustomFieldDefinitions&) = delete;
    CustomFieldDefinitions& operator=(const CustomFieldDefinitions&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    CustomFieldDefinition* findByNumber(int n) const;
    int highestNumber() const;
    // 1 for an empty list, else one above the highest.
    int nextNumber() const;
    void assign(const CustomFieldDefinitions& other);
    // The values start afresh: one from the default of every definition that is not optional. Answers
    // whether any was made.
    bool createValues(CustomFieldValues& values) const;

    DynPtrArray<CustomFieldDefinition> definitions;   // owned
};

// After a read a field numbered 0 takes its 1-based position, or the next number above it that no other
// field of the list holds, so two fields never share one (0, 0, 5 become 1, 2, 5; 2, 0 become 2, 3).
void NumberUnnumberedFields(std::vector<int32_t*>& numbers);

// The database's item field and job header field definitions (the set-up's two records, made empty when
// the set-up has none); null when the set-up holds a record of another class.
CustomFieldDefinitions* ItemFieldDefinitions(Database& database);
CustomFieldDefinitions* HeaderFieldDefinitions(Database& database);

// Registers the four classes with the type registry. Part of the start-up, before the set-up is read.
void RegisterCustomFields();

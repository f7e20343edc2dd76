#pragma once
// One numbered dimension of an item: its value, how it is shown (label, own text, group, letter in the
// dimension list), its state and the special values it may hold.

#include "foundation/Archive.h"
#include "foundation/String.h"
#include "items/model/ItemValues.h"
#include "items/model/PersistentInt.h"

#include <cstdint>
#include <vector>

// Parameter states: whether the value counts, is listed for editing and is filled from dimension records.
enum : int32_t {
    ParameterInput = 0,       // active, listed, filled from dimension records
    ParameterSecondary = 1,   // active and listed; the item class sets it itself
    ParameterHidden = 2,      // not used by the present variant; reads as 0
    ParameterCalculated = 3   // active, calculated by the item, not listed
};

// The optional record a parameter keeps. What it means is the item class's business; the parameter only
// stores and copies it, so a class that keeps one derives it from here.
class ParameterAttachment : public Persistent {
public:
    virtual ParameterAttachment* clone() const = 0;
};

class Parameter : public Persistent {
public:
    static constexpr int32_t TypeId = 1000;

    // The registry's empty parameter is (-1, 0, no label, length, input, group 0).
    explicit Parameter(int32_t orderKey = -1, double value = 0, int32_t label = -1, int32_t unitKind = UnitKindLength,
                       int32_t state = ParameterInput, int32_t group = 0);
    ~Parameter() override;
    Parameter& operator=(const Parameter&) = delete;

    int32_t typeId() const override { return TypeId; }
    // label, orderKey, value, unitKind, state, the locked block, hasSpecialValues, the special values with
    // their count, text, the attachment (flag, then the object), group, fallback.
    int io(Archive& archive) override;
    // Every field, the attachment through its own clone, the locked flag and displayIndex included.
    virtual Parameter* clone() const;

    // States 0, 1 and 3.
    bool isActive() const;
    // States 0 and 1, and only unlocked ones unless includeLocked.
    bool isListed(bool includeLocked) const;
    bool isLocked() const { return locked.value != 0; }
    // A value of 1e6 or more with a list of special values to show it by.
    bool showsSpecialValue() const;
    // The letter of displayIndex: A to Z, then a to z, then A again ('?' before the first rebuild).
    char letter() const;
    // The own text, else the label's text with " #group" for a group above 0; no trailing blanks.
    String& displayName(String& out) const;
    // A shown special value as its message text, otherwise the number in the units' format for the
    // decimals choice (how many decimals fewer than the set-up's).
    String& formatValue(String& out, int decimalsChoice) const;
    // 2 a special value is shown, 0 a secondary input, 1 otherwise (the template export's edit style).
    int editStyle() const;
    // list ends with -1; null changes nothing.
    void setSpecialValues(const int32_t* list);
    // Drops the special values; a value that was one becomes 0.
    void clearSpecialValues();
    // Item classes call this on their millimetre defaults when the database is imperial.
    void convertDefaultToInches();

    int32_t label = -1;
    String text;
    ParameterAttachment* attachment = nullptr;   // owned, or none
    int32_t orderKey = -1;
    double value = 0;
    double fallback = SpecialValueBase;          // 1e6: none
    int32_t unitKind = UnitKindLength;
    int32_t group = 0;
    int32_t state = ParameterInput;
    int32_t hasSpecialValues = 0;
    std::vector<int32_t> specialValues;
    int32_t displayIndex = -1;                   // not stored
    int32_t scratch = 0;                         // not stored
    PersistentInt locked;

private:
    Parameter(const Parameter& other);
};

// A parameter made with a millimetre default, in the current database's units: its default goes to inches
// in an imperial database (a special value stays as it is). Answers the parameter.
Parameter* InDatabaseUnits(Parameter* parameter);

// Appends the dictionary text of a label and " #group" for a group above 0, trimmed at the right: the
// name of a parameter or option without an own text.
String& LabelName(String& out, int32_t label, int32_t group);

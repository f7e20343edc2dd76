#pragma once
// One numbered choice of an item. The kind is the editor kind and the state in one word: item classes hide
// an option by giving it kind 3, and the value of a hidden option counts only when it keeps its value.
//
// Virtual operations in slot order: destructor, typeId, io, endIo, clone, setMinimum, isValid, and for
// range options setMaximum.

#include "foundation/Archive.h"
#include "items/model/ItemValues.h"
#include "items/model/PersistentInt.h"

#include <cstdint>
#include <vector>

enum : int32_t {
    OptionKindInteger = 0,   // IntegerOption: a whole number between its bounds
    OptionKindNumber = 1,    // RangeOption
    OptionKindChoice = 2,    // ChoiceOption: the value is the index of the chosen message
    OptionKindInactive = 3,  // a hidden option, and a bare Option
    OptionKindPlain = 4,     // OptionClass251899: a plain value, always valid
    OptionKindFurther = 5    // OptionClass13737
};

class Option : public Persistent {
public:
    static constexpr int32_t TypeId = 1001;

    // The registry's empty option is (-1, 0, no label, plain, group 0).
    explicit Option(int32_t orderKey = -1, double value = 0, int32_t label = -1, int32_t unitKind = UnitKindPlain,
                    int32_t group = 0);
    Option& operator=(const Option&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The option fields: label, orderKey, value, unitKind, kind, hasSpecialValues, the special values with
    // their count, group, keepsValue, the locked block. Subclasses write their own fields first.
    int io(Archive& archive) override;
    // Every field, the choices included.
    virtual Option* clone() const;
    // Range options take the bound and pull the value inside it; other kinds ignore it.
    virtual void setMinimum(double minimum);
    virtual bool isValid() const;

    // Any kind but 3.
    bool isActive() const { return kind != OptionKindInactive; }
    bool isLocked() const { return locked.value != 0; }
    // The label's text with " #group" for a group above 0; options have no own text.
    String& displayName(String& out) const;
    // As Parameter::setSpecialValues, refused for choices (kind 2) and kind 4.
    void setSpecialValues(const int32_t* list);

    int32_t kind = OptionKindInactive;
    int32_t label = -1;
    int32_t orderKey = -1;
    int32_t group = 0;
    double value = 0;
    int32_t unitKind = UnitKindPlain;
    int32_t keepsValue = 0;            // 1: the value counts even while the option is hidden
    int32_t hasSpecialValues = 0;
    std::vector<int32_t> specialValues;
    PersistentInt locked;

protected:
    Option(const Option& other) = default;
    // The option fields without closing the block.
    void ioOptionFields(Archive& archive);
};

// A number between two bounds. The sixth constructor argument is the stored unit kind (2 marks the
// notch-size options whose values below 1 are codes).
class RangeOption : public Option {
public:
    static constexpr int32_t TypeId = 1008;

    explicit RangeOption(int32_t orderKey = -1, double value = 0, double minimum = 0, double maximum = 0,
                         int32_t label = -1, int32_t unitKind = UnitKindPlain);

    int32_t typeId() const override { return TypeId; }
    // minimum, maximum, then the option fields.
    int io(Archive& archive) override;
    Option* clone() const override;
    void setMinimum(double bound) override;
    bool isValid() const override;
    virtual void setMaximum(double bound);

    double minimum = 0;
    double maximum = 0;

protected:
    RangeOption(const RangeOption& other) = default;
};

// A whole number between two bounds: a range option of kind 0.
class IntegerOption : public RangeOption {
public:
    static constexpr int32_t TypeId = 1007;

    explicit IntegerOption(int32_t orderKey = -1, double value = 0, double minimum = 0, double maximum = 0,
                           int32_t label = -1, int32_t unitKind = UnitKindPlain);

    int32_t typeId() const override { return TypeId; }
    Option* clone() const override;

protected:
    IntegerOption(const IntegerOption& other) = default;
};

// One of a list of messages; the value is the 0-based index of the chosen one.
class ChoiceOption : public Option {
public:
    static constexpr int32_t TypeId = 1002;

    // choices end with -1; null gives an empty list. The fifth argument is the stored unit kind.
    explicit ChoiceOption(int32_t orderKey = -1, double value = 0, int32_t label = -1, const int32_t* choices = nullptr,
                          int32_t unitKind = UnitKindPlain);

    int32_t typeId() const override { return TypeId; }
    // The choices with their count, then the option fields.
    int io(Archive& archive) override;
    Option* clone() const override;
    // 0 <= value <= number of choices - 1.
    bool isValid() const override;

    // list ends with -1; null empties the list.
    void setChoices(const int32_t* list);
    void addChoice(int32_t message) { choices.push_back(message); }

    std::vector<int32_t> choices;

protected:
    ChoiceOption(const ChoiceOption& other) = default;
};

// The option of kind 4: a plain value, always valid (item class 1368 keeps notch-table indexes in four).
class OptionClass251899 : public Option {
public:
    static constexpr int32_t TypeId = 251899;

    explicit OptionClass251899(int32_t orderKey = -1, double value = 0, int32_t label = -1);

    int32_t typeId() const override { return TypeId; }
    Option* clone() const override;

protected:
    OptionClass251899(const OptionClass251899& other) = default;
};

// The option of kind 5, always valid (item class 1005 keeps one).
class OptionClass13737 : public Option {
public:
    static constexpr int32_t TypeId = 13737;

    explicit OptionClass13737(int32_t orderKey = -1, double value = 0, int32_t label = -1);

    int32_t typeId() const override { return TypeId; }
    Option* clone() const override;

protected:
    OptionClass13737(const OptionClass13737& other) = default;
};

// An option made with a millimetre length for its default: declared a length, and in an imperial database
// its default in inches, as InDatabaseUnits does for a parameter. Answers the option.
Option* LengthInDatabaseUnits(Option* option);

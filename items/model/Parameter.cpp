/*
 * Keeps one item dimension: stores and copies it, tells from its state whether it is active or
 * listed, and turns it into text. The value doubles as a code: from SpecialValueBase up, while
 * hasSpecialValues is set, it is an index into specialValues, and formatting, edit style and unit
 * conversion branch on that. The parameter owns its attachment, so copying clones it and reading
 * replaces it.
 */
#include "items/model/Parameter.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"


Parameter::Parameter(int32_t orderKey, double value, int32_t label, int32_t unitKind, int32_t state, int32_t group)
    : label(label), orderKey(orderKey), value(value), unitKind(unitKind), group(group), state(state)
{
}

// A memberwise copy would share the owned attachment and delete it twice. A field added to the
// class must be listed here too, or clones get its default.
Parameter::Parameter(const Parameter& other)
    : Persistent(), label(other.label), text(other.text), attachment(other.attachment ? other.attachment->clone() : nullptr),
      orderKey(other.orderKey), value(other.value), fallback(other.fallback), unitKind(other.unitKind),
      group(other.group), state(other.state), hasSpecialValues(other.hasSpecialValues),
      specialValues(other.specialValues), displayIndex(other.displayIndex), scratch(other.scratch),
      locked(other.locked.value)
{
}

Parameter::~Parameter()
{
    delete attachment;
}

Parameter* Parameter::clone() const
{
    return new Parameter(*this);
}

// The order of the calls is the stored layout for reading and writing alike, so moving or
// inserting one makes existing records unreadable.
int Parameter::io(Archive& archive)
{
    archive.ioInt(label);
    archive.ioInt(orderKey);
    archive.ioDouble(value);
    archive.ioInt(unitKind);
    archive.ioInt(state);
    archive.ioObject(&locked);
    archive.ioInt(hasSpecialValues);

    IoIntList(archive, specialValues);

    archive.ioString(text);

    int32_t present = attachment ? 1 : 0;
    archive.ioInt(present);
    if (archive.isWriting()) {
        if (attachment)
            archive.writeObject(attachment);
    } else {
        // Reading into a used parameter drops its old attachment even when the record holds none.
        delete attachment;
        attachment = nullptr;
        if (present && !archive.failed()) {
            Persistent* object = archive.readObject();
            attachment = dynamic_cast<ParameterAttachment*>(object);
            // A flag that promises a record the block does not hold, or a record of a class that is no
            // attachment, is a damaged file.
            if (!attachment) {
                // After a failed cast only object still points to the wrong-class record; it may
                // also be null, which delete accepts.
                delete object;
                archive.failDamaged();
            }
        }
    }

    archive.ioInt(group);
    archive.ioDouble(fallback);
    return archive.endBlock();
}

bool Parameter::isActive() const
{
    return state == ParameterInput || state == ParameterSecondary || state == ParameterCalculated;
}

bool Parameter::isListed(bool includeLocked) const
{
    if (isLocked() && !includeLocked)
        return false;
    return state == ParameterInput || state == ParameterSecondary;
}

bool Parameter::showsSpecialValue() const
{
    return value >= SpecialValueBase && hasSpecialValues;
}

// Index 27 gives q 1 and r 1, so 'b'; index 52 gives q 2 and r 0, so 'A' again.
char Parameter::letter() const
{
    if (displayIndex < 0)
        return '?';
    int q = displayIndex / 26;
    int r = displayIndex % 26;
    return char(q % 2 == 0 ? 'A' + r : 'a' + r);
}

String& LabelName(String& out, int32_t label, int32_t group)
{
    out.assign(TheDictionary().text(label));
    if (group > 0)
        out.appendFormat(" #%i", group);
    return out.trim(1);
}

String& Parameter::displayName(String& out) const
{
    // An own text replaces the whole name, so the group suffix is not added to it.
    if (!text.isEmpty()) {
        out.assign(text.c_str());
        return out.trim(1);
    }
    return LabelName(out, label, group);
}

String& Parameter::formatValue(String& out, int decimalsChoice) const
{
    if (showsSpecialValue()) {
        // With a base of 1e6, a value of 1000002 gives index 2, the third text.
        double index = value - SpecialValueBase;
        // A value past the list (a damaged or foreign file) is shown as the number it is.
        if (index < double(specialValues.size()))
            return out.assign(TheDictionary().text(specialValues[size_t(index)]));
    }
    String format;
    CurrentUnits().numberFormat(&format, decimalsChoice);
    return out.format(format.c_str(), value);
}

int Parameter::editStyle() const
{
    if (showsSpecialValue())
        return 2;
    return state == ParameterSecondary ? 0 : 1;
}

void Parameter::setSpecialValues(const int32_t* list)
{
    if (!list)
        return;
    specialValues = MessagesOf(list);
    hasSpecialValues = 1;
}

void Parameter::clearSpecialValues()
{
    if (!hasSpecialValues)
        return;
    hasSpecialValues = 0;
    // Without the flag such a value would be shown and converted as an ordinary number.
    if (value >= SpecialValueBase)
        value = 0;
}

Parameter* InDatabaseUnits(Parameter* parameter)
{
    // The value is tested directly because a new parameter has no special values list yet, so the
    // check in convertDefaultToInches would not spare its code.
    if (parameter && CurrentUnits().isImperial() && parameter->value < SpecialValueBase)
        parameter->convertDefaultToInches();
    return parameter;
}

void Parameter::convertDefaultToInches()
{
    if (showsSpecialValue())
        return;
    // For UnitKindLengthOrCode only positive values are lengths; zero and negative ones stay
    // unscaled.
    if (unitKind == UnitKindLength || (unitKind == UnitKindLengthOrCode && value > 0))
        value *= MillimetresToInches;
}

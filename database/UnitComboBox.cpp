#include "database/UnitComboBox.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"

UnitComboBox::UnitComboBox(UnitCode* bound, bool all) : allowAll(all)
{
    bind(bound);
    fill();
}

UnitComboBox::~UnitComboBox()
{
    clear();
}

void UnitComboBox::clear()
{
    entries.deleteAllObjects();
    selection = -1;
}

void UnitComboBox::add(const char* text, UnitCode code)
{
    entries.insertAt(new Entry{String(text), code});
}

UnitCode* UnitComboBox::bind(UnitCode* bound)
{
    UnitCode* previous = variable;
    variable = bound;
    shown = bound ? *bound : UnitCode(UnitCodeUnset);
    shown.applyCurrentSystem();
    family = shown;
    family.clearStep();
    family.clearSystem();
    return previous;
}

void UnitComboBox::fill()
{
    clear();
    if (!shown.isSet()) {
        add(TheDictionary().text(38), UnitCode(UnitCodeUnset));
        selection = 0;
        enabled = false;
        return;
    }
    enabled = true;
    if (!family.hasSystem()) {
        addFamily(family);
        return;
    }
    if (!allowAll) {
        addFamily(UnitCode(family.value() | (uint32_t(shown.systemBits()) << 28)));
        return;
    }
    if (family.dimension() == UnitCurrency) {
        const Setup& setup = GetDatabase().setup();
        for (int i = 0; i < setup.currencies.count() && i < 16; ++i) {
            const Currency* currency = setup.currencies.at(i);
            if (!currency || currency->isBlank())
                continue;
            UnitCode code(family.value() | (uint32_t(i) << 28));
            String text;
            code.format(&text, UnitCode(UnitCodeUnset));
            if (!currency->name.isEmpty())
                text.appendFormat(" (%s)", currency->name.c_str());
            add(text.c_str(), code);
        }
        return;
    }
    addFamily(UnitCode(family.value() | UnitMetricBits));
    addFamily(UnitCode(family.value() | UnitImperialBits));
}

void UnitComboBox::addFamily(UnitCode familyCode)
{
    for (int step = 0; step < 16; ++step) {
        UnitCode code(familyCode.value() | (uint32_t(step) << 8));
        String text;
        code.format(&text, UnitCode(UnitCodeUnset));
        if (text.isEmpty())
            break;
        if (code.dimension() == UnitCurrency) {
            const Currency& currency = GetDatabase().setup().units().currencyRecord(code.systemBits());
            if (!currency.name.isEmpty())
                text.appendFormat(" (%s)", currency.name.c_str());
        }
        add(text.c_str(), code);
    }
}

void UnitComboBox::toControl()
{
    UnitCode current = variable ? *variable : UnitCode(UnitCodeUnset);
    if (!current.sameKind(family)) {
        bind(variable);
        fill();
    }
    selection = -1;
    for (int i = 0; i < entries.count() && selection < 0; ++i)
        if (entries.at(i)->code.equals(current))
            selection = i;
    if (selection < 0)
        for (int i = entries.count() - 1; i >= 0 && selection < 0; --i)
            if (!entries.at(i)->code.isSet())
                selection = i;
}

void UnitComboBox::fromControl()
{
    const Entry* chosen = entries.at(selection);
    if (!variable || !chosen)
        return;
    UnitCode code = chosen->code;
    if (variable->isCurrentSystemLength() && code.isCurrentSystemLength())
        code.clearSystem();
    *variable = code;
}

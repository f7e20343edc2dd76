/*
 * Keeps a list of unit choices for a bound UnitCode and copies it into the drop-down control when
 * there is a window. Binding derives shown and family from the variable, and fill builds the
 * entries from these two, so fill has to follow bind. toControl and fromControl then move the
 * choice between the variable and the selection. The selection is an index into entries and into
 * the control alike.
 */
#include "database/UnitComboBox.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"

UnitComboBox::UnitComboBox(Window* parent, int controlId, UnitCode* bound, bool all)
    : ComboBox(parent, controlId), allowAll(all)
{
    setByData(true);
    bind(bound);
    fill();
}

UnitComboBox::~UnitComboBox()
{
    clearEntries();
}

void UnitComboBox::clearEntries()
{
    entries.deleteAllObjects();
    // The old selection is an index into the entries just deleted.
    selection = -1;
}

void UnitComboBox::mirror()
{
    if (!handle())
        return;
    clear();
    for (const Entry* e : entries)
        addString(e->text.c_str(), static_cast<intptr_t>(e->code.value()));
    // The items must be in the control before one of them can be selected by index.
    setCurSel(selection);
    enable(enabled);
}

int UnitComboBox::load()
{
    toControl();
    return unitVariable ? 1 : 0;
}

int UnitComboBox::save()
{
    fromControl();
    return 1;
}

void UnitComboBox::add(const char* text, UnitCode code)
{
    entries.insertAt(new Entry{String(text), code});
}

UnitCode* UnitComboBox::bind(UnitCode* bound)
{
    UnitCode* previous = unitVariable;
    unitVariable = bound;
    bindUnsigned(bound ? &bound->word : nullptr);
    shown = bound ? *bound : UnitCode(UnitCodeUnset);
    // Only the copies are changed, not the variable. In a metric installation a variable of 0x101
    // gives shown 0x20000101 and family 0x1.
    shown.applyCurrentSystem();
    family = shown;
    family.clearStep();
    family.clearSystem();
    return previous;
}

void UnitComboBox::fill()
{
    clearEntries();
    if (!shown.isSet()) {
        add(TheDictionary().text(38), UnitCode(UnitCodeUnset));
        selection = 0;
        enabled = false;
    } else if (!family.hasSystem()) {
        enabled = true;
        addFamily(family);
    } else if (!allowAll) {
        enabled = true;
        // bind took the system out of the family, so the code's own is put back; for money this
        // leaves the one bound currency.
        addFamily(UnitCode(family.value() | (uint32_t(shown.systemBits()) << 28)));
    } else {
        enabled = true;
        addSystems();
    }
    mirror();
}

void UnitComboBox::addSystems()
{
    if (family.dimension() == UnitCurrency) {
        const Setup& setup = GetDatabase().setup();
        // The index has to fit the four system bits of a code, hence the limit of 16.
        for (int i = 0; i < setup.currencies.count() && i < 16; ++i) {
            const Currency* currency = setup.currencies.at(i);
            if (!currency || currency->isBlank())
                continue;
            // The code carries the index in the set-up, which differs from the entry's position
            // once a blank currency has been skipped.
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
        // The first step without a name ends the family. A currency gets one entry, as
        // currencyIndex refuses steps above 0.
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
    UnitCode current = unitVariable ? *unitVariable : UnitCode(UnitCodeUnset);
    // The variable may have been changed from outside to another dimension or power, for which the
    // present entries do not fit.
    if (!current.sameKind(family)) {
        bind(unitVariable);
        fill();
    }
    selection = -1;
    // equals fills in the installation's system, so a length stored without system bits still
    // finds its entry.
    for (int i = 0; i < entries.count() && selection < 0; ++i)
        if (entries.at(i)->code.equals(current))
            selection = i;
    // A unit that is not in the list falls back to an unset entry, or to no selection when there
    // is none.
    if (selection < 0)
        for (int i = entries.count() - 1; i >= 0 && selection < 0; --i)
            if (!entries.at(i)->code.isSet())
                selection = i;
    if (handle())
        setCurSel(selection);
}

void UnitComboBox::fromControl()
{
    // Without a window the selection field itself is the choice.
    if (handle())
        selection = getCurSel();
    const Entry* chosen = entries.at(selection);
    if (!unitVariable || !chosen)
        return;
    UnitCode code = chosen->code;
    // Both must be in the installation's system. With a metric one, 0x0 changed to 0x20000100 is
    // stored as 0x100, but a variable of 0x40000000 takes 0x20000100 with its bits.
    if (unitVariable->isCurrentSystemLength() && code.isCurrentSystemLength())
        code.clearSystem();
    *unitVariable = code;
}

UnitCode UnitComboBox::chosenUnit()
{
    if (!unitVariable)
        return UnitCode(UnitCodeUnset);
    // fromControl does the work on the variable itself, which is then put back; with nothing
    // selected the answer is the variable's present unit.
    const UnitCode kept = *unitVariable;
    fromControl();
    const UnitCode chosen = *unitVariable;
    *unitVariable = kept;
    return chosen;
}

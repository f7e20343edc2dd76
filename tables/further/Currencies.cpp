/*
 * Backs the currency grid with deep copies of the set-up's list, so edits stay apart from the
 * set-up until apply puts clones back.
 */
#include "tables/further/Currencies.h"

#include "database/Setup.h"

namespace {

constexpr BuiltInCurrency KnownCurrencies[] = {
    {"GBP", "Sterling", "\xA3", ""},
    {"USD", "US Dollars", "$", ""},
    {"EUR", "Euro", "\x80", ""},
    {"FRF", "Francs", "", "F"},
    {"DEM", "Deutsche Mark", "", "DM"},
    {"CAD", "Canadian Dollars", "$", ""},
};

}  // namespace

std::span<const BuiltInCurrency> BuiltInCurrencies()
{
    return KnownCurrencies;
}

bool FillFromBuiltInCode(Currency& currency)
{
    for (const BuiltInCurrency& known : KnownCurrencies) {
        if (currency.code.equalsNoCase(known.code)) {
            currency.name = known.name;
            currency.prefix = known.prefix;
            currency.suffix = known.suffix;
            return true;
        }
    }
    return false;
}

CurrencyEditing::CurrencyEditing(const Setup& setup) : defaultCurrency(setup.defaultCurrency)
{
    // A null entry becomes an empty currency instead of being skipped, so each row keeps its index
    // and defaultCurrency still points at the same one.
    for (const Currency* c : setup.currencies)
        entries.insertAt(c ? c->clone() : new Currency, -1);
    while (entries.count() < Setup::CurrencyCount)
        entries.insertAt(new Currency, -1);
}

CurrencyEditing::~CurrencyEditing()
{
    entries.deleteAllObjects();
}

void CurrencyEditing::codeChanged(int row)
{
    if (Currency* c = entries.at(row))
        FillFromBuiltInCode(*c);
}

int CurrencyEditing::invalidRateRow() const
{
    // Row 0 is the base currency and is not checked. The negated comparison also catches a NaN
    // rate, which a plain "less than" would let through.
    for (int i = 1; i < entries.count(); ++i)
        if (entries.at(i) && !(entries.at(i)->rate >= MinimumCurrencyRate))
            return i;
    return -1;
}

bool CurrencyEditing::apply(Setup& setup) const
{
    // Tested before anything is deleted, so a refused apply leaves the set-up's list whole.
    if (invalidRateRow() >= 0)
        return false;
    setup.currencies.deleteAllObjects();
    for (const Currency* c : entries)
        setup.currencies.insertAt(c ? c->clone() : new Currency, -1);
    setup.defaultCurrency = defaultCurrency;
    return true;
}

#pragma once
// The currencies the set-up knows by code, and the data side of the currency page: copies of the set-up's
// list are edited, a code the program knows fills in its name and symbols (the rate stays), and OK writes
// the copies back.

#include "database/Currency.h"
#include "foundation/DynPtrArray.h"

#include <span>

class Setup;

struct BuiltInCurrency {
    const char* code;
    const char* name;
    const char* prefix;   // code page 1252 bytes
    const char* suffix;
};

// The known codes, in the order the code list offers them. They carry no rates.
std::span<const BuiltInCurrency> BuiltInCurrencies();

// When the currency's code is a known one (ignoring case), its name, prefix and suffix become the known
// ones and true is answered; any other code changes nothing.
bool FillFromBuiltInCode(Currency& currency);

// The smallest rate the page accepts: a rate of 0 would divide every conversion by nothing.
constexpr double MinimumCurrencyRate = 0.0001;

class CurrencyEditing {
public:
    // Clones of the set-up's list (up to its 16 entries) and its default index.
    explicit CurrencyEditing(const Setup& setup);
    ~CurrencyEditing();
    CurrencyEditing(const CurrencyEditing&) = delete;
    CurrencyEditing& operator=(const CurrencyEditing&) = delete;

    // The row's code was changed: a known code fills the row's other texts.
    void codeChanged(int row);
    // Whether every rate but the base currency's is one the page accepts; the first row that is not, or -1.
    int invalidRateRow() const;
    // OK: the set-up's list replaced by clones of the edited entries; the default index written back.
    // Refused (false) while a rate is below the minimum.
    bool apply(Setup& setup) const;

    DynPtrArray<Currency> entries;   // owned
    int32_t defaultCurrency = 0;
};

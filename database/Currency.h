#pragma once
// One currency of the set-up's list: its code, display name, the symbols written around an amount and its
// exchange rate against the base currency (the list's first entry). The units convert money through it.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Currency : public Persistent {
public:
    static constexpr int32_t TypeId = 29080101;

    Currency() = default;
    Currency(const Currency& other);
    Currency& operator=(const Currency& other);
    ~Currency() override = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    Currency* clone() const { return new Currency(*this); }
    double toCurrency(double amount) const { return amount * rate; }
    double fromCurrency(double amount) const { return amount / rate; }
    // An amount of this currency in the target's: amount / this rate * target rate.
    double convert(const Currency& target, double amount) const { return target.toCurrency(fromCurrency(amount)); }
    // prefix + text, then " " + suffix, each when present.
    void decorate(String& text) const;
    // Blank entries are skipped by the set-up's lists.
    bool isBlank() const;
    // The symbol that names the currency as a unit: the prefix, else the suffix.
    const String& symbol() const { return prefix.isEmpty() ? suffix : prefix; }

    String code;     // such as "GBP"
    String name;
    String prefix;   // written before an amount
    String suffix;   // written after an amount, after one blank
    double rate = 1.0;
};

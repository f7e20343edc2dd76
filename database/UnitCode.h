#pragma once
// The word that says what a stored value measures and in which unit:
//   bits 0-2 power (0 plain, 1 squared, 2 cubed), 8-11 step within the family (0 the smallest unit),
//   16-19 dimension (UnitLength ... UnitPair, 0xF unset), 28-31 system (2 metric, 4 imperial, 0 the
//   installation's; the currency index for currency codes).
// Values of metric installations are millimetres, of imperial ones inches.

#include <cstdint>

class String;

enum : int { UnitLength = 0, UnitWeight = 1, UnitTime = 2, UnitSingle = 3, UnitCurrency = 4, UnitPair = 5, UnitUnset = 0xF };
enum : int { UnitSystemMetric = 2, UnitSystemImperial = 4 };
enum : uint32_t { UnitCodeUnset = 0xF0000, UnitMetricBits = 0x20000000, UnitImperialBits = 0x40000000 };
// Lengths, areas and volumes in the installation's own system: the smallest unit and the large one (metres,
// feet and their squares and cubes).
enum : uint32_t { BaseLength = 0x0, BaseArea = 0x1, BaseVolume = 0x2, LargeLength = 0x100, LargeArea = 0x101, LargeVolume = 0x102 };

class UnitCode {
public:
    constexpr UnitCode() = default;
    constexpr UnitCode(uint32_t word) : word(word) {}

    void assign(int value) { word = uint32_t(value); }
    uint32_t value() const { return word; }

    int power() const { return int(word & 0x7); }
    int step() const { return int((word >> 8) & 0xF); }
    int dimension() const { return int((word >> 16) & 0xF); }
    int systemBits() const { return int(word >> 28); }
    // The code's own system, else the installation's (2 or 4).
    int system() const;

    bool isSet() const { return dimension() != UnitUnset; }
    void clear() { word |= UnitCodeUnset; }
    // Same dimension, step and power; lengths with the installation's system filled in, weights and
    // currencies by their own bits; dimensions without a system match whatever their bits.
    bool equals(UnitCode other) const;
    bool notEqual(UnitCode other) const { return !equals(other); }
    bool operator==(UnitCode other) const { return equals(other); }
    // Same dimension and power.
    bool sameKind(UnitCode other) const { return dimension() == other.dimension() && power() == other.power(); }
    // The word with the other's bits set as well, into out; answers out.
    UnitCode* combine(UnitCode* out, const UnitCode& bits) const;
    // 0x40000 with the index in bits 28-31 for indices 1 to 15, else the base currency's 0x40000.
    static UnitCode currency(int index);
    // Only lengths, weights and currencies carry a system.
    bool hasSystem() const;
    void clearSystem() { word &= 0x0FFFFFFFu; }
    void clearStep() { word &= ~0xF00u; }
    // Codes never use steps above 2; step 15 would carry into bit 12.
    void nextStep() { word += 0x100u; }
    // A length code without system takes the installation's system bits.
    void applyCurrentSystem();
    bool isCurrentSystemLength() const;
    int nameMessage() const;
    // The unit text of this code per the other (see Units::formatRange); answers out.
    String* format(String* out, UnitCode per) const;
    // With a set per: appends " " and format(per); else Units::unitLabel. Answers out.
    String* formatWithUnit(String* out, UnitCode per) const;

    uint32_t word = 0;
};

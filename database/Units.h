#pragma once
// Conversion, naming and formatting of values by unit code, by the installation's unit system and
// precision. Not an object of its own: a view of the set-up record, whose fields it reads. Callers take
// it from the current database: CurrentUnits().convert(...), or GetDatabase().setup().units().

#include "database/UnitCode.h"
#include "foundation/String.h"

#include <cstdint>

class Currency;
class Setup;

class Units {
public:
    explicit Units(const Setup& setup) : setup(setup) {}

    bool isMetric() const;
    bool isImperial() const;
    uint32_t systemBits() const { return isMetric() ? UnitMetricBits : UnitImperialBits; }
    // Point and value comparisons.
    double tolerance() const { return isMetric() ? 0.001 : 0.00005; }
    // The larger of the set-up's geometry tolerance and ten comparison tolerances.
    double geometryTolerance() const;
    // The other end of the scale is CoordinateLimit (foundation/NumberText.h): the readers of outside
    // drawings, nests and programs refuse coordinates beyond it.
    static double thicknessTolerance() { return 0.0005; }
    static double smallDistance() { return 0.01; }
    // shown = displayDecimals + 1, precision = 3 metric, 5 imperial; answers precision.
    int decimals(int* shown, int* precision) const;
    void secondaryDecimals(int* low, int* high) const;
    // A printf format with displayDecimals - reduce + 1 decimals (not below 0), such as "%1.3f".
    String* numberFormat(String* out, int reduce) const;
    double convert(double value, UnitCode from, UnitCode to) const;
    // The dictionary message of a unit's name; -1 for unset or unnamed codes.
    int unitNameMessage(UnitCode code) const;
    // The name of a unit: a currency's symbol, else the dictionary text (empty when it has none).
    String unitName(UnitCode code) const;
    // "a/b", "a", "per b" or "" by which of the two have a name.
    String* formatRange(String* out, UnitCode a, UnitCode b) const;
    // Appends the unit's name to a number text, or decorates it with a currency's symbols.
    void unitLabel(String* out, UnitCode code) const;
    int currencyIndex(UnitCode code) const;
    // The currency at the index, else the default one, else the set-up's blank currency of rate 1.0.
    const Currency& currencyRecord(int index) const;

private:
    const Setup& setup;
};

// The installation's units: those of the current database's set-up.
Units CurrentUnits();
// A value with the installation's display decimals (Units::numberFormat), without a unit.
String DisplayNumber(double value);

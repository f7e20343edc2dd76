/*
 * Converts values between unit codes, names units and builds number formats from the set-up. A
 * conversion gathers one linear factor over systems and steps and raises it to the code's power at
 * the end. Names start as message numbers and become texts that are joined or appended, with -1
 * and the empty string meaning no name. Currencies take their own path through the set-up's
 * records.
 */
#include "database/Units.h"

#include "database/Currency.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"

#include <algorithm>

bool Units::isMetric() const
{
    // Any unitSystem other than 0 and 1 is neither metric nor imperial here, while
    // UnitCode::system takes all but 0 as imperial.
    return setup.unitSystem == 0;
}

bool Units::isImperial() const
{
    return setup.unitSystem == 1;
}

double Units::geometryTolerance() const
{
    // The set-up can raise the geometry tolerance but not lower it below ten times the basic one.
    return std::max(setup.geometryTolerance, 10.0 * tolerance());
}

int Units::decimals(int* shown, int* precision) const
{
    // The result is the precision of the system, while shown comes from the set-up; either pointer
    // may be null.
    int p = isMetric() ? 3 : 5;
    if (shown)
        *shown = setup.displayDecimals + 1;
    if (precision)
        *precision = p;
    return p;
}

void Units::secondaryDecimals(int* low, int* high) const
{
    if (low)
        *low = 0;
    if (high)
        *high = setup.secondaryDecimals + 1;
}

String* Units::numberFormat(String* out, int reduce) const
{
    // displayDecimals 2 with reduce 0 gives "%1.3f"; a large reduce stops at "%1.0f".
    int n = std::max(0, setup.displayDecimals - reduce + 1);
    out->format("%c1.%if", '%', n);
    return out;
}

namespace {

// The factors from one step of a family to the next, by dimension and system.
struct StepList {
    // Entry i leads from step i to step i + 1, so a list of count factors covers the steps 0 to
    // count.
    const double* factors;
    int count;
};

constexpr double Metric[] = {1000.0};
constexpr double Inches[] = {12.0};
constexpr double Ounces[] = {16.0};
constexpr double Seconds[] = {60.0, 60.0};

StepList StepsOf(int dimension, bool imperial)
{
    switch (dimension) {
    case UnitLength: return imperial ? StepList{Inches, 1} : StepList{Metric, 1};
    case UnitWeight: return imperial ? StepList{Ounces, 1} : StepList{Metric, 1};
    case UnitTime: return StepList{Seconds, 2};
    default: return StepList{nullptr, 0};
    }
}

}  // namespace

double Units::convert(double value, UnitCode from, UnitCode to) const
{
    // Codes that do not match give the value back unchanged, so the result does not tell the
    // caller that nothing was converted.
    if (!from.isSet() || !to.isSet() || from.dimension() != to.dimension() || from.power() != to.power())
        return value;
    int dimension = from.dimension();
    if (dimension == UnitCurrency) {
        const Currency& source = currencyRecord(currencyIndex(from));
        const Currency& target = currencyRecord(currencyIndex(to));
        return source.convert(target, value);
    }

    int fromSystem = from.system();
    int toSystem = to.system();
    double f = 1.0;
    bool multiply = true;
    if (fromSystem != toSystem) {
        // The factor is kept as millimetres per inch or grams per ounce. Going to imperial divides
        // by it, so the steps below must change it the opposite way.
        multiply = fromSystem == UnitSystemImperial;
        f = dimension == UnitLength ? 25.4 : dimension == UnitWeight ? 28.3495 : 1.0;
    }

    StepList fromSteps = StepsOf(dimension, fromSystem == UnitSystemImperial);
    StepList toSteps = StepsOf(dimension, toSystem == UnitSystemImperial);
    // A code can hold steps up to 15; larger ones than the list covers would read past its end.
    if (from.step() > fromSteps.count || to.step() > toSteps.count)
        return value;
    // Two feet to metres: 25.4 times 12 is 304.8, divided by 1000 is 0.3048, and the value becomes
    // 0.6096.
    for (int i = from.step() - 1; i >= 0; --i)
        f = multiply ? f * fromSteps.factors[i] : f / fromSteps.factors[i];
    for (int i = to.step() - 1; i >= 0; --i)
        f = multiply ? f / toSteps.factors[i] : f * toSteps.factors[i];

    if (f == 1.0)
        return value;
    // The factor is linear, so square feet to square inches turn 12 into 144.
    double scale = from.power() == 1 ? f * f : from.power() == 2 ? f * f * f : f;
    return multiply ? value * scale : value / scale;
}

int Units::unitNameMessage(UnitCode code) const
{
    if (!code.isSet())
        return -1;
    int step = code.step();
    int power = code.power();
    switch (code.dimension()) {
    case UnitLength:
    case UnitWeight: {
        int system = code.system();
        // These limits also keep the table indices below in range.
        if ((system != UnitSystemMetric && system != UnitSystemImperial) || step > 1 || power > 2)
            return -1;
        bool imperial = system == UnitSystemImperial;
        if (code.dimension() == UnitWeight) {
            if (power != 0)
                return -1;
            static constexpr int Weights[2][2] = {{2192, 1734}, {2193, 1435}};
            return Weights[imperial][step];
        }
        // Indexed by system, step and power: an imperial area of step 1 is Lengths[1][1][1],
        // message 1436.
        static constexpr int Lengths[2][2][3] = {{{1419, 2186, 2187}, {1421, 1912, 2188}},
                                                 {{1420, 2189, 2190}, {1422, 1436, 2191}}};
        return Lengths[imperial][step][power];
    }
    case UnitTime: {
        static constexpr int Times[3] = {617, 2194, 2602};
        return power == 0 && step <= 2 ? Times[step] : -1;
    }
    case UnitSingle: return power == 0 && step == 0 ? 2195 : -1;
    case UnitCurrency: return power == 0 && step == 0 ? 2196 : -1;
    case UnitPair: return step == 0 ? 1237 : 3075;
    default: return -1;
    }
}

String Units::unitName(UnitCode code) const
{
    // A currency shows the symbol from its own record instead of the general message that
    // unitNameMessage has for money.
    if (code.isSet() && code.dimension() == UnitCurrency) {
        int index = currencyIndex(code);
        return index >= 0 ? String(currencyRecord(index).symbol()) : String();
    }
    int message = unitNameMessage(code);
    return message >= 0 ? String(TheDictionary().text(message)) : String();
}

String* Units::formatRange(String* out, UnitCode a, UnitCode b) const
{
    String nameA = unitName(a);
    String nameB = unitName(b);
    // The former content is dropped here, whereas unitLabel adds to its string.
    out->free();
    if (!nameA.isEmpty()) {
        out->appendString(nameA);
        if (!nameB.isEmpty()) {
            out->appendChar('/');
            out->appendString(nameB);
        }
    } else if (!nameB.isEmpty()) {
        // With only the second name, an introducing text comes before it, except for the pair code
        // of step 1.
        if (b.value() != 0x50100)
            out->format("%s ", TheDictionary().text(3505));
        out->appendString(nameB);
    }
    return out;
}

void Units::unitLabel(String* out, UnitCode code) const
{
    if (!code.isSet())
        return;
    int dimension = code.dimension();
    // Currencies are handled before the range test below, which would otherwise turn them away.
    if (dimension == UnitCurrency) {
        int index = currencyIndex(code);
        if (index >= 0)
            currencyRecord(index).decorate(*out);
        return;
    }
    if (dimension > UnitSingle)
        return;
    String name = unitName(code);
    if (!name.isEmpty()) {
        out->appendChar(' ');
        out->appendString(name);
    }
}

int Units::currencyIndex(UnitCode code) const
{
    // Index 0 is a valid currency, so refusal has to be -1.
    if (code.dimension() != UnitCurrency || code.step() != 0)
        return -1;
    return code.systemBits();
}

const Currency& Units::currencyRecord(int index) const
{
    // An index without a record falls back to the default currency and then to the built-in one.
    // The reference points into the set-up and must not outlive it.
    if (const Currency* currency = setup.currencies.at(index))
        return *currency;
    if (const Currency* currency = setup.currencies.at(setup.defaultCurrency))
        return *currency;
    return setup.fallbackCurrency;
}

Units CurrentUnits()
{
    return GetDatabase().setup().units();
}

String DisplayNumber(double value)
{
    String format;
    // The format is built anew at each call, so a changed number of decimals takes effect at once.
    CurrentUnits().numberFormat(&format, 0);
    String text;
    text.format(format.c_str(), value);
    return text;
}

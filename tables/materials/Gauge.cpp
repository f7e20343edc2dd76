/*
 * Reads and writes a gauge, copies it, compares it with another and makes its display texts. One
 * io() serves both directions, so the order of its calls is the stored layout. The labels follow
 * two outside settings, the current units and the set-up's gauge number option, so the same gauge
 * can read differently after either changes.
 */
#include "tables/materials/Gauge.h"

#include "database/Database.h"
#include "database/RecordTable.h"
#include "database/Setup.h"

#include <cmath>

namespace {

// A thickness with the decimals the units show lengths with.
String ThicknessText(double thickness)
{
    int shown = 0;
    int precision = CurrentUnits().decimals(&shown, nullptr);
    String text;
    return text.formatNumber(thickness, shown, precision, false, false);
}

} // namespace

bool ShowGaugeNumbers()
{
    // The set-up's check box 2590 ("show gauge numbers"), which the set-up stores under its page number.
    return GetDatabase().setup().reportOption2590 != 0;
}

int Gauge::io(Archive& archive)
{
    archive.ioDouble(thickness);
    archive.ioInt(gaugeNumber);
    int sizes = int(sheetSizes.size());
    archive.ioCount(sizes, archive.hasFloats() ? 8 : 16);
    // When reading, the list gets its length first so that the loop below can fill it in place;
    // when writing it stays as it is.
    if (archive.isReading())
        sheetSizes.assign(size_t(sizes), Size());
    for (Size& size : sheetSizes) {
        archive.ioDouble(size.x);
        archive.ioDouble(size.y);
    }
    archive.ioInt(selectedSheet);
    archive.ioDouble(price);
    archive.ioDouble(allowance);
    archive.ioInt(reservedFlag);
    archive.ioString(origin);
    archive.ioDouble(labourTime1);
    archive.ioInt(labourRate1);
    archive.ioDouble(labourTime2);
    archive.ioInt(labourRate2);
    archive.ioDouble(weightPerArea);
    archive.ioInt(decoiler);
    archive.ioDouble(extraLength1);
    archive.ioDouble(extraLength2);
    return archive.endBlock();
}

Gauge* Gauge::clone(bool withSizes) const
{
    // The caller owns the copy. It keeps selectedSheet even when the sizes are dropped;
    // sheetSize() then answers (0, 0).
    Gauge* copy = new Gauge(*this);
    if (!withSizes)
        copy->sheetSizes.clear();
    return copy;
}

void Gauge::assign(const Gauge& other)
{
    if (&other != this)
        *this = other;
}

Size Gauge::sheetSize() const
{
    // The index may lie outside the list: with two sizes and index 5, the first size is the
    // answer.
    if (selectedSheet >= 0 && size_t(selectedSheet) < sheetSizes.size())
        return sheetSizes[size_t(selectedSheet)];
    return sheetSizes.empty() ? Size() : sheetSizes.front();
}

String Gauge::label() const
{
    String text;
    if (gaugeNumber != 0 && ShowGaugeNumbers())
        return text.setInt(gaugeNumber);
    return ThicknessText(thickness);
}

String Gauge::labelWithOrigin(bool preferNumber) const
{
    return RecordDisplayName(preferNumber ? label() : ThicknessText(thickness), origin);
}

bool Gauge::matches(const Gauge& other, bool full) const
{
    // A difference equal to the tolerance still counts as a match.
    if (std::fabs(thickness - other.thickness) > CurrentUnits().tolerance())
        return false;
    return !full
        || (gaugeNumber == other.gaugeNumber && labourTime1 == other.labourTime1 && labourRate1 == other.labourRate1
            && labourTime2 == other.labourTime2 && labourRate2 == other.labourRate2
            && weightPerArea == other.weightPerArea);
}

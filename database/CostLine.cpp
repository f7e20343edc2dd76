/*
 * Holds a cost breakdown as a tree of titled values and prints it as indented, aligned text. A
 * line owns its children. print() goes down the tree, and text() both formats a line and measures
 * its children, so that siblings line up in columns.
 */
#include "database/CostLine.h"

#include "database/Units.h"

#include <algorithm>

namespace {

constexpr uint32_t CountUnit = 0x50000;
constexpr uint32_t CurrencyUnit = 0x40000;
constexpr uint32_t MinutesUnit = 0x20100;
constexpr uint32_t HoursUnit = 0x20200;

} // namespace

CostLine::CostLine(const char* title, UnitCode perUnit, UnitCode valueUnit, double value)
    : title(title ? title : ""), value(value), perUnit(perUnit), valueUnit(valueUnit)
{
}

CostLine::~CostLine() = default;

// Takes ownership, so the caller mustn't delete the child. The same pointer comes back for adding
// further levels; null is passed through without being added.
CostLine* CostLine::addChild(CostLine* child)
{
    if (child)
        children.emplace_back(child);
    return child;
}

CostLine* CostLine::child(int index) const
{
    return index >= 0 && index < childCount() ? children[size_t(index)].get() : nullptr;
}

String CostLine::describeAttachment(const char* title, double a, double b, double quantity, UnitCode quantityUnit)
{
    String text(title ? title : "");
    // b is shown only together with a nonzero a: 2 and 3 read " @ 2x3", while 0 and 3 add nothing.
    if (a != 0.0) {
        text.appendFormat(" @ %s", DisplayNumber(a).c_str());
        if (b != 0.0)
            text.appendFormat("x%s", DisplayNumber(b).c_str());
    }
    // A quantity of exactly 1 in the count unit is left out; 1 in another unit is still shown.
    if (quantity != 1.0 || quantityUnit.value() != CountUnit) {
        String amount;
        if (quantityUnit.value() == CountUnit) {
            amount.setFixed(quantity, 0, 4);
        } else {
            amount = DisplayNumber(quantity);
            quantityUnit.formatWithUnit(&amount, UnitCodeUnset);
        }
        text.appendFormat(" x %s", amount.c_str());
    }
    return text;
}

// Only words the two figures: the minutes aren't converted, although the rate is labelled per
// hour.
String CostLine::labourNote(double minutes, double rate)
{
    Units units = CurrentUnits();
    String perHour;
    units.formatRange(&perHour, UnitCode(CurrencyUnit), UnitCode(HoursUnit));
    String text;
    text.format("%.2f %s @ %.2f %s", minutes, units.unitName(UnitCode(MinutesUnit)).c_str(), rate, perHour.c_str());
    return text;
}

String CostLine::valueText() const
{
    String text;
    // A line without a value unit has an empty value text, which counts as width 0 when its parent
    // measures the column.
    if (!valueUnit.isSet())
        return text;
    if (valueUnit.dimension() == UnitCurrency)
        text.format("%.2f", value);
    else
        text = DisplayNumber(value);
    valueUnit.formatWithUnit(&text, UnitCodeUnset);
    return text;
}

// The widths go in as those for this line and come out as those for its children: child titles of
// 5 and 10 characters give a titleWidth of 10. Without children both come out as 0.
String CostLine::text(int& titleWidth, int& valueWidth) const
{
    String line;
    line.format("%-*s", titleWidth, title.c_str());
    if (perUnit.isSet()) {
        String per;
        CurrentUnits().formatRange(&per, UnitCodeUnset, perUnit);
        line.appendFormat(" = %-*s %s", valueWidth, valueText().c_str(), per.c_str());
        if (!note.isEmpty())
            line.appendFormat(" (%s)", note.c_str());
    }
    // Reset only now, because the line above still needed the incoming widths.
    titleWidth = 0;
    valueWidth = 0;
    for (const auto& c : children) {
        titleWidth = std::max(titleWidth, c->title.length());
        valueWidth = std::max(valueWidth, c->valueText().length());
    }
    return line;
}

void CostLine::print(const PrintSink& out, int indent, int titleWidth, int valueWidth) const
{
    String line;
    // text() changes this call's own copies of the widths, so the loop below hands the same pair
    // to each child and the caller's values stay as they were. The empty string padded to indent
    // gives one blank per level.
    line.format("\n%*s%s", indent, "", text(titleWidth, valueWidth).c_str());
    out(line);
    for (const auto& c : children)
        c->print(out, indent + 1, titleWidth, valueWidth);
}

/*
 * Builds and draws the tables of a report: parameters, options, seams, connectors and piece
 * lengths. prepare() turns the context item into cached cell texts, layout() measures those texts
 * into column fractions and blocks, and draw() calls layout() and then paints the header and the
 * rows. draw() reads only the cache, so prepare() has to run first and again whenever the item or
 * element changes. The derived fields supply rows, cell texts and column units, while the flow and
 * the row boxes are worked out by free functions that need no field.
 */
#include "reports/fields/TableField.h"

#include "database/Database.h"
#include "database/FieldElement.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"
#include "reports/LayoutElements.h"
#include "reports/fields/DuctPieceField.h"
#include "reports/pages/AddElementPage.h"
#include "reports/pages/ElementPages.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamReference.h"

#include <algorithm>

namespace {
// Item values at or above this are codes of a special-value list, not measures.
constexpr double TableSpecialValues = 1000000.0;

// The cast is unchecked, so these fields may only be given a JobItem as context. Null passes
// through, and callers test for it.
JobItem* TableItem(const ReportField& field)
{
    return static_cast<JobItem*>(field.contextObject());
}

// The column switch of an option element of the member's kind; 0 outside its switches.
int OptionSwitch(const TextStyle* element, int kindWord, int column)
{
    // The kind has to match before the cast below, since only such an element has these switches.
    // Null or another kind reads as switched off.
    if (!element || element->kind != kindWord)
        return 0;
    // The switches are read only; option() is the element's one accessor for them.
    const int32_t* on = const_cast<OptionFieldElement*>(static_cast<const OptionFieldElement*>(element))->option(column);
    return on && *on ? 1 : 0;
}

bool IsOptionElement(const TextStyle* element)
{
    return element && (element->kind & ElementVariantOptions);
}

// Without option switches, or without an element, rows run down first.
bool FlowsAcrossFirst(const TextStyle* element)
{
    return IsOptionElement(element) && !static_cast<const OptionFieldElement*>(element)->fillDown;
}

// row() returns a reference, so its answer for a missing row must outlive the call.
const std::vector<String> NoTableRow;
} // namespace

// Splits the rows into blocks set side by side. For 10 rows of width 50 and line height 20 in an
// area of 170 by 100, across first gives 170 / 50 = 3 blocks of 9 / 3 + 1 = 4 rows; down first
// fits 5 rows to a block and needs 9 / 5 + 1 = 2 blocks.
TableFlow TableFlowFor(int rows, int totalWidth, int width, int height, int lineHeight, bool acrossFirst)
{
    TableFlow flow;
    // Both are divisors below, and a table without text or a font without height could bring in 0.
    totalWidth = std::max(totalWidth, 1);
    lineHeight = std::max(lineHeight, 1);
    const int fit = std::max(height / lineHeight, 1);
    if (acrossFirst) {
        // std::clamp needs its upper bound to be no less than its lower one, so an empty table is
        // handled apart.
        flow.blocks = rows > 0 ? std::clamp(width / totalWidth, 1, rows) : 1;
        flow.rowsPerBlock = rows > 0 ? (rows - 1) / flow.blocks + 1 : 1;
    } else {
        flow.blocks = rows > 0 ? std::max((rows - 1) / fit + 1, 1) : 1;
        flow.rowsPerBlock = std::max(std::min(fit, rows), 1);
    }
    return flow;
}

// Cut off at the bottom of the rectangle when the header line is taller than the space.
IntRect TableHeaderBand(const IntRect& rect, int lineHeight)
{
    return IntRect(rect.left, rect.top, rect.right, std::min(rect.top + lineHeight, rect.bottom));
}

// Returns one box per row that finds room, in row order, so the result may be shorter than rows. A
// row is placed while at least half its line fits: with a height of 50 and lines of 20, down first
// uses the tops 0, 20 and 40, because 40 + 10 does not pass 50, and then starts the next block.
std::vector<IntRect> TableRowBoxes(const IntRect& area, int rows, int blockWidth, int lineHeight, int charWidth,
                                   bool acrossFirst)
{
    std::vector<IntRect> boxes;
    blockWidth = std::max(blockWidth, 1);
    lineHeight = std::max(lineHeight, 1);
    int left = area.left, top = area.top;
    // A header that fills the rectangle leaves no room: no row is drawn outside it.
    if (top + lineHeight / 2 > area.bottom)
        return boxes;
    for (int i = 0; i < rows; i++) {
        // Boxes are 4 taller than the step between rows, so neighbours overlap a little.
        boxes.emplace_back(left, top, left + blockWidth, top + lineHeight + 4);
        if (acrossFirst) {
            left += blockWidth;
            // Across first, another block is opened only if half its width fits; the first block
            // of a line is placed regardless.
            if (left + blockWidth / 2 > area.right) {
                left = area.left;
                top += lineHeight;
                if (top + lineHeight / 2 > area.bottom)
                    break;
            }
        } else {
            top += lineHeight;
            if (top + lineHeight / 2 > area.bottom) {
                top = area.top;
                left += blockWidth;
                // Down first is more lenient sideways: half a character of room is enough to open
                // another block.
                if (left + charWidth / 2 > area.right)
                    break;
            }
        }
    }
    return boxes;
}

// ---------------------------------------------------------------------------------------------------------
// TableField

int TableField::columnShown(int column, const TextStyle* element) const
{
    return OptionSwitch(element, elementKind(), column);
}

UnitCode TableField::columnUnit(int, const TextStyle*) const
{
    return UnitCode(UnitCodeUnset);
}

// Guards the cast for callers that read FieldElement members: null unless the kind is exactly this
// field's.
const FieldElement* TableField::ownElement(const TextStyle* element) const
{
    return element && element->kind == elementKind() ? static_cast<const FieldElement*>(element) : nullptr;
}

UnitCode TableField::valueUnit(const TextStyle* element) const
{
    const FieldElement* own = ownElement(element);
    // The base length unit stands in when the element sets none, so length columns do not stay
    // without a unit.
    return own && own->unitCode.isSet() ? own->unitCode : UnitCode(BaseLength);
}

// Expects value in the base length unit, which is also the unit shown when none is set.
void TableField::formatLength(String& out, double value, UnitCode unit) const
{
    const UnitCode base(BaseLength);
    if (unit.isSet() && !unit.equals(base))
        value = CurrentUnits().convert(value, base, unit);
    format(out, value, unit.isSet() ? unit : base);
}

// The reference is into the cache and holds only until the next prepare().
const std::vector<String>& TableField::row(int index) const
{
    return index >= 0 && index < int(rows.size()) ? rows[size_t(index)] : NoTableRow;
}

String TableField::cell(int rowIndex, int column) const
{
    const std::vector<String>& r = row(rowIndex);
    return column >= 0 && column < int(r.size()) ? r[size_t(column)] : String();
}

// Fills the cache that layout() and draw() read. The number format is state of the field that
// format() uses while the cells are written, so the element's decimals are set before the loop and
// reset after it, lest they affect later formatting. Without a context object the cache ends up
// empty instead of keeping the previous item's rows.
void TableField::prepare(const FieldElement* element)
{
    setNumberFormat(-1, -1, 0);
    const bool options = IsOptionElement(element);
    if (options)
        setNumberFormat(element->minDecimals, element->maxDecimals, element->roundMode);
    rows.clear();
    if (contextObject()) {
        const int count = rowCount();
        for (int r = 0; r < count; r++) {
            std::vector<String> cells;
            // A hidden column still gets an empty text, which keeps a cell's position equal to its
            // column number.
            for (int c = 0; c < columnCount(); c++)
                cells.push_back(columnShown(c, element) ? cellText(c, r, element, columnUnit(c, element)) : String());
            rows.push_back(std::move(cells));
        }
    }
    setNumberFormat(-1, -1, 0);
}

// A column is as wide as its widest text plus one character, and is kept as a share of the total.
// Widths of 60 and 20 become 0.75 and 0.25, which draw() turns into 150 and 50 in a block of 200.
// Hidden columns have share 0.
void TableField::layout(const IntRect& rect, DrawContext& dc, const TextStyle* element, bool)
{
    columnFractions.clear();
    rowsPerBlock = blocks = charWidth = lineHeight = 1;
    const IntPoint x = dc.textExtent("X");
    charWidth = std::max(x.x, 1);
    lineHeight = std::max(x.y, 1);
    std::vector<int> widths(size_t(columnCount()), 0);
    for (const std::vector<String>& cells : rows)
        for (int c = 0; c < columnCount(); c++)
            if (columnShown(c, element) && c < int(cells.size()))
                widths[size_t(c)] = std::max(widths[size_t(c)], dc.textExtent(cells[size_t(c)]).x + charWidth);
    int total = 0;
    for (int w : widths)
        total += w;
    // With no visible text the sum is 0 and could not be divided by.
    total = std::max(total, 1);
    for (int w : widths)
        columnFractions.push_back(double(w) / total);
    // The rows flow below the header band: counting its line as room for a row would lose the last rows of
    // a down-first table past the last block.
    const int header = element && element->extraFlag ? lineHeight : 0;
    const TableFlow flow = TableFlowFor(int(rows.size()), total, rect.right - rect.left, rect.bottom - rect.top - header,
                                        lineHeight, FlowsAcrossFirst(element));
    rowsPerBlock = flow.rowsPerBlock;
    blocks = flow.blocks;
}

bool TableField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportFieldBase::draw(dc, rect, element);
    layout(rect, dc, element, false);
    // The blocks share the whole width evenly, however narrow their text: 600 in 3 blocks gives
    // 200 each.
    const int blockWidth = (rect.right - rect.left) / std::max(blocks, 1);
    IntRect area = rect;
    if (element && element->extraFlag) {
        const FieldElement* own = IsOptionElement(element) ? static_cast<const FieldElement*>(element) : nullptr;
        // The element's own caption goes before the field's.
        String text = own && !own->caption.isEmpty() ? own->caption : captionText;
        if (own && own->unitShown) {
            const UnitCode shown = own->unitCode.isSet() ? own->unitCode : unitCode(-1);
            shown.formatWithUnit(&text, UnitCode(UnitCodeUnset));
        }
        // Copies, so that swapping them for an inverted header leaves the element untouched.
        Colour back = element->backColour, fore = element->textColour;
        if (IsOptionElement(element) && static_cast<const OptionFieldElement*>(element)->headerInverted)
            std::swap(back, fore);
        const IntRect band = TableHeaderBand(rect, lineHeight);
        Brush brush(back);
        Pen pen(fore, 0, 1);
        dc.pushBrush(&brush);
        dc.pushPen(&pen);
        dc.rectangle(band);
        // Brush and pen were pushed by address, so they are popped in reverse order before they go
        // out of scope.
        dc.popPen();
        dc.popBrush();
        dc.drawWrappedText(band, text.c_str(), 0, 0, &fore, &back);
        area.top += lineHeight;
    }
    // Only a horizontal alignment of 0 draws the cells in separate columns. With another
    // alignment, or without an element, the visible cells of a row become one text joined by
    // equals signs, such as A=Width=500.
    const bool centred = element && element->hAlign == 0;
    const std::vector<IntRect> boxes =
        TableRowBoxes(area, int(rows.size()), blockWidth, lineHeight, charWidth, FlowsAcrossFirst(element));
    // Runs over the boxes, not the rows, so rows that found no room are left out.
    for (size_t r = 0; r < boxes.size(); r++) {
        const IntRect& box = boxes[r];
        if (centred) {
            int left = box.left;
            for (int c = 0; c < columnCount(); c++) {
                if (!columnShown(c, element))
                    continue;
                const int width = int(columnFractions[size_t(c)] * blockWidth);
                dc.drawWrappedText(IntRect(left, box.top, left + width, box.bottom), cell(int(r), c).c_str(),
                                   columnAlignment(c), 2);
                left += width;
            }
        } else {
            String joined;
            bool first = true;
            for (int c = 0; c < columnCount(); c++) {
                if (!columnShown(c, element))
                    continue;
                if (!first)
                    joined.appendChar('=');
                joined.appendString(cell(int(r), c));
                first = false;
            }
            dc.drawWrappedText(box, joined.c_str(), element ? element->hAlign : -1, element ? element->vAlign : 0,
                               element ? &element->textColour : nullptr, element ? &element->backColour : nullptr);
        }
    }
    return false;
}

int TableField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    // The table page is added only for a non-zero kind and an element with option switches; the
    // base class's pages come in either case.
    const bool options = kind && IsOptionElement(element);
    return (options ? AddElementPage<TablePage>(sheet, element) : 0) +
           ReportField::editProperties(sheet, element, dc, kind);
}

// ---------------------------------------------------------------------------------------------------------
// ParameterTableField

TextStyle* ParameterTableField::makeElement() const
{
    // columnShown() and valueUnit() accept only an element whose kind equals elementKind(), so the
    // type made here has to stay paired with that value.
    return new OptionFieldElement5();
}

int ParameterTableField::rowCount() const
{
    JobItem* item = TableItem(*this);
    if (!item)
        return 0;
    // Counting a live item also rebuilds its parameter order. prepare() calls this before it asks
    // for cells, which find their parameter by position in that order.
    if (item->item)
        return item->item->rebuildParameterOrder(1);
    return int(item->parameterValues.size());
}

UnitCode ParameterTableField::columnUnit(int column, const TextStyle* element) const
{
    return column == 2 ? valueUnit(element) : UnitCode(UnitCodeUnset);
}

// Gives the stored number of a row, from the live item if there is one and otherwise from the
// values kept in the job item. The result tells a missing row from a value of 0.
bool ParameterTableField::rowValue(int row, double& value) const
{
    const JobItem* item = TableItem(*this);
    if (!item || row < 0)
        return false;
    if (item->item) {
        const Parameter* parameter = item->item->parameterInOrder(row);
        if (!parameter)
            return false;
        value = parameter->value;
        return true;
    }
    if (row >= int(item->parameterValues.size()))
        return false;
    value = item->parameterValues[size_t(row)];
    return true;
}

String ParameterTableField::cellText(int column, int row, const TextStyle*, UnitCode unit) const
{
    String out;
    const JobItem* item = TableItem(*this);
    if (!item)
        return out;
    const Parameter* parameter = item->item ? item->item->parameterInOrder(row) : nullptr;
    if (item->item && !parameter)
        return out;
    switch (column) {
    case 0:
        // Stored values have no parameter to ask, so the letter follows from the row: 0 is A, 25
        // is Z, 26 is a, and 52 starts again at a.
        if (parameter)
            out.format("%c", parameter->letter());
        else
            out.format("%c", row < 26 ? 'A' + row : 'a' + (row - 26) % 26);
        break;
    case 1:
        // Stored values carry no name, so this cell stays empty for them.
        if (parameter)
            parameter->displayName(out);
        break;
    case 2: {
        // Has to come before the length formatting, which would convert the code as if it were a
        // measure.
        if (parameter && parameter->value >= TableSpecialValues && parameter->showsSpecialValue()) {
            parameter->formatValue(out, 0);
            break;
        }
        double value = 0;
        if (rowValue(row, value))
            formatLength(out, value, unit);
        break;
    }
    default: break;
    }
    return out;
}

double ParameterTableField::numericValue(int, int index, UnitCode unit, int) const
{
    double value = 0;
    if (!rowValue(index, value))
        return 0;
    const UnitCode base(BaseLength);
    return unit.isSet() && !unit.equals(base) ? CurrentUnits().convert(value, base, unit) : value;
}

// Writes the value column afresh instead of reading the cache, so it does not depend on prepare().
void ParameterTableField::valueText(String& out, int, int index, UnitCode unit, int) const
{
    out = cellText(2, index, nullptr, unit.isSet() ? unit : UnitCode(BaseLength));
}

// ---------------------------------------------------------------------------------------------------------
// OptionTableField

TextStyle* OptionTableField::makeElement() const
{
    return new OptionFieldElement6();
}

// Collects the indices of the options to show before the base class asks for cells, because
// cellText() finds its option through this list. If options 1 and 3 of five are inactive, the list
// is 0, 2, 4 and row 1 shows option 2.
void OptionTableField::prepare(const FieldElement* element)
{
    listed.clear();
    const JobItem* item = TableItem(*this);
    if (item && item->item) {
        for (int k = 0; k < item->item->options.count(); k++) {
            const Option* option = item->item->option(k);
            if (option && option->isActive() && !option->keepsValue)
                listed.push_back(k);
        }
    }
    TableField::prepare(element);
}

UnitCode OptionTableField::columnUnit(int column, const TextStyle* element) const
{
    return column == 1 ? valueUnit(element) : UnitCode(UnitCodeUnset);
}

String OptionTableField::cellText(int column, int row, const TextStyle*, UnitCode unit) const
{
    String out;
    const JobItem* item = TableItem(*this);
    if (!item || !item->item || row < 0 || row >= int(listed.size()))
        return out;
    const Option* option = item->item->option(listed[size_t(row)]);
    // The list dates from the last prepare(), so the option is checked again.
    if (!option)
        return out;
    if (column == 0) {
        out = DictionaryText(option->label);
        return out;
    }
    if (column != 1)
        return out;
    // A special code is an offset into the option's own list: 1000002 gives entry 2, and one past
    // the end leaves the cell empty. It must be settled before the switch on kind, which would
    // take it for an ordinary number or choice index.
    if (option->hasSpecialValues && option->value >= TableSpecialValues) {
        const size_t at = size_t(option->value - TableSpecialValues);
        if (at < option->specialValues.size())
            out = DictionaryText(option->specialValues[at]);
        return out;
    }
    switch (option->kind) {
    case OptionKindChoice: {
        // The choice texts exist only in ChoiceOption, so the kind alone is not relied on. A
        // failed cast or an index outside the list leaves the cell empty.
        const auto* choice = dynamic_cast<const ChoiceOption*>(option);
        const int at = int(option->value);
        if (choice && at >= 0 && at < int(choice->choices.size()))
            out = DictionaryText(choice->choices[size_t(at)]);
        break;
    }
    case OptionKindNumber: formatLength(out, option->value, unit); break;
    case OptionKindInteger:
        // Plain number without unit conversion: 3 is written as 3.0000 before trimZeros() shortens
        // it.
        out.format("%.4f", option->value);
        out.trimZeros(true);
        break;
    default: break;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// ReferenceTableField, SeamTableField, ConnectorTableField

UnitCode ReferenceTableField::columnUnit(int column, const TextStyle* element) const
{
    return column >= 2 ? valueUnit(element) : UnitCode(UnitCodeUnset);
}

// Shared by the seam and connector tables, which supply the name and the two side values. A row
// without a reference is empty in every column; otherwise row 0 is numbered 1 after the table's
// letter.
String ReferenceTableField::cellText(int column, int row, const TextStyle*, UnitCode unit) const
{
    String out, name;
    if (!referenceName(row, name))
        return out;
    double value = 0;
    switch (column) {
    case 0: out.format("%c%i", numberLetter(), row + 1); break;
    case 1: out = name; break;
    case 2:
    case 3:
        // Columns 2 and 3 are sides 0 and 1. A side without a value stays empty, so it is not
        // mistaken for a length of 0.
        if (sideValue(row, column - 2, value))
            formatLength(out, value, unit);
        break;
    default: break;
    }
    return out;
}

TextStyle* SeamTableField::makeElement() const
{
    return new OptionFieldElement8();
}

int SeamTableField::rowCount() const
{
    const JobItem* item = TableItem(*this);
    return item ? item->seams.count() : 0;
}

bool SeamTableField::referenceName(int row, String& name) const
{
    const JobItem* item = TableItem(*this);
    const SeamReference* reference = item ? item->seams.at(row) : nullptr;
    if (reference)
        name = reference->seamName();
    // Reports whether the reference exists, even if its name is empty.
    return reference != nullptr;
}

bool SeamTableField::sideValue(int row, int side, double& value) const
{
    const JobItem* item = TableItem(*this);
    const SeamReference* reference = item ? item->seams.at(row) : nullptr;
    // A reference can lack its record; the row then keeps its number and name but shows no side
    // values.
    const Seam* seam = reference ? reference->record() : nullptr;
    if (seam)
        value = seam->allowance(side);
    return seam != nullptr;
}

TextStyle* ConnectorTableField::makeElement() const
{
    return new OptionFieldElement7();
}

int ConnectorTableField::rowCount() const
{
    const JobItem* item = TableItem(*this);
    return item ? item->connectors.count() : 0;
}

bool ConnectorTableField::referenceName(int row, String& name) const
{
    const JobItem* item = TableItem(*this);
    const ConnectorReference* reference = item ? item->connectors.at(row) : nullptr;
    if (reference)
        name = reference->connectorName();
    return reference != nullptr;
}

bool ConnectorTableField::sideValue(int row, int side, double& value) const
{
    const JobItem* item = TableItem(*this);
    const ConnectorReference* reference = item ? item->connectors.at(row) : nullptr;
    // A connector reference holds an index, so its allowance is looked up in the current
    // database's table, and without that table the side cells stay empty.
    const ConnectorTable* table = ConnectorsOf(GetDatabase());
    if (reference && table)
        value = table->record(reference->connectorIndex).allowance(side);
    return reference && table;
}

// ---------------------------------------------------------------------------------------------------------
// PieceLengthTableField

TextStyle* PieceLengthTableField::makeElement() const
{
    return new OptionFieldElement10();
}

namespace {
// An empty section, and so a table without rows, results unless the field has a duct piece that is
// marked as in the split.
DuctPieceSection TableSection(const ReportField& field)
{
    const JobItem* item = TableItem(field);
    const auto* piece = item ? static_cast<const DuctPiece*>(field.ductPiece()) : nullptr;
    return piece && piece->inSplit ? DuctPieceSectionOf(*item, *piece) : DuctPieceSection();
}
} // namespace

int PieceLengthTableField::rowCount() const
{
    return int(TableSection(*this).pieceLengths.size());
}

UnitCode PieceLengthTableField::columnUnit(int column, const TextStyle* element) const
{
    return column == 1 ? valueUnit(element) : UnitCode(UnitCodeUnset);
}

String PieceLengthTableField::cellText(int column, int row, const TextStyle*, UnitCode unit) const
{
    String out;
    // The section is worked out anew for each cell, so the row is checked against this result and
    // not against the earlier rowCount().
    const DuctPieceSection section = TableSection(*this);
    if (row < 0 || row >= int(section.pieceLengths.size()))
        return out;
    if (column == 0)
        out.format("%i", row + 1);
    else if (column == 1)
        formatLength(out, section.pieceLengths[size_t(row)], unit);
    return out;
}

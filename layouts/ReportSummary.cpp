// The small tables after an item report's table: amounts added up per distinct value of a key column
// (lengths per size, quantities per frame), with a grand figure of value times amount in one fixed unit.

#include "layouts/ReportPanel.h"

#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "layouts/ListReport.h"
#include "layouts/PrintTextBlock.h"

#include <map>
#include <memory>
#include <vector>

namespace {

enum : int {
    SummaryKeyHeading = 120, SummaryFlangeHeading = 1575, SummaryBarHeading = 1543, SummaryFrameHeading = 1600,
    SummaryTieBarHeading = 1599, SummaryQuantityHeading = 1237
};
constexpr uint32_t SummaryUnsetUnit = 0xF0000;
constexpr uint32_t SummaryFigureUnit = 256;

// Distinct keys in the order first met, with one or two sums each.
struct SummaryGroup {
    std::vector<double> keys;
    std::vector<double> sums;
    std::vector<double> secondSums;

    // Finds the key by exact comparison and adds to its sums, or appends it to all three vectors,
    // which run in step by index. Adding (100, 2), (50, 1) and (100, 3) leaves the keys 100, 50
    // and the sums 5, 1.
    void add(double key, double amount, double second = 0)
    {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) {
                sums[i] += amount;
                secondSums[i] += second;
                return;
            }
        keys.push_back(key);
        sums.push_back(amount);
        secondSums.push_back(second);
    }
    bool empty() const { return keys.empty(); }
    // Adds up key times sum; the vector passed has to be sums or secondSums of this same group,
    // since it is indexed by the keys. Keys 100, 50 with sums 5, 1 give 550.
    double figure(const std::vector<double>& of) const
    {
        double total = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            total += keys[i] * of[i];
        return total;
    }
};

// Gives the table builders the rows of one report group by field number. It holds a reference to
// the report and reads section 0 unchecked; summary() makes sure that there is exactly one
// section.
class SummaryMaker {
public:
    // Gathers the rows from marker start up to the next group start. A group start at start itself
    // ends the loop at once and leaves no rows, so start has to lie behind it.
    SummaryMaker(ListReport& report, int start) : report(report)
    {
        // Raised to 0 before the cast, because -1 as size_t would be a huge index and the loop
        // would not run.
        for (size_t i = static_cast<size_t>(std::max(start, 0)); i < report.markers.size(); ++i) {
            const RowMarker& line = report.markers[i];
            if (line.kind == MarkerGroupStart)
                break;
            if (line.kind == MarkerDataRow)
                rows.insert(rows.end(), line.list.begin(), line.list.end());
        }
        const ColumnSet* section = report.sections.at(0);
        // Without a heading row inside the report, heading stays null and headingOf falls back to
        // the section's display text.
        heading = section && section->firstRow >= 0 && section->firstRow < report.rows.count()
                      ? report.rows.at(section->firstRow)
                      : nullptr;
    }

    int column(int fieldId) const { return report.findColumn(fieldId); }
    bool has(std::initializer_list<int> fields) const
    {
        for (int id : fields)
            if (column(id) < 0)
                return false;
        return true;
    }
    // A missing column reads as 0, which lets SummaryS2 read both 311 and 312 when just one of
    // them is there.
    double value(int row, int fieldId) const
    {
        const int c = column(fieldId);
        return c < 0 ? 0.0 : report.rows.at(row)->columns.at(c)->number;
    }
    FilterTerm* term(int fieldId) const
    {
        const int c = column(fieldId);
        return c < 0 ? nullptr : report.sections.at(0)->columns.at(c);
    }
    String headingOf(int fieldId) const
    {
        const int c = column(fieldId);
        if (c < 0)
            return String();
        return heading ? heading->columns.at(c)->text : report.sections.at(0)->columns.at(c)->displayText();
    }
    // Opens the field at its first use and keeps it in the map, which owns it. A null result is
    // kept as well, so the opening is not repeated and the text stays empty.
    String format(int fieldId, double number)
    {
        String out;
        auto found = copies.find(fieldId);
        if (found == copies.end())
            found = copies.emplace(fieldId, std::unique_ptr<ReportField>(GetTableRegistry().openCopy(fieldId))).first;
        if (found->second)
            found->second->format(out, number, UnitCode(SummaryUnsetUnit));
        return out;
    }
    // value x sum over the group, from the key column's unit to the figure's unit, with the unit's name.
    String figure(const SummaryGroup& group, const std::vector<double>& sums, int keyField, int formatField)
    {
        // The total is converted once, not key by key, and by the key's unit alone; the amounts
        // enter as they are. Without the key column the total stays unconverted.
        FilterTerm* key = term(keyField);
        double total = group.figure(sums);
        if (key)
            total = CurrentUnits().convert(total, key->unitCode(), UnitCode(SummaryFigureUnit));
        String unit;
        UnitCode(SummaryFigureUnit).format(&unit, UnitCode(SummaryUnsetUnit));
        String out;
        out.format("%s %s", format(formatField, total).c_str(), unit.c_str());
        return out;
    }
    // Headings, cells and figures are set by column number, so they have to be built in the same
    // order as these calls.
    void addColumn(PrintTextBlock& block, int fieldId)
    {
        FilterTerm* column = term(fieldId);
        block.addLine(new PrintTextLine(column ? column->width : 10, column ? column->recordKey() : -1, 1, 0));
    }

    ListReport& report;
    std::vector<int> rows;
    const ColumnSet* heading = nullptr;
    std::map<int, std::unique_ptr<ReportField>> copies;
};

const char* SummaryText(int number) { return TheDictionary().text(number); }

// Column pairs filled independently, one row each, then the line under the last data row.
void FillSummaryRows(PrintTextBlock& block, const std::vector<std::vector<String>>& columns)
{
    // Short columns are padded with empty text that still gets its side borders: columns of 3 and
    // 1 entries make 3 rows, the last two blank in the second column.
    size_t rows = 0;
    for (const auto& column : columns)
        rows = std::max(rows, column.size());
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < columns.size(); ++c)
            block.setLineText(static_cast<int>(c), true, EntrySideBorders, r < columns[c].size() ? columns[c][r].c_str() : "");
    // Has to come before SummaryFigures, whose row would otherwise be the last one and take the
    // border.
    block.addBordersToLastRow(EntryBottomBorder);
}

void SummaryHeadings(PrintTextBlock& block, const std::vector<String>& texts)
{
    for (size_t c = 0; c < texts.size(); ++c)
        block.setLineText(static_cast<int>(c), true, 7, texts[c].c_str());
}

void SummaryFigures(PrintTextBlock& block, const std::vector<String>& texts)
{
    for (size_t c = 0; c < texts.size(); ++c)
        block.setLineText(static_cast<int>(c), true, 7, texts[c].c_str());
}

// Pools fields 36 and 37 into one key list, each nonzero value adding the row's 117. Rows (100,
// 50, 2) and (100, 0, 3) give 100 with 5 and 50 with 2, a total of 600 before conversion. A row
// with the same nonzero value in both adds its 117 twice.
PrintTextBlock* SummaryS1(SummaryMaker& maker)
{
    if (!maker.has({100, 36, 37, 117}))
        return nullptr;
    SummaryGroup group;
    for (int r : maker.rows) {
        const double a = maker.value(r, 36), b = maker.value(r, 37), l = maker.value(r, 117);
        if (a != 0)
            group.add(a, l);
        if (b != 0)
            group.add(b, l);
    }
    if (group.empty())
        return nullptr;
    auto* block = new PrintTextBlock(0);
    maker.addColumn(*block, 100);
    maker.addColumn(*block, 117);
    SummaryHeadings(*block, {SummaryText(SummaryKeyHeading), maker.headingOf(117)});
    std::vector<std::vector<String>> cells(2);
    for (size_t i = 0; i < group.keys.size(); ++i) {
        cells[0].push_back(maker.format(36, group.keys[i]));
        cells[1].push_back(maker.format(117, group.sums[i]));
    }
    FillSummaryRows(*block, cells);
    SummaryFigures(*block, {maker.figure(group, group.sums, 36, 36), String()});
    return block;
}

// Keeps 36 and 37 apart, side by side, each with its own sums of 117. Zero keys are not skipped
// here: a 0 gets a row but adds nothing to the figure. Each data row feeds both groups, so they
// are empty together, when there are no data rows.
PrintTextBlock* SummaryS4(SummaryMaker& maker)
{
    if (!maker.has({36, 37, 117}))
        return nullptr;
    SummaryGroup first, second;
    for (int r : maker.rows) {
        const double l = maker.value(r, 117);
        first.add(maker.value(r, 36), l);
        second.add(maker.value(r, 37), l);
    }
    if (first.empty() && second.empty())
        return nullptr;
    auto* block = new PrintTextBlock(0);
    for (int id : {36, 117, 37, 117})
        maker.addColumn(*block, id);
    SummaryHeadings(*block, {maker.headingOf(36), maker.headingOf(117), maker.headingOf(37), maker.headingOf(117)});
    std::vector<std::vector<String>> cells(4);
    for (size_t i = 0; i < first.keys.size(); ++i) {
        cells[0].push_back(maker.format(36, first.keys[i]));
        cells[1].push_back(maker.format(117, first.sums[i]));
    }
    for (size_t i = 0; i < second.keys.size(); ++i) {
        cells[2].push_back(maker.format(37, second.keys[i]));
        cells[3].push_back(maker.format(117, second.sums[i]));
    }
    FillSummaryRows(*block, cells);
    SummaryFigures(*block, {maker.figure(first, first.sums, 36, 36), String(),
                            maker.figure(second, second.sums, 37, 37), String()});
    return block;
}

// Builds up to two parts side by side: 121 with sums of 122, and 120 with sums of 311 and 312. A
// part without usable rows is left out, and the result is null when both are. Headings, figures
// and cells get one entry per block column, empty where there is nothing to show.
PrintTextBlock* SummaryS2(SummaryMaker& maker)
{
    const bool flangeColumns = maker.has({121, 122});
    const bool barColumns = maker.has({120}) && (maker.column(311) >= 0 || maker.column(312) >= 0);
    if (!flangeColumns && !barColumns)
        return nullptr;
    SummaryGroup flanges, bars;
    for (int r : maker.rows) {
        if (flangeColumns) {
            const double k = maker.value(r, 121), a = maker.value(r, 122);
            if (k != 0 && a != 0)
                flanges.add(k, a);
        }
        if (barColumns) {
            const double k = maker.value(r, 120), a = maker.value(r, 311), b = maker.value(r, 312);
            // One nonzero amount is enough to keep the row; the other is added as 0.
            if (k != 0 && (a != 0 || b != 0))
                bars.add(k, a, b);
        }
    }
    if (flanges.empty() && bars.empty())
        return nullptr;
    // A column of width 0 is left out together with its heading and figure, though its amounts
    // were added up above.
    auto shown = [&](int id) { FilterTerm* t = maker.term(id); return t && t->width > 0; };
    auto* block = new PrintTextBlock(0);
    std::vector<String> headings, figures;
    std::vector<std::vector<String>> cells;
    if (!flanges.empty()) {
        maker.addColumn(*block, 121);
        maker.addColumn(*block, 122);
        headings.insert(headings.end(), {SummaryText(SummaryFlangeHeading), maker.headingOf(122)});
        cells.resize(2);
        for (size_t i = 0; i < flanges.keys.size(); ++i) {
            cells[0].push_back(maker.format(121, flanges.keys[i]));
            cells[1].push_back(maker.format(122, flanges.sums[i]));
        }
        figures.insert(figures.end(), {String(), maker.figure(flanges, flanges.sums, 121, 121)});
    }
    if (!bars.empty()) {
        maker.addColumn(*block, 120);
        headings.push_back(SummaryText(SummaryBarHeading));
        figures.push_back(String());
        // An index and not a reference, since growing cells below may move its vectors. It is 2
        // behind the first part and 0 without it.
        const size_t keyColumn = cells.size();
        cells.emplace_back();
        for (double key : bars.keys)
            cells[keyColumn].push_back(maker.format(120, key));
        for (int id : {311, 312}) {
            if (!shown(id))
                continue;
            maker.addColumn(*block, id);
            headings.push_back(maker.headingOf(id));
            const std::vector<double>& sums = id == 311 ? bars.sums : bars.secondSums;
            cells.emplace_back();
            for (double sum : sums)
                cells.back().push_back(maker.format(id, sum));
            figures.push_back(maker.figure(bars, sums, 120, 120));
        }
    }
    SummaryHeadings(*block, headings);
    FillSummaryRows(*block, cells);
    SummaryFigures(*block, figures);
    return block;
}

// Merges two pairs of fields into each group: 197 with 204 and 196 with 203, then 427 with 428 and
// 426 with 429. A pair counts when both values are nonzero. A row with 197 = 100, 204 = 2, 196 =
// 100 and 203 = 1 gives one key 100 with the sum 3.
PrintTextBlock* SummaryS3(SummaryMaker& maker)
{
    const bool frameColumns = maker.has({196, 203, 197, 204});
    const bool barColumns = maker.has({426, 429, 427, 428});
    SummaryGroup frames, bars;
    for (int r : maker.rows) {
        if (frameColumns) {
            if (maker.value(r, 197) != 0 && maker.value(r, 204) != 0)
                frames.add(maker.value(r, 197), maker.value(r, 204));
            if (maker.value(r, 196) != 0 && maker.value(r, 203) != 0)
                frames.add(maker.value(r, 196), maker.value(r, 203));
        }
        if (barColumns) {
            if (maker.value(r, 427) != 0 && maker.value(r, 428) != 0)
                bars.add(maker.value(r, 427), maker.value(r, 428));
            if (maker.value(r, 426) != 0 && maker.value(r, 429) != 0)
                bars.add(maker.value(r, 426), maker.value(r, 429));
        }
    }
    if (frames.empty() && bars.empty())
        return nullptr;
    auto* block = new PrintTextBlock(0);
    std::vector<String> headings, figures;
    std::vector<std::vector<String>> cells;
    // Appends a group's two columns behind those already there; its cells are the last two
    // vectors, so it works whether or not the first group was empty. Width, format and unit come
    // from the fields passed, also for values taken from the other pair.
    auto addGroup = [&](const SummaryGroup& group, int keyField, int sumField, int heading) {
        if (group.empty())
            return;
        maker.addColumn(*block, keyField);
        maker.addColumn(*block, sumField);
        headings.insert(headings.end(), {SummaryText(heading), SummaryText(SummaryQuantityHeading)});
        cells.emplace_back();
        cells.emplace_back();
        for (size_t i = 0; i < group.keys.size(); ++i) {
            cells[cells.size() - 2].push_back(maker.format(keyField, group.keys[i]));
            cells.back().push_back(maker.format(sumField, group.sums[i]));
        }
        figures.insert(figures.end(), {maker.figure(group, group.sums, keyField, keyField), String()});
    };
    addGroup(frames, 197, 204, SummaryFrameHeading);
    addGroup(bars, 427, 428, SummaryTieBarHeading);
    SummaryHeadings(*block, headings);
    FillSummaryRows(*block, cells);
    SummaryFigures(*block, figures);
    return block;
}

} // namespace

// Chooses the table by the columns the report has. Field 116, when present, decides alone: its
// filter leads to SummaryS1, SummaryS4 or null, and 119 and 187 are not looked at. Otherwise 119
// goes before 187.
PrintTextBlock* ReportPanel::summary(int start)
{
    if (type != ReportKindItems || !report || report->sections.count() != 1)
        return nullptr;
    SummaryMaker maker(*report, start);
    if (FilterTerm* lengths = maker.term(116)) {
        // An empty filter is kept from SummaryS1 even if matches(0) holds for it, but it can still
        // reach SummaryS4 through matches(2).
        if (!lengths->filterText.isEmpty() && lengths->matches(0))
            return SummaryS1(maker);
        if (lengths->matches(2))
            return SummaryS4(maker);
        return nullptr;
    }
    if (maker.column(119) >= 0)
        return SummaryS2(maker);
    if (maker.column(187) >= 0)
        return SummaryS3(maker);
    return nullptr;
}

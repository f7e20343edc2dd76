/*
 * Holds a parts list read from a text file: rows of dimensions, options and optional columns, with
 * a template row that gives the column layout. Reading clears the list, lets PartsListText split
 * the lines into fields, clones the template for each line and fills the clone, adding columns as
 * wider lines turn up. The column functions change the template and the rows together, because
 * later code indexes the rows by the template's width. The flags tell which optional columns are
 * in use, apart from the values stored in the rows. The list owns its row objects, so copying
 * clones them and clearing deletes them.
 */
#include "jobs/PartsListImport.h"

#include "foundation/ArchiveLists.h"
#include "foundation/File.h"
#include "foundation/Dictionary.h"
#include "jobs/PartsListText.h"

#include <algorithm>
#include <string>
#include <vector>

PartsListImport::PartsListImport(const PartsListImport& other) : Persistent()
{
    assign(other);
}

PartsListImport::~PartsListImport()
{
    rows.deleteAllObjects();
}

int PartsListImport::io(Archive& archive)
{
    // The sequence of these calls is the stored layout, so moving a field or slipping one in would
    // make saved lists read wrongly. The rows follow after the fixed part because their number
    // varies.
    archive.ioObject(&templateRow);
    archive.ioInt(hasArea);
    archive.ioInt(hasWeight);
    archive.ioInt(hasOrder);
    archive.ioInt(hasAlias);
    archive.ioInt(hasCadBlock);
    archive.ioString(revision);
    archive.endFixedPart();
    IoObjectList(archive, rows);
    return archive.endBlock();
}

void PartsListImport::assign(const PartsListImport& other)
{
    // Without this test a self-assignment would delete the very rows it is about to clone.
    if (&other == this)
        return;
    templateRow = other.templateRow;
    rows.deleteAllObjects();
    // Rows are cloned, so the two lists never share an object; null entries are not carried over.
    for (PartsListRow* row : other.rows)
        if (row)
            rows.insertAt(row->clone());
    hasArea = other.hasArea;
    hasWeight = other.hasWeight;
    hasAlias = other.hasAlias;
    hasOrder = other.hasOrder;
    hasCadBlock = other.hasCadBlock;
    revision = other.revision;
}

bool PartsListImport::equals(const PartsListImport& other) const
{
    if (!revision.equals(other.revision) || hasArea != other.hasArea || hasWeight != other.hasWeight ||
        hasAlias != other.hasAlias || hasOrder != other.hasOrder || hasCadBlock != other.hasCadBlock ||
        !templateRow.equals(other.templateRow) || rows.count() != other.rows.count())
        return false;
    for (int i = 0; i < rows.count(); ++i) {
        const PartsListRow* a = rows.at(i);
        const PartsListRow* b = other.rows.at(i);
        // Two null entries at the same place count as equal, a null against a row does not; only
        // two real rows are compared by content.
        if (!a || !b ? a != b : !a->equals(*b))
            return false;
    }
    return true;
}

void PartsListImport::clear()
{
    templateRow.clear();
    rows.deleteAllObjects();
    hasArea = hasWeight = hasAlias = hasOrder = hasCadBlock = 0;
    revision.assign("");
}

// ------------------------------------------------------------------------------------------------
// Reading

namespace {

enum : int { TextRowNotANumber = 9603, TextRowBeyondRange = 11060 };

}  // namespace

// Answers 1 when at least one line gave a row with fields, otherwise 0. The old content is gone
// even when the file cannot be opened.
int PartsListImport::read(const char* path)
{
    clear();
    File file(path);
    if (!path || !*path || !file.open(FileRead | FileText))
        return 0;
    std::vector<std::string> lines;
    String raw;
    for (;;) {
        const int more = file.readLine(raw, '\n', 1, 255);
        // The end is reached only when nothing more is reported and the text is empty too; a last
        // line that still carries text is kept before the loop ends.
        if (!more && raw.isEmpty())
            break;
        lines.emplace_back(raw.c_str(), size_t(raw.length()));
        if (!more)
            break;
    }
    file.close();
    PartsListText text;
    text.read(lines);
    if (text.revisionGiven)
        revision.assign(text.revision.c_str());
    // Many rows: grow the row list in big steps.
    rows.setGrowthStep(1024);
    int answer = 0;
    for (const PartsListTextRow& line : text.rows) {
        addRow(line.name.c_str());
        // The row is a separate heap object, so this reference stays good while the column
        // functions below resize the value lists inside it.
        PartsListRow& row = *rows.at(rows.count() - 1);
        size_t dimensionsSeen = 0, optionsSeen = 0;
        for (const PartsListField& field : line.fields) {
            switch (field.kind) {
            case PartsListColumn::Dimension:
                // The n-th dimension field of a line goes into column n. With two columns so far,
                // a third field makes dimensionsSeen 3, adds one column to the template and to
                // every row read up to now (0 there), and is then stored at index 2. Options work
                // the same way.
                if (++dimensionsSeen > templateRow.dimensions.size())
                    addDimensionColumns(int(dimensionsSeen - templateRow.dimensions.size()));
                row.dimensions[dimensionsSeen - 1] = field.number;
                break;
            case PartsListColumn::Option:
                if (++optionsSeen > templateRow.options.size())
                    addOptionColumns(int(optionsSeen - templateRow.options.size()));
                row.options[optionsSeen - 1] = field.number;
                break;
            case PartsListColumn::Area:
                // Switching the column on writes the start value into every row, so it happens
                // only at the first such field and before this row's own value is stored;
                // repeating it would wipe the values read earlier. The other optional columns
                // follow the same order.
                if (!hasArea)
                    setArea(0);
                row.area = field.number;
                break;
            case PartsListColumn::Weight:
                if (!hasWeight)
                    setWeight(0);
                row.weight = field.number;
                break;
            case PartsListColumn::Alias:
                if (!hasAlias)
                    setAlias("");
                row.alias.assign(field.text.c_str());
                break;
            case PartsListColumn::Order:
                if (!hasOrder)
                    setOrder("");
                row.order.assign(field.text.c_str());
                break;
            case PartsListColumn::CadBlock:
                if (!hasCadBlock)
                    setCadBlock("");
                row.blockName.assign(field.text.c_str());
                break;
            case PartsListColumn::Skipped: break;
            }
        }
        // The row was added before its fields were known, so a line without fields takes it out
        // again and deletes it.
        if (line.fields.empty())
            rows.removeAt(rows.count() - 1, true);
        else
            answer = 1;
    }
    // The list lives on after the bulk load, so further additions go back to growing in small
    // steps.
    rows.setGrowthStep(32);
    std::vector<String> refused;
    // Both dictionary texts receive the same three values, so each must take line, column and
    // field text in this order.
    for (const PartsListRefusal& row : text.refused)
        refused.push_back(String().format(DictionaryText(row.beyondRange ? TextRowBeyondRange : TextRowNotANumber),
                                          row.line, row.column, row.field.c_str()));
    TellLinesLeftOut(path, refused);
    return answer;
}

// The first row whose name matches, ignoring case, or -1. A null name is looked up as an empty
// one.
int PartsListImport::findRow(const char* name) const
{
    for (int i = 0; i < rows.count(); ++i)
        if (const PartsListRow* row = rows.at(i); row && row->name.equalsNoCase(name ? name : ""))
            return i;
    return -1;
}

// Adds newly allocated copies of the names to the given list; the answer also counts entries that
// were already in it.
int PartsListImport::rowNames(DynPtrArray<String>& names) const
{
    for (const PartsListRow* row : rows)
        if (row)
            names.insertAt(new String(row->name));
    return names.count();
}

// ------------------------------------------------------------------------------------------------
// Optional columns

namespace {

// An optional column switched on with one value in every row and the template.
template <class Value, class Given>
void SetColumn(PartsListImport& list, int32_t& flag, Value PartsListRow::*field, const Given& value)
{
    flag = 1;
    // The template takes the value as well, so rows added later start with it.
    list.templateRow.*field = value;
    for (PartsListRow* row : list.rows)
        row->*field = value;
}

// Only the flag goes off; the values stay in the rows until the column is set again, which
// overwrites them. Answers 1 when the column was on.
int ClearColumn(int32_t& flag)
{
    const int was = flag != 0;
    flag = 0;
    return was;
}

} // namespace

void PartsListImport::setArea(double value) { SetColumn(*this, hasArea, &PartsListRow::area, value); }
int PartsListImport::clearArea() { return ClearColumn(hasArea); }
void PartsListImport::setWeight(double value) { SetColumn(*this, hasWeight, &PartsListRow::weight, value); }
int PartsListImport::clearWeight() { return ClearColumn(hasWeight); }
void PartsListImport::setAlias(const char* text) { SetColumn(*this, hasAlias, &PartsListRow::alias, String(text ? text : "")); }
int PartsListImport::clearAlias() { return ClearColumn(hasAlias); }
void PartsListImport::setOrder(const char* text) { SetColumn(*this, hasOrder, &PartsListRow::order, String(text ? text : "")); }
int PartsListImport::clearOrder() { return ClearColumn(hasOrder); }
void PartsListImport::setCadBlock(const char* text)
{
    SetColumn(*this, hasCadBlock, &PartsListRow::blockName, String(text ? text : ""));
}
int PartsListImport::clearCadBlock() { return ClearColumn(hasCadBlock); }

// ------------------------------------------------------------------------------------------------
// Value columns and rows

namespace {

// Moves element index by that many places: to index + by + 1 towards the end, index + by towards the start,
// clamped to the list; the element goes in at the target and leaves its old place.
template <class List, class Insert, class Remove>
bool MoveByPlaces(List& list, int count, int index, int by, Insert insert, Remove remove)
{
    if (index < 0 || index >= count || by == 0)
        return false;
    // The target is the gap to insert at, counted before the old element is removed. In a b c d e,
    // moving index 1 by 2 gives target 4: a b c d b e, then index 1 goes and a c d b e is left.
    int target = by > 0 ? index + by + 1 : index + by;
    target = std::clamp(target, 0, count);
    // The gaps just before and just behind the element both leave it where it is; clamping leads
    // here when it already stands at the end it is pushed towards.
    if (target == index || target == index + 1)
        return false;
    insert(list, index, target);
    // An insertion in front of the old place has pushed the old element up by one.
    remove(list, target < index ? index + 1 : index);
    return true;
}

bool MoveValue(std::vector<double>& values, int index, int by)
{
    return MoveByPlaces(
        values, int(values.size()), index, by,
        [](std::vector<double>& v, int from, int to) { v.insert(v.begin() + to, v[size_t(from)]); },
        [](std::vector<double>& v, int at) { v.erase(v.begin() + at); });
}

// Sorted, without repeats, within 0 .. count - 1, highest first.
std::vector<int> RemovalOrder(std::vector<int> indexes, int count)
{
    // Sorting comes first because unique drops only neighbouring repeats. Indexes 3, 1, 3, 9 with
    // a count of 5 come out as 3, 1.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(), [count](int i) { return i < 0 || i >= count; }),
                  indexes.end());
    std::reverse(indexes.begin(), indexes.end());
    return indexes;
}

} // namespace

// Answers the template's width afterwards; with n of 0 or less nothing changes. Rows are sized to
// the template's new width rather than grown by n, which keeps them level with it.
int PartsListImport::addColumns(std::vector<double> PartsListRow::*list, int n, double value)
{
    if (n > 0) {
        (templateRow.*list).resize((templateRow.*list).size() + size_t(n), value);
        for (PartsListRow* row : rows)
            (row->*list).resize((templateRow.*list).size(), value);
    }
    return int((templateRow.*list).size());
}

int PartsListImport::removeColumns(std::vector<double> PartsListRow::*list, std::vector<int> indexes)
{
    int removed = 0;
    // Going from the highest index down, an erase never shifts a column still waiting to be
    // removed.
    for (int index : RemovalOrder(std::move(indexes), int((templateRow.*list).size()))) {
        (templateRow.*list).erase((templateRow.*list).begin() + index);
        for (PartsListRow* row : rows)
            if (size_t(index) < (row->*list).size()) {
                (row->*list).erase((row->*list).begin() + index);
                // Counts values taken out of rows, not columns: two columns over three rows give
                // 6, and the template's own values are not counted.
                ++removed;
            }
    }
    return removed;
}

// The template decides whether the move happens, and the rows repeat it. A move too far stops at
// the end: with three columns, index 0 moved by 5 becomes the last.
int PartsListImport::moveColumn(std::vector<double> PartsListRow::*list, int index, int by)
{
    if (!MoveValue(templateRow.*list, index, by))
        return 0;
    for (PartsListRow* row : rows)
        MoveValue(row->*list, index, by);
    return 1;
}

int PartsListImport::addDimensionColumns(int n) { return addColumns(&PartsListRow::dimensions, n, 0); }
int PartsListImport::appendDimensionColumn(double value) { return addColumns(&PartsListRow::dimensions, 1, value); }
int PartsListImport::removeDimensionColumns(std::vector<int> indexes)
{
    return removeColumns(&PartsListRow::dimensions, std::move(indexes));
}
int PartsListImport::moveDimensionColumn(int index, int by) { return moveColumn(&PartsListRow::dimensions, index, by); }
int PartsListImport::addOptionColumns(int n) { return addColumns(&PartsListRow::options, n, 0); }
int PartsListImport::appendOptionColumn(double value) { return addColumns(&PartsListRow::options, 1, value); }
int PartsListImport::removeOptionColumns(std::vector<int> indexes)
{
    return removeColumns(&PartsListRow::options, std::move(indexes));
}
int PartsListImport::moveOptionColumn(int index, int by) { return moveColumn(&PartsListRow::options, index, by); }

// Cloning the template gives the new row the current column widths and start values. The answer is
// the new row count, so the row's index is one less.
int PartsListImport::addRow(const char* name)
{
    auto* row = templateRow.clone();
    row->name.assign(name ? name : "");
    rows.insertAt(row);
    return rows.count();
}

int PartsListImport::removeRows(std::vector<int> indexes)
{
    int removed = 0;
    for (int index : RemovalOrder(std::move(indexes), rows.count())) {
        rows.removeAt(index, true);
        ++removed;
    }
    return removed;
}

int PartsListImport::moveRow(int index, int by)
{
    const int count = rows.count();
    // A move that would pass either end is refused, not clamped.
    if (index < 0 || index >= count || by == 0 || index + by > count - 1 || index + by < 0)
        return 0;
    // The range test above keeps the clamping in MoveByPlaces from taking effect. Between the two
    // steps the list holds the same pointer twice, so the removal passes false to keep the row
    // object alive.
    return MoveByPlaces(
               rows, count, index, by,
               [](DynPtrArray<PartsListRow>& list, int from, int to) { list.insertAt(list.at(from), to); },
               [](DynPtrArray<PartsListRow>& list, int at) { list.removeAt(at, false); })
               ? 1
               : 0;
}

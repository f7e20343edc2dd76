/*
 * Turns two suppliers' text price lists into supplier items whose first value table holds prices
 * by two breakpoints. Both imports load the file through ReadTextLines, parse it into plain
 * structures, and then fill items with the first breakpoint as column key and the second as row
 * key. The Actionair import merges entries into items by name and hands them over at the end,
 * while the Waterloo import makes one item per comma table. A supplier that is not in the table
 * yet is held by a unique_ptr and added only once there are items for it.
 */
#include "costing/imports/PriceLists.h"

#include "costing/imports/LegacyBytes.h"
#include "database/ValueTable.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/NumberText.h"
#include "tables/materials/SupplierTable.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>

namespace {

enum : int { TextDuplicateTitle = 290 };

std::string Trimmed(const std::string& text)
{
    // A text of blanks alone must return here, since substr with npos as its start would throw.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}


// findByName answers 0 when there is no such name, so 0 is not looked up as a record. Callers take
// null as "make the supplier".
Supplier* FindSupplier(SupplierTable& suppliers, const char* name)
{
    const int found = suppliers.findByName(name);
    return found ? suppliers.recordOrNull(found) : nullptr;
}

// The index of the key, inserting it in order when it is not there; existed tells which.
int KeyIndex(std::vector<double> keys, double key, bool& existed)
{
    // Finds the first key not below the wanted one, which needs the keys in ascending order; the
    // caller does the inserting. With keys 100 and 200, 150 gives index 1 and existed false, 200
    // gives 1 and true, 300 gives 2 and false.
    existed = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] >= key) {
            existed = keys[i] == key;
            return int(i);
        }
    }
    return int(keys.size());
}

// A copy of the keys as they stand now, so it has to be taken again after a column is inserted.
std::vector<double> ColumnKeys(const ValueTable& table)
{
    std::vector<double> keys;
    for (int i = 0; i < table.columnCount(); ++i)
        keys.push_back(table.columnKey(i));
    return keys;
}

std::vector<double> RowKeys(const ValueTable& table)
{
    std::vector<double> keys;
    for (int i = 0; i < table.rowCount(); ++i)
        keys.push_back(table.rowKey(i));
    return keys;
}

}  // namespace

bool ReadTextLines(const char* path, std::vector<std::string>& lines)
{
    lines.clear();
    File file(path ? path : "");
    if (!path || !file.open(FileRead))
        return false;
    // The whole file is gathered before it is split, so a CR LF pair that falls across two buffer
    // reads is still seen as one line end.
    std::string text;
    char buffer[4096];
    for (;;) {
        const int got = file.read(buffer, int(sizeof buffer));
        if (got <= 0)
            break;
        text.append(buffer, size_t(got));
    }
    file.close();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // The LF of a CR LF pair is stepped over; otherwise each such line end would add an
            // empty line, and an empty line closes an Actionair block.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line.push_back(c);
        }
    }
    // Keeps a last line that has no line end, while a file that ends in a line end gets no extra
    // empty line.
    if (!line.empty())
        lines.push_back(line);
    return true;
}

// ------------------------------------------------------------------------------------------ Actionair

std::vector<ActionairEntry> ParseActionairLine(const std::string& line)
{
    std::string text = line.size() > size_t(ActionairLineLimit) ? line.substr(0, ActionairLineLimit) : line;
    if (line.size() > size_t(ActionairLineLimit)) {
        // The field cut at the limit is not read.
        const size_t blank = text.find_last_of(" \t");
        // Cuts back to the last blank, because the head of a split number would still parse:
        // "1250" cut to "12" would pass as a price. A long line without any blank yields no
        // entries.
        text.resize(blank == std::string::npos ? 0 : blank);
    }
    std::istringstream fields(text);
    std::vector<ActionairEntry> entries;
    for (;;) {
        // Fields are split at whitespace, so a model is one word. "FD 100 200 300 45" gives model
        // FD, size 100, second breakpoint 200, first breakpoint 300 and price 45; the second
        // breakpoint comes before the first.
        std::string model, size, second, first, price;
        if (!(fields >> model >> size >> second >> first >> price))
            break;
        // Nine digits are at most 999999999, which fits an int, so std::stoi cannot throw here.
        // The digit test also shuts out signs.
        if (size.empty() || size.size() > 9 || size.find_first_not_of("0123456789") != std::string::npos)
            break;
        ActionairEntry entry;
        entry.model = model.c_str();
        entry.size = std::stoi(size);
        // A bad number drops this entry and the rest of the line, but the entries before it are
        // kept.
        if (!ReadWholeNumber(second, entry.secondBreakpoint) || !ReadWholeNumber(first, entry.firstBreakpoint) ||
            !ReadWholeNumber(price, entry.price))
            break;
        entries.push_back(entry);
    }
    return entries;
}

// Walks the lines in two states, outside and inside a block, and collects items in a list of its
// own. The supplier is touched only after the last line, so a list without entries changes
// nothing.
int ImportActionairPriceList(const char* path, SupplierTable& suppliers)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines))
        return 0;
    Supplier* existing = FindSupplier(suppliers, "Actionair");
    std::unique_ptr<Supplier> made;
    std::vector<SupplierItem*> collected;
    bool inBlock = false;
    for (const std::string& raw : lines) {
        const std::string line = Trimmed(raw);
        if (!inBlock) {
            // A line containing "---" opens a block and is not itself parsed, as the loop moves on
            // whichever way this goes.
            inBlock = line.find("---") != std::string::npos;
            continue;
        }
        const std::vector<ActionairEntry> entries = ParseActionairLine(line);
        bool anyNumber = false;
        for (const ActionairEntry& entry : entries)
            anyNumber = anyNumber || entry.hasNumber();
        // An empty line, or one whose entries hold nothing but zeros, closes the block; lines are
        // then skipped until the next "---".
        if (line.empty() || !anyNumber) {
            inBlock = false;
            continue;
        }
        for (const ActionairEntry& entry : entries) {
            if (!entry.hasNumber())
                continue;
            String name;
            name.format("%s %i", entry.model.c_str(), entry.size);
            SupplierItem* item = nullptr;
            // Looks among the items collected in this run, newest first, and not among those the
            // supplier already has. Entries of the same model and size thus share one item and its
            // table.
            for (auto it = collected.rbegin(); it != collected.rend() && !item; ++it)
                if ((*it)->code.compareNatural(name.c_str(), false) == 0)
                    item = *it;
            if (!item) {
                item = new SupplierItem;
                item->code = name;
                // The entry that creates the item decides its axes: a breakpoint of 0 leaves that
                // axis without a unit. Later entries add keys but do not change the kinds.
                if (entry.firstBreakpoint != 0) {
                    item->columnKind = 8;
                    item->columnUnit = SupplierItem::unitForKind(8);
                } else {
                    item->columnUnit = UnitCodeUnset;
                }
                if (entry.secondBreakpoint != 0) {
                    item->rowKind = 7;
                    item->rowUnit = SupplierItem::unitForKind(7);
                } else {
                    item->rowUnit = UnitCodeUnset;
                }
                collected.push_back(item);
            }
            ValueTable& table = item->table(0);
            bool columnExisted = false, rowExisted = false;
            const int column = KeyIndex(ColumnKeys(table), entry.firstBreakpoint, columnExisted);
            if (!columnExisted)
                table.insertColumn(column, entry.firstBreakpoint);
            const int row = KeyIndex(RowKeys(table), entry.secondBreakpoint, rowExisted);
            if (!rowExisted)
                table.insertRow(row, entry.secondBreakpoint);
            // Taken after both insertions, when the column and row indexes are final.
            double& cell = table.cell(column, row);
            // Both keys may exist although this pair was not priced yet, so only a cell that is
            // not 0 counts as a duplicate. A second price of 47 for a cell holding 45 shows
            // "45.00->47.00", and 47 stays.
            if (columnExisted && rowExisted && cell != 0) {
                String text;
                text.format("Duplicate cost added (\"%s\"), bp1=%1.1f, bp2=%1.1f; %1.2f->%1.2f", name.c_str(),
                            entry.firstBreakpoint, entry.secondBreakpoint, cell, entry.price);
                FoundationMessage(text.c_str(), TheDictionary().text(TextDuplicateTitle), HookOk | HookIconError);
            }
            cell = entry.price;
        }
    }
    if (collected.empty())
        return 0;
    Supplier* supplier = existing;
    if (!supplier) {
        made = std::make_unique<Supplier>("Actionair");
        supplier = made.get();
    }
    for (SupplierItem* item : collected)
        supplier->addItem(item);
    // release() hands the new supplier to the table; without it the unique_ptr would delete the
    // supplier on return.
    if (made)
        suppliers.add(made.release());
    return int(collected.size());
}

// ------------------------------------------------------------------------------------------- Waterloo

namespace {

// Yields at least one field, even for an empty line, so callers may use fields[0]. ",100,200,"
// gives "", "100", "200" and "". Quotes have no special meaning.
std::vector<std::string> CommaFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == ',') {
            fields.push_back(Trimmed(field));
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    fields.push_back(Trimmed(field));
    return fields;
}

}  // namespace

// Works on its own line counter and sets at only on success. From ",100,200" followed by "300,5,6"
// it reads row keys 100 and 200, and column key 300 with prices 5 and 6.
bool ParseWaterlooTable(const std::vector<std::string>& lines, size_t& at, WaterlooTable& table)
{
    table = WaterlooTable();
    size_t line = at;
    // The empty test must come first, since it guards the look at the first character.
    while (line < lines.size() && (lines[line].empty() || lines[line][0] != ','))
        ++line;
    if (line >= lines.size())
        return false;
    const std::vector<std::string> keys = CommaFields(lines[line]);
    // Starts at 1 because the key line begins with a comma, which makes field 0 empty.
    for (size_t i = 1; i < keys.size(); ++i) {
        double key = 0;
        if (keys[i].empty() && i + 1 == keys.size())
            break;   // a trailing comma
        if (!ReadWholeNumber(keys[i], key))
            break;
        table.rowKeys.push_back(key);
    }
    ++line;
    for (; line < lines.size() && lines[line].find(',') != std::string::npos; ++line) {
        const std::vector<std::string> fields = CommaFields(lines[line]);
        double columnKey = 0;
        // A line without a column key is passed over and does not end the table; a line without a
        // comma does.
        if (!ReadWholeNumber(fields[0], columnKey))
            continue;
        // Sized by the row keys, so missing prices stay 0 and surplus fields are ignored. The
        // import relies on this length when it copies the cells.
        std::vector<double> prices(table.rowKeys.size(), 0.0);
        for (size_t i = 0; i < table.rowKeys.size() && i + 1 < fields.size(); ++i)
            if (!ReadWholeNumber(fields[i + 1], prices[i]))
                break;
        table.columnKeys.push_back(columnKey);
        table.columns.push_back(prices);
    }
    at = line;
    return true;
}

int ImportWaterlooPriceList(const char* path, SupplierTable& suppliers)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines))
        return 0;
    String name = FileNamePart(path, true);
    CutExtension(name);
    Supplier* supplier = FindSupplier(suppliers, "Waterloo");
    std::unique_ptr<Supplier> made;
    if (!supplier) {
        made = std::make_unique<Supplier>("Waterloo");
        supplier = made.get();
    }
    int added = 0;
    size_t at = 0;
    WaterlooTable table;
    // Each success moves at past the key line at least, so the loop comes to an end.
    while (ParseWaterlooTable(lines, at, table)) {
        // A table without row keys or data lines ends the import; tables after it are not read,
        // and items already added stay.
        if (table.rowKeys.empty() || table.columns.empty())
            break;
        auto* item = new SupplierItem;
        item->code = name;
        item->columnKind = 8;
        item->columnUnit = SupplierItem::unitForKind(8);
        item->rowKind = 7;
        item->rowUnit = SupplierItem::unitForKind(7);
        ValueTable& values = item->table(0);
        // The table gets its size before any key or cell is written, columns first and rows
        // second.
        values.resize(int(table.columns.size()), int(table.rowKeys.size()), false);
        for (size_t row = 0; row < table.rowKeys.size(); ++row)
            values.rowKey(int(row)) = table.rowKeys[row];
        for (size_t column = 0; column < table.columns.size(); ++column) {
            values.columnKey(int(column)) = table.columnKeys[column];
            for (size_t row = 0; row < table.rowKeys.size(); ++row)
                values.cell(int(column), int(row)) = table.columns[column][row];
        }
        supplier->addItem(item);
        ++added;
    }
    // A supplier found in the table has its items already. A new one is added only if it got an
    // item, and is otherwise dropped with the unique_ptr.
    if (made && added)
        suppliers.add(made.release());
    return added;
}

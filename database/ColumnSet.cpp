/*
 * Keeps a section's columns, which it owns, together with sort keys and name, and scales the
 * column widths to percentages. Copying clones the columns and destruction deletes them. The text
 * pair list at the end is independent of the columns.
 */
#include "database/ColumnSet.h"

#include "database/FilterTerm.h"
#include "foundation/ArchiveLists.h"
#include "foundation/Trig.h"

#include <cmath>

// The columns are cloned because each set deletes its own. The row positions and spare members
// aren't taken over; they start at their defaults.
ColumnSet::ColumnSet(const ColumnSet& other) : Persistent(), name(other.name), sortKeys(other.sortKeys)
{
    for (const FilterTerm* column : other.columns)
        columns.insertAt(column->clone());
}

ColumnSet::~ColumnSet()
{
    deleteColumns();
}

void ColumnSet::deleteColumns()
{
    columns.deleteAllObjects();
}

int ColumnSet::io(Archive& archive)
{
    IoObjectList(archive, columns);
    // The oldest templates kept their keys and name in the report instead.
    if (archive.isReading() && archive.fileType() <= 2)
        return archive.endBlock();
    // Writing always gets here, so keys and name are part of every record written.
    archive.endFixedPart();
    IoList(archive, sortKeys);
    archive.ioString(name);
    return archive.endBlock();
}

double ColumnSet::widthSum() const
{
    double sum = 0;
    for (const FilterTerm* column : columns)
        sum += column->width;
    return sum;
}

double ColumnSet::normaliseWidths()
{
    double sum = widthSum();
    if (sum == 0)
        return sum;
    // Counting in whole hundredths keeps the remainder exact. Three widths of 1 become 33.33 each,
    // 9999 in all, so off is -1 and the first column is raised to 33.34.
    long hundredths = 0;
    for (FilterTerm* column : columns) {
        column->width = RoundTo(column->width * 100.0 / sum, 2, 0);
        hundredths += std::lround(column->width * 100.0);
    }
    long off = hundredths - 10000;
    double step = off > 0 ? -0.01 : 0.01;
    // One pass is made, so a column is moved by at most one hundredth.
    for (int i = 0; i < columns.count() && off != 0; ++i) {
        FilterTerm* column = columns.at(i);
        column->width = RoundTo(column->width + step, 2, 0);
        off += off > 0 ? -1 : 1;
    }
    return widthSum();
}

// When a column refuses, those before it have already been through their own renumber().
bool ColumnSet::renumber(int index, int delta, bool swap, Window* window)
{
    for (FilterTerm* column : columns)
        if (!column->renumber(index, delta, swap, window))
            return false;
    return true;
}

int TextPairList::insert(const char* first, const char* second, int position)
{
    std::pair<String, String> pair{String(first ? first : ""), String(second ? second : "")};
    // A position equal to count() appends too; null texts have become empty ones by now.
    if (position < 0 || position >= count())
        pairs.push_back(std::move(pair));
    else
        pairs.insert(pairs.begin() + position, std::move(pair));
    return count();
}

std::pair<String, String> TextPairList::at(int position) const
{
    if (position < 0 || position >= count())
        return std::pair<String, String>();
    return pairs[size_t(position)];
}

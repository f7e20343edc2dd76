/*
 * Stores and restores how a folder's item list looks, as one record with a fixed field order.
 * readFile and writeFile move a FolderLayout between disk and memory through io, and the four free
 * Read and Write functions move it between memory and a list behind the FolderLayoutRows
 * interface. Rows and entries are matched by display name, not by position, as the folder's
 * contents may have changed since. names, largePositions, smallPositions and orders are parallel:
 * index i means the same row in each, and readFile evens out their lengths after loading.
 */
#include "windows/items/FolderLayout.h"
#include "windows/jobs/DetailListClasses.h"

#include "database/FilterTerm.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"
#include "windows/items/DetailLayout.h"

#include <algorithm>

namespace {

// The columns' group caption (the catalogue's title).
constexpr int MsgItemColumnsCaption = 261;

// Field id, width in pixels (the stored width x 100), alignment (-1 left, 0 centred), shown by default.
const int ItemFileColumns[] = {
    MsgItemColumnsCaption,
    3, 120, -1, 1,
    39, 100, 0, 1,
    107, 80, -1, 1,
    129, 50, 0, 1,
    40, 100, -1, 1,
    480, 80, -1, 1,
    41, 100, -1, 1,
    6, 100, -1, 0,
    8, 100, -1, 0,
    9, 100, -1, 0,
    18, 100, -1, 0,
    174, 100, -1, 0,
    284, 100, -1, 0,
    238, 100, -1, 0,
    285, 100, -1, 0,
    295, 100, -1, 0,
    282, 100, -1, 0,
    283, 100, -1, 0,
    19, 100, -1, 0,
    446, 50, 0, 0,
    5012, 100, -1, 0,
    5025, 80, -1, 0,
    0,   // end of the group
    0,   // end of the list
};

// Archive errors that leave a file good: none, and the end of the file where a block could start.
bool LayoutFileIsGood(int errorBits)
{
    return (errorBits & ~ArchiveEndOfFile) == 0;
}

// Reads a list of icon positions whose count must fit in the part.
void IoLayoutPositions(Archive& archive, std::vector<IntPoint>& positions)
{
    int count = int(positions.size());
    // A position is two 32-bit integers, hence 8 bytes an entry: a count of 3 needs 24 bytes.
    archive.ioCount(count, 8);
    if (archive.isReading())
        positions.assign(size_t(count), NoIconPosition());
    for (IntPoint& point : positions) {
        archive.ioInt(point.x);
        archive.ioInt(point.y);
    }
}

// An older layout stored positions that may be negative: each axis is moved so that its smallest value is 0.
void ShiftLayoutPositions(std::vector<IntPoint>& positions)
{
    if (positions.empty())
        return;
    // An axis whose smallest value is already 0 or more stays as it is: x values of -30 and 10
    // become 0 and 40, while y values of 5 and 20 do not move.
    int32_t minX = INT_MAX;
    int32_t minY = INT_MAX;
    for (const IntPoint& point : positions) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
    }
    for (IntPoint& point : positions) {
        if (minX < 0)
            point.x -= minX;
        if (minY < 0)
            point.y -= minY;
    }
}

String LayoutFilePath(const char* folderPath)
{
    // "D:/items" gives "D:/items/position.dat", and a folder that already ends in either slash
    // gets no second one. A null or empty folder gives the bare file name, relative to the current
    // directory.
    String path(folderPath ? folderPath : "");
    if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
        path.appendChar('/');
    path.append(FolderLayout::FileName);
    return path;
}

// The first row of the display name, -1 when none.
int LayoutRowOfName(const FolderLayoutRows& rows, const String& name)
{
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.rowName(row).equals(name))
            return row;
    return -1;
}

}  // namespace

const int* ItemFileColumnList()
{
    return ItemFileColumns;
}

FolderLayout::FolderLayout()
{
    columns.setOwner(ItemFileColumns, CatalogueWidths);
}

// Without withColumns the column list survives, which WriteFolderLayout relies on: it refills the
// rows from the list but stores the columns already held here.
void FolderLayout::clear(bool withColumns)
{
    viewCode = 0;
    autoArrange = 1;
    names.clear();
    largePositions.clear();
    smallPositions.clear();
    orders.clear();
    if (withColumns)
        columns.columns.deleteAllObjects();
}

void FolderLayout::addName(const char* name, IntPoint largePosition, IntPoint smallPosition, int order)
{
    names.emplace_back(name ? name : "");
    largePositions.push_back(largePosition);
    smallPositions.push_back(smallPosition);
    orders.push_back(order);
}

void FolderLayout::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    names.erase(names.begin() + index);
    if (index < int(largePositions.size()))
        largePositions.erase(largePositions.begin() + index);
    if (index < int(smallPositions.size()))
        smallPositions.erase(smallPositions.begin() + index);
    if (index < int(orders.size()))
        orders.erase(orders.begin() + index);
}

int FolderLayout::find(const char* name) const
{
    for (int i = 0; i < count(); ++i)
        if (names[size_t(i)].equals(String(name)))
            return i;
    return -1;
}

void FolderLayout::buildDefaultColumns()
{
    columns.setOwner(ItemFileColumns, CatalogueWidths);
    columns.rebuild();
    columns.bind();
}

void FolderLayout::bindColumns()
{
    columns.bind();
}

void FolderLayout::copyColumnsFrom(const SelectionSet& set)
{
    columns.copyFrom(set);
    // Set again after the copy, so that the columns refer to this list's catalogue whatever set
    // they came from.
    columns.setOwner(ItemFileColumns, CatalogueWidths);
}

void FolderLayout::copyColumnsTo(SelectionSet& set) const
{
    set.copyFrom(columns);
}

int FolderLayout::viewStyle() const
{
    // View codes 0 icons, 1 small icons, 2 list, 3 details in the list view's style bits.
    static const int styles[] = {0, 2, 3, 1};
    // The two tables are inverses: code 1 gives style 2 here, and setViewStyle(2) gives code 1
    // back. A value outside 0 to 3 falls back to icons in both.
    return viewCode >= 0 && viewCode <= 3 ? styles[viewCode] : 0;
}

void FolderLayout::setViewStyle(int listViewStyle)
{
    static const int codes[] = {0, 3, 1, 2};
    viewCode = listViewStyle >= 0 && listViewStyle <= 3 ? codes[listViewStyle] : 0;
}

int FolderLayout::io(Archive& archive)
{
    // The same calls read and write, so their order is the file format; moving or inserting one
    // would misread files already stored.
    archive.ioInt(viewCode);
    archive.ioInt(autoArrange);
    archive.endFixedPart();

    int nameCount = count();
    archive.ioCount(nameCount, 4);
    if (archive.isReading())
        names.assign(size_t(nameCount), String());
    for (String& name : names)
        archive.ioString(name);
    IoLayoutPositions(archive, largePositions);
    IoLayoutPositions(archive, smallPositions);
    int orderCount = int(orders.size());
    archive.ioCount(orderCount, 4);
    if (archive.isReading())
        orders.assign(size_t(orderCount), -1);
    for (int32_t& order : orders)
        archive.ioInt(order);
    archive.endFixedPart();

    int termCount = columns.columns.count();
    archive.ioCount(termCount);
    if (archive.isWriting()) {
        for (FilterTerm* term : columns.columns)
            archive.writeObject(term);
    } else {
        columns.columns.deleteAllObjects();
        // Stops at the first failure, so a wrong count does not keep the loop running; an object
        // that comes back null is left out.
        for (int i = 0; i < termCount && !archive.failed(); ++i)
            if (FilterTerm* term = archive.readObjectAs<FilterTerm>())
                columns.columns.insertAt(term);
    }
    // Blocks written before the flag existed end here and read it as 0.
    int32_t version = archive.isWriting() ? 1 : 0;
    archive.ioInt(version);
    if (archive.isReading() && version == 0)
        adoptOlderBlock();
    return archive.endBlock();
}

void FolderLayout::adoptOlderBlock()
{
    ShiftLayoutPositions(largePositions);
    ShiftLayoutPositions(smallPositions);
    if (orders.size() < names.size())
        orders.resize(names.size(), -1);
}

int FolderLayout::readFile(const char* folderPath)
{
    String path = LayoutFilePath(folderPath);
    int bits = 0;
    {
        Archive archive(path.c_str(), ArchiveRead, FileTypeId, ArchiveIgnoreAll);
        if (!archive.failed())
            archive.ioObject(this);
        bits = archive.errorBits();
    }
    if (!LayoutFileIsGood(bits)) {
        // Part of the record may be filled by now, so all of it is dropped. The bits still go
        // back, because the caller tells a missing file from a damaged one by them.
        clear(true);
        return bits;
    }
    // One entry per name in every list, whatever the writer left, so that an index means one row.
    largePositions.resize(names.size(), NoIconPosition());
    smallPositions.resize(names.size(), NoIconPosition());
    orders.resize(names.size(), -1);
    return bits;
}

int FolderLayout::writeFile(const char* folderPath)
{
    String path = LayoutFilePath(folderPath);
    Archive archive(path.c_str(), ArchiveWrite, FileTypeId, ArchiveIgnoreAll);
    if (archive.failed())
        return 0;
    archive.ioObject(this);
    // Closing comes before the bits are read, so an error while the last data goes out counts as a
    // failure too.
    return archive.close() && archive.errorBits() == 0;
}

// --- the list's four operations

bool ReadFolderLayout(FolderLayout& layout, const char* folderPath, FolderLayoutRows& rows)
{
    layout.clear(true);
    const int bits = layout.readFile(folderPath);
    const bool bad = !LayoutFileIsGood(bits);
    // A good file without columns is replaced by the default layout as well, rows included, but
    // bad stays false, so the file is kept.
    if (layout.columns.columns.count() == 0 || bad) {
        layout.clear(true);
        layout.buildDefaultColumns();
    } else {
        layout.bindColumns();
    }
    // Rows the file does not name must not keep an order from before.
    for (int row = 0; row < rows.rowCount(); ++row)
        rows.setRowOrder(row, -1);
    rows.setListViewStyle(layout.viewStyle());
    rows.setAutoArranged(layout.autoArrange != 0);
    for (int i = 0; i < layout.count(); ++i) {
        int row = LayoutRowOfName(rows, layout.names[size_t(i)]);
        if (row < 0)
            continue;
        rows.setRowOrder(row, i < int(layout.orders.size()) ? layout.orders[size_t(i)] : -1);
        if (!layout.autoArrange)
            rows.setRowPositions(row,
                                 i < int(layout.largePositions.size()) ? layout.largePositions[size_t(i)] : NoIconPosition(),
                                 i < int(layout.smallPositions.size()) ? layout.smallPositions[size_t(i)] : NoIconPosition());
    }
    // A missing file is not bad; a damaged one goes, so that the folder starts again from the default.
    if (bad && !(bits & ArchiveOpenReadFailed))
        File(LayoutFilePath(folderPath)).remove();
    // A missing file answers false too: its open error sets bad, and only the removal is skipped.
    return !bad;
}

bool WriteFolderLayout(FolderLayout& layout, const char* folderPath, const FolderLayoutRows& rows)
{
    layout.clear(false);
    layout.setViewStyle(rows.listViewStyle());
    layout.autoArrange = rows.autoArranged() ? 1 : 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        // With auto-arrange on, unplaced positions are stored, and ReadFolderLayout does not apply
        // positions in that state.
        const bool placed = !layout.autoArrange;
        layout.addName(rows.rowName(row).c_str(), placed ? rows.rowPosition(row, true) : NoIconPosition(),
                       placed ? rows.rowPosition(row, false) : NoIconPosition(), rows.rowOrder(row));
    }
    return layout.writeFile(folderPath) != 0;
}

bool ReadFolderLayoutNames(const char* folderPath, FolderLayoutRows& rows)
{
    FolderLayout stored;
    // Leaves before a row is touched, so with a missing or damaged file the rows keep the orders
    // they have.
    if (!LayoutFileIsGood(stored.readFile(folderPath)))
        return false;
    for (int row = 0; row < rows.rowCount(); ++row)
        rows.setRowOrder(row, -1);
    for (int i = 0; i < stored.count(); ++i) {
        int row = LayoutRowOfName(rows, stored.names[size_t(i)]);
        if (row >= 0)
            rows.setRowOrder(row, i < int(stored.orders.size()) ? stored.orders[size_t(i)] : -1);
    }
    return true;
}

bool WriteFolderLayoutNames(const char* folderPath, const FolderLayoutRows& rows)
{
    FolderLayout stored;
    stored.readFile(folderPath);   // a missing or damaged file starts empty
    // Orders start at -1 so that stored names no longer in the list are dropped below. Stored a, b
    // and c with rows a (order 0), c (-1) and d (1) end as a and d.
    stored.orders.assign(stored.names.size(), -1);
    for (int row = 0; row < rows.rowCount(); ++row) {
        String name = rows.rowName(row);
        int at = stored.find(name.c_str());
        if (at >= 0)
            stored.orders[size_t(at)] = rows.rowOrder(row);
        else
            stored.addName(name.c_str(), NoIconPosition(), NoIconPosition(), rows.rowOrder(row));
    }
    // Runs backwards because removeAt shifts the later entries down; going forwards would skip the
    // one after a removed entry.
    for (int i = stored.count() - 1; i >= 0; --i)
        if (stored.orders[size_t(i)] < 0)
            stored.removeAt(i);
    return stored.writeFile(folderPath) != 0;
}

void RegisterItemWindowClasses()
{
    // Lets an archive create a FolderLayout from its type id when the record is stored inside
    // another one, so it must run before such an archive is read.
    RegisterType<FolderLayout>(FolderLayout::TypeId);
    RegisterDetailLayoutClasses();
    RegisterDetailListClasses();
}

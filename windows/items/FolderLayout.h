#pragma once
// The list layout an item folder keeps in its own "position.dat": view, auto-arrange, each row's icon
// positions and manual order by display name, and the list's columns (report fields). The same record can
// sit inside other archives, so its class is registered.
//
// The file lives on shared drives for years and is written by other installations: every count is checked
// against the bytes that are left, and a damaged file gives the default layout, never half of one.

#include "database/SelectionSet.h"
#include "foundation/Archive.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <climits>
#include <cstdint>
#include <vector>

// An icon position that was never placed.
inline IntPoint NoIconPosition()
{
    return IntPoint(INT_MAX, INT_MAX);
}

// The column list of the item file lists (the fields a user may choose, the defaults first), in the
// grouped layout of SelectionSet catalogues with widths.
const int* ItemFileColumnList();

class FolderLayout : public Persistent {
public:
    static constexpr int32_t TypeId = 8189801;
    static constexpr const char* FileName = "position.dat";
    static constexpr int32_t FileTypeId = 3;

    FolderLayout();
    ~FolderLayout() override = default;
    FolderLayout(const FolderLayout&) = delete;
    FolderLayout& operator=(const FolderLayout&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void clear(bool withColumns);
    void addName(const char* name, IntPoint largePosition, IntPoint smallPosition, int order);
    void removeAt(int index);
    int count() const { return int(names.size()); }
    // The first stored index of the name (exact comparison), -1 when none.
    int find(const char* name) const;

    void buildDefaultColumns();
    void bindColumns();
    void copyColumnsFrom(const SelectionSet& set);
    void copyColumnsTo(SelectionSet& set) const;

    // The list view's style bits (0 icons, 1 details, 2 small icons, 3 list) against the stored view code.
    int viewStyle() const;
    void setViewStyle(int listViewStyle);

    // The file in a folder; answers the archive's error bits (0 read, ArchiveOpenReadFailed when missing).
    // Nothing is kept of a block that failed: the record is cleared, columns and all.
    int readFile(const char* folderPath);
    int writeFile(const char* folderPath);

    int32_t viewCode = 0;      // 0 large icons, 1 small icons, 2 list, 3 details
    int32_t autoArrange = 1;
    std::vector<String> names; // display names in row order
    std::vector<IntPoint> largePositions;
    std::vector<IntPoint> smallPositions;
    std::vector<int32_t> orders;   // -1: no manual order
    SelectionSet columns;

private:
    void adoptOlderBlock();
};

// What the four layout operations need of a list: its rows by display name, their orders and icon
// positions, the view and the auto-arrange switch.
class FolderLayoutRows {
public:
    virtual ~FolderLayoutRows() = default;
    virtual int rowCount() const = 0;
    virtual String rowName(int row) const = 0;
    virtual int rowOrder(int row) const = 0;
    virtual void setRowOrder(int row, int order) = 0;
    virtual IntPoint rowPosition(int row, bool large) const = 0;
    virtual void setRowPositions(int row, IntPoint large, IntPoint small) = 0;
    virtual int listViewStyle() const = 0;
    virtual void setListViewStyle(int style) = 0;
    virtual bool autoArranged() const = 0;
    virtual void setAutoArranged(bool on) = 0;
};

// Full read (positions mode, rows just created): the layout, view, auto-arrange, orders and (without
// auto-arrange) positions; a bad file is deleted and gives the default layout. Answers whether the file
// was good.
bool ReadFolderLayout(FolderLayout& layout, const char* folderPath, FolderLayoutRows& rows);
// Full write (positions mode): view, auto-arrange and every row; the columns as the layout holds them.
bool WriteFolderLayout(FolderLayout& layout, const char* folderPath, const FolderLayoutRows& rows);
// Name-only read: only the rows' orders come from the file.
bool ReadFolderLayoutNames(const char* folderPath, FolderLayoutRows& rows);
// Name-only write: the stored entries take the rows' orders, new names are added, names without an order
// leave; positions of the names that stay are kept.
bool WriteFolderLayoutNames(const char* folderPath, const FolderLayoutRows& rows);

// The stored classes of the item windows; the programs hand it to the start-up (AddClassRegistration).
void RegisterItemWindowClasses();

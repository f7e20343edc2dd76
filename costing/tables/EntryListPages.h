#pragma once
// The three pages of the numbered entry lists: the first list (numbers, names, texts, links), the second
// (built-in entries below 100 shown fixed, the user's from 100 on) and the third (fixed entries whose text,
// flag and value are edited). Each edits a working copy; OK copies it into the target list sorted by number.

#include "controls/CaptionedDialog.h"
#include "costing/NumberedEntry.h"

#include <initializer_list>
#include <memory>

class Bitmap;
class Multibox;
class MultiboxCell;

class EntryListPageBase : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2125;
    enum : int { ItemFrame = 3415 };

    ~EntryListPageBase() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    NumberedEntryList& working() { return copy; }
    Multibox* grid() const { return entries; }
    // The 0-based index of the first entry whose number an earlier entry has; -1 when all differ.
    static int firstRepeatedNumber(const NumberedEntryList& list);

protected:
    EntryListPageBase(PropertySheet* sheet, NumberedEntryList* target, int captionMessage);

    // The columns (relative widths and headings), one row per entry, the add floor (0: no adding), the
    // marker and delete columns (-1: none), whether numbers must differ.
    virtual void buildColumns() = 0;
    virtual void buildRow(int row, NumberedEntry& entry) = 0;
    virtual int addFloor() const = 0;
    virtual int markerColumn() const { return -1; }
    virtual int deleteColumn() const { return -1; }
    virtual bool numbersMustDiffer() const { return false; }

    void addColumn(double width, int heading);
    // A user's row: the editable cells from the first column on (disabled without right 2), the marker
    // button (the link image when the entry has a linked file, blank otherwise) and the delete button.
    void placeUserRow(int row, const NumberedEntry& entry, std::initializer_list<MultiboxCell*> cells);
    void rebuild(int currentRow, int currentColumn);
    int onCell(WindowMessage& m);

    NumberedEntryList copy;
    NumberedEntryList* target;
    Multibox* entries = nullptr;
    std::unique_ptr<Bitmap> addImage, deleteImage, markerImage, uncheckedImage, checkedImage;
};

class EntryListPage : public EntryListPageBase {
public:
    enum : int { ColumnNumber, ColumnName, ColumnText, ColumnMarker, ColumnDelete };
    EntryListPage(PropertySheet* sheet, NumberedEntryList* target);

protected:
    void buildColumns() override;
    void buildRow(int row, NumberedEntry& entry) override;
    int addFloor() const override { return 1; }
    int markerColumn() const override { return ColumnMarker; }
    int deleteColumn() const override { return ColumnDelete; }
    bool numbersMustDiffer() const override { return true; }
};

class ReservedEntryListPage : public EntryListPageBase {
public:
    enum : int { ColumnNumber, ColumnName, ColumnMarker, ColumnDelete };
    // Numbers below this are the built-in entries.
    static constexpr int FirstUserNumber = 100;
    ReservedEntryListPage(PropertySheet* sheet, NumberedEntryList* target);

protected:
    void buildColumns() override;
    void buildRow(int row, NumberedEntry& entry) override;
    int addFloor() const override { return FirstUserNumber; }
    int markerColumn() const override { return ColumnMarker; }
    int deleteColumn() const override { return ColumnDelete; }
    bool numbersMustDiffer() const override { return true; }
};

class FixedEntryListPage : public EntryListPageBase {
public:
    enum : int { ColumnName, ColumnText, ColumnFlag, ColumnValue };
    FixedEntryListPage(PropertySheet* sheet, NumberedEntryList* target);

protected:
    void buildColumns() override;
    void buildRow(int row, NumberedEntry& entry) override;
    int addFloor() const override { return 0; }
};

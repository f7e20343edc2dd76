#pragma once
// The property page on which the user reorders a list's rows by their handles and ticks them: the job item
// window's tabs (which opens first: one choice) or a window's columns (any number). The page edits a copy;
// the list itself changes only when the sheet is applied.

#include "controls/CaptionedDialog.h"
#include "windows/items/DetailLayout.h"

#include <memory>

class Bitmap;
class SelectionSet;
class Multibox;
class MultiboxCell;

// A captioned page holding a grid whose first column is a handle per row: a row is taken by its handle and
// put down on another row's handle, landing after it when that row lay below and before it when above.
class ReorderGridPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4089;
    static constexpr int GridPlace = 4862;

    ReorderGridPage(PropertySheet* sheet, const char* caption);
    ~ReorderGridPage() override;

    int onInit(WindowMessage& m) override;
    int onCellButton(WindowMessage& m);
    int onCellChanged(WindowMessage& m);
    void buildGrid();
    // The drop of the taken row onto another: the subclass moves its entry, then the grid's rows follow.
    bool dropRow(int from, int to);
    Multibox* grid() const { return table; }
    int takenRow() const { return taken; }

protected:
    // The subclass's slots: its columns, one row's cells (false after the last row), a move and a click on
    // one of its own button cells.
    virtual void addColumns() = 0;
    virtual bool fillRow(int row) = 0;
    virtual bool moveRow(int from, int to) = 0;
    virtual void cellClicked(MultiboxCell* cell, int row) = 0;

    Multibox* table = nullptr;   // a child of the page

private:
    std::unique_ptr<Bitmap> grabbed;
    std::unique_ptr<Bitmap> resting;
    std::unique_ptr<Bitmap> dropAbove;
    std::unique_ptr<Bitmap> dropBelow;
    int taken = -1;
};

class TabListPage : public ReorderGridPage {
public:
    // captions: whether the captions may be edited; singleChoice: exactly one row is ticked.
    TabListPage(PropertySheet* sheet, DetailTabList& list, const char* caption, bool captions, bool singleChoice);
    ~TabListPage() override;

    int validate() override;
    int onExtraButton() override;
    const DetailTabList& editedCopy() const { return copy; }
    // A click on a row's tick.
    void clickFlag(int row);

protected:
    void addColumns() override;
    bool fillRow(int row) override;
    bool moveRow(int from, int to) override;
    void cellClicked(MultiboxCell* cell, int row) override;

private:
    void showFlag(int row);

    DetailTabList& edited;
    DetailTabList copy;
    bool captions;
    bool singleChoice;
    std::unique_ptr<Bitmap> ticked;
    std::unique_ptr<Bitmap> unticked;
};

// The job item window's layout settings: the tab list page (one choice) on the window's tab list and the
// record form's field selection. Answers whether the sheet was applied.
bool RunDetailLayoutSheet(Window* owner, DetailTabList& tabs, SelectionSet& fields);

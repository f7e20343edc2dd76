#pragma once
// The grid of an item's dimensions. Item mode: one row per listed parameter with its letter, name and value,
// and with a job item a lock column; list mode: the stored values of a job item without an item object,
// with add and delete buttons unless read-only. The rules of each cell are kept free of the grid.

#include "controls/Multibox.h"

#include <memory>
#include <vector>

class Bitmap;
class Item;
class JobItem;
class Parameter;

// What a parameter's value cell is: shut, and drawn grey.
struct ParameterValueRule {
    bool shut = false;
    bool grey = false;
};
// Shut for a read-only grid, a parameter the class sets itself (state 1), or a locked one without a job
// item; grey for the last two. With a job item a locked parameter stays open and plain.
ParameterValueRule ParameterValueRuleOf(const Parameter& parameter, bool readOnly, bool withJobItem);
// The values the named special values store: 1000000 + i.
std::vector<double> ParameterNamedValues(const Parameter& parameter);

class ParameterGrid : public Multibox {
public:
    static constexpr int GridId = 7201;

    ParameterGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id);
    ~ParameterGrid() override;

    // Item mode: the item's listed parameters; with a job item the locked ones too and the lock column.
    int setItem(Item* shown, JobItem* owner, bool headings, bool shut);
    // List mode: the job item's stored values.
    int setList(JobItem* owner, bool headings, bool shut);
    int focusFirstEditable();
    bool isListMode() const { return listMode; }
    bool hasButtonColumn() const { return listMode && !readOnly; }

    int onCellButtonPressed(WindowMessage& m);

private:
    void clearGrid();
    void buildItemRows();
    void buildListRows();

    Item* item = nullptr;        // not owned
    JobItem* jobItem = nullptr;  // not owned
    bool listMode = false;
    bool headings = false;
    bool readOnly = false;
    std::unique_ptr<Bitmap> unlockedImage;
    std::unique_ptr<Bitmap> lockedImage;
    std::unique_ptr<Bitmap> addImage;
    std::unique_ptr<Bitmap> deleteImage;
};

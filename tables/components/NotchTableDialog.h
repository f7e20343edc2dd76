#pragma once
// The notches page of the defaults sheet: choose or make a profile notch, the seam it is drawn with, the
// angles and options of its two sides, and the steps of both sides in a grid, while two previews show the
// sides at one scale. It edits a copy of the database's notch table and puts it back and saves it on OK;
// without the right to change tables nothing can be changed and nothing is saved.

#include "controls/CaptionedDialog.h"
#include "controls/GridEditor.h"
#include "tables/components/NotchTable.h"

#include <memory>

class Bitmap;
class CheckBox;
class Multibox;
class NotchComboBox;
class NotchPreviewView;
class NumberEdit;
class SeamComboBox;
class SeamTable;
class TablePrintout;

// The steps of both sides of a notch: side M in columns 0 to 4 (insert, row number, x, y, delete), side F
// in columns 5 to 9; with the right to change tables one more insert button under each side's last step.
class NotchProfilePage : public GridEditor {
public:
    enum : int { ColumnsPerSide = 5, ColumnInsert = 0, ColumnNumber = 1, ColumnX = 2, ColumnY = 3, ColumnDelete = 4 };
    enum : int { NoticeNothing, NoticeStored, NoticeInserted, NoticeRemoved };
    // The first tab order of side F's cells.
    static constexpr int SideFTabs = 10000;

    NotchProfilePage(Multibox* grid, bool mayChange);
    ~NotchProfilePage() override;

    void setNotch(Notch* notch);
    Notch* notch() const { return edited; }
    int bind() override;
    void buildColumns() override;
    int fillRows() override;

    // The grid's notice for the cell: buttons insert or delete steps, value cells have stored theirs.
    int cellChanged(int column, int row, bool quiet = false);
    // A step (0, 0) before the row of the side, its x current. 0 without a notch or the right.
    int insertStep(int side, int row);
    // Asks first unless quiet; 1 when the step went.
    int removeStep(int side, int row, bool quiet);

private:
    void rebuild(int side, int currentRow);
    std::vector<Point3>& steps(int side) const;

    Notch* edited = nullptr;   // not owned
    bool mayChange;
    DynPtrArray<String> rowNumbers{true, 16};
    std::unique_ptr<Bitmap> insertImage, deleteImage;
};

// The one notch's printout: its heading lines, the options of both sides and the steps side by side, then
// a preferred page break.
void PrintNotch(TablePrintout& out, const Notch& notch, const SeamTable* seams);

class NotchTableDialog : public CaptionedDialog {
public:
    // Dialog 2018 of the design is the cost tables' already; the notches page has its own number.
    static constexpr int TemplateId = 2133;
    enum : int {
        ItemNotches = 2555, ItemNew = 2558, ItemDelete = 2557, ItemClearOrigin = 3409, ItemPrint = 3254,
        ItemOrigin = 3410, ItemSeam = 2554, ItemAngleM = 2553, ItemAngleF = 2552, ItemSlitM = 2564,
        ItemReliefM = 2565, ItemSlitF = 2566, ItemReliefF = 2567, ItemPreviews = 2556, ItemGrid = 2559
    };

    explicit NotchTableDialog(PropertySheet* sheet);
    ~NotchTableDialog() override;

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;
    int validate() override;

    NotchTable& copy() { return working; }
    Notch* currentNotch() const { return current; }
    int selectedIndex() const { return selected; }
    NotchComboBox* notchList() const { return notches; }
    NotchPreviewView* preview(int side) const { return side == 0 ? previewM : previewF; }
    NotchProfilePage* profile() const { return steps.get(); }
    Multibox* grid() const { return table; }

    // The commands once their questions are answered (quiet: copy is the answer to the copy question).
    int newNotch(bool quiet, bool copy);
    bool deleteNotch(bool quiet);
    bool clearOrigin(bool quiet);
    // quiet: all is the answer to the question.
    void print(bool quiet, bool all);
    // The printout as print fills it.
    void fillPrintout(TablePrintout& out, bool all);
    void storeEditor();
    void refreshPreviews();

private:
    Notch* workingNotch(int index);
    void selectNotch(Notch* notch);
    void refillNotches(int select);
    void enableControls();
    int onNotchChosen(WindowMessage& m);
    int onSideChanged(WindowMessage& m);
    int onOption(WindowMessage& m);
    int onCellChanged(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onClear(WindowMessage& m);
    int onPrint(WindowMessage& m);

    NotchTable working;
    int selected = 0;
    Notch* current = nullptr;       // a record of the working copy, or none
    int options[4] = {};            // the four check boxes
    int noSeam = 0;                 // what the seam list is bound to without a notch
    double noAngle = 90;
    bool updating = false;
    bool shown = false;
    NotchComboBox* notches = nullptr;   // children of the page
    SeamComboBox* seams = nullptr;
    NumberEdit* angleM = nullptr;
    NumberEdit* angleF = nullptr;
    CheckBox* boxes[4] = {};
    NotchPreviewView* previewM = nullptr;
    NotchPreviewView* previewF = nullptr;
    Multibox* table = nullptr;
    std::unique_ptr<NotchProfilePage> steps;
};

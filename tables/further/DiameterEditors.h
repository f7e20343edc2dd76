#pragma once
// Where the diameter table is edited: the segment counts by diameter in a dialog that the takeoff
// settings open, and the true end sizes by nominal diameter on a page of the defaults sheet. Both edit a
// copy and write it back on OK; without the right to change tables the grids are read-only and have no
// insert or delete buttons.

#include "controls/CaptionedDialog.h"
#include "controls/FormDialog.h"
#include "database/TablePrintBlocks.h"
#include "tables/further/RowButtonGrid.h"

#include <memory>

class Bitmap;
class DiameterTable;

class DiameterSegmentsDialog : public FormDialog, public RowButtonGrid {
public:
    static constexpr int TemplateId = 2017;
    enum : int { GridId = 2550 };

    explicit DiameterSegmentsDialog(Window* owner);
    ~DiameterSegmentsDialog() override;

    int onInit(WindowMessage& m) override;
    // The rows and the default into the database's table, normalised and saved.
    int validate() override;

    void buildGrid();
    // A row at grid row r whose count is the default; its diameter current.
    void insertRow(int r);
    bool deleteRow(int r, bool quiet);
    DiameterTable& copy() const { return *working; }

private:
    int onCellChanged(WindowMessage& m);

    std::unique_ptr<DiameterTable> working;
};

// Runs the segment counts dialog over the owner; true when it closed with OK.
bool EditDiameterSegments(Window* owner);

class DiameterSizesPage : public CaptionedDialog, public RowButtonGrid {
public:
    static constexpr int TemplateId = 2015;
    enum : int { GridId = 2543, PrintId = 102 };

    explicit DiameterSizesPage(PropertySheet* sheet);
    ~DiameterSizesPage() override;

    int onInit(WindowMessage& m) override;
    // The rows into the database's table, sorted and (with the right to change tables) saved.
    int validate() override;

    void buildGrid();
    void insertRow(int r);
    bool deleteRow(int r, bool quiet);
    // The printout of the size rows: one block of seven columns under a grey heading row.
    PrintedTableRecord printout() const;
    DiameterTable& copy() const { return *working; }

private:
    int onCellChanged(WindowMessage& m);
    int onPrint(WindowMessage& m);

    std::unique_ptr<DiameterTable> working;
    std::unique_ptr<Bitmap> endPictures[6];   // the column pictures, end forms 0 to 2 over, then inside
};

#pragma once
// The fixed costs page of the cost detail sheet: the job's fixed-cost items of one difficulty record in a
// grid (description, amount, delete; a last line adds one), the fixed total, what the spread put on the
// other rows, and the button that spreads the fixed costs over them.

#include "controls/CaptionedDialog.h"
#include "costing/detail/CostDetailTable.h"
#include "costing/detail/windows/PageAnchors.h"

#include <memory>
#include <vector>

class Bitmap;
class CostRecordComboBox;
class Multibox;
class NumberEdit;

class FixedCostsPage : public AnchoredPage {
public:
    static constexpr int TemplateId = 4145;
    enum : int {
        ItemRecord = 5264, ItemGrid = 5267, ItemFixedTotal = 5521, ItemSpreadText = 5520, ItemSpreadTotal = 5522,
        ItemSpread = 5518
    };
    enum : int { ColumnDescription = 0, ColumnAmount = 1, ColumnDelete = 2 };

    FixedCostsPage(PropertySheet* sheet, CostDetailTable& table);
    // The grid's cells point at the page's amounts and the items' descriptions: the grid goes first.
    ~FixedCostsPage() override;

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;
    int validate() override;

    // The rows the grid shows, one per line before the add line.
    const std::vector<int>& lines() const { return lineRows; }
    int difficulty = 0;   // the 1-based difficulty record shown

private:
    void fill();
    void store();
    void showTotals();
    int onCell(WindowMessage& m);
    int onRecord(WindowMessage& m);
    int onSpread(WindowMessage& m);
    void addItem();
    void deleteLine(int line);

    CostDetailTable& table;
    std::vector<int> lineRows;
    std::vector<double> amounts;   // one per line
    double fixedTotal = 0.0;
    double spreadTotal = 0.0;
    std::unique_ptr<Bitmap> addImage;
    std::unique_ptr<Bitmap> deleteImage;
    CostRecordComboBox* picker = nullptr;
    Multibox* grid = nullptr;
    NumberEdit* fixedEdit = nullptr;
    NumberEdit* spreadEdit = nullptr;
};

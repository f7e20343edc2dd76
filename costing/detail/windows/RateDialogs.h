#pragma once
// The two rate dialogs of the cost summary: the mark-up percentages of the cost table and of the suppliers
// in the summary, and the fabrication and installation hourly rates, each a grid over working copies that
// OK writes back where they changed. The database's own tables, loaded from its data folder, are shown but
// not edited.

#include "controls/FormDialog.h"
#include "costing/detail/RateEntries.h"

#include <memory>
#include <vector>

class CostTable;
class Multibox;
class SupplierTable;

// The grid dialog both are: template 4144, its grid, whether the rates may be edited and whether OK changed
// any.
class RateGridDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4144;
    enum : int { ItemGrid = 5270 };

    // The grid's cells point at the dialog's working values: the grid goes first.
    ~RateGridDialog() override;

    bool editable = true;
    bool changed = false;

protected:
    RateGridDialog(Window* parent, CostTable& costs);
    // The grid of the template, read-only with the error box of that message when the rates may not be
    // edited.
    void finishGrid(int refusal, const char* refusalFormat);

    CostTable& costs;
    Multibox* grid = nullptr;
};

class RateEditorDialog : public RateGridDialog {
public:
    RateEditorDialog(Window* parent, CostTable& costs, SupplierTable* suppliers, std::vector<int> supplierIndices);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    std::vector<std::unique_ptr<RateEntry>> entries;
};

class LabourRateDialog : public RateGridDialog {
public:
    LabourRateDialog(Window* parent, CostTable& costs);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    LabourRates rates;
};

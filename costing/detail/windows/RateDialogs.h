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

class RateEditorDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4144;
    enum : int { ItemGrid = 5270 };

    RateEditorDialog(Window* parent, CostTable& costs, SupplierTable* suppliers, std::vector<int> supplierIndices);
    ~RateEditorDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    bool editable = true;
    bool changed = false;

private:
    CostTable& costs;
    std::vector<std::unique_ptr<RateEntry>> entries;
    Multibox* grid = nullptr;
};

class LabourRateDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4144;
    enum : int { ItemGrid = 5270 };

    LabourRateDialog(Window* parent, CostTable& costs);
    ~LabourRateDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    bool editable = true;
    bool changed = false;

private:
    CostTable& costs;
    LabourRates rates;
    Multibox* grid = nullptr;
};

#pragma once
// The small dialogs of the cost detail sheet: the distribution weights (which cost kinds take a share
// of a new total, and how much), a row's booked amount, and the message boxes a distribution shows.

#include "controls/FormDialog.h"
#include "costing/detail/CostDetailTable.h"
#include "costing/detail/RowAdjustment.h"

class CheckBox;
class NumberEdit;
class RadioGroup;
class TrackBar;

// Edits a copy of the weights; OK refuses weights that give no percentages and writes the copy back.
class DistributionWeightsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4123;
    // In kind order: material, insulation, fabrication, installation.
    static constexpr int CheckIds[KindCount] = {5131, 5140, 5132, 5133};
    static constexpr int TrackIds[KindCount] = {5134, 5141, 5135, 5136};
    static constexpr int PercentIds[KindCount] = {5137, 5142, 5138, 5139};

    DistributionWeightsDialog(Window* parent, DistributionWeights& weights);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    int onChanged(WindowMessage& m);
    void showPercentages();

    DistributionWeights& target;
    DistributionWeights copy;
    CheckBox* checks[KindCount] = {};
    TrackBar* tracks[KindCount] = {};
};

// Books a part of one row's total; the whole remainder books exactly the row total.
class BookedAmountDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4134;
    enum : int { ItemTotal = 5211, ItemBooked = 5212, ItemNew = 5213, ItemRemaining = 5214 };

    BookedAmountDialog(Window* parent, CostDetailTable& table, int row);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    int onNewAmount(WindowMessage& m);

    BookedAmount booking;
    double total = 0.0;
    double booked = 0.0;
    double amount = 0.0;
    double remaining = 0.0;
    NumberEdit* newEdit = nullptr;
    NumberEdit* remainingEdit = nullptr;
};

// New values for the selected rows: by kind or by unit price for one row, by a new total for any number;
// OK keeps the dialog open (with a beep) until the rows took the values.
class AdjustRowsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4133;
    enum : int {
        ItemMethod = 5203, ItemByKind = 5204, ItemByUnitPrice = 5205, ItemByTotal = 5206, ItemMaterial = 5200,
        ItemInsulation = 5211, ItemFabrication = 5201, ItemInstallation = 5202, ItemUnitTotal = 5207,
        ItemTotal = 5208, ItemHold = 5210
    };
    // The edit of each kind, in kind order.
    static constexpr int KindIds[KindCount] = {ItemMaterial, ItemInsulation, ItemFabrication, ItemInstallation};

    AdjustRowsDialog(Window* parent, CostDetailTable& table, DistributionWeights& weights, std::vector<int> rows);

    int onInit(WindowMessage& m) override;
    int validate() override;

    RowAdjustment adjustment;

private:
    void applyMethod();
    void showTotals();
    int onMethod(WindowMessage& m);
    int onKind(WindowMessage& m);
    int onUnitTotal(WindowMessage& m);

    RadioGroup* methods = nullptr;
    NumberEdit* kindEdits[KindCount] = {};
    NumberEdit* unitTotalEdit = nullptr;
    NumberEdit* totalEdit = nullptr;
    CheckBox* hold = nullptr;
    bool writing = false;    // the dialog is filling its own edits
    size_t rowCount;
};

// The distribution's question and remainder as message boxes over the owner.
class DistributionMessages : public DistributionPrompts {
public:
    bool confirmLowering() override;
    void reportRemainder(double remainder) override;
};

// "amount unit" with 2 decimals, grouping and the currency unit's name.
String CostDetailMoney(double amount);

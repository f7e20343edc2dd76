/*
 * Shows the rates of a cost table in a grid and writes them back on OK. The number cells point at
 * working copies, which must not be moved or resized once the cells exist. Each onInit() creates
 * and fills the grid, then ends with finishGrid(), which decides whether the rates may be edited.
 * validate() saves the cells into the copies and, if editing is allowed, writes them to the table
 * and gathers in changed whether anything differed.
 */
#include "costing/detail/windows/RateDialogs.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "tables/materials/CostTable.h"

#include <windows.h>

namespace {

enum : int {
    MsgRatesCaption = 8285, MsgLabourCaption = 8286, MsgRateName = 173, MsgFirstPercent = 4619,
    MsgSecondPercent = 4622, MsgRatePercent = 2994, MsgRatesRefused = 2996, MsgLabourRefused = 3361,
    MsgRateValue = 8288, MsgRateBoxTitle = 8281, MsgFabricationRates = 2704, MsgInstallationRates = 2705
};

} // namespace

RateGridDialog::RateGridDialog(Window* parent, CostTable& costs)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), costs(costs)
{
}

RateGridDialog::~RateGridDialog()
{
    delete grid;
}

void RateGridDialog::finishGrid(int refusal, const char* refusalFormat)
{
    // Laid out before the test, so a table that may not be edited still shows its rates behind the
    // message.
    grid->layout();
    grid->refresh();
    editable = RatesEditable(costs);
    if (editable)
        return;
    Dictionary& dictionary = TheDictionary();
    String text;
    // The format must take exactly one string; the callers pass it with and without a closing full
    // stop.
    text.format(refusalFormat, dictionary.text(refusal));
    FoundationMessage(text.c_str(), dictionary.text(MsgRateBoxTitle), MB_OK | MB_ICONERROR);
    // The cells stay readable but locked, and validate() skips the write-back because editable is
    // false.
    grid->setReadOnly(true);
}

// ------------------------------------------------------------------------------------------------
// Mark-up percentages

RateEditorDialog::RateEditorDialog(Window* parent, CostTable& costs, SupplierTable* suppliers, std::vector<int> supplierIndices)
    : RateGridDialog(parent, costs), entries(CostRateEntries(costs, suppliers, supplierIndices))
{
}

int RateEditorDialog::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    setText(dictionary.text(MsgRatesCaption));
    grid = new Multibox(this, ItemGrid, nullptr);
    // Extended costing gives each entry room for a second percentage, which needs a third column.
    const bool split = costs.extendedCosting();
    if (split) {
        grid->columns.insertAt(new MultiboxColumn(50, 1, dictionary.text(MsgRateName)), -1);
        grid->columns.insertAt(new MultiboxColumn(25, -1, dictionary.text(MsgFirstPercent)), -1);
        grid->columns.insertAt(new MultiboxColumn(25, -1, dictionary.text(MsgSecondPercent)), -1);
    } else {
        grid->columns.insertAt(new MultiboxColumn(75, 1, dictionary.text(MsgRatesCaption)), -1);
        grid->columns.insertAt(new MultiboxColumn(25, -1, dictionary.text(MsgRatePercent)), -1);
    }
    grid->insertRows(0, int(entries.size()));
    int order = 0;
    for (int row = 0; row < int(entries.size()); ++row) {
        // The entries are held by pointer, so the addresses given to the cells belong to the
        // entries themselves and not to slots of the vector.
        RateEntry& entry = *entries[size_t(row)];
        grid->setCell(0, row, new LabelCell(grid, entry.name.c_str(), -1));
        grid->setCell(1, row, new NumberCell(grid, &entry.working, -1e9, 1e9, 1, 3, order++));
        // Both conditions are needed: column 2 exists only when split, and not every entry has a
        // second value. order advances only for cells that are made, so the numbering has no gaps.
        if (entry.second && split)
            grid->setCell(2, row, new NumberCell(grid, &entry.secondWorking, -1e9, 1e9, 1, 3, order++));
    }
    finishGrid(MsgRatesRefused, "%s");
    return 1;
}

int RateEditorDialog::validate()
{
    // The cells go into the working copies first; the write-back below reads only those.
    if (grid)
        grid->save();
    if (const int refused = FormDialog::validate())
        return refused;
    // writeBack() stands on the left of the || on purpose: the other way round, the first changed
    // entry would keep all later ones from being written.
    if (editable)
        for (const std::unique_ptr<RateEntry>& entry : entries)
            changed = entry->writeBack() || changed;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Hourly rates

LabourRateDialog::LabourRateDialog(Window* parent, CostTable& costs) : RateGridDialog(parent, costs), rates(costs)
{
}

int LabourRateDialog::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    setText(dictionary.text(MsgLabourCaption));
    grid = new Multibox(this, ItemGrid, nullptr);
    String unitText, valueHeading;
    CurrentUnits().formatRange(&unitText, 0x40000, 0x20200);
    valueHeading.format("%s %s", dictionary.text(MsgRateValue), unitText.c_str());
    grid->columns.insertAt(new MultiboxColumn(60, 1, dictionary.text(MsgRateName)), -1);
    grid->columns.insertAt(new MultiboxColumn(40, -1, valueHeading.c_str()), -1);
    // Lets one loop fill both groups; installation selects the lookup that matches the values.
    struct Section {
        int heading;
        std::vector<double>* values;
        bool installation;
    };
    const Section sections[] = {{MsgFabricationRates, &rates.fabrication, false},
                                {MsgInstallationRates, &rates.installation, true}};
    // row counts every grid line, headings included, while order counts only the number cells: the
    // first rate stands on row 1 with order 0.
    int row = 0, order = 0;
    for (const Section& section : sections) {
        // The heading line across both columns in the highlight colours.
        grid->insertRows(row, 1);
        const Colour back = Colour::fromValue(GetSysColor(COLOR_HIGHLIGHT));
        const Colour text = Colour::fromValue(GetSysColor(COLOR_HIGHLIGHTTEXT));
        // The second column gets an empty label just to carry the highlight colour.
        for (int column = 0; column < 2; ++column) {
            auto* heading = new LabelCell(grid, column == 0 ? dictionary.text(section.heading) : "", -1);
            heading->setColours(back, text);
            grid->setCell(column, row, heading);
        }
        ++row;
        for (size_t slot = 0; slot < section.values->size(); ++slot) {
            const HourlyRate* rate = section.installation ? costs.installationRate(int(slot)) : costs.fabricationRate(int(slot));
            // A slot without a rate gets no line, yet keeps its place in the values: if slot 1 is
            // missing, slots 0 and 2 stand on neighbouring lines and still edit values 0 and 2.
            if (!rate)
                continue;
            grid->insertRows(row, 1);
            grid->setCell(0, row, new LabelCell(grid, rate->name.c_str(), -1));
            // The lower limit of 0 keeps out negative hourly rates, which the mark-up grid does
            // accept for its percentages.
            grid->setCell(1, row++, new NumberCell(grid, &(*section.values)[slot], 0, 2147483647.0, 1, 2, order++));
        }
    }
    finishGrid(MsgLabourRefused, "%s.");
    return 1;
}

int LabourRateDialog::validate()
{
    if (grid)
        grid->save();
    if (const int refused = FormDialog::validate())
        return refused;
    // Calls writeBack() even when changed is already set, and keeps an earlier true.
    if (editable)
        changed = rates.writeBack() || changed;
    return 0;
}

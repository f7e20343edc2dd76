/*
 * Shows a CurrencyEditing's entries in a grid whose cells point straight at the entries' fields.
 * Saving the grid moves what was typed into those copies, and loading shows them again. A changed
 * code runs that cycle at once to fill in the known texts, while validate runs the save and then
 * hands the copies to the set-up. The entries and the code list must therefore outlive the cells.
 */
#include "tables/further/CurrencyDialog.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"

#include <windows.h>

namespace {

enum : int {
    TextCurrencyPage = 4289,
    TextCurrencyCode = 4668,
    TextCurrencyName = 173,
    TextCurrencyPrefix = 2486,
    TextCurrencySuffix = 4290,
    TextCurrencyRate = 4291,
    TextCurrencyBase = 1604
};

constexpr double CurrencyRateCeiling = 2147483647.0;

}  // namespace

CurrencyDialog::CurrencyDialog(PropertySheet* sheet, Setup& setupRecord)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(TextCurrencyPage)), setup(setupRecord),
      edit(setupRecord)
{
}

CurrencyDialog::~CurrencyDialog()
{
    // The grid's cells point at the page's copies and texts: the grid goes before them.
    delete table;
}

int CurrencyDialog::onInit(WindowMessage&)
{
    // Filled before the rows are made, because each code cell is given this list to choose from.
    for (const BuiltInCurrency& known : BuiltInCurrencies())
        codes.insertAt(new String(known.code));
    table = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(table, this, &CurrencyDialog::onCellChanged);
    fillRows();
    return 1;
}

void CurrencyDialog::fillRows()
{
    Dictionary& dictionary = TheDictionary();
    table->clear();
    struct ColumnPlan {
        double width;
        int alignment;
        int heading;
    };
    const ColumnPlan plan[] = {{20, -1, TextCurrencyCode}, {30, -1, TextCurrencyName}, {15, 1, TextCurrencyPrefix},
                               {15, -1, TextCurrencySuffix}, {20, 0, TextCurrencyRate}};
    for (const ColumnPlan& c : plan)
        table->columns.insertAt(new MultiboxColumn(c.width, c.alignment, dictionary.text(c.heading)), -1);
    const int rows = edit.entries.count();
    table->insertRows(0, rows);
    for (int row = 0; row < rows; ++row) {
        Currency& c = *edit.entries.at(row);
        // Five tab positions per row, one for each column: row 2 takes 10 to 14. Row 0 leaves
        // position 4 unused, since its rate is a label.
        const int tab = row * 5;
        table->setCell(ColumnCode, row, new EditComboCell(table, &c.code, &codes, false, tab));
        table->setCell(ColumnName, row, new TextCell(table, &c.name, tab + 1));
        table->setCell(ColumnPrefix, row, new TextCell(table, &c.prefix, tab + 2));
        table->setCell(ColumnSuffix, row, new TextCell(table, &c.suffix, tab + 3));
        // The base currency's rate is 1 by definition.
        if (row == 0)
            table->setCell(ColumnRate, row, new LabelCell(table, dictionary.text(TextCurrencyBase), -1));
        else
            table->setCell(ColumnRate, row,
                           new NumberCell(table, &c.rate, MinimumCurrencyRate, CurrencyRateCeiling, 12, 7, tab + 4));
    }
    table->layout();
    table->refresh();
}

int CurrencyDialog::onCellChanged(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    if (column != ColumnCode || row < 0 || row >= edit.entries.count())
        return 0;
    // The order matters: save brings the new code and any other typed text into the copies,
    // codeChanged overwrites the known texts there, and load shows the result. Loading without the
    // save would put the old code back.
    table->save();
    edit.codeChanged(row);
    table->load();
    table->refresh();
    return 1;
}

int CurrencyDialog::validate()
{
    // The inherited checks come first; a non-zero answer means refused, and then neither the
    // copies nor the set-up are touched here.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    table->save();
    // A rate the cells let through below the floor still never reaches the set-up.
    if (edit.invalidRateRow() >= 0) {
        MessageBeep(MB_ICONWARNING);
        return 1;
    }
    edit.apply(setup);
    return 0;
}

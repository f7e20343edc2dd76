/*
 * Lets the user edit the text attribute mapping in a grid whose cells point straight into the
 * entries of a working copy. Control changes reach that copy through the save calls of the grid
 * and the check box, and each handler saves before it reads or alters the entries. Adding or
 * deleting an entry rebuilds the whole grid, since the cells' pointers have to match the entries
 * again. Only validate touches the database's own table.
 */
#include "tables/further/TextAttributePage.h"

#include "controls/Button.h"
#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "tables/further/PartNaming.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int {
    TextAttributesPage = 4037,
    TextAttributesPrefix = 4038,
    TextAttributesAttribute = 4039,
    TextAttributesImageAdd = 16,
    TextAttributesUnchecked = 1008,
    TextAttributesChecked = 1009,
    TextAttributesDelete = 2008
};

bool MayChangeTextAttributes()
{
    return UserHasRights(RightChangeTables);
}

}  // namespace

TextAttributePage::TextAttributePage(PropertySheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(TextAttributesPage))
{
    // Without a table in the database the copy keeps its defaults: no entries, mapping enabled.
    if (TextAttributeTable* own = TextAttributesOf(GetDatabase()))
        copy.assign(*own);
}

TextAttributePage::~TextAttributePage()
{
    // The grid's cells point at the page's texts and images: the grid goes before them.
    delete table;
}

int TextAttributePage::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    // The texts go in by attribute number, so that a position in the combo list stands for the
    // attribute stored in the entry. The list and the bitmaps must exist before rebuild, which
    // hands their addresses to the cells.
    for (int a = 0; a < PartNaming::AttributeCount; ++a)
        attributeTexts.insertAt(new String(dictionary.text(PartNaming::attributeMessage(a))));
    unchecked = std::make_unique<Bitmap>(ResourceRef(TextAttributesUnchecked));
    checked = std::make_unique<Bitmap>(ResourceRef(TextAttributesChecked));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(TextAttributesDelete));

    enabledBox = new CheckBox(this, ItemEnabled, &copy.enabled);
    enabledBox->load();
    onButton(this, &TextAttributePage::onEnabled, ItemEnabled);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemAddRow, app ? app->imageList() : nullptr, TextAttributesImageAdd, false, tips, false);
    onButton(this, &TextAttributePage::onAddRow, ItemAddRow);
    table = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(table, this, &TextAttributePage::onCellChanged);
    rebuild();
    followTableEnabled();
    return 1;
}

void TextAttributePage::rebuild()
{
    Dictionary& dictionary = TheDictionary();
    table->clear();
    struct ColumnPlan {
        double width;
        int heading;
    };
    // The plan follows the order of the Column enum, by which the cells are placed below; heading
    // 0 means an empty heading.
    const ColumnPlan plan[] = {{10, 0}, {5, 0}, {35, TextAttributesPrefix}, {35, TextAttributesAttribute}, {5, 0}};
    for (const ColumnPlan& c : plan)
        table->columns.insertAt(new MultiboxColumn(c.width, -1, c.heading ? dictionary.text(c.heading) : ""), -1);
    const int rows = copy.count();
    table->insertRows(0, rows);
    for (int row = 0; row < rows; ++row) {
        // An empty slot keeps its row without cells, so row numbers stay equal to entry indexes,
        // as onCellChanged requires.
        TextAttribute* entry = copy.entry(row);
        if (!entry)
            continue;
        String number;
        number.format("%i", row + 1);
        auto* label = new LabelCell(table, number.c_str(), -1);
        label->setLabelKind(3);
        table->setCell(ColumnNumber, row, label);
        table->setCell(ColumnEnabled, row, new CheckCell(table, unchecked.get(), checked.get(), 0, &entry->enabled));
        // The numbers row * 2 and row * 2 + 1 are unique across the grid: row 3 uses 6 for its
        // text and 7 for its attribute.
        table->setCell(ColumnText, row, new TextCell(table, &entry->text, row * 2));
        table->setCell(ColumnAttribute, row, new ComboCell(table, &entry->attribute, &attributeTexts, row * 2 + 1));
        table->setCell(ColumnDelete, row, new ButtonCell(table, deleteImage.get(), false));
        followEnabled(row);
    }
    table->setReadOnly(!MayChangeTextAttributes());
    table->layout();
    table->refresh();
}

void TextAttributePage::followEnabled(int row)
{
    const TextAttribute* entry = copy.entry(row);
    if (!entry)
        return;
    for (int c = 0; c < table->columnCount(); ++c) {
        // The switch stays usable, otherwise a disabled row could never be enabled again. The
        // delete button is disabled with the rest.
        if (c == ColumnEnabled)
            continue;
        MultiboxCell* cell = table->cell(c, row);
        if (!cell)
            continue;
        if (entry->enabled)
            cell->enable(nullptr);
        else
            cell->disable();
        table->redrawCell(cell);
    }
}

void TextAttributePage::followTableEnabled()
{
    // Adding needs the right as well as the switch. The grid needs only the switch: without the
    // right it can still be looked at, since rebuild makes it read-only.
    const bool on = copy.enabled != 0 && MayChangeTextAttributes();
    EnableWindow(GetDlgItem(handle(), ItemAddRow), on);
    EnableWindow(table->handle(), copy.enabled != 0);
}

int TextAttributePage::onEnabled(WindowMessage&)
{
    // Brings the box's state into copy.enabled, which followTableEnabled reads.
    enabledBox->save();
    followTableEnabled();
    return 1;
}

int TextAttributePage::onAddRow(WindowMessage&)
{
    if (!MayChangeTextAttributes())
        return 1;
    // Typed values must be in the entries before rebuild discards the cells. The new entry starts
    // enabled, with no attribute and an empty prefix, so it matches nothing until a prefix is
    // entered.
    table->save();
    copy.addEntry(new TextAttribute);
    rebuild();
    return 1;
}

int TextAttributePage::onCellChanged(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    if (row < 0 || row >= copy.count())
        return 0;
    if (column == ColumnDelete && MayChangeTextAttributes()) {
        // Saving has to come before the removal: afterwards the row's cells point into a deleted
        // entry until rebuild replaces them.
        table->save();
        copy.removeEntry(row);
        rebuild();
        return 1;
    }
    if (column == ColumnEnabled || column == ColumnText) {
        // The check cell's new state must reach the entry before followEnabled reads it.
        table->save();
        followEnabled(row);
    }
    return 0;
}

int TextAttributePage::validate()
{
    // A refusal by the base class ends here, before anything is stored.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    table->save();
    enabledBox->save();
    // Without the right the page still closes normally, and the copy is simply dropped.
    if (!MayChangeTextAttributes())
        return 0;
    if (TextAttributeTable* own = TextAttributesOf(GetDatabase())) {
        // Replaces all entries of the live table, so pointers to its former entries do not survive
        // this call.
        own->assign(copy);
        own->save();
    }
    return 0;
}

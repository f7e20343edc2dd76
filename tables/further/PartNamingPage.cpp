#include "tables/further/PartNamingPage.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int { TextField = 4157, TextAttribute = 4039, ImageAdd = 16, Unchecked = 1008, Checked = 1009, DeleteImage = 2008 };

bool MayChange()
{
    return UserHasRights(RightChangeTables);
}

} // namespace

PartNamingPage::PartNamingPage(PropertySheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), "Part Naming")
{
    if (PartNaming* own = PartNamingOf(GetDatabase()))
        copy.assign(*own);
    separator = copy.separator;
}

PartNamingPage::~PartNamingPage()
{
    // The grid's cells point at the page's texts and images: the grid goes before them.
    delete table;
}

int PartNamingPage::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    for (int a = 0; a < PartNaming::AttributeCount; ++a)
        attributeTexts.insertAt(new String(dictionary.text(PartNaming::attributeMessage(a))));
    unchecked = std::make_unique<Bitmap>(ResourceRef(Unchecked));
    checked = std::make_unique<Bitmap>(ResourceRef(Checked));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(DeleteImage));

    enabledBox = new CheckBox(this, ItemEnabled, &copy.enabled);
    onButton(this, &PartNamingPage::onEnabled, ItemEnabled);
    searchBox = new EditBox(this, ItemSearchText, &copy.searchText);
    switches[0] = new CheckBox(this, ItemRemoveSearchText, &copy.removeSearchText);
    switches[1] = new CheckBox(this, ItemUseAnyText, &copy.useAnyText);
    switches[2] = new CheckBox(this, ItemKeepText, &copy.keepText);
    // A sorted list: the names in alphabetical order, each carrying its table index.
    separatorBox = new ComboBox(this, ItemSeparator);
    for (int i = 0; i < PartNaming::SeparatorCount; ++i)
        separatorBox->addString(PartNaming::separatorName(i), i);
    separatorBox->selectData(separator);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemAdd, app ? app->imageList() : nullptr, ImageAdd, false, tips, false);
    onButton(this, &PartNamingPage::onAdd, ItemAdd);
    table = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(table, this, &PartNamingPage::onCellChanged);
    enabledBox->load();
    searchBox->load();
    for (CheckBox* box : switches)
        box->load();
    rebuild();
    followPageEnabled();
    return 1;
}

int PartNamingPage::onSize(WindowMessage& m)
{
    CaptionedDialog::onSize(m);
    if (!table || !table->handle())
        return 0;
    RECT client{}, margin{0, 0, 4, 4}, place{};
    GetClientRect(handle(), &client);
    MapDialogRect(handle(), &margin);
    GetWindowRect(table->handle(), &place);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
    MoveWindow(table->handle(), place.left, place.top, client.right - margin.right - place.left,
               client.bottom - margin.bottom - place.top, TRUE);
    return 0;
}

void PartNamingPage::rebuild()
{
    Dictionary& dictionary = TheDictionary();
    table->clear();
    struct ColumnPlan {
        double width;
        int heading;
    };
    const ColumnPlan plan[] = {{10, 0}, {5, 0}, {35, TextField}, {35, TextAttribute}, {5, 0}};
    for (const ColumnPlan& c : plan)
        table->columns.insertAt(new MultiboxColumn(c.width, -1, c.heading ? dictionary.text(c.heading) : ""), -1);
    const int rows = copy.elements.count();
    table->insertRows(0, rows);
    for (int row = 0; row < rows; ++row) {
        PartNameElement* element = copy.element(row);
        if (!element)
            continue;
        String number;
        number.format("%i", row + 1);
        auto* label = new LabelCell(table, number.c_str(), -1);
        label->setLabelKind(3);
        table->setCell(ColumnNumber, row, label);
        table->setCell(ColumnEnabled, row, new CheckCell(table, unchecked.get(), checked.get(), 0, &element->enabled));
        table->setCell(ColumnPosition, row, new IntCell(table, &element->position, -1000000, 1000000, row * 2));
        table->setCell(ColumnAttribute, row, new ComboCell(table, &element->attribute, &attributeTexts, row * 2 + 1));
        table->setCell(ColumnDelete, row, new ButtonCell(table, deleteImage.get(), false));
        followEnabled(row);
    }
    table->setReadOnly(!MayChange());
    table->layout();
    table->refresh();
}

void PartNamingPage::followEnabled(int row)
{
    const PartNameElement* element = copy.element(row);
    if (!element)
        return;
    for (int c = 0; c < table->columnCount(); ++c) {
        if (c == ColumnEnabled)
            continue;
        if (MultiboxCell* cell = table->cell(c, row)) {
            if (element->enabled)
                cell->enable(nullptr);
            else
                cell->disable();
            table->redrawCell(cell);
        }
    }
}

void PartNamingPage::followPageEnabled()
{
    const bool on = copy.enabled != 0;
    for (int id : {int(ItemSearchText), int(ItemRemoveSearchText), int(ItemUseAnyText), int(ItemKeepText),
                   int(ItemSeparator)})
        EnableWindow(GetDlgItem(handle(), id), on);
    EnableWindow(GetDlgItem(handle(), ItemAdd), on && MayChange());
    EnableWindow(table->handle(), on);
}

int PartNamingPage::onEnabled(WindowMessage&)
{
    enabledBox->save();
    followPageEnabled();
    return 1;
}

int PartNamingPage::onAdd(WindowMessage&)
{
    if (!MayChange())
        return 1;
    table->save();
    copy.addElement(new PartNameElement(-1, 1, 0));
    rebuild();
    return 1;
}

int PartNamingPage::onCellChanged(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    if (row < 0 || row >= copy.elements.count())
        return 0;
    if (column == ColumnDelete && MayChange()) {
        table->save();
        copy.removeElement(row);
        rebuild();
        return 1;
    }
    if (column == ColumnEnabled || column == ColumnPosition) {
        table->save();
        followEnabled(row);
    }
    return 0;
}

int PartNamingPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    table->save();
    enabledBox->save();
    searchBox->save();
    for (CheckBox* box : switches)
        box->save();
    const int chosen = separatorBox->getCurSel();
    if (chosen >= 0)
        separator = int(separatorBox->itemData(chosen));
    copy.separator = separator;
    if (PartNaming* own = PartNamingOf(GetDatabase())) {
        own->assign(copy);
        own->save();
    }
    return 0;
}

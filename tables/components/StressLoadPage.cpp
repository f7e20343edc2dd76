/*
 * Runs the property page on which the stress loading tables, one per sheet material name, are
 * added, renamed, deleted and edited in a two-layer grid. The page works on its own copy of the
 * table, and the position held in current ties the record list, the grid and the buttons together.
 * The grid's values have to be stored through keepGridValues before current changes, or they are
 * lost or land in the wrong record. On acceptance validate copies the working table back, and
 * EditStressLoading then saves it.
 */
#include "tables/components/StressLoadPage.h"

#include "controls/ComboBox.h"
#include "controls/ImageButton.h"
#include "controls/InputDialog.h"
#include "controls/PropertySheet.h"
#include "controls/ToolBar.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/ValueGrid.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/User.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

enum : int {
    TextStressSizes = 50, TextStressThicknesses = 122, TextStressPage = 3995, TextStressNew = 3996,
    TextStressMaterial = 3997, TextStressDeleteQuestion = 3998, TextStressRename = 3999, TextStressCannotUndo = 267,
    TextStressConfirmDelete = 268
};
// The pictures of the two loadings' buttons, and the new, delete and edit images of the application's list.
constexpr int StressFirstLayerBitmap = 2104;
constexpr int StressSecondLayerBitmap = 2105;
constexpr int StressNewImage = 16;
constexpr int StressDeleteImage = 10;
constexpr int StressRenameImage = 12;
// Sheet materials: the materials a record may be made for.
constexpr int StressSheetKind = 0;

const char* StressText(int number)
{
    return TheDictionary().text(number);
}

// Asks for a material name among the sheet materials (starting with the first, or with the given one);
// empty when cancelled or when there is none.
String StressAskMaterialName(Window* owner, int caption, const char* start)
{
    DynPtrArray<String> choices;
    std::vector<String> names;
    if (const MaterialTable* materials = MaterialsOf(GetDatabase()))
        materials->namesOfKind(names, StressSheetKind);
    for (const String& name : names)
        choices.insertAt(new String(name), -1);
    // A given start wins; otherwise the first material is proposed, or an empty text when there
    // are none. The dialog works on this string through its pointer, so it is returned only after
    // an accepted run.
    String chosen(start ? start : (names.empty() ? "" : names.front().c_str()));
    InputDialog dialog(owner, StressText(caption), StressText(TextStressMaterial), &chosen, &choices, false);
    dialog.run(1);
    choices.deleteAllObjects();
    return dialog.accepted ? chosen : String();
}

}  // namespace

StressLoadPage::StressLoadPage(PropertySheet* sheet, StressLoadTable& editedTable)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), StressText(TextStressPage)), edited(editedTable)
{
    // All editing goes to this copy; the edited table changes only in validate(), so a cancelled
    // sheet leaves it as it was.
    working.assign(edited);
}

bool StressLoadPage::mayEdit()
{
    return UserHasRights(RightAdministrator);
}

int StressLoadPage::onInit(WindowMessage&)
{
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    records = new ComboBox(this, RecordListId);
    records->onSelect(this, &StressLoadPage::onRecordChosen);
    newButton = new ImageButton(this, NewId, images, StressNewImage, false, nullptr, false);
    deleteButton = new ImageButton(this, DeleteId, images, StressDeleteImage, false, nullptr, false);
    renameButton = new ImageButton(this, RenameId, images, StressRenameImage, false, nullptr, false);
    onCommand(this, &StressLoadPage::onNew, NewId);
    onCommand(this, &StressLoadPage::onDelete, DeleteId);
    onCommand(this, &StressLoadPage::onRename, RenameId);

    layers = new ToolBar(this, LayoutRule::constructWithRect(IntRect()), WS_CHILD | WS_VISIBLE, LayerBarId);
    layers->setImageList(new ImageList(IntPoint(16, 16), ILC_COLOR4 | ILC_MASK, 0, 2), true);
    const Colour transparent(192, 192, 192);
    int first = layers->addBitmap(new Bitmap(ResourceRef(StressFirstLayerBitmap)), true, transparent);
    int second = layers->addBitmap(new Bitmap(ResourceRef(StressSecondLayerBitmap)), true, transparent);
    layers->addButton(FirstLayerId, first, "1", true);
    layers->addButton(SecondLayerId, second, "2", false);
    onCommand(this, &StressLoadPage::onLayerButton, FirstLayerId);
    onCommand(this, &StressLoadPage::onLayerButton, SecondLayerId);

    valueGrid = new ValueGrid(this, LayoutRule::constructWithRect(IntRect()), WS_CHILD | WS_VISIBLE | WS_BORDER,
                              GridId, &blank);
    valueGrid->setLeftTitle(StressText(TextStressSizes));
    valueGrid->setTopTitle(StressText(TextStressThicknesses));

    // The group frames the bar and the grid: below them, or it paints over them.
    SetWindowPos(GetDlgItem(handle(), GroupId), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The list is filled before showRecord selects in it. With no records, position -1 binds the
    // blank table and disables the grid.
    arrange();
    fillRecordList();
    showRecord(working.count() > 0 ? 0 : -1);
    return 1;
}

int StressLoadPage::onSize(WindowMessage& m)
{
    CaptionedDialog::onSize(m);
    arrange();
    return 0;
}

void StressLoadPage::arrange()
{
    PlaceBarAndGridInGroup(this, GroupId, layers, valueGrid);
}

void StressLoadPage::fillRecordList()
{
    if (!records)
        return;
    records->clear();
    // Each entry carries its record position as data; selecting and reading the choice go by that
    // data, not by the entry's place in the list.
    for (int i = 0; i < working.count(); ++i)
        records->addString(working.record(i)->name.c_str(), i);
}

void StressLoadPage::keepGridValues()
{
    // The grid edits a copy of the shown record: it goes back before another record takes the grid.
    if (valueGrid && current >= 0 && mayEdit()) {
        // The open cell is closed before save(), so that a value still being typed is part of what
        // is saved.
        valueGrid->closeEditor(true);
        valueGrid->save();
    }
}

void StressLoadPage::showRecord(int position)
{
    // Has to run while current still names the record bound to the grid; after the lines below,
    // the grid shows another record and the old values are gone.
    keepGridValues();
    StressLoad* record = working.record(position);
    current = record ? position : -1;
    if (records)
        records->selectData(current);
    if (!valueGrid)
        return;
    std::vector<double> thicknesses;
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    // The record's name is matched to a material, whose gauge thicknesses, sorted ascending,
    // become the choices for the row keys. A name without a material leaves the choices empty, and
    // empty gauge slots are skipped.
    if (const Material* material = record && materials ? materials->materialByName(record->name.c_str()) : nullptr) {
        for (int g = 0; g < material->gaugeCount(); ++g)
            if (const Gauge* gauge = material->gaugeSlot(g))
                thicknesses.push_back(gauge->thickness);
        std::sort(thicknesses.begin(), thicknesses.end());
    }
    valueGrid->setRowKeyChoices(std::move(thicknesses));
    // Without a record the grid is bound to the blank table, so it does not stay on the one shown
    // before, which deleteRecord may have removed.
    valueGrid->setBoundTable(record ? static_cast<ValueTable*>(record) : &blank);
    valueGrid->load();
    showLayer(0);
    updateControls();
}

void StressLoadPage::showLayer(int layer)
{
    if (valueGrid)
        valueGrid->setLayer(layer);
    if (layers) {
        layers->checkButton(FirstLayerId, layer == 0);
        layers->checkButton(SecondLayerId, layer == 1);
    }
}

void StressLoadPage::updateControls()
{
    const bool editing = mayEdit();
    const bool chosen = current >= 0;
    // Without the right to edit the chosen record still shows, read-only.
    if (valueGrid) {
        valueGrid->setReadOnly(!editing);
        valueGrid->enable(chosen);
    }
    if (layers) {
        layers->enableButton(FirstLayerId, chosen);
        layers->enableButton(SecondLayerId, chosen);
    }
    if (deleteButton)
        deleteButton->enable(editing && chosen);
    if (renameButton)
        renameButton->enable(editing && chosen);
    if (newButton)
        newButton->enable(editing);
}

int StressLoadPage::addRecord(const char* materialName)
{
    if (!mayEdit() || !materialName || !*materialName)
        return -1;
    keepGridValues();
    // The old record's values are stored by now; with current at -1 the keepGridValues() inside
    // showRecord does nothing, so no position from before the add is used.
    current = -1;
    int position = working.add(new StressLoad(materialName));
    fillRecordList();
    showRecord(position);
    return position;
}

bool StressLoadPage::deleteRecord(int position)
{
    if (!mayEdit() || !working.record(position))
        return false;
    // The shown record's grid values are of no use once it goes.
    if (position == current)
        current = -1;
    keepGridValues();
    working.remove(position);
    fillRecordList();
    // The grid may still be bound to the removed record and the old position may no longer fit, so
    // showRecord must not store anything first. A neighbour is shown next: removing position 2 of
    // three records shows 1, and removing the only record gives -1 and the blank grid.
    current = -1;
    showRecord(std::min(position, working.count() - 1));
    return true;
}

bool StressLoadPage::renameRecord(int position, const char* name)
{
    StressLoad* record = working.record(position);
    if (!mayEdit() || !record || !name || !*name)
        return false;
    record->name = name;
    // Refilling clears the list and with it the selection, so the shown record is selected again.
    // The grid keeps its binding and any values not yet stored.
    fillRecordList();
    if (records)
        records->selectData(current);
    return true;
}

int StressLoadPage::onRecordChosen(WindowMessage&)
{
    int chosen = records->getCurSel();
    showRecord(chosen >= 0 ? int(records->itemData(chosen)) : -1);
    return 1;
}

int StressLoadPage::onNew(WindowMessage&)
{
    String name = StressAskMaterialName(this, TextStressNew, nullptr);
    if (!name.isEmpty())
        addRecord(name.c_str());
    return 1;
}

int StressLoadPage::onDelete(WindowMessage&)
{
    const StressLoad* record = working.record(current);
    if (!record)
        return 1;
    String question;
    question.format("%s \"%s\"\n\n%s", StressText(TextStressDeleteQuestion), record->name.c_str(),
                    StressText(TextStressCannotUndo));
    if (FoundationMessage(question.c_str(), StressText(TextStressConfirmDelete), HookYesNo | HookIconWarning)
        == AnswerYes)
        deleteRecord(current);
    return 1;
}

int StressLoadPage::onRename(WindowMessage&)
{
    const StressLoad* record = working.record(current);
    if (!record)
        return 1;
    String name = StressAskMaterialName(this, TextStressRename, record->name.c_str());
    if (!name.isEmpty())
        renameRecord(current, name.c_str());
    return 1;
}

int StressLoadPage::onLayerButton(WindowMessage& m)
{
    // One handler serves both buttons; the low word of wParam holds the command id that tells them
    // apart.
    showLayer(LOWORD(m.wParam) == SecondLayerId ? 1 : 0);
    return 1;
}

int StressLoadPage::validate()
{
    // Closed before the base class validates, and for a user without edit rights as well, since
    // keepGridValues() does nothing for one.
    if (valueGrid && valueGrid->editorOpen())
        valueGrid->closeEditor(true);
    int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // Reached only when nothing was refused. The grid's values must be in working before it is
    // copied, or the last edits to the shown record would be missing from the edited table.
    keepGridValues();
    edited.assign(working);
    return 0;
}

bool EditStressLoading(Window* owner)
{
    StressLoadTable* table = StressLoadingOf(GetDatabase());
    if (!table)
        return false;
    PropertySheet sheet(owner, "Stress Loading Tables", PSH_NOAPPLYNOW, false);
    auto* page = new StressLoadPage(&sheet, *table);
    sheet.addPage(page);
    sheet.run(1);
    if (!sheet.allAccepted())
        return false;
    // The page held a reference to this very table, so validate() has already put the accepted
    // edits into it; a sheet not fully accepted returns above without saving.
    table->save(1);
    return true;
}

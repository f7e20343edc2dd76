/*
 * Shows and edits suppliers, their items and each item's material layers through one working copy
 * of the shown item. The show methods write the outgoing page back before they load the next:
 * storeLayer takes the grid and discount into `working`, and storePage takes the other fields and
 * assigns `working` to the table's item. `supplier` and `item` are 1-based, with 0 for none,
 * `layer` counts from 0, and the `chosen` fields are what the lists are bound to. The command
 * handlers check and ask, then call the public methods that make the change. While `loading` is
 * set, selection handlers ignore the lists.
 */
#include "tables/materials/SupplierTableDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/InputDialog.h"
#include "controls/PropertySheet.h"
#include "controls/StaticText.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "database/UnitComboBox.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "tables/materials/MaterialLayerDialog.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/NewRecordDialog.h"
#include "tables/materials/PriceGrid.h"
#include "tables/materials/PriceTableEditing.h"
#include "tables/materials/SupplierPickers.h"
#include "tables/materials/SupplierReport.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/ValueTablePages.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

// Message numbers of the page's texts, which SupplierPageText looks up in the dictionary.
enum : int {
    TextSupplierPageNew = 136, TextSupplierPageDelete = 266, TextSupplierPageConfirm = 268,
    TextSupplierPageDeleteAsk = 2885, TextSupplierPageDeleteItems = 2886,
    TextSupplierPageChangeUnit = 3279, TextSupplierPageRemoveLayer = 3291, TextSupplierPageRenameCaption = 4319,
    TextSupplierPageRenamePrompt = 4320, TextSupplierPageAnyMaterial = 4315,
    TextSupplierPageAddCaption = 4321, TextSupplierPageAddPrompt = 4197, TextSupplierPagePrintAll = 3280,
    TextSupplierPageTitle = 3281,
    TextSupplierPageItem = 2639, TextSupplierPageNotes = 3000, TextSupplierPageNotesHint = 2997
};
// Positions in the application's image list, used for the image buttons and the notes icon.
constexpr int SupplierPageNewImage = 16;
constexpr int SupplierPageDeleteImage = 10;
constexpr int SupplierPageMultiplyImage = 13;
constexpr int SupplierPageAddImage = 14;
constexpr int SupplierPagePrintImage = 23;
constexpr int SupplierPageNotesImage = 23;

const char* SupplierPageText(int number)
{
    return DictionaryText(number);
}

}  // namespace

// The rights are read once, here, so the page keeps its read-only state for as long as it is open.
// Only the starting choice is worked out at this point; `supplier` and `item` stay 0 until onInit
// shows a record.
SupplierTableDialog::SupplierTableDialog(PropertySheet* sheet, SupplierTable& edited, bool save, bool addAndRemove,
                                         bool onlyRead, int startSupplier, int startItem)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), edited.caption.c_str()), table(edited), saveOnOk(save),
      addRemove(addAndRemove), readOnly(onlyRead || !UserHasRights(RightChangeTables))
{
    chosenSupplier = table.recordOrNull(startSupplier) ? startSupplier : table.firstIndex();
    const Supplier* s = table.recordOrNull(chosenSupplier);
    // An absent start item falls back to the supplier's first one, and without a supplier the item
    // is 0. If slot 4 is asked for but is empty, and the first filled slot is 2, the page starts
    // on item 2.
    chosenItem = s && s->itemOrNull(startItem) ? startItem : s ? s->firstItemIndex() : 0;
}

// Creates the controls, bound to fields of `working` and to the page's own members, then shows the
// starting supplier and item. As the controls keep those addresses, `working` is only ever
// assigned to, and load() and save() move values between field and control.
int SupplierTableDialog::onInit(WindowMessage&)
{
    loading = true;
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    suppliers = new SupplierComboBox(this, ItemSuppliers, &chosenSupplier, &table, false);
    suppliers->setRelabel(!readOnly);
    suppliers->onSelect(this, &SupplierTableDialog::onSupplierChosen);
    items = new SupplierItemComboBox(this, ItemItems, &chosenItem, chosenSupplier, &table, false);
    items->setRelabel(!readOnly);
    items->onSelect(this, &SupplierTableDialog::onItemChosen);
    percentEdit = new NumberEdit(this, ItemPercentage, &percentage, 1, 2, 0, 0);
    referenceEdit = new EditBox(this, ItemReference, &working.reference);
    const std::pair<int, int> imageButtons[] = {
        {ItemNewSupplier, SupplierPageNewImage}, {ItemDeleteSupplier, SupplierPageDeleteImage},
        {ItemNewItem, SupplierPageNewImage},     {ItemDeleteItem, SupplierPageDeleteImage},
        {ItemAddLayer, SupplierPageNewImage},    {ItemRenameLayer, SupplierPageNotesImage - 2},
        {ItemRemoveLayer, SupplierPageDeleteImage}, {ItemMultiply, SupplierPageMultiplyImage},
        {ItemAdd, SupplierPageAddImage},         {ItemPrintTable, SupplierPagePrintImage},
        {ItemPrintItem, SupplierPagePrintImage}};
    for (const auto& [id, image] : imageButtons)
        new ImageButton(this, id, images, image, false, nullptr, false);
    onCommand(this, &SupplierTableDialog::onNewSupplier, ItemNewSupplier);
    onCommand(this, &SupplierTableDialog::onDeleteSupplier, ItemDeleteSupplier);
    onCommand(this, &SupplierTableDialog::onNewItem, ItemNewItem);
    onCommand(this, &SupplierTableDialog::onDeleteItem, ItemDeleteItem);
    onCommand(this, &SupplierTableDialog::onAddLayer, ItemAddLayer);
    onCommand(this, &SupplierTableDialog::onRenameLayer, ItemRenameLayer);
    onCommand(this, &SupplierTableDialog::onRemoveLayer, ItemRemoveLayer);
    // Multiply and add share one handler, as do the two print buttons below; the handler tells
    // them apart by the control id in the message.
    onCommand(this, &SupplierTableDialog::onAdjust, ItemMultiply);
    onCommand(this, &SupplierTableDialog::onAdjust, ItemAdd);
    onCommand(this, &SupplierTableDialog::onPrint, ItemPrintTable);
    onCommand(this, &SupplierTableDialog::onPrint, ItemPrintItem);

    columnKinds = new ComboBox(this, ItemColumnKind, &working.columnKind);
    rowKinds = new ComboBox(this, ItemRowKind, &working.rowKind);
    for (ComboBox* kinds : {columnKinds, rowKinds}) {
        // Selecting by data makes the bound field hold the kind's code, not its position in the
        // list, so the order of SupplierMeasureKinds does not affect stored items.
        kinds->setByData(true);
        for (const SupplierKindText& kind : SupplierMeasureKinds)
            kinds->addString(SupplierPageText(kind.text), kind.code);
        kinds->onSelect(this, &SupplierTableDialog::onKindChosen);
    }
    columnMatches = new ComboBox(this, ItemColumnMatch, &working.columnMatch);
    rowMatches = new ComboBox(this, ItemRowMatch, &working.rowMatch);
    for (ComboBox* matches : {columnMatches, rowMatches}) {
        matches->setByData(true);
        matches->addString("<=", SupplierItem::MatchAtOrBelow);
        matches->addString("=", SupplierItem::MatchEqual);
    }
    columnUnits = new UnitComboBox(this, ItemColumnUnit, &working.columnUnit, false);
    rowUnits = new UnitComboBox(this, ItemRowUnit, &working.rowUnit, false);
    columnUnits->onSelect(this, &SupplierTableDialog::onUnitChosen);
    rowUnits->onSelect(this, &SupplierTableDialog::onUnitChosen);
    perMeasure = new RadioGroup(this, ItemPerGroup, ItemPerItem, ItemPerMeasure, &working.perMeasure);
    notes = new IconStatic(this, ItemNotes, nullptr, false);
    // Without an application object there is no image list, and the notes control then keeps no
    // icon.
    if (images)
        notes->setIconFromList(SupplierPageNotesImage, images->handle(), false);

    layers = new ComboBox(this, ItemLayers, &chosenLayer);
    layers->setByData(true);
    layers->onSelect(this, &SupplierTableDialog::onLayerChosen);
    discountEdit = new NumberEdit(this, ItemDiscount, &discount, 1, 6, 0, 0);
    priceGrid = new PriceGrid(this, LayoutRule::constructWithRect(IntRect()), WS_CHILD | WS_VISIBLE | WS_BORDER,
                              ItemGrid, &working.table(0));
    // The 2 stays if the units leave it alone. Keys follow the units' decimals, while prices do
    // not go below two: with 0 decimals the keys get (0, 0) and the cells (2, 2); with 3 they get
    // (0, 3) and (2, 3).
    int shown = 2;
    CurrentUnits().decimals(&shown, nullptr);
    priceGrid->setColumnKeyFormat(0, shown);
    priceGrid->setRowKeyFormat(0, shown);
    priceGrid->setCellFormat(2, std::max(2, shown));
    // The group box goes to the bottom of the z-order because the grid is laid out inside its
    // frame and must lie above it.
    SetWindowPos(GetDlgItem(handle(), ItemGroup), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    arrange();
    // storePage and validate store nothing until this is set, so half-built controls cannot
    // overwrite a record.
    built = true;
    loading = false;
    // showSupplier ends by showing an item of its own choice and overwrites chosenItem, so the
    // requested start item is kept aside and shown afterwards.
    const int startItem = chosenItem;
    // With both at 0, the storing at the start of showSupplier has no record to write the still
    // unloaded controls into.
    supplier = 0;
    item = 0;
    showSupplier(chosenSupplier);
    showItem(startItem);
    return 1;
}

int SupplierTableDialog::onSize(WindowMessage& m)
{
    CaptionedDialog::onSize(m);
    arrange();
    return 0;
}

// Stretches the group box to the right and bottom edges of the page and fits the grid inside it.
// It does nothing while the group or the grid does not exist, which covers a size message that
// arrives before onInit has built them.
void SupplierTableDialog::arrange()
{
    HWND group = handle() ? GetDlgItem(handle(), ItemGroup) : nullptr;
    if (!group || !priceGrid)
        return;
    RECT inside;
    GetWindowRect(group, &inside);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&inside), 2);
    RECT client;
    GetClientRect(handle(), &client);
    // The margins are in dialog units, and MapDialogRect turns them into pixels for the dialog's
    // font; the larger top leaves room for the group's title. If 4 units become 6 pixels, a group
    // at x = 10 in a client area 600 wide gets the width 600 - 6 - 10 = 584 and ends at 594.
    RECT margin{4, 8, 4, 4};
    MapDialogRect(handle(), &margin);
    // The group takes the rest of the page.
    SetWindowPos(group, nullptr, inside.left, inside.top, client.right - margin.left - inside.left,
                 client.bottom - margin.bottom - inside.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Read again because the group has just been resized, and the grid's rectangle is measured
    // from its new edges.
    GetWindowRect(group, &inside);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&inside), 2);
    priceGrid->layoutRule()->setRect(IntRect(inside.left + margin.left, inside.top + margin.top,
                                             inside.right - margin.right, inside.bottom - margin.bottom));
    priceGrid->layoutRule()->moveWindowToRect(true);
}

// ---- storing and showing

void SupplierTableDialog::storeLayer()
{
    // `layer` can lie outside the working copy's layers, so the range is checked before it is used
    // as an index.
    if (!item || readOnly || layer < 0 || layer >= working.layerCount())
        return;
    // An open cell editor holds text the grid does not have yet, so it is closed with its value
    // accepted before the grid is saved.
    if (priceGrid->editorOpen())
        priceGrid->closeEditor(true);
    priceGrid->save();
    discountEdit->save();
    // The discount list may be shorter than the number of layers; a layer without an entry keeps
    // none, and showLayer displays 0 for it.
    if (size_t(layer) < working.discounts.size())
        working.discounts[size_t(layer)] = discount;
}

// Writes the shown item and the supplier's percentage back to the table in memory; the file is not
// touched here. The two parts are independent, so a supplier without items still gets its
// percentage stored.
void SupplierTableDialog::storePage()
{
    if (!built || readOnly)
        return;
    Supplier* s = table.recordOrNull(supplier);
    SupplierItem* target = s ? s->itemOrNull(item) : nullptr;
    if (target) {
        storeLayer();
        for (Control* c : std::initializer_list<Control*>{referenceEdit, columnKinds, rowKinds, columnMatches,
                                                          rowMatches, columnUnits, rowUnits, perMeasure})
            c->save();
        // The code is edited in the item list itself.
        items->relabelSelection(true);
        // Relabelling has put the edited code into the table's item, while `working` still has the
        // old one. Without this line the assign below would undo the rename.
        working.code = target->code;
        target->assign(working);
    }
    if (s) {
        percentEdit->save();
        s->percentage = percentage;
        suppliers->relabelSelection(true);
    }
}

// Stores the outgoing page, switches the supplier and tries to stay on the corresponding item. An
// index without a record leaves the page empty, with supplier and item 0.
void SupplierTableDialog::showSupplier(int index)
{
    // Points at the outgoing item in the table, not at `working`. storePage updates that object in
    // place, so the match below uses the reference and code just typed.
    const SupplierItem* before = nullptr;
    const Supplier* old = table.recordOrNull(supplier);
    if (old && item)
        before = old->itemOrNull(item);
    storePage();
    loading = true;
    const Supplier* s = table.recordOrNull(index);
    // Compared before `supplier` is overwritten. When the same supplier is shown again, no match
    // is sought and the page goes to its first item.
    const bool changed = index != supplier;
    supplier = s ? index : 0;
    chosenSupplier = supplier;
    suppliers->load();
    items->setSupplier(supplier);
    percentage = s ? s->percentage : 0;
    percentEdit->load();
    int next = 0;
    if (s)
        next = changed && before ? s->findMatching(before) : 0;
    if (s && !next)
        next = s->firstItemIndex();
    loading = false;
    // The old item is already stored. If its index were kept, showItem would store the page once
    // more, this time into the new supplier's item with that number.
    item = 0;
    showItem(next);
}

// Stores the outgoing item, copies the new one into `working` and loads the controls from there,
// starting at layer 0. Callers that have already stored or removed the outgoing item set `item` to
// 0 first, which skips the storing.
void SupplierTableDialog::showItem(int index)
{
    if (item)
        storePage();
    loading = true;
    const Supplier* s = table.recordOrNull(supplier);
    const SupplierItem* shown = s ? s->itemOrNull(index) : nullptr;
    item = shown ? index : 0;
    chosenItem = item;
    items->load();
    if (shown) {
        working.assign(*shown);
    } else {
        SupplierItem blank;
        working.assign(blank);
        // With no item to show, the table is cut to no rows and no columns so that the grid has no
        // cells.
        working.table(0).resize(0, 0, false);
    }
    loadItemControls();
    layer = 0;
    fillLayers();
    // The grid works on the table of one layer, so it is bound again after `working` has been
    // assigned and whenever another layer is shown.
    priceGrid->setBoundTable(&working.table(0));
    priceGrid->load();
    discount = working.discounts.empty() ? 0 : working.discounts[0];
    discountEdit->load();
    loading = false;
    updateControls();
}

void SupplierTableDialog::loadItemControls()
{
    for (Control* c : std::initializer_list<Control*>{referenceEdit, columnKinds, rowKinds, columnMatches, rowMatches,
                                                      columnUnits, rowUnits, perMeasure})
        c->load();
    if (notes) {
        notes->setPrompt(working.code.c_str(), SupplierPageText(TextSupplierPageNotes), &working.notes, 5,
                         readOnly ? nullptr : SupplierPageText(TextSupplierPageNotesHint));
        notes->setReadOnly(readOnly || !item);
    }
}

void SupplierTableDialog::fillLayers()
{
    layers->clear();
    // Each entry carries its layer index as data, which onLayerChosen reads back and by which the
    // list finds chosenLayer.
    if (item)
        for (int l = 0; l < working.layerCount(); ++l)
            layers->addString(MaterialLayerText(working, l).c_str(), l);
    chosenLayer = layer;
    layers->load();
}

void SupplierTableDialog::showLayer(int shown)
{
    if (shown < 0 || shown >= working.layerCount())
        return;
    // Storing goes to the layer numbered `layer`, so it has to come before that number changes.
    storeLayer();
    layer = shown;
    chosenLayer = layer;
    layers->load();
    priceGrid->setBoundTable(&working.table(layer));
    priceGrid->load();
    discount = size_t(layer) < working.discounts.size() ? working.discounts[size_t(layer)] : 0;
    discountEdit->load();
    updateControls();
}

// Sets what can be used from three things: whether a supplier and an item are shown, readOnly and
// addRemove. addRemove governs only the creating and deleting of suppliers and items; with it off,
// values and layers can still be edited. The lists and print buttons stay usable in read-only
// mode.
void SupplierTableDialog::updateControls()
{
    const bool hasSupplier = supplier != 0;
    const bool hasItem = item != 0;
    const bool edit = hasItem && !readOnly;
    auto enableItem = [this](int id, bool on) { EnableWindow(GetDlgItem(handle(), id), on); };
    enableItem(ItemNewSupplier, addRemove && !readOnly);
    enableItem(ItemDeleteSupplier, addRemove && !readOnly && hasSupplier);
    enableItem(ItemNewItem, addRemove && !readOnly && hasSupplier);
    enableItem(ItemDeleteItem, addRemove && !readOnly && hasItem);
    enableItem(ItemItems, hasSupplier);
    enableItem(ItemPercentage, hasSupplier);
    enableItem(ItemPrintTable, hasSupplier);
    enableItem(ItemPrintItem, hasItem);
    suppliers->setEditReadOnly(readOnly);
    items->setEditReadOnly(readOnly);
    percentEdit->setReadOnly(readOnly);
    referenceEdit->setReadOnly(!edit);
    discountEdit->setReadOnly(!edit);
    for (int id : {ItemColumnKind, ItemRowKind, ItemColumnMatch, ItemRowMatch, ItemColumnUnit, ItemRowUnit,
                   ItemPerItem, ItemPerMeasure, ItemMultiply, ItemAdd, ItemAddLayer, ItemRenameLayer,
                   ItemRemoveLayer})
        enableItem(id, edit);
    enableItem(ItemLayers, hasItem);
    priceGrid->setReadOnly(!edit);
    priceGrid->enable(hasItem);
}

// ---- commands

int SupplierTableDialog::addSupplier()
{
    if (readOnly || !addRemove)
        return 0;
    storePage();
    // The table takes the new supplier and gives its index, which is then used to show it.
    const int index = table.add(new Supplier(SupplierPageText(TextSupplierPageNew)));
    loading = true;
    suppliers->fill();
    loading = false;
    // With `item` at 0, showSupplier has no former item to match and shows the new supplier's
    // first item, or an empty page.
    item = 0;
    showSupplier(index);
    return index;
}

bool SupplierTableDialog::removeSupplier()
{
    if (readOnly || !addRemove || !supplier)
        return false;
    // The list position is read before the list is refilled, as it decides which neighbour is
    // shown next.
    const int position = suppliers->getCurSel();
    table.remove(supplier);
    // Clearing both numbers keeps showSupplier from storing the controls of the removed supplier
    // into a record.
    supplier = 0;
    item = 0;
    loading = true;
    suppliers->fill();
    loading = false;
    showSupplier(EntryAfterRemoval(*suppliers, position));
    return true;
}

// Does not store the page itself: onNewItem has done so before, and setting `item` to 0 means that
// edits not yet stored would be dropped.
int SupplierTableDialog::addItem(const NewRecordChoice& choice, const SupplierItem* source)
{
    Supplier* s = table.recordOrNull(supplier);
    if (readOnly || !addRemove || !s)
        return 0;
    SupplierItem* made = MakeNewSupplierItem(choice, source);
    // The supplier's array owns the item from here on.
    const int index = s->addItem(made);
    item = 0;
    loading = true;
    items->setSupplier(supplier);
    loading = false;
    showItem(index);
    return index;
}

bool SupplierTableDialog::removeItem()
{
    Supplier* s = table.recordOrNull(supplier);
    if (readOnly || !addRemove || !s || !item)
        return false;
    const int position = items->getCurSel();
    s->removeItem(item);
    item = 0;
    loading = true;
    items->setSupplier(supplier);
    loading = false;
    showItem(EntryAfterRemoval(*items, position));
    return true;
}

int SupplierTableDialog::addLayer(const String& name, double layerDiscount, int copyLayer, bool keepValues)
{
    if (!item || readOnly)
        return -1;
    storeLayer();
    const int added = AddMaterialLayer(working, name, layerDiscount, copyLayer, keepValues);
    layer = added;
    fillLayers();
    showLayer(added);
    return added;
}

bool SupplierTableDialog::renameLayer(const String& typed)
{
    if (!item || readOnly || layer >= int(working.materialNames.size()))
        return false;
    const bool any = typed.equalsNoCase(SupplierPageText(TextSupplierPageAnyMaterial));
    // The wording for any material, in upper or lower case, is kept as an empty name, so
    // dictionary text does not end up in the record.
    working.materialNames[size_t(layer)] = any ? String() : typed;
    fillLayers();
    return true;
}

bool SupplierTableDialog::removeLayer()
{
    if (!item || readOnly)
        return false;
    if (working.layerCount() <= 1) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    storeLayer();
    working.removeLayer(layer);
    // Removing the last layer moves to the one before it: of three layers with 2 shown, two remain
    // and min(2, 1) gives 1. Removing an earlier one keeps the number, which now names the layer
    // that followed.
    layer = std::min(layer, working.layerCount() - 1);
    fillLayers();
    // The new layer is loaded directly rather than through showLayer, which would first store the
    // removed layer's grid and discount into the layer that took its place.
    priceGrid->setBoundTable(&working.table(layer));
    priceGrid->load();
    discount = working.discounts[size_t(layer)];
    discountEdit->load();
    updateControls();
    return true;
}

void SupplierTableDialog::adjust(bool multiply, double value)
{
    if (!item || readOnly || AdjustQuestion(multiply, value, 1) == AdjustAsk::Nothing)
        return;
    // Brings typed cells into the table first, so that they are adjusted too and are not lost when
    // the grid is reloaded. Only the shown layer changes.
    storeLayer();
    AdjustValues(working.table(layer), multiply, value, 0);
    priceGrid->load();
}

void SupplierTableDialog::printout(TablePrintout& out, bool all, bool onlyItem)
{
    storePage();
    if (onlyItem) {
        if (const Supplier* s = table.recordOrNull(supplier); s && item)
            PrintSupplier(out, *s, item);
        return;
    }
    PrintSuppliers(out, table, all, supplier);
}

int SupplierTableDialog::onSupplierChosen(WindowMessage&)
{
    if (!loading)
        showSupplier(ChosenEntryData(*suppliers));
    return 1;
}

int SupplierTableDialog::onItemChosen(WindowMessage&)
{
    if (!loading)
        showItem(ChosenEntryData(*items));
    return 1;
}

int SupplierTableDialog::onLayerChosen(WindowMessage&)
{
    if (loading)
        return 1;
    // Without a selection the position is negative and the shown layer stays.
    const int at = layers->getCurSel();
    if (at >= 0)
        showLayer(int(layers->itemData(at)));
    return 1;
}

int SupplierTableDialog::onNewSupplier(WindowMessage&)
{
    addSupplier();
    return 1;
}

int SupplierTableDialog::onDeleteSupplier(WindowMessage&)
{
    // Stored first so that the question shows a name just edited in the list.
    storePage();
    const Supplier* s = table.recordOrNull(supplier);
    if (!s || readOnly || !addRemove)
        return 1;
    String question;
    question.format("%s \"%s\" %s?", SupplierPageText(TextSupplierPageDeleteAsk), s->name.c_str(),
                    SupplierPageText(TextSupplierPageDeleteItems));
    if (AskValuePage(question, TextSupplierPageConfirm, HookIconWarning))
        removeSupplier();
    return 1;
}

int SupplierTableDialog::onNewItem(WindowMessage&)
{
    if (readOnly || !addRemove || !supplier)
        return 1;
    // Stored before the dialog opens, so that both the table and the working copy offered as a
    // source contain the latest edits.
    storePage();
    NewRecordDialog ask(this, &table, item ? &working : nullptr);
    ask.run(1);
    if (!ask.accepted)
        return 1;
    const SupplierItem* source = ask.choice.mode == NewRecordChoice::CopyCurrent ? &working
                                 : ask.choice.mode == NewRecordChoice::CopySupplierItem ? ask.chosenItem
                                                                                        : nullptr;
    // The working copy may be replaced while the new item is shown: copy the source first.
    std::unique_ptr<SupplierItem> kept(source ? source->clone() : nullptr);
    addItem(ask.choice, kept.get());
    return 1;
}

int SupplierTableDialog::onDeleteItem(WindowMessage&)
{
    if (!supplier || !item || readOnly || !addRemove)
        return 1;
    storePage();
    String question;
    question.format("%s \"%s\"", SupplierPageText(TextSupplierPageDelete), working.code.c_str());
    if (AskValuePage(question, TextSupplierPageConfirm))
        removeItem();
    return 1;
}

int SupplierTableDialog::onKindChosen(WindowMessage& m)
{
    if (loading || !item)
        return 1;
    // The low word of a command message's wParam is the control id, which tells the column list
    // from the row list.
    const bool columns = LOWORD(m.wParam) == ItemColumnKind;
    TakeChosenKind(columns, *(columns ? columnKinds : rowKinds), *(columns ? columnUnits : rowUnits), working);
    return 1;
}

int SupplierTableDialog::onUnitChosen(WindowMessage& m)
{
    if (loading || !item)
        return 1;
    const bool columns = LOWORD(m.wParam) == ItemColumnUnit;
    const AxisUnitChoice unit = ChosenAxisUnit(columns, *(columns ? columnUnits : rowUnits), working);
    // The grid is reloaded at the end, so typed keys and prices must be in `working` before the
    // unit changes.
    storeLayer();
    bool convert = false;
    if (SupplierAxisChangeAsks(working, unit.axis, unit.chosen)) {
        String question;
        if (columns)
            question = ConvertKeysQuestion(unit.old, unit.chosen);
        else
            question.format("%s (%s -> %s)?", SupplierPageText(TextSupplierPageChangeUnit),
                            ValuePageUnitName(unit.old).c_str(), ValuePageUnitName(unit.chosen).c_str());
        // `convert` remains false both when no question is needed and when the user declines.
        convert = AskValuePage(question, TextSupplierPageChangeUnit);
    }
    ChangeSupplierAxisUnit(working, unit.axis, unit.chosen, convert, CurrentUnits());
    priceGrid->load();
    return 1;
}

int SupplierTableDialog::onAddLayer(WindowMessage&)
{
    if (!item || readOnly)
        return 1;
    if (priceGrid->editorOpen())
        priceGrid->closeEditor(true);
    // The discount is checked before storeLayer reads it; a refused value ends the command before
    // the dialog opens.
    if (!discountEdit->validate()) {
        MessageBeep(MB_ICONEXCLAMATION);
        return 1;
    }
    storeLayer();
    // The dialog adds to a scratch copy so that the page's own rule places the layer.
    std::unique_ptr<SupplierItem> scratch(working.clone());
    MaterialLayerDialog ask(this, *scratch, layer, MaterialsOf(GetDatabase()));
    ask.run(1);
    if (ask.accepted && ask.added >= 0)
        addLayer(ask.name, ask.discount, ask.copyLayer, ask.keepValues != 0);
    return 1;
}

int SupplierTableDialog::onRenameLayer(WindowMessage&)
{
    if (!item || readOnly)
        return 1;
    String typed = MaterialLayerText(working, layer);
    InputDialog ask(this, SupplierPageText(TextSupplierPageRenameCaption),
                    SupplierPageText(TextSupplierPageRenamePrompt), &typed);
    ask.run(1);
    if (ask.accepted)
        renameLayer(typed);
    return 1;
}

int SupplierTableDialog::onRemoveLayer(WindowMessage&)
{
    if (!item || readOnly)
        return 1;
    // removeLayer refuses the only layer as well, but checking here spares the user a question
    // that could not be carried out.
    if (working.layerCount() <= 1 || !discountEdit->validate()) {
        MessageBeep(MB_ICONEXCLAMATION);
        return 1;
    }
    String question;
    question.format("%s \"%s\"?", SupplierPageText(TextSupplierPageRemoveLayer),
                    MaterialLayerText(working, layer).c_str());
    if (AskValuePage(question, TextSupplierPageConfirm))
        removeLayer();
    return 1;
}

int SupplierTableDialog::onAdjust(WindowMessage& m)
{
    if (!item || readOnly)
        return 1;
    const bool multiply = LOWORD(m.wParam) == ItemMultiply;
    // The neutral value is the starting point, 1 for a factor and 0 for an amount, so accepting it
    // unchanged makes adjust do nothing.
    double value = multiply ? 1.0 : 0.0;
    if (AskAdjustment(this, multiply, value, SupplierPageText(TextSupplierPageAddCaption),
                      SupplierPageText(TextSupplierPageAddPrompt)))
        adjust(multiply, value);
    return 1;
}

int SupplierTableDialog::onPrint(WindowMessage& m)
{
    const bool onlyItem = LOWORD(m.wParam) == ItemPrintItem;
    storePage();
    bool all = false;
    // The question about printing every supplier comes only when there are several; cancelling it
    // ends the command. With a single supplier `all` stays false and the shown one is printed.
    if (!onlyItem && table.count(true) > 1 && !AskPrintEveryRecord(TextSupplierPagePrintAll, all))
        return 1;
    TablePrintout out(SupplierPageText(onlyItem ? TextSupplierPageItem : TextSupplierPageTitle));
    printout(out, all, onlyItem);
    ShowTablePrintout(this, out);
    return 1;
}

int SupplierTableDialog::validate()
{
    // Closed before the fields are checked, so that the cell being edited counts as entered.
    if (priceGrid && priceGrid->editorOpen())
        priceGrid->closeEditor(true);
    // A result other than 0 means that a field was refused, and nothing is stored then.
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    if (!built || readOnly)
        return 0;
    storePage();
    // Without the save flag the edits stay in the table in memory, and writing the file is left to
    // the caller.
    if (saveOnOk)
        table.save();
    return 0;
}

int SupplierTableDialog::onExtraButton()
{
    return apply();
}

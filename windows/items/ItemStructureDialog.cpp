/*
 * Shows one list whose rows depend on the chosen tab and passes the buttons on to functions that
 * edit the working copy. Control runs from onButton to add, remove, edit or move, which change the
 * copy and then call fill with the row to select; fill rebuilds the list and select refreshes the
 * buttons. The list holds only texts, so the row number is the one link between the screen and the
 * copy. In the connector dialog the kind goes through a member of its own, while the two dimension
 * lists are bound to the caller's pair.
 */
#include "windows/items/ItemStructureDialog.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/InputDialog.h"
#include "controls/ListBox.h"
#include "controls/TabWindow.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/DialogModule.h"
#include "framework/MessageBox.h"
#include "items/model/Parameter.h"
#include "tables/components/ConnectorReference.h"

#include <windows.h>

namespace {

constexpr int StructureMsgCaption = 4097;
constexpr int StructureMsgConnectorCaption = 4098;
constexpr int StructureMsgParameterPrompt = 4101;
constexpr int StructureMsgParameterCaption = 4102;
constexpr int StructureMsgOptionPrompt = 4103;
constexpr int StructureMsgOptionCaption = 4104;
constexpr int StructureMsgParameterUsed = 4105;
constexpr int StructureMsgRenamePrompt = 4106;
constexpr int StructureMsgDimension = 351;
constexpr int StructureMsgUserDefined = 1413;
constexpr int StructureMsgUnitOption = 4096;
constexpr int StructureMsgFirstSize = 50;
constexpr int StructureMsgDiameter = 76;
constexpr int StructureMsgPatternLabel = 2946;
constexpr int StructurePatternLabelId = 7302;

// The tabs: kind and caption.
struct StructureTabCaption {
    int tab;
    int message;
};
// The table order is the order of the tabs. The kind travels as the tab's data, so showTab and
// onTabChange do not depend on the position.
const StructureTabCaption StructureTabs[] = {
    {StructureParameters, 185}, {StructureOptions, 146}, {StructureConnectors, 186}, {StructureSeams, 187}};

// The buttons: id and image of the standard images.
struct StructureButton {
    int id;
    int image;
};
const StructureButton StructureButtons[] = {{ItemStructureDialog::ItemAdd, 16},   {ItemStructureDialog::ItemRemove, 10},
                                            {ItemStructureDialog::ItemEdit, 12},  {ItemStructureDialog::ItemUp, 19},
                                            {ItemStructureDialog::ItemDown, 21}};

// The names offered for a new dimension, in their order.
const int OfferedDimensionNames[] = {StructureMsgFirstSize, 1, StructureMsgDiameter, 120, StructureMsgUserDefined};

// The parameters in display order, each with its stored index.
void FillParameterList(ComboBox& list, Item* item)
{
    // The bound number is the row's data, here the parameter's stored index, and not its place in
    // the list. If the dimension shown first is stored at index 3, choosing it gives 3, which is
    // what a connector pair refers to.
    list.setByData(true);
    if (!item)
        return;
    for (int r = 0, count = item->rebuildParameterOrder(1); r < count; ++r) {
        const Parameter* p = item->parameterInOrder(r);
        list.addString(StructureParameterRow(*p).c_str(), StructureParameterIndex(*item, p));
    }
}

}  // namespace

ItemStructureDialog::ItemStructureDialog(Window* parent, JobItem* item)
    : FormDialog(parent, ResourceRef(TemplateId, DialogModuleName().c_str()), 1, 1), target(item)
{
    // Without an item the dialog works on the copy as constructed, and validate hands nothing
    // over.
    if (item)
        copy.assign(*item);
}

int ItemStructureDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(StructureMsgCaption));
    SetDlgItemTextA(handle(), StructurePatternLabelId, DictionaryText(StructureMsgPatternLabel));
    // Bound to the working copy, so a typed number reaches the job item only with the rest of the
    // copy.
    new IntEdit(this, ItemPattern, &copy.patternNumber);
    tabs = new TabWindow(this, ItemTabs);
    for (const StructureTabCaption& t : StructureTabs)
        tabs->insertItem(new TabItem(DictionaryText(t.message), -1, t.tab), -1);
    tabs->onSelChange(this, &ItemStructureDialog::onTabChange);
    rows = new ListBox(this, ItemRows, &listRow);
    rows->onSelChange(this, &ItemStructureDialog::onRowChange);
    // A double click arrives in onButton under the list's own id, which is handled there like the
    // edit button.
    rows->onDoubleClick(this, &ItemStructureDialog::onButton);
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    for (const StructureButton& b : StructureButtons) {
        new ImageButton(this, b.id, images, b.image, false, nullptr, false);
        onCommand(this, &ItemStructureDialog::onButton, b.id);
    }
    // Has to follow the creation of the list and the buttons: while rows is null, fill returns at
    // once, and neither the rows nor the button states would be set.
    showTab(StructureParameters);
    return 1;
}

int ItemStructureDialog::validate()
{
    if (FormDialog::validate())
        return 1;
    // Reached only when the base has accepted the dialog, so a refused OK leaves the job item as
    // it was.
    if (target)
        target->assign(copy);
    return 0;
}

void ItemStructureDialog::showTab(int shown)
{
    tab = shown;
    // After a click the tab window already shows the right tab and is left alone; only a call from
    // code has to move it.
    if (tabs && tabs->getCurSel() != tabs->indexOfData(shown))
        tabs->selectByData(shown);
    // A row number means nothing on another tab, so each change of tab starts without a selection.
    fill(-1);
}

int ItemStructureDialog::onTabChange(WindowMessage&)
{
    const int index = tabs->getCurSel();
    showTab(index >= 0 ? tabs->itemData(index) : StructureParameters);
    return 1;
}

int ItemStructureDialog::onRowChange(WindowMessage&)
{
    updateButtons();
    return 1;
}

int ItemStructureDialog::onButton(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case ItemAdd: add(); break;
    case ItemRemove: remove(); break;
    case ItemRows:
    case ItemEdit: edit(); break;
    case ItemUp: move(-1); break;
    case ItemDown: move(1); break;
    default: return 0;
    }
    return 1;
}

int ItemStructureDialog::selectedRow()
{
    return rows ? rows->currentIndex() : -1;
}

void ItemStructureDialog::select(int row)
{
    if (rows)
        rows->select(row, false);
    // Set here directly, so that the buttons fit the new row without waiting for onRowChange.
    updateButtons();
}

void ItemStructureDialog::fill(int selectRow)
{
    if (!rows)
        return;
    // The list is rebuilt whole, because the labels of connectors and seams are made from their
    // row number: removing one can change the texts of those after it.
    rows->clear();
    for (const String& row : ItemStructureRows(copy, tab))
        rows->addString(row.c_str());
    select(selectRow);
}

void ItemStructureDialog::updateButtons()
{
    // Count and selection are read from the list itself, so this has to run after both have been
    // changed, as fill and select do.
    const int count = rows ? rows->count() : 0;
    const ItemStructureButtons b = ItemStructureButtonStates(tab, selectedRow(), count);
    const std::pair<int, bool> states[] = {
        {ItemAdd, b.add}, {ItemRemove, b.remove}, {ItemEdit, b.edit}, {ItemUp, b.up}, {ItemDown, b.down}};
    for (const auto& [id, on] : states)
        EnableWindow(GetDlgItem(handle(), id), on ? TRUE : FALSE);
}

void ItemStructureDialog::add()
{
    // Stays -1 when the user cancels or the edit function refuses; the list and its selection are
    // then left alone.
    int added = -1;
    switch (tab) {
    case StructureParameters: {
        // The box opens with the last of the offered names already filled in.
        String answer(DictionaryText(StructureMsgUserDefined));
        DynPtrArray<String> offered;
        for (int message : OfferedDimensionNames)
            offered.insertAt(new String(DictionaryText(message)));
        InputDialog ask(this, DictionaryText(StructureMsgParameterCaption), DictionaryText(StructureMsgParameterPrompt), &answer, &offered,
                        true);
        ask.run(1);
        if (ask.accepted)
            added = AddStructureParameter(copy, answer.c_str());
        break;
    }
    case StructureOptions: {
        String answer(DictionaryText(StructureMsgUnitOption));
        DynPtrArray<String> offered;
        offered.insertAt(new String(DictionaryText(StructureMsgUnitOption)));
        InputDialog ask(this, DictionaryText(StructureMsgOptionCaption), DictionaryText(StructureMsgOptionPrompt), &answer, &offered, true);
        ask.run(1);
        if (ask.accepted)
            added = AddStructureOption(copy, answer.c_str());
        break;
    }
    case StructureConnectors: {
        // Kind and pair are locals until the dialog is accepted, so a cancelled declaration leaves
        // no trace in the working copy.
        int kind = StructureKindRectangular;
        ConnectorPair pair;
        ConnectorDeclarationDialog ask(this, &kind, &pair, copy.item);
        ask.run(1);
        if (ask.accepted)
            added = AddStructureConnector(copy, kind, pair);
        break;
    }
    // Needs no question, since AddStructureSeam picks the connectors itself.
    case StructureSeams: added = AddStructureSeam(copy); break;
    default: break;
    }
    if (added >= 0)
        fill(added);
}

void ItemStructureDialog::remove()
{
    const StructureRemoval removal = RemoveStructureRow(copy, tab, selectedRow());
    // The connector is counted from 1, as the user sees it: a dimension used by the third one
    // gives 3, which is put after the message text. Nothing has been removed in this case, so the
    // list stays as it is.
    if (removal.usedByConnector > 0) {
        String text;
        text.format("%s %i", DictionaryText(StructureMsgParameterUsed), removal.usedByConnector);
        MessageAnswer said;
        ShowMessageBox(said, this, text.c_str(), DictionaryText(TextErrorCaption), MB_OK | MB_ICONERROR);
        return;
    }
    // After the last row went, select is -1, as it is for an emptied list. The list on screen
    // still has its old rows at this point, so a count of 1 tells that case apart; without this
    // test the removed row would stay visible.
    if (removal.select >= 0 || (rows && rows->count() == 1))
        fill(removal.select);
}

void ItemStructureDialog::edit()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (tab == StructureParameters) {
        Parameter* p = StructureParameterAt(copy, row);
        if (!p)
            return;
        // The caption names the dimension by its dictionary label, while the box starts with its
        // display name, so a renamed dimension can still be recognised.
        String caption, answer;
        caption.format("%s \"%s\"", DictionaryText(StructureMsgDimension), DictionaryText(p->label));
        p->displayName(answer);
        InputDialog ask(this, caption.c_str(), DictionaryText(StructureMsgRenamePrompt), &answer);
        ask.run(1);
        if (ask.accepted && RenameStructureParameter(copy, row, answer.c_str()) >= 0)
            fill(row);
    } else if (tab == StructureConnectors && copy.item && size_t(row) < copy.item->connectorPairs.size()) {
        // The kind comes from the connector reference and the dimensions from the item's pairs,
        // which share their row numbers. Both are copied into locals, so Cancel changes nothing.
        int kind = copy.connectors.at(row)->sectionType;
        ConnectorPair pair = copy.item->connectorPairs[size_t(row)];
        ConnectorDeclarationDialog ask(this, &kind, &pair, copy.item);
        ask.run(1);
        if (ask.accepted && DeclareStructureConnector(copy, row, kind, pair) >= 0)
            fill(rows->count() - 1);
    }
}

void ItemStructureDialog::move(int by)
{
    if (tab != StructureParameters)
        return;
    // Answers -1 when there is no neighbour on that side; the list is then not refilled and keeps
    // its selection.
    const int moved = MoveStructureParameter(copy, selectedRow(), by);
    if (moved >= 0)
        fill(moved);
}

// ---- one connector

ConnectorDeclarationDialog::ConnectorDeclarationDialog(Window* parent, int* kind, ConnectorPair* pair, Item* item)
    : FormDialog(parent, ResourceRef(TemplateId, DialogModuleName().c_str()), 1, 1), kind(kind), pair(pair),
      item(item), chosenKind(kind ? *kind : StructureKindRectangular)
{
}

int ConnectorDeclarationDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(StructureMsgConnectorCaption));
    kinds = new ComboBox(this, ItemKind, &chosenKind);
    // chosenKind holds a section kind and not a list position, so the list has to work by its
    // data.
    kinds->setByData(true);
    for (int k : {StructureKindRectangular, StructureKindRound, StructureKindOval})
        kinds->addString(StructureKindText(k), k);
    // Loaded after the rows are in, because a value can be selected only once its row exists.
    kinds->load();
    kinds->onSelect(this, &ConnectorDeclarationDialog::onKindChosen);
    // The two lists differ only in control id and in the half of the pair they are bound to. The
    // callers in this dialog's owner pass a local pair, not the one stored in the item.
    for (auto [id, index] : {std::pair<int, int*>{ItemFirst, &pair->first}, {ItemSecond, &pair->second}}) {
        auto* list = new ComboBox(this, id, index);
        FillParameterList(*list, item);
        list->load();
    }
    showKind();
    return 1;
}

int ConnectorDeclarationDialog::onKindChosen(WindowMessage&)
{
    // Brings the new choice into chosenKind, which showKind reads; without it the labels would
    // follow the kind chosen before.
    if (kinds)
        kinds->save();
    showKind();
    return 1;
}

void ConnectorDeclarationDialog::showKind()
{
    // A round end is sized by one dimension, its diameter.
    const bool round = chosenKind == StructureKindRound;
    SetDlgItemTextA(handle(), ItemFirstLabel, DictionaryText(round ? StructureMsgDiameter : StructureMsgFirstSize));
    // The second list is only hidden and keeps its choice, so going from rectangular to round and
    // back shows the same dimension again.
    for (int id : {ItemSecond, ItemSecondLabel})
        ShowWindow(GetDlgItem(handle(), id), round ? SW_HIDE : SW_SHOW);
}

int ConnectorDeclarationDialog::validate()
{
    if (FormDialog::validate())
        return 1;
    // Written only once the base has accepted; a cancelled dialog leaves the caller's kind alone.
    if (kind)
        *kind = chosenKind;
    return 0;
}

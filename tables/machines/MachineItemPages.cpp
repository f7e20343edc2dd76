/*
 * Lets the user pick coded items for a machine, put them in order and join them into lines, on two
 * property pages that share one base class. The constructor copies the machine's list into a
 * working ItemChoice; the buttons edit that copy, and validate() writes it back. After an edit
 * fill() redraws both list boxes from the copy, and updateEnabling() follows it because it reads
 * the selection back from the boxes. Offered lines carry their code as item data, while chosen
 * lines are matched to the copy by position.
 */
#include "tables/machines/MachineItemPages.h"

#include "controls/Button.h"
#include "controls/PropertySheet.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

enum : int {
    ItemPageMarkingTitle = 1866, ItemPageRemarksTitle = 1061,
};

// Code -> message; 0 where a code has no name.
constexpr int ItemPageMarkingNames[] = {0, 490, 239, 500, 1084, 1085, 1086, 172, 1083, 1311, 1315, 3373, 3374, 3993, 8941};
constexpr int ItemPageRemarkNames[] = {0,   1210, 1203, 1211, 1202, 0,    1206, 1204, 1207, 1208, 1209, 37,
                                   542, 1281, 1282, 1292, 8942, 1290, 1288, 1287, 1284, 1345, 912,  1776};
constexpr int ItemPageLastMarking = 14;
// Codes 22 and 23 have names in the table but lie above this limit: a machine that already stores
// one keeps and shows it, yet once removed it is not offered again.
constexpr int ItemPageLastRemark = 21;

template <std::size_t N> String ItemPageNameFrom(const int (&table)[N], int code)
{
    // The range test comes first because the table is indexed with codes that may come from stored
    // data; 0, a negative code and one past the end all give the empty name that callers take for
    // "no such item".
    if (code <= 0 || std::size_t(code) >= N || table[code] == 0)
        return String();
    return String(TheDictionary().text(table[code]));
}

}  // namespace

String MarkingTextItemName(int code)
{
    return ItemPageNameFrom(ItemPageMarkingNames, code);
}

String RemarkItemName(int code)
{
    return ItemPageNameFrom(ItemPageRemarkNames, code);
}

// ------------------------------------------------------------------------------------------------
// ItemChoice

String ItemChoice::lineText(int index) const
{
    if (index < 0 || std::size_t(index) >= codes.size())
        return String();
    const int32_t code = codes[std::size_t(index)];
    // The sign only marks the join, so the name comes from the absolute value: -3 on the marking
    // page shows message 500 followed by "+".
    String text = nameOf(std::abs(code));
    if (code < 0)
        text.append("+");
    return text;
}

bool ItemChoice::holds(int code) const
{
    return std::any_of(codes.begin(), codes.end(), [code](int32_t c) { return std::abs(c) == code; });
}

std::vector<int> ItemChoice::offered() const
{
    std::vector<int> list;
    for (int code = 1; code <= lastOffered; ++code)
        if (!nameOf(code).isEmpty() && !holds(code))
            list.push_back(code);
    return list;
}

int ItemChoice::add(int code)
{
    if (code <= 0 || holds(code) || nameOf(code).isEmpty())
        return -1;
    codes.push_back(code);
    return int(codes.size()) - 1;
}

int ItemChoice::remove(int index)
{
    if (index < 0 || std::size_t(index) >= codes.size())
        return -1;
    codes.erase(codes.begin() + index);
    // The line after the removed one slides into its place and is selected; of three lines,
    // removing index 2 gives min(2, 1) = 1, and removing the only line gives min(0, -1) = -1.
    return std::min(index, int(codes.size()) - 1);
}

int ItemChoice::move(int index, bool up)
{
    const int other = up ? index - 1 : index + 1;
    if (index < 0 || other < 0 || std::size_t(index) >= codes.size() || std::size_t(other) >= codes.size())
        return -1;
    // The sign travels with its code, so a moved item takes its "+" along and may then join a
    // different neighbour.
    std::swap(codes[std::size_t(index)], codes[std::size_t(other)]);
    return other;
}

int ItemChoice::toggleJoin(int index)
{
    if (index < 0 || std::size_t(index) >= codes.size())
        return -1;
    // Zero cannot be in the list, as add() and the constructor drop codes without a name, so
    // negation always switches between the two forms.
    codes[std::size_t(index)] = -codes[std::size_t(index)];
    return index;
}

// ------------------------------------------------------------------------------------------------
// MachineItemListPage

MachineItemListPage::MachineItemListPage(PropertySheet* sheet, int templateId, int title, const Items& itemIds,
                                         int32_t& onField, bool whenChecked, std::vector<int32_t>& storedField,
                                         int lastOffered, String (*nameOf)(int))
    : CaptionedDialog(sheet, ResourceRef(templateId), TheDictionary().text(title)), ids(itemIds), on(onField),
      listsWhenChecked(whenChecked), stored(storedField)
{
    items.lastOffered = lastOffered;
    items.nameOf = nameOf;
    // A stored code without a name is dropped.
    for (int32_t code : stored)
        if (!nameOf(std::abs(code)).isEmpty())
            items.codes.push_back(code);
}

int MachineItemListPage::onInit(WindowMessage&)
{
    new CheckBox(this, ids.onBox, &on);
    for (int id : {ids.onBox, ids.add, ids.remove, ids.up, ids.down, ids.join})
        onButton(this, &MachineItemListPage::onButtonClicked, id);
    onCommand(this, &MachineItemListPage::onChosenSelection, ids.chosenList);
    fill(-1, 0);
    updateEnabling();
    return 1;
}

void MachineItemListPage::fill(int chosenSelection, int offeredSelection)
{
    HWND offeredList = GetDlgItem(handle(), ids.offeredList);
    HWND chosenList = GetDlgItem(handle(), ids.chosenList);
    SendMessageA(offeredList, LB_RESETCONTENT, 0, 0);
    for (int code : items.offered()) {
        const int line = int(SendMessageA(offeredList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items.nameOf(code).c_str())));
        SendMessageA(offeredList, LB_SETITEMDATA, WPARAM(line), LPARAM(code));
    }
    const int offeredCount = int(SendMessageA(offeredList, LB_GETCOUNT, 0, 0));
    // Keeps the position after an add has shortened the list: of five lines with index 4 selected,
    // four remain and 3 is selected. An empty list is handled apart, because std::clamp needs a
    // lower bound that is not above the upper one.
    SendMessageA(offeredList, LB_SETCURSEL, WPARAM(offeredCount ? std::clamp(offeredSelection, 0, offeredCount - 1) : -1), 0);
    SendMessageA(chosenList, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < items.codes.size(); ++i)
        SendMessageA(chosenList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items.lineText(int(i)).c_str()));
    SendMessageA(chosenList, LB_SETCURSEL, WPARAM(chosenSelection), 0);
}

int MachineItemListPage::onButtonClicked(WindowMessage& m)
{
    const int id = int(m.wParam & 0xFFFF);
    if (id == ids.onBox) {
        updateEnabling();
        return 0;
    }
    HWND h = handle();
    const int chosen = int(SendDlgItemMessageA(h, ids.chosenList, LB_GETCURSEL, 0, 0));
    int offered = int(SendDlgItemMessageA(h, ids.offeredList, LB_GETCURSEL, 0, 0));
    int select = chosen;
    if (id == ids.add) {
        const int code = offered >= 0 ? int(SendDlgItemMessageA(h, ids.offeredList, LB_GETITEMDATA, WPARAM(offered), 0)) : 0;
        const int added = items.add(code);
        if (added < 0)
            return 1;
        select = added;
    } else if (id == ids.remove) {
        select = items.remove(chosen);
        // Tested on chosen rather than select, because -1 is also the answer after the only line
        // was removed, and the lists must then still be redrawn.
        if (chosen < 0)
            return 1;
    } else if (id == ids.up || id == ids.down) {
        select = items.move(chosen, id == ids.up);
        if (select < 0)
            return 1;
    } else if (id == ids.join) {
        if (items.toggleJoin(chosen) < 0)
            return 1;
    }
    fill(select, offered);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the buttons have to be updated by hand after the
    // redraw.
    updateEnabling();
    return 1;
}

int MachineItemListPage::onChosenSelection(WindowMessage& m)
{
    if (HIWORD(m.wParam) == LBN_SELCHANGE)
        updateEnabling();
    return 0;
}

void MachineItemListPage::updateEnabling()
{
    HWND h = handle();
    auto enable = [h](int id, bool yes) { EnableWindow(GetDlgItem(h, id), yes); };
    const bool checked = IsDlgButtonChecked(h, ids.onBox) == BST_CHECKED;
    // One test serves both pages: the marking page opens its lists while its box is checked (true
    // == true), the remarks page while its box is not (false == false).
    const bool available = checked == listsWhenChecked;
    const int count = int(items.codes.size());
    const int selected = int(SendDlgItemMessageA(h, ids.chosenList, LB_GETCURSEL, 0, 0));
    const int offeredCount = int(SendDlgItemMessageA(h, ids.offeredList, LB_GETCOUNT, 0, 0));
    const bool last = selected >= 0 && selected == count - 1;
    enable(ids.offeredList, available);
    enable(ids.chosenList, available);
    enable(ids.add, available && offeredCount > 0);
    enable(ids.remove, available && count > 0);
    enable(ids.up, available && count > 1 && selected > 0);
    enable(ids.down, available && count > 1 && !last);
    enable(ids.join, available && !last);
}

int MachineItemListPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    // stored refers to the machine's own list, so the machine has to outlive the page; a refusal
    // by the base class returns before the list is touched.
    stored = items.codes;
    return 0;
}

MachineMarkingTextPage::MachineMarkingTextPage(PropertySheet* sheet, Machine& machine)
    : MachineItemListPage(sheet, TemplateId, ItemPageMarkingTitle,
                          {ItemOn, ItemOffered, ItemChosen, ItemAdd, ItemRemove, ItemUp, ItemDown, ItemJoin},
                          machine.markingTextOn, true, machine.markingTextItems, ItemPageLastMarking,
                          &MarkingTextItemName)
{
}

// The box here switches the remarks off, hence false for listsWhenChecked; validate() stores the
// chosen items even while they are switched off.
MachineRemarksPage::MachineRemarksPage(PropertySheet* sheet, Machine& machine)
    : MachineItemListPage(sheet, TemplateId, ItemPageRemarksTitle,
                          {ItemOff, ItemOffered, ItemChosen, ItemAdd, ItemRemove, ItemUp, ItemDown, ItemJoin},
                          machine.remarksOff, false, machine.remarkItems, ItemPageLastRemark, &RemarkItemName)
{
}

#include "database/SortOrderDialog.h"

#include "controls/Button.h"
#include "controls/ListBox.h"
#include "controls/ToolTip.h"
#include "database/ReportField.h"
#include "database/ReportDialogs.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
enum : int { MsgReverse = 3131, MsgDescending = 3350, MsgAscending = 3351 };

// The pictures are 16 x 16 with light grey showing the button through.
HICON DirectionIcon(int bitmap)
{
    HIMAGELIST list = ImageList_LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmap), 16, 0,
                                           RGB(192, 192, 192), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (!list)
        return nullptr;
    HICON icon = ImageList_GetIcon(list, 0, ILD_TRANSPARENT);
    ImageList_Destroy(list);
    return icon;
}
}

SortOrderDialog::SortOrderDialog(Window* parent, std::vector<int>& keys, const int* available, const char* caption)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), keys(keys), working(keys), available(available),
      caption(caption ? caption : "")
{
}

SortOrderDialog::SortOrderDialog(PropertySheet* sheet, const char* caption, std::vector<int>& keys,
                                 const int* available)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), caption), keys(keys), working(keys), available(available),
      page(true)
{
}

SortOrderDialog::~SortOrderDialog()
{
    delete tip;
    for (HICON icon : directionIcons)
        if (icon)
            DestroyIcon(icon);
    for (HICON icon : buttonIcons)
        if (icon)
            DestroyIcon(icon);
}

int SortOrderDialog::onInit(WindowMessage&)
{
    if (!caption.isEmpty())
        setText(caption.c_str());
    // The sheet's own buttons close a page.
    if (page)
        for (int id : {IDOK, IDCANCEL})
            ShowWindow(GetDlgItem(handle(), id), SW_HIDE);
    availableList = new ListBox(this, ItemAvailable, nullptr);
    keyList = new ListBox(this, ItemKeys, nullptr);
    for (const int* id = available; id && *id != 0; ++id)
        availableList->addItem(ReportFieldName(*id).c_str(), *id);
    for (auto [id, image] : {std::pair{int(ItemAdd), int(ImageAdd)}, std::pair{int(ItemRemove), int(ImageRemove)},
                             std::pair{int(ItemUp), int(ImageUp)}, std::pair{int(ItemDown), int(ImageDown)}})
        buttonIcons.push_back(SetButtonImage(handle(), id, image));
    directionIcons[0] = DirectionIcon(AscendingBitmap);
    directionIcons[1] = DirectionIcon(DescendingBitmap);
    onButton(this, &SortOrderDialog::onAdd, ItemAdd);
    onButton(this, &SortOrderDialog::onRemove, ItemRemove);
    onButton(this, &SortOrderDialog::onUp, ItemUp);
    onButton(this, &SortOrderDialog::onDown, ItemDown);
    onButton(this, &SortOrderDialog::onReverse, ItemReverse);
    onCommand(this, &SortOrderDialog::onSelection, ItemAvailable, LBN_SELCHANGE);
    onCommand(this, &SortOrderDialog::onSelection, ItemKeys, LBN_SELCHANGE);
    reverseButton = new PushButton(this, ItemReverse);
    tip = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    tip->addTool(reverseButton, "");
    fillKeys(working.empty() ? -1 : 0);
    return 1;
}

int SortOrderDialog::validate()
{
    int keep = CaptionedDialog::validate();
    if (!keep)
        keys = working;
    return keep;
}

int SortOrderDialog::selectedKey() const
{
    int index = keyList ? keyList->currentIndex() : -1;
    return index >= 0 && index < int(working.size()) ? index : -1;
}

void SortOrderDialog::fillKeys(int select)
{
    keyList->clear();
    for (int key : working)
        keyList->addItem(ReportFieldName(std::abs(key)).c_str(), key);
    if (select >= 0)
        keyList->select(std::min(select, int(working.size()) - 1), false);
    updateButtons();
}

String SortOrderDialog::reverseTip() const
{
    int index = selectedKey();
    if (index < 0)
        return String();
    String text(TheDictionary().text(MsgReverse));
    text.appendFormat(" (%s)", TheDictionary().text(working[size_t(index)] < 0 ? MsgDescending : MsgAscending));
    return text;
}

void SortOrderDialog::updateButtons()
{
    HWND h = handle();
    const int index = selectedKey();
    EnableWindow(GetDlgItem(h, ItemAdd), availableList->currentIndex() >= 0);
    for (int id : {ItemRemove, ItemUp, ItemDown, ItemReverse})
        EnableWindow(GetDlgItem(h, id), index >= 0);
    HICON icon = index < 0 ? nullptr : directionIcons[working[size_t(index)] < 0 ? 1 : 0];
    SendDlgItemMessageA(h, ItemReverse, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    if (tip)
        tip->setToolText(reverseButton, reverseTip().c_str());
}

int SortOrderDialog::onSelection(WindowMessage&)
{
    updateButtons();
    return 1;
}

int SortOrderDialog::onAdd(WindowMessage&)
{
    int index = availableList->currentIndex();
    if (index < 0)
        return 1;
    int id = int(availableList->itemData(index));
    if (std::find(working.begin(), working.end(), id) != working.end()) {
        ErrorBeep();
        return 1;
    }
    working.push_back(id);
    fillKeys(int(working.size()) - 1);
    return 1;
}

int SortOrderDialog::onRemove(WindowMessage&)
{
    int index = selectedKey();
    if (index < 0)
        return 1;
    working.erase(working.begin() + index);
    fillKeys(working.empty() ? -1 : std::min(index, int(working.size()) - 1));
    return 1;
}

int SortOrderDialog::onUp(WindowMessage&)
{
    int index = selectedKey();
    if (index > 0) {
        std::swap(working[size_t(index)], working[size_t(index - 1)]);
        fillKeys(index - 1);
    }
    return 1;
}

int SortOrderDialog::onDown(WindowMessage&)
{
    int index = selectedKey();
    if (index >= 0 && index + 1 < int(working.size())) {
        std::swap(working[size_t(index)], working[size_t(index + 1)]);
        fillKeys(index + 1);
    }
    return 1;
}

int SortOrderDialog::onReverse(WindowMessage&)
{
    int index = selectedKey();
    if (index >= 0) {
        working[size_t(index)] = -working[size_t(index)];
        fillKeys(index);
    }
    return 1;
}

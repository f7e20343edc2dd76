#include "controls/StyledComboBox.h"

#include "controls/ListBox.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"

#include <windows.h>

#include <algorithm>

namespace {

DRAWITEMSTRUCT* comboItemRecord(void* record)
{
    auto* item = static_cast<DRAWITEMSTRUCT*>(record);
    return item && item->CtlType == ODT_COMBOBOX ? item : nullptr;
}

} // namespace

// ---- StyledComboBox

StyledComboBox::StyledComboBox(Window* parent, int itemId, int* variable) : ComboBox(parent, itemId, variable)
{
    setByData(true);
    setItemHeights();
}

StyledComboBox::StyledComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable)
    : ComboBox(parent, rule, style | CBS_DROPDOWNLIST | CBS_HASSTRINGS, controlId, variable)
{
    setByData(true);
    setItemHeights();
}

StyledComboBox::~StyledComboBox()
{
    setImageList(nullptr, false, false);
}

void StyledComboBox::setImageList(ImageList* list, bool owns, bool redraw)
{
    if (imageList && ownsImageList && imageList != list) {
        imageList->destroy();
        delete imageList;
    }
    imageList = list;
    ownsImageList = owns ? 1 : 0;
    setItemHeights();
    if (redraw)
        invalidate();
}

void StyledComboBox::setItemHeights()
{
    if (!handle())
        return;
    DrawContext* context = beginDraw();
    if (!context)
        return;
    const int h = context->textExtent("X").y;
    endDraw(context);
    const int imageHeight = imageList ? imageList->size().y : 0;
    SendMessageA(handle(), CB_SETITEMHEIGHT, WPARAM(-1), h + 2);
    SendMessageA(handle(), CB_SETITEMHEIGHT, 0, std::max(h, imageHeight) + 1);
}

int StyledComboBox::setFont(Font* font, bool redraw, bool owns)
{
    const int answer = ComboBox::setFont(font, redraw, owns);
    setItemHeights();
    return answer;
}

int StyledComboBox::recreate()
{
    const int answer = ComboBox::recreate();
    setItemHeights();
    return answer;
}

int StyledComboBox::itemStyle(ItemStyle&, intptr_t)
{
    return 0;
}

int StyledComboBox::drawItem(void* record)
{
    DRAWITEMSTRUCT* item = comboItemRecord(record);
    if (!item)
        return 0;
    const int index = static_cast<int>(item->itemID);
    ItemStyle look;
    if (index >= 0)
        itemStyle(look, itemData(index));
    PaintStyledItem(*this, *item, look, index >= 0 ? itemText(index) : String(), imageList,
                    (item->itemState & ODS_COMBOBOXEDIT) == 0);
    return 1;
}

int StyledComboBox::itemTextWidth(int index, DrawContext& context)
{
    ItemStyle look;
    itemStyle(look, itemData(index));
    return StyledItemWidth(look, itemText(index), imageList, context);
}

// ---- MarkedComboBox

MarkedComboBox::MarkedComboBox(Window* parent, int itemId, int* variable) : StyledComboBox(parent, itemId, variable) {}

MarkedComboBox::MarkedComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable)
    : StyledComboBox(parent, rule, style | CBS_OWNERDRAWFIXED, controlId, variable)
{
}

MarkedComboBox::~MarkedComboBox()
{
    unpair();
}

int MarkedComboBox::itemStyle(ItemStyle& style, intptr_t data)
{
    if (!partner)
        return 0;
    if (isMatch(data)) {
        style.textColour = SystemColour(COLOR_WINDOWTEXT);
        style.bold = 1;
    } else {
        style.textColour = Colour(255, 0, 0);
    }
    return 1;
}

int MarkedComboBox::isMatch(intptr_t)
{
    return 1;
}

void MarkedComboBox::pairWith(MarkedComboBox& other)
{
    unpair();
    other.unpair();
    partner = &other;
    other.partner = this;
    onSelect(&other, &MarkedComboBox::onPartnerSelected);
    other.onSelect(this, &MarkedComboBox::onPartnerSelected);
}

void MarkedComboBox::unpair()
{
    if (!partner)
        return;
    MarkedComboBox* other = partner;
    removeSelChange(other, &MarkedComboBox::onPartnerSelected);
    other->removeSelChange(this, &MarkedComboBox::onPartnerSelected);
    other->partner = nullptr;
    partner = nullptr;
}

int MarkedComboBox::onPartnerSelected(WindowMessage&)
{
    invalidate();
    return 0;
}

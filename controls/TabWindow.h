#pragma once
// The system tab control ("SysTabControl32") with an item object per tab: its text and a data value the
// owner chooses (a page number, a record index). Child layout rules fill the page area below the tabs.

#include "controls/Control.h"
#include "foundation/DynPtrArray.h"

#include <windows.h>
#include <commctrl.h>

class ImageList;

// One tab: the system's item record (its parameter is the item's own address), the text and the data.
struct TabItem {
    TabItem(const char* text, int image, int data);
    TabItem(const TabItem&) = delete;
    TabItem& operator=(const TabItem&) = delete;

    TCITEMA record{};
    String text;
    int data = 0;
};

class TabWindow : public Control {
public:
    TabWindow(Window* parent, int itemId);
    TabWindow(Window* parent, LayoutRule* rule, unsigned style, int controlId);
    ~TabWindow() override;

    // The client area without the tabs (TCM_ADJUSTRECT).
    void contentRect(IntRect& out) override;

    // index < 0 appends. The item is the window's once inserted (and stays the caller's when refused);
    // answers its index, -1 for a null item or without window.
    int insertItem(TabItem* item, int index);
    void setItemText(int index, const char* text);
    // 0 without such an item.
    int itemData(int index) const;
    TabItem* item(int index) const { return items.at(index); }
    // The first index whose item carries the data, -1 when none.
    int indexOfData(int data) const;
    int selectByData(int data);
    // A tab the system refuses to delete stays listed.
    int deleteItem(int index);
    int deleteAll();
    int itemCount();
    int setCurSel(int index);
    int getCurSel();

    // Takes the list over (destroyed with the control); null removes it.
    void setImageList(ImageList* list);
    ImageList* imageList() const { return images; }

    template <class T, class U> int onSelChange(T* target, int (U::*handler)(WindowMessage&))
    {
        return onNotify(target, handler, controlId(), static_cast<unsigned>(TCN_SELCHANGE));
    }

    const DynPtrArray<TabItem>& tabItems() const { return items; }

private:
    DynPtrArray<TabItem> items{true, 32}; // owning, in tab order
    ImageList* images = nullptr;          // owned
};

#pragma once
// List boxes bound to an int: ListBox (the system list, bound to the selected index), OwnerDrawListBox
// (paints its items itself, with a grey "inactive" look that also stops saving) and StyledListBox (each
// item painted in the ItemStyle its data asks for; bound to the selected item's data instead of its index).
//
// Item data is pointer-sized: a list may carry the address of a program object per item (the colour list
// carries a Colour*). Operations on a list without a window answer 0, or -1 where the list message would.
// Owner-drawn lists need LBS_HASSTRINGS in their template, so that their texts can be read back.

#include "controls/Control.h"
#include "controls/ItemStyle.h"
#include "foundation/CursorList.h"

#include <cstdint>

class DrawContext;
class ImageList;
struct tagDRAWITEMSTRUCT;

class ListBox : public Control {
public:
    ListBox(Window* parent, LayoutRule* rule, unsigned style, int controlId);
    ListBox(Window* parent, int itemId, int* variable);
    // The window is made at once.
    ListBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable);

    int save() override;
    int load() override;

    // Added to the control's operations.
    // The text's width in the context + 8.
    virtual int itemWidth(int index, DrawContext& context);
    // The widest item, measured with the control's own drawing context; 0 without a window.
    virtual int widestItem();

    int count();
    int currentIndex();
    // With notify the parent hears LBN_SELCHANGE as if the user had chosen.
    int select(int index, bool notify);
    int deselectAll();
    int addString(const char* text);
    // index < 0 or beyond the count appends; answers the new index.
    int insertString(const char* text, int index);
    // LB_ADDSTRING and then the data; answers the new index.
    int addItem(const char* text, intptr_t data);
    int deleteItem(int index);
    void clear();
    // index < 0: the selected item; empty when there is none.
    String itemText(int index);
    int setItemData(int index, intptr_t data);
    intptr_t itemData(int index);
    // The first item carrying the data, else -1.
    int findData(intptr_t data);
    // The item under a client point, else -1.
    int indexAt(const IntPoint& point);
    // Scrolls the fewest rows that show the item; 0 for a bad index or an empty list.
    int ensureVisible(int index);
    bool isMultiSelect();
    int addToSelection(int index);
    // In a single-selection list 1 when an item is selected, else 0.
    int selectionCount();
    // Empties the list and fills it with the selected indexes (ascending when sorted); answers the count.
    int getSelection(CursorList<int>& list, bool sorted);
    void updateHorizontalExtent();

    template <class T, class U> int onSelChange(T* target, int (U::*handler)(WindowMessage&))
    {
        return onCommand(target, handler, controlId(), SelChangeCode);
    }
    template <class T, class U> int onDoubleClick(T* target, int (U::*handler)(WindowMessage&))
    {
        return onCommand(target, handler, controlId(), DoubleClickCode);
    }

    static constexpr unsigned SelChangeCode = 1;   // LBN_SELCHANGE
    static constexpr unsigned DoubleClickCode = 2; // LBN_DBLCLK

protected:
    intptr_t send(unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t without);
};

// The background of an owner-drawn item for its state (ODS_ flags): the highlight when selected, light grey
// instead when greySelection, otherwise the control's own brush or the window colour; a frame with the
// focus. Sets the text colour to match and transparent text.
void PaintItemBackground(Window& control, DrawContext& context, const IntRect& r, unsigned state, bool greySelection);

class OwnerDrawListBox : public ListBox {
public:
    OwnerDrawListBox(Window* parent, int itemId, int* variable);

    // Nothing is written while inactive.
    int save() override;
    // ODT_LISTBOX records are painted here (1); others 0.
    int drawItem(void* record) override;

    // Opens a context on the record's device context and runs the two steps below on the item's
    // rectangle, shifted by the horizontal scroll position.
    virtual void paintItem(tagDRAWITEMSTRUCT& record);
    virtual void drawItemContent(tagDRAWITEMSTRUCT& record, DrawContext& context, IntRect& r);
    // Runs first; may narrow the rectangle the content is drawn in. Nothing here.
    virtual void drawItemBackground(tagDRAWITEMSTRUCT& record, DrawContext& context, IntRect& r);

    // The selection is painted grey and saving does nothing. Answers the previous flag.
    int setInactive(bool flag);
    bool isInactive() const { return inactive != 0; }

protected:
    int inactive = 0;
};

// One item of a styled list or combo box: the background for its state (grey and never selected when the
// style says so), in the list part the indentation and the image, then the text in the style's font and
// colour. Item -1 (an empty combo field) gets the background only.
void PaintStyledItem(Window& control, tagDRAWITEMSTRUCT& record, const ItemStyle& look, const String& text,
                     ImageList* images, bool listPart);
// The text's width plus the indentation and the image.
int StyledItemWidth(const ItemStyle& look, const String& text, ImageList* images, DrawContext& context);

class StyledListBox : public ListBox {
public:
    StyledListBox(Window* parent, int itemId, int* variable);
    // Destroys an owned image list.
    ~StyledListBox() override;

    // The selected item's data (nothing when none is selected) / selects the first item carrying the
    // value, none when no item does.
    int save() override;
    int load() override;
    int drawItem(void* record) override;
    int itemWidth(int index, DrawContext& context) override;

    // The style of an item's data; the base leaves the defaults.
    virtual int itemStyle(ItemStyle& style, intptr_t data);

    void paintItem(tagDRAWITEMSTRUCT& record);
    // The text at x = left + 2, centred vertically; the styled combo box draws with it too.
    static void drawText(DrawContext& context, const IntRect& r, const char* text);

    // The list is owned when owns is set (destroyed with the control).
    void setImageList(ImageList* list, bool owns);
    ImageList* images() const { return imageList; }

private:
    ImageList* imageList = nullptr;
    bool ownsImageList = false;
};

#pragma once
// Owner-drawn lists whose items carry an on/off state, drawn as a small box in front of the text. The state
// is the item's data (0 off, 1 on; any other value draws no box). A click in the box column or the space bar
// toggles the current item, and the list then reports program message 0x8001 on its own handler list with
// a CellNotice of (0, the item, the new state).
//
// CheckListBox is bound to an array of ints, one state per item; SingleCheckListBox keeps exactly one item
// on and is bound to that item's index, like a column of radio buttons.

#include "controls/ListBox.h"

class Bitmap;

// The pictures of the two states; the on state is the menus' check mark, so that both look alike.
constexpr int CheckOffBitmap = 1008;
constexpr int CheckOnBitmap = 1009;

class CheckListBox : public OwnerDrawListBox {
public:
    // Null bitmaps load the two state pictures (owned then); passed ones stay the caller's.
    CheckListBox(Window* dialog, int itemId, int* states, Bitmap* off = nullptr, Bitmap* on = nullptr);
    ~CheckListBox() override;

    // Element i of the bound array to or from item i; 0 without an array or items, else the count.
    int save() override;
    int load() override;

    int onButtonUp(WindowMessage& m) override;
    int onChar(WindowMessage& m) override;
    // The base's answer plus the box.
    int widestItem() override;
    // The box; the text starts after it, one pixel lower.
    void drawItemBackground(tagDRAWITEMSTRUCT& record, DrawContext& context, IntRect& r) override;

    // 1: stores the state, repaints and reports 0x8001. An index outside the items changes nothing (0).
    int setState(int index, int state);
    int state(int index);
    // The new state: on when the item was off, otherwise off.
    virtual int toggle(int index);

    template <class T, class U> int onToggle(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, MsgItemNotice);
    }

protected:
    int boxWidth() const;

private:
    Bitmap* stateImages[2] = {};
    int ownsImage0 = 0;
    int ownsImage1 = 0;
};

class SingleCheckListBox : public CheckListBox {
public:
    SingleCheckListBox(Window* dialog, int itemId, int* marked, Bitmap* off = nullptr, Bitmap* on = nullptr);

    // The marked index / marks the variable's index.
    int save() override;
    int load() override;

    // Switches the old item off and the new one on; answers the previously marked index. An index outside
    // the items leaves no item marked.
    int mark(int index);
    int markedIndex() const { return marked; }

private:
    int onToggled(WindowMessage& m);

    int marked = -1;
    int busy = 0;
};

#pragma once
// What the two completing edits share: the list that drops down under the text in a borderless popup,
// on top of every window without taking the activation; the keys that steer it from the edit; and hiding
// it while the top-level window is moved or sized and when the focus leaves the edit.

#include "controls/EditBox.h"

class ListBox;
class Panel;
class PushButton;

class CompletingEdit : public EditBox {
public:
    ~CompletingEdit() override;

    int onMessage(WindowMessage& m) override;

    bool isListShown() const;
    ListBox* completionList() const { return list; }
    Panel* popupPanel() const { return popup; }
    PushButton* closeButton() const { return closer; }

    static constexpr int ListId = 1228;
    static constexpr int CloseButtonId = 1229;

protected:
    CompletingEdit(Window* parent, int itemId);
    CompletingEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId);

    // The popup with its list (sorted when asked) and, when asked, the "<" button that closes it; the
    // handlers on the edit, the list and the top-level window.
    void setUpPopup(bool withCloseButton, bool sortedList);
    // Shown under the edit from x = edit left + the width of indentText, rows of its height (at most
    // maxRows), when the list has items and the edit is focused, visible and not clipped away; else hidden.
    void placePopup(const String& indentText, int maxRows);
    void hidePopup();
    // Escape, the "<" button: the focus stays in the edit and the list stays closed until the next key.
    void closeList();
    // The widest item + the scroll thumb + 8.
    int measureListWidth();

    virtual void refresh() = 0;
    virtual void accept() = 0;
    // The focus went elsewhere than into the list.
    virtual void onFocusLeft() {}
    // Keys the list receives itself; nothing here.
    virtual int onListKey(WindowMessage& m);

    Panel* popup = nullptr;       // a child of the edit's window tree
    ListBox* list = nullptr;      // the popup's child
    PushButton* closer = nullptr; // the popup's child, or null
    unsigned savedDialogCode = 0;
    int moving = 0;
    int busy = 0;
    int suppressed = 0;
    int listWidth = 0;

private:
    int onKey(WindowMessage& m);
    int onTextUpdate(WindowMessage& m);
    int onListChosen(WindowMessage& m);
    int onListPress(WindowMessage& m);
    int onListDoubleClick(WindowMessage& m);
    int onClosePress(WindowMessage& m);
    int onPopupMouseActivate(WindowMessage& m);
    int onEnterSizeMove(WindowMessage& m);
    int onExitSizeMove(WindowMessage& m);
    int onTopSize(WindowMessage& m);
    void watchTopLevel(bool on);

    Window* topWindow = nullptr; // whose moves and sizes are watched
};

#pragma once
// Buttons over the Win32 "BUTTON" class: push buttons (owner-drawn on request, with a flashing highlight),
// link buttons drawn as underlined text, radio buttons and the group that binds a set of them to one int,
// and check boxes bound to an int (three-state boxes save -1 for "indeterminate").

#include "controls/Control.h"
#include "foundation/DynPtrArray.h"

class DrawContext;
class Timer;

class Button : public Control {
public:
    // Dialog-item form.
    Button(Window* parent, int controlId);
    // Child-window form; the classes below create the window.
    Button(Window* parent, LayoutRule* rule, unsigned style, int controlId);

    // 1 checked, -1 indeterminate, 0 otherwise (also without a window).
    int checkState();
    // The style is read from the window at each call.
    int isThreeState();
    // A negative state means indeterminate, which a two-state button cannot show (it becomes 0).
    virtual int setCheck(int state);

protected:
    Button(Window* parent, int controlId, int controlKind);
    Button(Window* parent, LayoutRule* rule, unsigned style, int controlId, int controlKind);
};

class PushButton : public Button {
public:
    PushButton(Window* parent, int controlId);
    PushButton(Window* parent, LayoutRule* rule, unsigned style, const char* text, int controlId);
    ~PushButton() override;

    // ODT_BUTTON records: a context on the record's device context in the button's font, then paintButton.
    int drawItem(void* record) override;
    // The owner-drawn look for the item state (ODS_ flags) in the item rectangle: frame, then the caption.
    virtual void paintButton(DrawContext& context, IntRect r, unsigned itemState);

    // Toggles the highlight every interval; a second start keeps the phase and takes the new interval.
    void startFlash(unsigned interval);
    void stopFlash();
    bool isHighlighted() const { return highlighted != 0; }
    bool isFlashing() const { return flashTimer != nullptr; }

    // Shared with the owner-drawn picker buttons. drawFrame moves r to the content area (shifted one pixel
    // right and down while pressed).
    void drawFrame(DrawContext* context, IntRect& r, unsigned itemState);
    void drawText(DrawContext* context, const IntRect& r, unsigned itemState, const char* text, int hAlign,
                  int vAlign);

private:
    static int onFlash(void* self);
    void addDialogCodes();

    Timer* flashTimer = nullptr; // owned
    int highlighted = 0;
};

// Text drawn as a link: hovering the text underlines it in the highlight colour with the hand cursor; a
// click on the text sends a command with code 0 to the parent, a click elsewhere does nothing.
class LinkButton : public Button {
public:
    LinkButton(Window* parent, LayoutRule* rule, unsigned style, const char* text, int controlId);

    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int drawItem(void* record) override;

    int hitText(const IntPoint& point);
    void setHover(bool flag);
    bool isHover() const { return hover != 0; }

private:
    int hover = 0;
};

class RadioButton : public Button {
public:
    RadioButton(Window* parent, int controlId);
    RadioButton(Window* parent, LayoutRule* rule, unsigned style, const char* text, int controlId);
};

class CheckBox : public Button {
public:
    CheckBox(Window* parent, int controlId, int* variable);
    CheckBox(Window* parent, LayoutRule* rule, unsigned style, const char* text, int* variable, int controlId);

    int save() override;
    int load() override;
};

// Binds a set of radio buttons to one int: the index of the checked button, -1 for none. The group alone
// checks and unchecks its buttons.
class RadioGroup : public Control {
public:
    // One RadioButton per id from the smaller to the larger of first and last, as children of parent.
    RadioGroup(Window* parent, int groupId, int firstId, int lastId, int* variable);
    // The listed buttons (not copied, not owned); the first id is the first button's.
    RadioGroup(Window* parent, unsigned style, int groupId, const DynPtrArray<RadioButton>& list, int* variable);
    ~RadioGroup() override;

    void enableWindow() override;
    void disableWindow() override;
    int save() override;
    int load() override;

    RadioButton* button(int index) const;
    int count() const { return buttonCount; }
    int selection() const { return selected; }
    // An index out of range selects nothing; answers whether a button is selected.
    int select(int index);

    // Handlers told (as WM_COMMAND with the group id and code 0) after a click changed the selection.
    template <class T, class U> int onClick(T* target, int (U::*handler)(WindowMessage&))
    {
        return onCommand(target, handler, controlId(), 0, nullptr);
    }
    template <class T, class U> int removeOnClick(T* target, int (U::*handler)(WindowMessage&))
    {
        return removeCommand(target, handler, controlId(), 0, nullptr);
    }

private:
    int onButtonClick(WindowMessage& m);
    void finishConstruction(int* variable);

    DynPtrArray<RadioButton> buttons{false}; // the array is the group's, the buttons their parent's
    int firstId = 0;
    int buttonCount = 0;
    int selected = -1;
};

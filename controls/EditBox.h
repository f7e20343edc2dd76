#pragma once
// Text fields bound to program variables. Every change the user makes is offered to acceptText; a
// refused text is taken back at once with a short beep, and a text whose value lies outside its range is
// painted yellow on dark red until OK refuses it.

#include "controls/Control.h"
#include "foundation/Colour.h"

class Brush;

// Character positions of a selection, as EM_GETSEL gives them.
struct TextSelection {
    int start = 0;
    int end = 0;
};

class EditBox : public Control {
public:
    EditBox(Window* parent, int itemId, String* variable = nullptr);
    EditBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable = nullptr);
    ~EditBox() override;

    using Control::setText;
    using Control::text;

    // Window and control operations.
    // The text the window shows when it is attached is the accepted one a refused change goes back to.
    int attach(HWND hwnd) override;
    Brush* ctlColor(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    int recreate() override;
    void onFocusGained() override;
    int save() override;
    int load() override;
    // Checks the text the window shows now, not the one last painted.
    int validate() override;

    // Nonzero accepts the candidate, which the operation may change along with the selection.
    virtual int acceptText(String& candidate, TextSelection& selection);

    // EN_CHANGE handlers on the control's own list.
    template <class T, class U> int onChange(T* target, int (U::*handler)(WindowMessage&))
    {
        return onCommand(target, handler, controlId(), EditChangeCode, nullptr);
    }
    template <class T, class U> int removeOnChange(T* target, int (U::*handler)(WindowMessage&))
    {
        return removeCommand(target, handler, controlId(), EditChangeCode, nullptr);
    }

    void setReadOnly(bool on);
    TextSelection selection();
    void setSelection(int start, int end);
    void setInvalidColours(Colour background, Colour text, bool redraw);
    Colour invalidText() const { return invalidTextColour; }
    const String& acceptedText() const { return lastAccepted; }

    static constexpr unsigned EditChangeCode = 0x300;  // EN_CHANGE
    static constexpr unsigned EditUpdateCode = 0x400;  // EN_UPDATE

protected:
    // The vetting of a change (EN_UPDATE): runs acceptText and restores the last accepted text on refusal.
    int onUpdate(WindowMessage& m);
    void vet();
    // The part every constructor shares after the control exists.
    void setUp(String* variable);
    // Sets the window text without vetting it again.
    void setWindowText(const String& text);

private:
    Colour invalidTextColour{255, 255, 0};
    Brush* invalidBrush = nullptr; // owned
    int updating = 0;
    String lastAccepted;
};

class IntEdit : public EditBox {
public:
    // minimum and maximum both 0: no range. format null: "%i".
    IntEdit(Window* parent, int itemId, int* variable, double minimum = 0, double maximum = 0,
            const char* format = nullptr);
    IntEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable, double minimum = 0,
            double maximum = 0, const char* format = nullptr);

    int acceptText(String& candidate, TextSelection& selection) override;
    int setIntValue(int value, bool add) override;

protected:
    void setUpInt(int* variable, double minimum, double maximum, const char* format);
};

class NumberEdit : public EditBox {
public:
    NumberEdit(Window* parent, int itemId, double* variable, int width, int decimals, double minimum = 0,
               double maximum = 0, int numberMode = NumberPlain);
    NumberEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, double* variable, int width,
               int decimals, double minimum = 0, double maximum = 0, int numberMode = NumberPlain);

    int acceptText(String& candidate, TextSelection& selection) override;
    int setDoubleValue(double value, bool add) override;
    int setIntValue(int value, bool add) override;

private:
    void setUpNumber(double* variable, int width, int decimals, double minimum, double maximum, int mode);
};

// An IntEdit with arrows (its own vertical scroll bar) that step the value.
class SpinEdit : public IntEdit {
public:
    SpinEdit(Window* parent, int itemId, int* variable, int minimum, int maximum, int step);
    SpinEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable, int minimum,
             int maximum, int step);

    int attach(HWND hwnd) override;
    int onMessage(WindowMessage& m) override;

    int stepSize() const { return step; }
    // One arrow: up adds the step, down subtracts it (as the arrows of the scroll bar do).
    void stepBy(bool up);

private:
    void setUpArrows();

    int step;
};

// The first descendant (in EnumChildWindows order) of the EDIT class that is not the window itself.
HWND FindEditChild(HWND window);

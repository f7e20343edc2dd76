#pragma once
// The base of every child control, and the value link that ties a control (or a grid cell) to a program
// variable: dialogs load the variables into their controls when they open and save them back on OK.

#include "foundation/Colour.h"
#include "foundation/String.h"
#include "framework/Window.h"

class DrawContext;
class LayoutRule;

// Variable kinds and control-side kinds.
enum : int { ValueNone = 0, ValueInt = 1, ValueDouble = 2, ValueText = 3, ValueUnsigned = 4 };

// Number modes: plain numbers, lengths always in feet and inches, and lengths in the user's units (feet
// and inches when the database says imperial, plain otherwise), looked up at each conversion.
enum : int { NumberPlain = 0, NumberFeetInches = 1, NumberUserLength = 2 };

class ValueLink {
public:
    explicit ValueLink(int controlKind);
    virtual ~ValueLink();
    ValueLink(const ValueLink&) = delete;
    ValueLink& operator=(const ValueLink&) = delete;

    virtual int inRangeInt(int value);
    virtual int inRangeDouble(double value);
    virtual int inRangeUnsigned(unsigned value);
    // Control side to the variable; 1 with nothing bound.
    virtual int save();
    // Variable to the control side; 0 with nothing bound.
    virtual int load();
    // 1 when the control-side value, converted to the variable's kind, lies in the range.
    virtual int validate();

    // Each answers the previously bound variable (of whatever kind); null unbinds.
    void* bindInt(int* variable);
    void* bindDouble(double* variable);
    void* bindString(String* variable);
    void* bindUnsigned(unsigned* variable);
    void* boundVariable() const { return variable; }
    int variableKind() const { return varKind; }
    int controlKind() const { return ctrlKind; }

    void setRange(double minimum, double maximum);
    void clearRange();
    bool rangeOn() const { return rangeActive; }
    double rangeMinimum() const { return rangeMin; }
    double rangeMaximum() const { return rangeMax; }
    void setNumberFormat(int width, int decimals);
    void setIntFormat(const char* format);
    void setUnsignedFormat(const char* format);
    void setKeepExact(bool flag) { keepExact = flag; }
    void setNumberMode(int mode) { numberMode = mode; }
    // A length in the user's units, with the decimals the database gives length fields.
    void setUserLengthFormat();
    int numberWidth() const { return width; }
    int numberDecimals() const { return decimals; }
    int mode() const { return numberMode; }
    // The mode in force now: NumberUserLength resolved through the control hooks.
    bool feetAndInches() const;

    // The control-side value in each of its possible fields.
    int intValue = 0;
    unsigned unsignedValue = 0;
    double doubleValue = 0.0;
    String textValue;

    // Formatting and parsing as the conversions do them, for controls that show a number.
    void formatDouble(double value, String& out) const;
    // Parses a typed number (leading non-number characters dropped) in the link's number mode.
    double parseDouble(const String& text) const;
    // Sign, digits, one decimal separator; in feet-and-inches mode also ' and " forms such as 2'-6".
    bool isNumberText(const char* text) const;

protected:
    // Converts between the fields of two kinds; from/to are the kinds, the pointers their storage.
    // Answers 0 and changes nothing when either side is missing.
    int convert(int fromKind, const void* from, int toKind, void* to) const;

    void* variable = nullptr; // not owned
    int varKind = ValueNone;
    int ctrlKind = ValueNone;
    double rangeMin = 0.0;
    double rangeMax = 0.0;
    bool rangeActive = false;
    bool keepExact = false;
    String intFormat{"%i"};
    String unsignedFormat{"%u"};
    int width = 1;
    int decimals = 6;
    int numberMode = NumberPlain;

private:
    void* controlSide();
    const void* controlSide() const;
};

// Tab from a window: the focus moves to the next control (previous with Shift held) of its nearest enabled
// tab root. 1 when a tab root took the key.
int TabFromWindow(Window* window);

class Control : public Window, public ValueLink {
public:
    // Dialog-item form: binds the item at once when the id is not negative (and the parent has a handle).
    Control(Window* parent, int controlId, int setFocusCode = -1, int killFocusCode = -1,
            int controlKind = ValueText);
    // Child-window form: derived constructors call create.
    Control(Window* parent, LayoutRule* rule, unsigned style, int controlId, int setFocusCode = -1,
            int killFocusCode = -1, int controlKind = ValueText);
    ~Control() override;

    using Window::onCommand;
    using Window::onNotify;
    using Window::setText;
    using Window::text;

    // Window operations.
    void create() override;
    int attach(HWND hwnd) override;
    int detach() override;
    int onMessage(WindowMessage& m) override;
    Brush* ctlColor(WindowMessage& m) override;
    int onEraseBackground(WindowMessage& m) override;

    // Control operations, in their order.
    virtual int recreate();
    virtual int drawItem(void* record);
    virtual void enable(bool flag);
    virtual void enableWindow();
    virtual void disableWindow();
    virtual void onFocusGained();
    virtual unsigned setDialogCode(unsigned code);
    virtual int setDoubleValue(double value, bool add);
    virtual int setIntValue(int value, bool add);

    String text();
    int setText(const String& value);
    int setTextF(const char* format, ...);
    Colour setTextColour(Colour colour, bool redraw);
    Colour textColour() const { return textColourValue; }
    DrawContext* beginDraw();
    void endDraw(DrawContext* context);
    // A WM_COMMAND handler on the control's own list for its id; runs when the parent leaves the command
    // unanswered and it is reflected here.
    template <class T, class U> int setHandler(T* target, int (U::*handler)(WindowMessage&))
    {
        return onCommand(target, handler, controlIdValue, 0, handle());
    }
    // vertical 1 or 0; code 0 up/left, 1 down/right.
    int scrollLine(int vertical, int code);

    int controlId() const { return controlIdValue; }
    bool isDialogItem() const { return dialogItem; }
    unsigned dialogCode() const { return dialogCodeValue; }
    unsigned extendedStyle() const { return exStyle; }
    void setExtendedStyle(unsigned value) { exStyle = value; }
    int setFocusCode() const { return setFocusCodeValue; }
    int killFocusCode() const { return killFocusCodeValue; }

protected:
    // Sets the Win32 class that create makes ("BUTTON", "STATIC" ...).
    void setControlClass(const char* name);
    // For controls that draw and handle everything themselves over a system class's window: the class's own
    // procedure (kept by the subclassing for unanswered messages) is set aside, so that none of them reaches
    // it, and put back by putBackClassProcedure, which must run before WM_NCDESTROY (where the class frees
    // its state). Both do nothing when there is nothing to do.
    void setAsideClassProcedure();
    void putBackClassProcedure();
    bool classProcedureSetAside() const { return setAsideProcedure != 0; }

    // The focus notices of the class, registered as WM_COMMAND handlers.
    int onFocusCommand(WindowMessage& m);
    void addFocusHandlers();
    void removeFocusHandlers();

    int setFocusCodeValue = -1;
    int killFocusCodeValue = -1;
    unsigned dialogCodeValue = 0;
    bool dialogItem = false;
    unsigned exStyle = 0;
    Colour textColourValue;
    int controlIdValue = 0;

private:
    // The take-over of the nearest ancestor's font, with no layout meanwhile.
    void adoptAncestorFont();
    HWND focusHandlerWindow = nullptr; // the handle the focus handlers were registered for
    intptr_t setAsideProcedure = 0;    // the class's own procedure while set aside
    bool focusHandlersOn = false;
};

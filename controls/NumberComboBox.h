#pragma once
// A combo box of preset numbers with one extra "other" entry in which the user types any number, vetted
// like a NumberEdit; a typed value stays as the text of that entry. Bound to a double (or an int). Each
// preset keeps its exact value (1.5 stays 1.5), and presets always pass the range check.
//
// A changed value is reported by program message 0x8001 on its own handler list (wParam its control id,
// lParam 0). Fill the presets with addValue, then load.

#include "controls/Control.h"

#include <vector>

class EditBox;
class NumberEdit;

class NumberComboBox : public Control {
public:
    // The item data of the "other" entry; presets carry their index in the value table.
    static constexpr intptr_t OtherMarker = 654546945;
    // The label of the "other" entry before a value is typed.
    static constexpr int OtherMessage = 135;

    NumberComboBox(Window* parent, int itemId, double* variable, int width, int decimals, double minimum,
                   double maximum, int numberMode);
    NumberComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, double* variable, int width,
                   int decimals, double minimum, double maximum);
    NumberComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable, double minimum,
                   double maximum);
    ~NumberComboBox() override;

    using Control::onCommand;

    int onCommand(WindowMessage& m) override;
    unsigned setDialogCode(unsigned code) override;
    int setDoubleValue(double value, bool add) override;
    int setIntValue(int value, bool add) override;
    int inRangeInt(int value) override;
    int inRangeDouble(double value) override;
    int save() override;
    int load() override;
    // The value the control shows now: typed, else the chosen preset's.
    int validate() override;

    // A preset: its text and exact value. Answers the item's index, -1 without window.
    int addValue(const char* text, double value);
    // Puts x into the "other" entry and selects it (typing).
    void setValue(double x);
    void selectPreset(int index);
    String editorText();
    void setInvalidColours(Colour background, Colour text);
    bool isTyping() const { return typing != 0; }
    int otherEntry() const { return otherIndex; }
    int count();
    String itemText(int index);
    int getCurSel();

    // Registers on the combo and both editors, so that key messages of the edit field reach the same
    // handler.
    template <class T, class U> void addHandlerAll(T* target, int (U::*handler)(WindowMessage&), unsigned message)
    {
        addHandler(target, handler, message);
        numberEditorAsTarget()->addHandler(target, handler, message);
        plainEditorAsTarget()->addHandler(target, handler, message);
    }
    template <class T, class U> void removeHandlerAll(T* target, int (U::*handler)(WindowMessage&), unsigned message)
    {
        removeHandler(target, handler, message);
        numberEditorAsTarget()->removeHandler(target, handler, message);
        plainEditorAsTarget()->removeHandler(target, handler, message);
    }

private:
    void setUp(int width, int decimals, double minimum, double maximum, int mode);
    int onEditUpdate(WindowMessage& m);
    int onSelectionChange(WindowMessage& m);
    void ensureOtherItem();
    void setOtherValue(double x);
    void enterTyping();
    void leaveTyping();
    void selectWithEditRule(int index);
    void notifyChange();
    // The preset value of an item, false for the "other" entry or a bad index.
    bool presetValue(int index, double& value);
    int presetIndexOf(double value);
    MessageTarget* numberEditorAsTarget() const;
    MessageTarget* plainEditorAsTarget() const;

    NumberEdit* numberEditor = nullptr; // owned
    EditBox* plainEditor = nullptr;     // owned
    HWND editWindow = nullptr;
    int attached = 0;                   // 0 none, 1 numberEditor, 2 plainEditor
    int otherIndex = -1;
    int busy = 0;
    int typing = 0;
    std::vector<double> presets;        // the exact values, by item data
};

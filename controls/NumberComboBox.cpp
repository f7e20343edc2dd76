#include "controls/NumberComboBox.h"

#include "controls/ComboItems.h"
#include "controls/EditBox.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"

#include <windows.h>

namespace {

unsigned dropDownStyle(unsigned style)
{
    return (style & ~static_cast<unsigned>(CBS_DROPDOWNLIST)) | CBS_DROPDOWN | WS_CHILD;
}

const char* otherLabel()
{
    return TheDictionary().text(NumberComboBox::OtherMessage);
}

} // namespace

NumberComboBox::NumberComboBox(Window* parent, int itemId, double* variable, int width, int decimals,
                               double minimum, double maximum, int numberMode)
    : Control(parent, itemId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueDouble)
{
    setControlClass("COMBOBOX");
    bindDouble(variable);
    setUp(width, decimals, minimum, maximum, numberMode);
}

NumberComboBox::NumberComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, double* variable,
                               int width, int decimals, double minimum, double maximum)
    : Control(parent, rule, dropDownStyle(style), controlId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueDouble)
{
    setExtendedStyle(extendedStyle() | WS_EX_CLIENTEDGE);
    setControlClass("COMBOBOX");
    create();
    bindDouble(variable);
    setUp(width, decimals, minimum, maximum, NumberPlain);
}

NumberComboBox::NumberComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable,
                               double minimum, double maximum)
    : Control(parent, rule, dropDownStyle(style), controlId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueDouble)
{
    setExtendedStyle(extendedStyle() | WS_EX_CLIENTEDGE);
    setControlClass("COMBOBOX");
    create();
    bindInt(variable);
    setUp(0, 0, minimum, maximum, NumberPlain);
}

void NumberComboBox::setUp(int width, int decimals, double minimum, double maximum, int mode)
{
    // Both limits 0: no range at all.
    const bool ranged = minimum != 0 || maximum != 0;
    numberEditor = new NumberEdit(this, -1, nullptr, width, decimals, minimum, maximum, mode);
    plainEditor = new EditBox(this, -1);
    editWindow = FindEditChild(handle());
    numberEditor->setInvalidColours(Colour(128, 0, 0), Colour(255, 255, 0), false);
    setNumberFormat(width, decimals);
    setNumberMode(mode);
    if (ranged)
        setRange(minimum, maximum);
    addHandler(this, &NumberComboBox::onEditUpdate, WM_COMMAND, controlId(), CBN_EDITUPDATE);
    addHandler(this, &NumberComboBox::onSelectionChange, WM_COMMAND, controlId(), CBN_SELCHANGE);
}

NumberComboBox::~NumberComboBox()
{
    removeHandler(this, &NumberComboBox::onEditUpdate, WM_COMMAND, controlId(), CBN_EDITUPDATE);
    removeHandler(this, &NumberComboBox::onSelectionChange, WM_COMMAND, controlId(), CBN_SELCHANGE);
    if (attached == 1)
        numberEditor->detach();
    else if (attached == 2)
        plainEditor->detach();
    attached = 0;
    delete numberEditor;
    delete plainEditor;
    numberEditor = nullptr;
    plainEditor = nullptr;
}

MessageTarget* NumberComboBox::numberEditorAsTarget() const
{
    return numberEditor;
}

MessageTarget* NumberComboBox::plainEditorAsTarget() const
{
    return plainEditor;
}

int NumberComboBox::count()
{
    return ComboItems::count(handle());
}

String NumberComboBox::itemText(int index)
{
    return ComboItems::text(handle(), index);
}

int NumberComboBox::getCurSel()
{
    return ComboItems::selection(handle());
}

int NumberComboBox::addValue(const char* text, double value)
{
    if (!handle())
        return -1;
    presets.push_back(value);
    return ComboItems::insert(handle(), text, static_cast<intptr_t>(presets.size() - 1), -1);
}

bool NumberComboBox::presetValue(int index, double& value)
{
    if (index < 0 || index >= count())
        return false;
    const intptr_t data = ComboItems::data(handle(), index);
    if (data == OtherMarker || data < 0 || data >= static_cast<intptr_t>(presets.size()))
        return false;
    value = presets[static_cast<size_t>(data)];
    return true;
}

int NumberComboBox::presetIndexOf(double value)
{
    const int n = count();
    double preset;
    for (int i = 0; i < n; ++i)
        if (presetValue(i, preset) && preset == value)
            return i;
    return -1;
}

String NumberComboBox::editorText()
{
    String out;
    if (!editWindow)
        return out;
    const int n = GetWindowTextLengthA(editWindow);
    out.reserve(n + 1);
    GetWindowTextA(editWindow, out.buffer(), n + 1);
    out.syncLength();
    return out;
}

void NumberComboBox::setInvalidColours(Colour background, Colour text)
{
    numberEditor->setInvalidColours(background, text, true);
}

void NumberComboBox::ensureOtherItem()
{
    if (otherIndex == -1 && handle())
        otherIndex = ComboItems::insert(handle(), otherLabel(), OtherMarker, -1);
}

void NumberComboBox::setOtherValue(double x)
{
    ensureOtherItem();
    if (otherIndex < 0)
        return;
    String shown;
    formatDouble(x, shown);
    const bool wasSelected = getCurSel() == otherIndex;
    const int was = busy;
    busy = 1;
    ComboItems::remove(handle(), otherIndex);
    otherIndex = ComboItems::insert(handle(), shown.c_str(), OtherMarker, -1);
    if (wasSelected)
        ComboItems::select(handle(), otherIndex);
    busy = was;
}

void NumberComboBox::enterTyping()
{
    typing = 1;
    if (attached == 2) {
        plainEditor->detach();
        attached = 0;
    }
    if (rangeOn())
        numberEditor->setRange(rangeMinimum(), rangeMaximum());
    else
        numberEditor->clearRange();
    if (attached != 1 && editWindow) {
        numberEditor->attach(editWindow);
        attached = 1;
    }
    numberEditor->invalidate();
}

void NumberComboBox::leaveTyping()
{
    typing = 0;
    if (attached == 1) {
        numberEditor->detach();
        attached = 0;
    }
    if (attached != 2 && editWindow) {
        plainEditor->attach(editWindow);
        attached = 2;
    }
    plainEditor->invalidate();
}

void NumberComboBox::selectWithEditRule(int index)
{
    HWND h = handle();
    if (!h)
        return;
    const int was = busy;
    busy = 1;
    ComboItems::select(h, index);
    busy = was;
    // The whole text selected while the control has the focus, else no selection at all.
    SendMessageA(h, CB_SETEDITSEL, 0, hasFocus(true) ? MAKELPARAM(0, -1) : MAKELPARAM(-1, 0));
}

void NumberComboBox::setValue(double x)
{
    enterTyping();
    setOtherValue(x);
    doubleValue = x;
    selectWithEditRule(otherIndex);
}

void NumberComboBox::selectPreset(int index)
{
    leaveTyping();
    ensureOtherItem();
    selectWithEditRule(index);
    double value;
    if (presetValue(index, value))
        doubleValue = value;
}

void NumberComboBox::notifyChange()
{
    WindowMessage record(handle(), 0, static_cast<WPARAM>(controlId()), MsgItemNotice);
    dispatch(record);
}

int NumberComboBox::onEditUpdate(WindowMessage&)
{
    if (busy || !numberEditor)
        return 0;
    if (!typing) {
        numberEditor->setNumberFormat(numberWidth(), numberDecimals());
        numberEditor->setNumberMode(mode());
        enterTyping();
    }
    doubleValue = numberEditor->parseDouble(editorText());
    notifyChange();
    return 0;
}

int NumberComboBox::onSelectionChange(WindowMessage&)
{
    if (busy)
        return 0;
    int selected = getCurSel();
    if (selected < 0)
        return 0;
    const intptr_t data = ComboItems::data(handle(), selected);
    const bool other = data == OtherMarker;
    const bool unlabelled = itemText(selected).equals(String(otherLabel()));
    // The edit field still shows the typed text here (the combo copies the item's text after this
    // notice): keep it in the "other" entry, so that it survives the change.
    if (typing && (!other || unlabelled)) {
        setOtherValue(parseDouble(editorText()));
        selected = other ? otherIndex : ComboItems::findData(handle(), data);
        const int was = busy;
        busy = 1;
        ComboItems::select(handle(), selected);
        busy = was;
    }
    double value;
    if (!other && presetValue(selected, value)) {
        doubleValue = value;
        leaveTyping();
    } else if (other) {
        if (!typing && unlabelled) {
            doubleValue = 0;
            setOtherValue(0);
            ComboItems::select(handle(), otherIndex);
        }
        enterTyping();
    }
    notifyChange();
    return 0;
}

int NumberComboBox::onCommand(WindowMessage& m)
{
    if (static_cast<int>(LOWORD(m.wParam)) == (controlId() & 0xFFFF) && HIWORD(m.wParam) == CBN_DROPDOWN &&
        reinterpret_cast<HWND>(m.lParam) == handle()) {
        ComboItems::widenDropList(*this, [this](int index, DrawContext& context) {
            return context.textExtent(itemText(index)).x;
        });
    }
    return 0;
}

unsigned NumberComboBox::setDialogCode(unsigned code)
{
    const unsigned previous = Control::setDialogCode(code);
    numberEditor->setDialogCode(code);
    plainEditor->setDialogCode(code);
    return previous;
}

int NumberComboBox::setDoubleValue(double value, bool add)
{
    if (add)
        value += parseDouble(editorText());
    setValue(value);
    return 1;
}

int NumberComboBox::setIntValue(int value, bool add)
{
    return setDoubleValue(static_cast<double>(value), add);
}

int NumberComboBox::inRangeDouble(double value)
{
    if (ValueLink::inRangeDouble(value))
        return 1;
    return presetIndexOf(value) >= 0 ? 1 : 0;
}

int NumberComboBox::inRangeInt(int value)
{
    return inRangeDouble(static_cast<double>(value));
}

int NumberComboBox::load()
{
    const int answer = ValueLink::load();
    ensureOtherItem();
    const int preset = presetIndexOf(doubleValue);
    if (preset >= 0)
        selectPreset(preset);
    else
        setValue(doubleValue);
    return answer;
}

int NumberComboBox::save()
{
    if (typing) {
        doubleValue = parseDouble(editorText());
    } else {
        double value;
        if (presetValue(getCurSel(), value))
            doubleValue = value;
    }
    return ValueLink::save();
}

int NumberComboBox::validate()
{
    if (typing && handle())
        doubleValue = parseDouble(editorText());
    return ValueLink::validate();
}

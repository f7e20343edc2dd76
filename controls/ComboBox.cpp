#include "controls/ComboBox.h"

#include "controls/ComboItems.h"
#include "controls/EditBox.h"
#include "framework/DrawContext.h"

#include <windows.h>

#include <vector>

namespace {

unsigned childStyle(unsigned style)
{
    return style | WS_CHILD;
}

} // namespace

// ---- ComboBox

ComboBox::ComboBox(Window* parent, int itemId) : Control(parent, itemId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueInt)
{
    setUp();
}

ComboBox::ComboBox(Window* parent, int itemId, int* variable)
    : Control(parent, itemId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueInt)
{
    bindInt(variable);
    setUp();
}

ComboBox::ComboBox(Window* parent, int itemId, String* variable)
    : Control(parent, itemId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueText)
{
    bindString(variable);
    setUp();
}

ComboBox::ComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : Control(parent, rule, childStyle(style), controlId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueInt)
{
    createChild();
}

ComboBox::ComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable)
    : Control(parent, rule, childStyle(style) | CBS_DROPDOWNLIST, controlId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueInt)
{
    bindInt(variable);
    createChild();
}

ComboBox::ComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable)
    : Control(parent, rule, childStyle(style) | CBS_DROPDOWNLIST, controlId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueText)
{
    bindString(variable);
    createChild();
}

void ComboBox::createChild()
{
    setExtendedStyle(extendedStyle() | WS_EX_CLIENTEDGE);
    setControlClass("COMBOBOX");
    create();
    setUp();
}

void ComboBox::setUp()
{
    setControlClass("COMBOBOX");
    attachEdit();
}

ComboBox::~ComboBox()
{
    if (editChild) {
        editChild->detach();
        delete editChild;
        editChild = nullptr;
    }
}

void ComboBox::attachEdit()
{
    if (editChild) {
        editChild->detach();
        delete editChild;
        editChild = nullptr;
    }
    if (HWND edit = FindEditChild(handle())) {
        editChild = new EditBox(this, -1);
        editChild->attach(edit);
    }
}

String* ComboBox::labelOf(intptr_t data)
{
    return reinterpret_cast<String*>(data);
}

int ComboBox::itemTextWidth(int index, DrawContext& context)
{
    return context.textExtent(itemText(index)).x;
}

int ComboBox::addString(const char* text, intptr_t data)
{
    return ComboItems::insert(handle(), text, data, -1);
}

int ComboBox::addStringObject(String* object)
{
    return object ? addString(object->c_str(), reinterpret_cast<intptr_t>(object)) : -1;
}

int ComboBox::insertString(const char* text, intptr_t data, int index)
{
    return ComboItems::insert(handle(), text, data, index < 0 ? -1 : index);
}

int ComboBox::addItems(const DynPtrArray<String>* texts)
{
    int added = 0;
    if (texts)
        for (const String* text : *texts)
            if (text && addText(text->c_str()) >= 0)
                ++added;
    return added;
}

int ComboBox::addValue(const char* text, double number)
{
    return addString(text, static_cast<intptr_t>(static_cast<int>(number)));
}

int ComboBox::setCurSel(int index)
{
    const int answer = ComboItems::select(handle(), index);
    current = answer < 0 ? -1 : index;
    return answer;
}

int ComboBox::getCurSel()
{
    return ComboItems::selection(handle());
}

int ComboBox::selectIndex(int index)
{
    return ComboItems::select(handle(), index);
}

int ComboBox::selectText(const char* text)
{
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (itemText(i).equalsNoCase(text ? text : "")) {
            setCurSel(i);
            return i;
        }
    }
    setCurSel(-1);
    return -1;
}

int ComboBox::selectData(intptr_t data)
{
    const int found = findData(data);
    setCurSel(found);
    return found;
}

int ComboBox::findData(intptr_t data)
{
    return ComboItems::findData(handle(), data);
}

String ComboBox::itemText(int index)
{
    return ComboItems::text(handle(), index < 0 ? getCurSel() : index);
}

String ComboBox::windowText()
{
    return text();
}

int ComboBox::setItemData(int index, intptr_t data)
{
    return ComboItems::setData(handle(), index, data);
}

intptr_t ComboBox::itemData(int index)
{
    return ComboItems::data(handle(), index);
}

int ComboBox::deleteItem(int index)
{
    return ComboItems::remove(handle(), index);
}

void ComboBox::clear()
{
    if (handle())
        SendMessageA(handle(), CB_RESETCONTENT, 0, 0);
}

int ComboBox::count()
{
    return ComboItems::count(handle());
}

void ComboBox::showDropDown()
{
    if (handle())
        SendMessageA(handle(), CB_SHOWDROPDOWN, TRUE, 0);
}

int ComboBox::setEditReadOnly(bool on)
{
    if (!editChild || !editChild->handle())
        return 0;
    return static_cast<int>(SendMessageA(editChild->handle(), EM_SETREADONLY, on ? TRUE : FALSE, 0));
}

int ComboBox::setRelabel(bool on)
{
    const int previous = relabel;
    relabel = on ? 1 : 0;
    current = getCurSel();
    return previous;
}

int ComboBox::relabelSelection(bool reselect)
{
    if (!relabel || current < 0)
        return 0;
    const intptr_t data = itemData(current);
    if (data == CB_ERR)
        return 0;
    const int was = relabelling;
    relabelling = 1;
    int answer = 0;
    const String typed = windowText();
    String* label = labelOf(data);
    if (label && !typed.isEmpty() && !typed.equals(*label)) {
        *label = typed;
        const int index = current;
        deleteItem(index);
        insertString(typed.c_str(), data, index);
        if (reselect)
            setCurSel(index);
        answer = 1;
    }
    relabelling = was;
    return answer;
}

void ComboBox::adjustDropWidth()
{
    ComboItems::widenDropList(*this, [this](int index, DrawContext& context) { return itemTextWidth(index, context); });
}

int ComboBox::dropButtonWidth()
{
    return GetSystemMetrics(SM_CXHTHUMB) + 2 * GetSystemMetrics(SM_CXEDGE);
}

int ComboBox::onKeyDown(WindowMessage& m)
{
    // A drop-down list opens on the space bar; the key still goes on.
    if (m.wParam == VK_SPACE && !editChild)
        showDropDown();
    return 0;
}

int ComboBox::onCommand(WindowMessage& m)
{
    if (static_cast<int>(LOWORD(m.wParam)) != (controlId() & 0xFFFF) || reinterpret_cast<HWND>(m.lParam) != handle())
        return 0;
    switch (HIWORD(m.wParam)) {
    case CBN_SELCHANGE:
        if (relabel && !relabelling) {
            const int chosen = getCurSel();
            relabelSelection(false);
            setCurSel(chosen);
        }
        break;
    case CBN_DROPDOWN:
        if (relabel) {
            relabelSelection(false);
            setCurSel(current);
        }
        adjustDropWidth();
        break;
    default:
        break;
    }
    return 0;
}

int ComboBox::recreate()
{
    struct Item {
        String text;
        intptr_t data;
    };
    std::vector<Item> kept;
    const int selected = getCurSel();
    const int n = count();
    for (int i = 0; i < n; ++i)
        kept.push_back(Item{itemText(i), itemData(i)});
    const int answer = Control::recreate();
    attachEdit();
    for (const Item& item : kept)
        addString(item.text.c_str(), item.data);
    if (selected >= 0)
        setCurSel(selected);
    return answer;
}

unsigned ComboBox::setDialogCode(unsigned code)
{
    const unsigned previous = Control::setDialogCode(code);
    if (editChild)
        editChild->setDialogCode(code);
    return previous;
}

int ComboBox::save()
{
    if (relabel)
        relabelSelection(true);
    const int selected = getCurSel();
    if (controlKind() == ValueText) {
        textValue = selected >= 0 ? itemText(selected) : String();
    } else if (byData) {
        // Nothing chosen: the variable keeps its value.
        if (selected < 0)
            return 1;
        intValue = static_cast<int>(itemData(selected));
    } else {
        intValue = selected;
    }
    return ValueLink::save();
}

int ComboBox::load()
{
    if (relabel)
        relabelSelection(false);
    const int answer = ValueLink::load();
    if (controlKind() == ValueText)
        selectText(textValue.c_str());
    else if (byData)
        selectData(intValue);
    else
        setCurSel(intValue);
    return answer;
}

// ---- EditComboBox

EditComboBox::EditComboBox(Window* parent, int itemId, String* variable) : ComboBox(parent, itemId, variable)
{
    load();
}

EditComboBox::EditComboBox(Window* parent, int itemId, int* variable) : ComboBox(parent, itemId, variable)
{
    load();
}

EditComboBox::EditComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable)
    : ComboBox(parent, rule, (style & ~CBS_DROPDOWNLIST) | CBS_DROPDOWN, controlId)
{
    bindInt(variable);
    load();
}

EditComboBox::EditComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable)
    : ComboBox(parent, rule, (style & ~CBS_DROPDOWNLIST) | CBS_DROPDOWN, controlId)
{
    // The unbound form has the int kind; a String variable needs the text kind.
    ctrlKind = ValueText;
    bindString(variable);
    load();
}

int EditComboBox::save()
{
    if (controlKind() == ValueText)
        textValue = windowText();
    else
        intValue = getCurSel();
    return ValueLink::save();
}

int EditComboBox::load()
{
    const int answer = ValueLink::load();
    if (controlKind() == ValueText) {
        if (handle())
            SetWindowTextA(handle(), textValue.c_str());
    } else {
        setCurSel(intValue);
    }
    return answer;
}

/*
 * Puts a label, a list of search modes, a text box and a button on a tool bar and turns the bar's
 * commands into calls of SearchItemFolders. Callers name a mode by its report field id, while the
 * list works by position, so setMode and mode translate between the two through SearchModeEntries.
 * The text is not kept in a member: search reads it from the window at the moment it is needed,
 * together with the state of the Shift key.
 */
#include "windows/items/ItemSearchBar.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "windows/items/ItemFolderTree.h"
#include "windows/items/ItemSearch.h"

#include <windows.h>

namespace {

constexpr int MsgSearchLabel = 3874;
constexpr int MsgSearchTip = 3875;
constexpr int SearchButtonImage = 20;
constexpr int SearchBoxWidth = 80;   // 40 dialog units

// The modes in the bar's order with the short names of their fields.
struct SearchModeEntry {
    int field;
    int message;
};
// A position in this table is also the index in the mode list, because the constructor adds the
// rows in this order. SearchByFileName is therefore index 2.
const SearchModeEntry SearchModeEntries[] = {{SearchByPatternNumber, 2946}, {SearchByPatternAlias, 1538},
                                             {SearchByFileName, 173}};

}  // namespace

ItemSearchBar::ItemSearchBar(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : ToolBar(parent, rule, style, controlId)
{
    useSharedImages();
    addTextButton(DictionaryText(MsgSearchLabel), -1, 0);
    modes = new ComboBox(this, LayoutRule::constructWithRect(IntRect(0, 0, SearchBoxWidth, 150)),
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, ItemSearchModeBox, &modeIndex);
    for (const SearchModeEntry& entry : SearchModeEntries)
        modes->addString(DictionaryText(entry.message), entry.field);
    addHostedCombo(modes, SearchBoxWidth, "");
    // No WS_BORDER: the edit control takes that style off its window and draws the border itself, so the
    // copy the bar makes when it hosts the box would have none; the sunken edge survives the copy.
    textBox = new EditBox(this, LayoutRule::constructWithRect(IntRect(0, 0, SearchBoxWidth, 20)),
                          WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, ItemSearchTextBox);
    addHostedEdit(textBox, SearchBoxWidth, "");
    addButton(ItemSearchButton, SearchButtonImage, DictionaryText(MsgSearchTip));
    setMode(SearchByFileName);
}

ItemSearchBar::~ItemSearchBar() = default;

void ItemSearchBar::setMode(int mode)
{
    // An id that is not in the table leaves -1; 107 gives 1.
    modeIndex = -1;
    for (int i = 0; i < int(std::size(SearchModeEntries)); ++i)
        if (SearchModeEntries[i].field == mode)
            modeIndex = i;
    if (modes)
        modes->setCurSel(modeIndex);
}

int ItemSearchBar::mode()
{
    // The list's current choice counts; modeIndex is used only while there is no list.
    const int index = modes ? modes->getCurSel() : modeIndex;
    return index >= 0 && index < int(std::size(SearchModeEntries)) ? SearchModeEntries[index].field : 0;
}

void ItemSearchBar::setText(const char* text)
{
    if (textBox)
        SetWindowTextA(textBox->handle(), text ? text : "");
}

bool ItemSearchBar::hasFocus()
{
    return textBox && GetFocus() == textBox->handle();
}

void ItemSearchBar::focus()
{
    if (textBox)
        SetFocus(textBox->handle());
}

String ItemSearchBar::search(Window* parentWindow)
{
    // Room for 255 characters and the terminator; GetWindowTextA cuts off longer text.
    char text[256] = {};
    if (textBox)
        GetWindowTextA(textBox->handle(), text, sizeof(text));
    // The high bit of the key state is set while the key is down, which makes the value negative.
    const bool backwards = GetKeyState(VK_SHIFT) < 0;
    return SearchItemFolders(tree, text, mode(), backwards, parentWindow ? parentWindow : this);
}

int ItemSearchBar::handleCommand(int command)
{
    if (command != ItemSearchButton && command != ItemSearchTextBox)
        return 0;
    search(parent());
    return 1;
}

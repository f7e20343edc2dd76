#pragma once
// The small bar that searches the registered item folders: what to search by (a report field), the text
// with '*' runs, and the search button; Enter in the text searches too, and Shift searches backwards.

#include "controls/ToolBar.h"
#include "foundation/String.h"

class ComboBox;
class EditBox;
class ItemFolderTree;

enum : int { ItemSearchModeBox = 5868, ItemSearchTextBox = 5869, ItemSearchButton = 5870 };

class ItemSearchBar : public ToolBar {
public:
    ItemSearchBar(Window* parent, LayoutRule* rule, unsigned style, int controlId);
    ~ItemSearchBar() override;

    int handleCommand(int command) override;

    void setTree(ItemFolderTree* folderTree) { tree = folderTree; }
    // A report field id: 39, 107 or 3; another id selects nothing and finds nothing.
    void setMode(int mode);
    int mode();
    void setText(const char* text);
    bool hasFocus();
    void focus();
    // Answers the path found, empty when nothing was (the user has been told).
    String search(Window* parentWindow);

private:
    ItemFolderTree* tree = nullptr;   // not owned
    ComboBox* modes = nullptr;        // children of the bar
    EditBox* textBox = nullptr;
    int modeIndex = 2;
};

#pragma once
// The catalogue's own file dialog: the folder tree beside an item file list under its tool bar (the list's
// own commands: back to the folder, cut, copy, paste, delete, properties and the views), a name box and a
// type box. The
// open form picks existing item files (typed names in double quotes for several); the save form picks the
// folder, and with its name box the name, under which items are saved. The caller runs it, asks accepted
// and reads chosenPath.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "framework/Dialog.h"

#include <memory>
#include <vector>

class ItemFileList;
class ItemFolder;
class ItemFolderSettings;
class ItemFolderTree;
class Panel;
class ToolBar;

class ItemFolderBrowser : public Dialog {
public:
    static constexpr int TemplateId = 4088;
    enum : int {
        ItemArea = 4852,
        ItemList = 4853,
        ItemTree = 4854,
        ItemName = 4855,
        ItemType = 4856,
        ItemTypeLabel = 4860,
        ItemNameLabel = 4861,
        ItemToolBar = 4857,
    };

    // The open form. path: a file or folder to start from; settings: the caller's, or none (the browser
    // reads FOLDERS.INI of the working folder itself).
    ItemFolderBrowser(Window* parent, const char* caption, const char* path, ItemFolder* initialFolder,
                      ItemFolderSettings* settings, bool multiSelect);
    // The save form. fileTypes: text, pattern, text, pattern ..., ended by a null (only the texts show);
    // folderOnly: the name box is disabled and the folder alone is chosen.
    ItemFolderBrowser(Window* parent, const char* caption, const char* path, ItemFolder* initialFolder,
                      ItemFolderSettings* settings, const char* const* fileTypes, bool folderOnly);
    ~ItemFolderBrowser() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The tool bar's buttons enabled (and the views checked) as the list stands.
    int onUpdateRequest(WindowMessage& m) override;

    // The i-th chosen path; empty when there is none.
    String chosenPath(int i) const;
    int chosenCount() const { return int(chosen.size()); }
    ItemFileList* fileList() const { return list; }
    ItemFolderTree* folderTree() const { return tree; }
    ToolBar* toolBar() const { return tools; }
    // What the name box shows after a selection of these names (without extensions).
    static String nameBoxText(const std::vector<String>& names);

    bool accepted = false;

private:
    void start(const char* path, ItemFolder* folder);
    int onSelectionNotice(WindowMessage& m);
    // A tool bar button: the list carries out its command.
    int onToolCommand(WindowMessage& m);
    void focusItem(int itemId);
    String nameBox() const;
    void setNameBox(const char* text);
    bool acceptOpen();
    bool acceptSave();

    String caption;
    ItemFolderSettings* settings;
    std::unique_ptr<ItemFolderSettings> ownSettings;
    ItemFolder* initialFolder = nullptr;
    std::vector<String> typeTexts;
    String fileName;
    String initialName;
    String shownName;            // what the last selection put into the name box
    std::vector<String> chosen;
    int saveMode = 0;
    int nameEnabled = 1;
    bool multiSelect = false;
    Panel* area = nullptr;       // child
    Panel* group = nullptr;      // child of the area
    ItemFileList* list = nullptr;
    ItemFolderTree* tree = nullptr;
    ToolBar* tools = nullptr;    // child of the group, above the list
};

#pragma once
// One item folder's registration: its name, role and path. In new-folder mode the folder's sub-folders on
// disk can be registered below it at once. A path that does not exist may be created (with its missing
// parents) or kept as it is; a path that names a file is refused.

#include "controls/FormDialog.h"
#include "foundation/String.h"

class ItemFolder;

class ItemFolderPropertiesDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4003;
    enum : int {
        ItemPath = 4501,
        ItemName = 4502,
        ItemNameLabel = 4503,
        ItemPathLabel = 4504,
        ItemBrowse = 4500,
        ItemRole = 5504,
        ItemAddSubFolders = 5215,
    };

    ItemFolderPropertiesDialog(Window* parent, ItemFolder* folder, bool newFolder);
    ~ItemFolderPropertiesDialog() override;

    using FormDialog::onCommand;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCommand(WindowMessage& m) override;

    String name;
    String path;
    int roleIndex = 0;
    int addSubFolders = 0;

private:
    void followName();

    ItemFolder* folder;     // not owned
    bool newFolder;
    bool followingName = false;
    String followedName;    // the name the path's last component still equals
};

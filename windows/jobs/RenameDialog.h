#pragma once
// Renamed table records (suppliers and their items, the two timing tables, specifications, materials)
// carried into the stored files that still name the old records: the renames listed under the details
// button, a choice of the item files of the catalogue folders and the job files of the projects folder, and
// on OK every affected file rewritten with a box that says how many were. Material renames alone reach no
// job file: jobs keep materials of their own.

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class EditBox;
class RenameSet;
class RenamePropagation;
class StaticText;

// The list the details show: each kind of record that was renamed under its heading, one pair a line.
String RenameListText(const RenameSet& renames);

// What the closing box says after the files were rewritten.
String RenameResultText(const RenamePropagation& done);

class RenameDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7014;
    enum : int {
        ItemItemFiles = 7267, ItemJobFiles = 7268, ItemHeader = 7269, ItemIcon = 7270, ItemStatus = 7271,
        ItemDetails = 7319, ItemRenames = 7321
    };

    // itemFolders: the enabled item folders' paths; jobRoot: the projects folder.
    RenameDialog(Window* parent, const RenameSet& renames, const std::vector<String>& itemFolders,
                 const char* jobRoot);

    int onInit(WindowMessage& m) override;
    int validate() override;

    void setExpanded(bool on);
    bool isExpanded() const { return expanded != 0; }

    int updateItemFiles = 0;
    int updateJobFiles = 0;
    int itemFilesWritten = 0;
    int jobFilesWritten = 0;
    String renameText;
    String statusText;
    String resultText;   // what the closing box said

private:
    int onDetails(WindowMessage& m);
    void showStatus(const char* text);
    // The window's height that ends a few dialog units below the control.
    int heightBelow(int itemId);

    const RenameSet& renames;
    std::vector<String> itemFolders;
    String jobRoot;
    int expanded = 0;
    int collapsedHeight = 0;
    int expandedHeight = 0;
    StaticText* header = nullptr;
    EditBox* status = nullptr;
};

// The one way in for whoever recorded renames (the console's search-and-correct commands, the table
// editors): the dialog run modally over owner when the set holds any rename. Answers 1 when it was
// confirmed and the files were rewritten.
int RunRenameDialog(Window* owner, const RenameSet& renames, const std::vector<String>& itemFolders,
                    const char* jobRoot);

#pragma once
// The job files of a folder to choose one from: each listed by its name and date, sorted; several can be
// selected to be deleted together, and OK takes exactly one. Files that went meanwhile are not listed.

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class JobChooserDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7016;
    enum : int { ItemList = 7277, ItemDelete = 7278, ItemListText = 7279, ItemNote = 7280 };

    // files: names inside folder (folder ends with '/').
    JobChooserDialog(Window* owner, std::vector<String> files, const char* folder);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The list box filled again from the files that still exist; answers the lines.
    int fill();
    // OK and delete as the selection allows: none, one, several.
    void updateButtons();
    // The selected files deleted in one shell operation after the question; answers how many.
    int deleteSelected();

    std::vector<String> files;
    String folder;
    String chosen;   // folder and name, after OK

private:
    std::vector<int> selectedFiles();
    int onSelectionChange(WindowMessage& m);
    int onDelete(WindowMessage& m);
};

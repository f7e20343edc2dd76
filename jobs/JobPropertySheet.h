#pragma once
// The job property sheet: the job header page (name, folder tree with its folder buttons, archive switch,
// reference and free fields) and the company and customer address pages. The name and folder rules are
// JobNameRules'.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "controls/TreeView.h"

class Job;

class JobHeaderPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4041;
    enum : int {
        RootId = 4552, TreeId = 5307, NewFolderId = 5228, DeleteFolderId = 5308, RenameFolderId = 5309, NameId = 4554,
        ReferenceId = 4555, Field1Id = 5321, Field2Id = 5322, ArchiveId = 5226
    };

    JobHeaderPage(PropertySheet* sheet, Job& job, bool readOnly, bool renameAllowed);

    int onInit(WindowMessage& m) override;
    // The field check, then the header takes the new path.
    int validate() override;

    // The folder buttons' work once their question or input dialog answered; the buttons and the tests
    // share them. Each answers 1 when the folder changed.
    int makeFolder(const char* name);
    int renameFolder(const char* name);
    int deleteFolder();
    // The path of the folder selected in the tree ("" for none).
    String selectedFolder();
    // The file the page would write for the typed name.
    String targetPath(const char* typedName);
    TreeView* tree() const { return folders; }

private:
    int onNewFolder(WindowMessage& m);
    int onDeleteFolder(WindowMessage& m);
    int onRenameFolder(WindowMessage& m);
    void reloadTree(const char* select);
    void fillBranch(TreeItem* parent, const String& path, const char* select);
    String pathOf(TreeItem* item);

    Job& job;
    String root;          // the projects root, without its closing '/'
    String jobName;
    String reference;
    String field1;
    String field2;
    int archiveSwitch = 0;
    bool jotFile = false;
    bool newJob = false;
    bool readOnly;
    bool renameAllowed;
    TreeView* folders = nullptr;   // child
    TreeItem* toSelect = nullptr;  // while a tree is filled
};

class JobPropertySheet : public PropertySheet {
public:
    JobPropertySheet(Window* parent, Job& job, bool renameAllowed);

    JobHeaderPage* headerPage() const { return header; }

private:
    JobHeaderPage* header = nullptr; // the sheet's
};

#pragma once
// The job property sheet: the job totals page, the job header page (name, folder tree with its folder buttons, archive switch,
// reference and free fields), the job's extra fields, its project settings, the company and customer
// address pages and the revisions. The name and folder rules are
// JobNameRules'.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "controls/TreeView.h"
#include "database/SelectionSet.h"
#include "foundation/DynPtrArray.h"

#include "jobs/JobTotals.h"

#include <memory>
#include <vector>

class FormHeader;
class RecordFormPanel;

class Job;
class JobRevision;
class ProjectSpecificationsPage;

// The job totals page: one caption and one total per selected term, the choice of terms behind button
// 4882 (written to the totals file on OK).
class JobTotalsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4096;
    enum : int { ChooseId = 4882, GroupId = 4883, FirstRowId = 6000 };

    JobTotalsPage(PropertySheet* sheet, Job& job, JobTotals& totals);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    // The rows made again for the selection and their totals computed.
    void rebuild();
    const std::vector<JobTotalLine>& lines() const { return shown; }

private:
    int onChoose(WindowMessage& m);

    Job& job;
    JobTotals& totals;
    std::vector<JobTotalLine> shown;
    std::vector<HWND> rowWindows;
};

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
    // The header's values again, into the fields when the page is shown: a wizard changes the header after
    // it made the page.
    void takeHeader();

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

// The job revisions page: a working copy of the job's revisions, the selected one's two texts, the summary
// of what it changed, and the new-revision button. OK puts the copies in place and, on Yes, makes the
// selected revision the job's current one.
class JobRevisionsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4139;
    enum : int { RevisionId = 5238, NameId = 5241, DescriptionId = 5240, SummaryId = 5242, NewRevisionId = 5239 };

    // readOnly: the revisions are shown, none is added, renamed or made current.
    JobRevisionsPage(PropertySheet* sheet, Job& job, bool readOnly = false);
    ~JobRevisionsPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The new-revision button's work after its question: a revision numbered count + 1, selected.
    void addRevision();
    void showRevision(int index);
    int selectedRevision() const { return selected; }
    int revisionCount() const { return working.count(); }

private:
    int onRevisionChange(WindowMessage& m);
    int onNewRevision(WindowMessage& m);
    void storeTexts();
    void fillNames();

    Job& job;
    DynPtrArray<JobRevision> working{true};
    int selected = 0;
    bool readOnly;
};

// The job's own extra fields (the header's custom fields) in a record form of field 439.
class JobRecordPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4103;
    JobRecordPage(PropertySheet* sheet, Job& job, bool readOnly = false);
    ~JobRecordPage() override;
    int onInit(WindowMessage& m) override;
    // The form stores its values; a failure refuses.
    int validate() override;
    RecordFormPanel* form() const { return panel; }

private:
    Job& job;
    std::unique_ptr<FormHeader> fields;
    SelectionSet shown;
    RecordFormPanel* panel = nullptr; // child
    bool readOnly;
};

class JobPropertySheet : public PropertySheet {
public:
    // withTotals: the totals file is read and its page comes first. withInformation: the page of the job's
    // own project settings. readOnly: every page shows the job and none changes it (a job open elsewhere).
    JobPropertySheet(Window* parent, Job& job, bool withTotals, bool renameAllowed, bool withInformation,
                     bool readOnly = false);

    JobHeaderPage* headerPage() const { return header; }
    JobTotalsPage* totalsPage() const { return totalsView; }
    JobRevisionsPage* revisionsPage() const { return revisions; }
    JobRecordPage* recordPage() const { return record; }
    ProjectSpecificationsPage* informationPage() const { return information; }
    JobTotals& jobTotals() { return totals; }

private:
    JobTotals totals;
    JobHeaderPage* header = nullptr;       // the sheet's
    JobTotalsPage* totalsView = nullptr;   // the sheet's
    JobRevisionsPage* revisions = nullptr; // the sheet's
    JobRecordPage* record = nullptr;       // the sheet's; only with extra fields
    ProjectSpecificationsPage* information = nullptr; // the sheet's; only when asked for
};

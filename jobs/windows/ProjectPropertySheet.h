#pragma once
// The project settings the jobs of one project folder share (JobHeader's restriction of specifications,
// note, text and customer address): the page that edits them on a header, the sheet over a project's
// record, and the edit of a project folder's "Project.brx" under its lock. A job's own header is edited
// with the same page inside the job property sheet.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "jobs/JobHeader.h"

#include <functional>
#include <vector>

class ListBox;

// What the two lists of the page show: the table's specifications not allowed (table order, each with its
// table index), and the allowed names (list order). Window-free, so that adding and removing is tested
// without the page.
struct SpecificationChoice {
    struct Entry {
        String name;
        int index;   // the table index on the left, the list index on the right
    };
    // The named specifications of the database's table, in table order.
    static std::vector<Entry> TableEntries();

    // tableNames: the specification table in order (index, name).
    static std::vector<Entry> NotAllowed(const std::vector<Entry>& tableNames, const DynPtrArray<String>& allowed);
    static std::vector<Entry> Allowed(const DynPtrArray<String>& allowed);
    // Appends the names at the end of the allowed list, in the order given; a name allowed already is not
    // added twice. Answers the list indexes of the added names.
    static std::vector<int> Add(const std::vector<String>& names, DynPtrArray<String>& allowed);
    // Removes the names at those list indexes, the highest first. Answers the removed names.
    static std::vector<String> Remove(std::vector<int> indexes, DynPtrArray<String>& allowed);
};

// The page over a header's restriction: a working copy, given back on OK unless read-only.
class ProjectSpecificationsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4190;
    enum : int {
        AllowedId = 5541, NotAllowedId = 5542, AddId = 5543, RemoveId = 5544, RestrictId = 5545, NoteId = 5546,
        NotAllowedHeadingId = 5547, AllowedHeadingId = 5548, TextId = 5635
    };

    ProjectSpecificationsPage(PropertySheet* sheet, JobHeader& header, bool readOnly);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The buttons' work on the lists' selections.
    void addSelected();
    void removeSelected();
    const JobHeader& working() const { return edited; }
    bool isReadOnly() const { return readOnly; }

private:
    int onRestrict(WindowMessage& m);
    int onAdd(WindowMessage& m);
    int onRemove(WindowMessage& m);
    int onSelection(WindowMessage& m);
    // Both lists again from the working names; the names given are selected on their side.
    void refill(const std::vector<String>& selectLeft, const std::vector<int>& selectRight);
    void enableControls();

    JobHeader& header;
    JobHeader edited;
    bool readOnly;
    ListBox* notAllowed = nullptr; // child
    ListBox* allowed = nullptr;    // child
};

// The project settings of a project record: the specifications page and the customer address.
class ProjectPropertySheet : public PropertySheet {
public:
    ProjectPropertySheet(Window* parent, JobHeader& header, bool readOnly);
    ProjectSpecificationsPage* specificationsPage() const { return specifications; }

private:
    ProjectSpecificationsPage* specifications = nullptr; // the sheet's
};

// The project folder's settings edited under the project lock: the record is read into a header of its
// own (a missing or damaged one gives empty settings), edit runs on it (read-only when the lock was not
// had) and answers whether the user confirmed; only then, and only with the lock held, the record is
// written. The lock is released in every case. Answers 1 when the record was written.
using ProjectSettingsEditor = std::function<bool(JobHeader& project, bool readOnly)>;
int EditProjectSettings(HWND owner, const char* projectFolder, const ProjectSettingsEditor& edit);
// The same with the project property sheet as the edit.
int EditProjectSettings(Window* parent, const char* projectFolder);

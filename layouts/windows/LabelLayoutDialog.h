#pragma once
// The label layouts of the six label kinds: a kind is chosen, the layout of one of its labels is edited in
// a layout editor the size of one label of its stock, fields are dragged in from a tree, the layout file
// is opened, saved under another name or started anew, the stock is set up, and the job's labels are
// previewed. LayoutFileDialog is the small base that owns the layout file with its file buttons, the
// field tree and the remove bin.

#include "controls/FormDialog.h"
#include "foundation/String.h"
#include "layouts/LabelLayout.h"
#include "layouts/LayoutReference.h"

#include <memory>
#include <vector>

class ComboBox;
class FieldRemoveTarget;
class Job;
class LabelKind;
class LayoutEditorWindow;
class PrinterDC;
class ReportFieldTree;
class ReportSettings;
class ToolTip;

// A label layout file written only when it has a cell, by a user with the right to change templates, and
// never over a read-only file; the archive writes beside the file and moves the result in. 1 written.
int SaveLabelLayoutFile(LabelLayout& layout, const char* path);
// Whether a label kind's labels can be previewed: a job, a layout with a cell, and the sheets (part and
// nest labels) or the items (the others) the labels are made from.
bool LabelPreviewPossible(int type, bool job, int cells, int sheets, int items);
// The report fields a label kind offers, as groups of a heading and ids ending in 0, a further 0 ending
// the list; null for a type without labels.
const int* LabelFieldTable(int type);
// The heading of the fields of the job an item or sheet was taken from (its date, texts and name).
constexpr int SourceJobHeading = 12140;
// The heading of a sheet's and its nest's fields, as the template editors name the group.
constexpr int NestFieldsHeading = 9723;

class LayoutFileDialog : public FormDialog {
public:
    enum : int { ItemTree = 4955, ItemOpen = 4656, ItemSaveAs = 4657, ItemNew = 4658 };

    LayoutFileDialog(Window* parent, int templateId, const char* defaultName, int removePlace);
    ~LayoutFileDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    virtual void updateTitle() {}

    // Takes the path and the default path; 1 when the path's file exists. A missing file other than the
    // default one is said (469, 470).
    int setFile(const char* path, const char* defaultPath);

    LayoutEditorWindow* editor() const { return layoutEditor; }
    ReportFieldTree* fieldTree() const { return tree; }
    FieldRemoveTarget* removeTarget() const { return bin; }
    LabelLayout& layout() { return edited; }

    String defaultName;
    String filePath;
    int okFlag = 0;

protected:
    // The field tree filled from a table of LabelFieldTable's form; answers the fields added.
    int fillTree(const int* table);
    String withDefaultExtension(const char* name) const;
    // The editor shows the edited layout afresh, its fields rebuilt.
    void showEdited();

    LayoutEditorWindow* layoutEditor = nullptr;
    ReportFieldTree* tree = nullptr;
    FieldRemoveTarget* bin = nullptr;
    LabelLayout edited;

private:
    int onOpen(WindowMessage& m);
    int onSaveAs(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onKey(WindowMessage& m);

    int removePlace;
};

class LabelLayoutDialog : public LayoutFileDialog {
public:
    static constexpr int TemplateId = 4062;
    enum : int {
        ItemType = 5035, ItemLabelSheet = 4662, ItemPreview = 5311, ItemEditorArea = 4663, ItemRemovePlace = 4665,
        ItemHint = 5196, ItemFileGroup = 5197
    };

    LabelLayoutDialog(Window* parent, ReportSettings& settings, Job* job);
    ~LabelLayoutDialog() override;

    int onInit(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    int onCancel() override;
    int validate() override;
    void updateTitle() override;
    void fillFieldTree();
    int canPreview();

    LabelKind* currentKind() const { return current; }
    const LayoutReference& labelSheet() const { return sheet; }
    // Selects the kind at the list index, saving the current layout first as a type switch does; 0 when
    // the save failed and the user kept the current kind.
    int selectType(int index, bool save);

private:
    int onType(WindowMessage& m);
    int onLabelSheet(WindowMessage& m);
    int onPreview(WindowMessage& m);
    void makePrinter();
    void storeIntoKind();

    ReportSettings& settings;
    Job* job;
    std::vector<LabelKind*> kinds; // not owned
    LabelKind* current = nullptr;
    int selected = -1;
    LayoutReference sheet;
    std::unique_ptr<PrinterDC> printer;
    ComboBox* typeList = nullptr;
    ToolTip* tips = nullptr;
    bool busy = false;
};

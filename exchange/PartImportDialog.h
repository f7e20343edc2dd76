#pragma once
// Picks part files in a folder and imports them: the folder chooser and the shell's list of the folder,
// filtered by the file type chosen (or every file), a preview of the one file selected, the processing
// option and a second option remembered between dialogs, and the file names typed or taken from the
// selection (several in double quotes). After acceptance importInto runs the import on a progress box's
// worker.

#include "controls/FormDialog.h"
#include "exchange/PartImport.h"

#include <memory>
#include <vector>

class FolderComboBox;
class JobItem;
class Machine;
class OneShotTimer;
class Panel;
class PartImportPreview;
class ProgressBox;
class ShellFolderView;

// A progress box's bar, status line and title as an import's worker reports to them; a null box hears
// nothing. Each report to the box is a message across threads that waits for the box: the stages are kept
// here and the bar hears of them when its whole percent moves, the status line at most ten times a second,
// so that a list of thousands of rows is not held up by its own progress.
class PartImportBoxProgress : public PartImportProgress {
public:
    explicit PartImportBoxProgress(ProgressBox* box) : box(box) {}
    void pushStage(int total) override;
    void setPosition(int position) override;
    void popStage() override;
    void status(const char* text) override;
    void title(const char* text) override;
    // The percent of the last report, which the bar shows (to its whole percent).
    double percent() const { return reported; }

private:
    struct Stage {
        double total = 1;
        double position = 0;
    };
    double stagesPercent() const;
    void tellBar();

    ProgressBox* box;
    std::vector<Stage> stages{Stage{}};
    double reported = 0;
    int shownPercent = -1;
    unsigned long long statusShownAt = 0;
    bool statusShown = false;
};

class PartImportDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4042;
    enum : int {
        ItemFrame = 4561,
        ItemFolder = 4562,
        ItemType = 4563,
        ItemName = 4564,
        ItemUp = 4568,
        ItemListMode = 4569,
        ItemDetailsMode = 4570,
        ItemList = 4571,
        ItemOption = 4572,
        ItemProcessing = 5828
    };

    // The folder is path's folder, and a file the path names is offered in the name field; pattern and kind
    // choose the first type.
    PartImportDialog(Window* parent, const char* path, const char* pattern, int kind, const char* caption,
                     bool several);
    ~PartImportDialog() override;

    void addDxfType();
    void addProfileType();
    // One row per machine marked as an input filter (kind 8), or per machine (kind 4).
    void addFilterTypes(const std::vector<Machine*>& machines);
    void addMachineTypes(const std::vector<Machine*>& machines);

    int onInit(WindowMessage& m) override;
    // Accepting: resolves the typed names; keeps the dialog open (nonzero) while none names a file, and
    // closes it accepted once one does.
    int validate() override;

    // Runs the import of the chosen files under a progress box; answers the number of job items moved to
    // list.
    int importInto(DynPtrArray<JobItem>& list, bool showErrors);
    String chosenPattern() const;
    // The job item the preview shows (none while several files or none are selected).
    const JobItem* previewed() const { return previewItem.get(); }
    const PartImportPreview* previewPanel() const { return preview; }
    int chosenKind() const;

    // --- the dialog's rules, also without a window
    // The first type of the kind with exactly the pattern, else the last of the kind, else the first.
    static int initialType(const DynPtrArray<PartFileType>& types, const char* pattern, int kind);
    // The names of an edit text: each in double quotes, or the whole text as one name.
    static std::vector<String> typedNames(const char* text);
    // The names each in double quotes, separated by blanks.
    static String quotedNames(const std::vector<String>& names);
    // Each typed name as given, relative to the folder, then with the extension added: existing files go
    // to files; a name of a folder becomes newFolder instead. True when anything was found.
    static bool resolveNames(const char* text, const char* folder, const char* extension,
                             std::vector<String>& files, String& newFolder);
    // The remembered option of check box 4572, kept between dialogs; the processing option is the set-up's
    // (written back on accept, saved for a user who may change tables).
    static int& rememberedOption();

    PartImport import;
    String folder;
    std::vector<String> chosen;   // full paths
    int processing = 1;
    int option = 0;
    int typeIndex = 0;            // the type combo's row; the count of types is "every file"

private:
    int onTypeChange(WindowMessage& m);
    int onSelection(WindowMessage& m);
    int onProcessing(WindowMessage& m);
    int onListMode(WindowMessage& m);
    int onDetailsMode(WindowMessage& m);
    static int onPreviewTimer(void* self);
    void refreshPreview();
    void applyFilter();
    String currentExtension() const;

    String givenPattern;
    String givenFile;
    int givenKind;
    String caption;
    bool several;
    String lastEdit;
    Panel* frame = nullptr;                 // children of the dialog
    ShellFolderView* list = nullptr;
    PartImportPreview* preview = nullptr;
    FolderComboBox* folders = nullptr;
    std::unique_ptr<OneShotTimer> previewTimer;
    std::unique_ptr<JobItem> previewItem;
};

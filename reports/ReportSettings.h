#pragma once
// The print set-up: everything the system can print, one report kind each (the nest printout, the report
// templates of the reports folder, six kinds of labels and the worksheets), which of them are marked for
// printing, each template's filters, the three printer profiles and the last template edited of each kind,
// all kept in "PRINT96.INI" in the working folder.

#include "foundation/DynPtrArray.h"
#include "foundation/IniFile.h"
#include "foundation/String.h"

#include <functional>
#include <memory>

class ReportSettings;
class SheetPictureElement;
class Window;

enum : int {
    ReportTypeNestPrintout = 1, ReportTypeItems = 2, ReportTypePartLabels = 3, ReportTypeNests = 4,
    ReportTypeParts = 5, ReportTypeTools = 6, ReportTypeOversizeLabels = 7, ReportTypeItemLabels = 8,
    ReportTypeItemWorksheet = 9, ReportTypeNestLabels = 10, ReportTypeDecoilerLabels = 11,
    ReportTypeAirturnLabels = 12, ReportTypePartWorksheet = 13, ReportTypeAncillaries = 14
};

bool IsReportTemplateType(int type);
bool IsWorksheetType(int type);
bool IsLabelType(int type);

// Reads what the set-up needs of a template file; filled at start-up by the layouts that own the template
// documents. Until filled no template lists.
struct ReportTemplateReaders {
    // The report name of a report template file; false when it does not load.
    bool (*reportName)(const char* path, String& name) = nullptr;
    // The name of a worksheet template file; false when it does not load.
    bool (*worksheetName)(const char* path, String& name) = nullptr;
};
ReportTemplateReaders& TheReportTemplateReaders();

class ReportKind {
public:
    ReportKind(ReportSettings* owner, int typeCode, const char* name);
    ReportKind(const ReportKind&) = delete;
    ReportKind& operator=(const ReportKind&) = delete;
    virtual ~ReportKind() = default;

    virtual ReportKind* clone(ReportSettings* newOwner) const = 0;
    // Reads the kind's own section through its own settings file (once read, it may write).
    virtual void readSettings();
    virtual void writeSettings();
    virtual int ready() const { return 0; }
    virtual void filesUsed(DynPtrArray<String>& paths) const { (void)paths; }

    ReportSettings* owner; // not owned
    std::unique_ptr<IniFile> settingsFile;
    int settingsRead = 0;
    int typeCode;
    String name;
    int active = 0;          // marked for printing
    int firstPage = 1;
    int copies = 1;
    int lastPage = 0;        // 0: to the end

    // Name, mark and page choices, for clones.
    void copyPrintState(const ReportKind& other);

protected:
    // The kind's entries, declared on its settings file before each read or write.
    virtual void declareEntries(IniFile& file) { (void)file; }
    void bindSettingsFile();
};

class NestPrintoutKind : public ReportKind {
public:
    explicit NestPrintoutKind(ReportSettings* owner);
    ~NestPrintoutKind() override;
    NestPrintoutKind* clone(ReportSettings* newOwner) const override;
    void readSettings() override;
    void writeSettings() override;
    int ready() const override;
    void filesUsed(DynPtrArray<String>& paths) const override;
    // The listing part report, when one nest goes on a page.
    ReportKind* listingReport() const;

    String listingName;
    String perPageText{"1"};
    String zoneFile;
    String fontText;
    int nestHeight = 50;
    int perPage = 1;
    // How the sheets are drawn: the face and size of "FONT" and the overlay options of the section.
    std::unique_ptr<SheetPictureElement> picture;

protected:
    void declareEntries(IniFile& file) override;
};

// A filter term of a report template: a field name and its condition text.
struct ReportFilterEntry {
    String fieldName;
    String condition;
};

class ReportTemplateKind : public ReportKind {
public:
    ReportTemplateKind(ReportSettings* owner, const char* name, const char* path);
    ReportTemplateKind* clone(ReportSettings* newOwner) const override;
    int ready() const override { return 1; }
    void filesUsed(DynPtrArray<String>& paths) const override;
    // "field=condition" entries joined by '|'.
    String filterText() const;
    void parseFilterText(const char* text);
    // The type a template's extension gives.
    static int typeOfPath(const char* path);

    String path;
    DynPtrArray<ReportFilterEntry> filters; // owning
};

class LabelKind : public ReportKind {
public:
    LabelKind(ReportSettings* owner, int typeCode);
    LabelKind* clone(ReportSettings* newOwner) const override;
    void readSettings() override;
    void writeSettings() override;
    int ready() const override;
    void filesUsed(DynPtrArray<String>& paths) const override;
    // "PART", "ITEM" ...; empty for a type without labels.
    static const char* labelTypeText(int type);

    String zoneFile;
    String extension;       // ".LZN" ...
    int custom = 0;         // the layout: 1 custom file, 0 the standard 5x3 stock
    int autosize = 0;
    String customFile;
    int setPaper = 0;       // the printer's paper is set to the label sheet

protected:
    void declareEntries(IniFile& file) override;
};

class WorksheetKind : public ReportKind {
public:
    WorksheetKind(ReportSettings* owner, int typeCode, const char* name, const char* path);
    WorksheetKind* clone(ReportSettings* newOwner) const override;
    int ready() const override { return 1; }
    void filesUsed(DynPtrArray<String>& paths) const override;

    String path;
};

class ReportSettings {
public:
    ReportSettings() = default;
    // A working copy: profiles, folders, the active and filter lists; with kinds, clones of them bound to
    // the copy. The copy declares no entries of its own.
    ReportSettings(const ReportSettings& other, bool withKinds);
    ReportSettings& operator=(const ReportSettings& other);
    // The main set-up writes its file first.
    ~ReportSettings();

    int read();
    int save();
    // The template and worksheet kinds brought in line with the reports folder.
    void listReportTemplates(bool readSettings);
    ReportKind* findKind(int type, const char* kindName = nullptr) const;
    const String& printerProfile(const ReportKind& kind) const;
    const String& lastEdited(int type) const;
    void sortKinds();
    // A path read from the file: trimmed, and found in the reports folder when it has no folder or is
    // missing. Written back as its name alone when it lies in the reports folder.
    String resolvePath(const char* stored) const;
    String relativePath(const char* path) const;
    bool isBound() const { return settingsFile != nullptr; }
    // The kinds' marks, page ranges and copies chosen in the selection sheet, captioned "Print" or, for a
    // preview, "Print Preview", after the main set-up listed its templates afresh and its kinds read their
    // sections; 1 when at least one valid choice was accepted, 0 without the editor.
    int editSelection(Window* parent, bool forPreview);
    // A working copy narrowed for one run: only the kinds whose type fits stay, each unmarked and set to
    // print all its pages once.
    void keepKindsForRun(const std::function<bool(int type)>& fits);
    // The narrowing of keepKindsForRun, applied again to the templates the selection lists afresh.
    std::function<bool(int type)> runKinds;

    std::unique_ptr<IniFile> settingsFile;
    DynPtrArray<String> activeReports;     // owning
    DynPtrArray<String> filterKeys;        // owning
    DynPtrArray<String> filterValues;      // owning
    String labelTypeText;
    DynPtrArray<ReportKind> kinds{false, 32};   // owned when ownsKinds
    bool ownsKinds = true;
    String nestProfile;
    String reportProfile;
    String labelProfile;
    String settingsPath;
    String reportsFolder;                  // ends in '/'
    String lastItemReport, lastPartReport, lastNestReport, lastToolReport, lastAncillaryReport;
    String lastItemWorksheet, lastPartWorksheet;
    int currentLabelType = 0;

    // The set-up's own entries on its settings file (the main set-up only).
    void declareEntriesForSetup();

private:
    void copyFrom(const ReportSettings& other, bool withKinds);
    void freeKinds();
};

// The choice of what to print is a property page of the printing layer, which fills this at start-up:
// the sheet captioned by captionText around the page; 1 when accepted with at least one valid selection.
class Window;
using ReportSelectionEditor = int (*)(Window* parent, ReportSettings& settings, int captionText);
ReportSelectionEditor& TheReportSelectionEditor();

// The main set-up over the settings file: the reports folder made (and filled from the working folder's
// templates on a first start), the kinds listed and the file read. The caller owns it.
ReportSettings* PrintSetup(const char* settingsPath);

// PrintSetup with the folders given: the reports folder (made and filled from templateSource when
// missing) and the settings file's path.
ReportSettings* PrintSetupIn(const char* settingsPath, const char* reportsFolder, const char* templateSource);

#pragma once
// An export definition: which report fields of a job are written as a delimited text file for other
// systems, one row per record of its kind (job items, the job's totals, nest sheets, placed parts or the
// ancillaries items use), and where the file goes. Definitions live in the reports folder, one file each,
// named after the definition with the kind's extension.

#include "database/SelectionSet.h"
#include "exchange/ProcessTable.h"
#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Job;

enum : int { ExportKindNone = -1 };
// Record levels of the column catalogue: what a column's field reads.
enum : int { ExportLevelItem = 0, ExportLevelSheet = 1, ExportLevelJob = 2, ExportLevelPart = 3 };

// One titled group of a kind's column catalogue.
struct ExportColumnGroup {
    int title;                // message number
    int level;                // ExportLevel...
    std::vector<int> fieldIds;
};
// The fields a definition of the kind may take as columns, in their groups; kind 1 for any kind outside
// 0 to 4.
const std::vector<ExportColumnGroup>& ExportColumnCatalogue(int kind);
// The dictionary message naming the kind's records ("Job Items", "Nest Sheets" ...); 251 for another.
int ExportKindTitle(int kind);
// The level of the field in the kind's catalogue; the item level for a field the catalogue lacks.
int ExportColumnLevel(int kind, int fieldId);

class ExportSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 29049902;
    static constexpr int32_t FileType = 2;

    explicit ExportSettings(int kind = ExportKindNone, const char* name = nullptr);
    // Loads the definition file; on success the path's extension becomes the loaded kind's, on failure the
    // kind is ExportKindNone.
    explicit ExportSettings(String& path);
    ExportSettings(const ExportSettings&) = delete;
    ExportSettings& operator=(const ExportSettings&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // ".IEX", ".JEX", ".NEX", ".PEX", ".AEX"; empty outside 0 to 4.
    static String kindExtension(int kind);
    String kindExtension() const { return kindExtension(kind); }
    // The kind a definition file's extension names (any case); ExportKindNone for another.
    static int kindOfExtension(const char* path);
    // name + kind extension in the reports folder.
    static String definitionPath(const String& name, int kind);

    // With a path that file, else the definition of this name and kind in the reports folder; 1 when read.
    // quiet: a damaged file is passed over without the archive's box (lists of definitions). A text cut
    // short by a zero byte, or a stored extension that is not a plain one, refuses the file as damaged.
    int load(const char* path = nullptr, bool quiet = false);
    // Whether the text can stand after a file name's dot: no separator, drive colon, wildcard, quote or
    // control character, no dot past a leading one, no blank at its end and no device name. Empty is one.
    static bool isPlainExtension(const char* extension);
    // Into the reports folder as name + kind extension; 1 when written.
    int save();
    int save(const char* path);

    // The output file for the job (none gives an empty job name in folder mode). The job's name and the
    // stored names are taken as file names only, so the path never leaves the output folder.
    String outputPath(const Job* job) const;
    void setOutputFile(const char* path);
    void setOutputFolder(const char* folder, const char* extension);

    int32_t kind;
    int32_t outputFormat = 0;      // 0 delimited text, the only one
    SelectionSet columns;
    String name;
    String outputFile;             // folder mode 0
    String outputFolder;           // empty: the working folder
    String outputExtension;        // folder mode 1
    char separator = ',';
    int32_t folderMode = 0;        // 0 the named file, 1 one file per job in the folder
    bool running = false;          // while RunExport works; not stored
};

// Writes the export of the job (a selection of item or sheet indices, in its order, in place of all) and
// answers the number of data rows; 0 when the output file could not be made. written, when given, tells
// whether the file was put in place. A name the platform takes for a device, one with a control character
// and a path too long to open are never written; the caller tells the user (TellExportNotWritten).
int RunExport(ExportSettings& settings, Job* job, const std::vector<int>* selection = nullptr,
              bool* written = nullptr);
// Tells the user that the export file could not be written and nothing of it was kept.
void TellExportNotWritten(const String& path);

// One field of an export row: quoted when it is text or holds the separator, a quote or a line end, with
// its quotes doubled and its line breaks joined by " | ".
void AppendExportField(std::string& out, const String& value, bool numeric, char separator);

// A job's or item's name made one plain file name: the characters paths and patterns treat specially
// become '#', and so do leading dots, so that no name reaches a parent folder or hides as a dot file.
String ExportFileName(const String& name);

void RegisterExportClasses();

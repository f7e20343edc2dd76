#pragma once
// Part files of other systems made into part job items: DXF drawings, the profile files of the Corvane CAM
// program (".PRF", read as the older part files), files a machine's post-processor plug-in parses (DSTV
// files through the steel plug-in's machine), and part lists that name many such files, or plain
// rectangles, one per line. Runs on a progress box's worker: it reaches the user only through the progress
// it is given, the layer confirmer of the DXF import, and the material question of the database, and it
// polls the cancel flag between files, lines and parts.
//
// A part list names files that come from outside. What it names is only ever read: no name of a list
// becomes a path that is written or deleted. While the program runs unattended (the hot folder) nothing
// asks: materials left unresolved stay -1 and are noted in the message text, layer tools apply unconfirmed.

#include "exchange/DxfImport.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

class JobItem;
class Machine;

// What the run tells whoever shows it: status lines, the box's title and the bar's nested stages.
class PartImportProgress : public DxfProgress {
public:
    virtual void status(const char* text) = 0;
    virtual void title(const char* text) = 0;
};

enum : int {
    PartFileDxf = 1,
    PartFileProfile = 2,
    PartFilePostProcessor = 4,
    PartFileFilter = 8
};

// One row of the import dialog's type list.
class PartFileType {
public:
    PartFileType(int kind, int picture, const char* label, const char* pattern, Machine* machine = nullptr)
        : kind(kind), picture(picture), label(label), pattern(pattern), machine(machine)
    {
    }
    // "*" and the file's extension with its dot equal the pattern, ignoring case.
    bool matches(const char* path) const;

    int kind;
    int picture;
    String label;
    String pattern;            // "*.DXF"
    Machine* machine;          // not owned; the plug-in that reads kinds 4 and 8
};

class PartImport {
public:
    // With a path the part list is opened for reading.
    explicit PartImport(const char* partListPath = nullptr);
    ~PartImport();
    PartImport(const PartImport&) = delete;
    PartImport& operator=(const PartImport&) = delete;

    // The chosen files (paths), each by the chosen type when it matches, else by the first that does.
    int importFiles(volatile int* cancelFlag, PartImportProgress* progress);
    // Every line of the part list; answers the number of job items imported.
    int importPartList(volatile int* cancelFlag, PartImportProgress* progress);

    // One file each; a new job item or none.
    JobItem* importDxf(const char* path, volatile int* cancelFlag, PartImportProgress* progress);
    JobItem* importProfile(const char* path);
    JobItem* importRectangle(const char* name, double width, double length);
    // Through the machine's plug-in (text lines, or one binary buffer when the plug-in reads binary files);
    // DSTV files through the first machine whose plug-in path holds "steelpost".
    JobItem* ImportPartsThroughPostProcessor(const char* path, Machine* machine, volatile int* cancelFlag,
                                        PartImportProgress* progress);
    JobItem* importDstv(const char* path, volatile int* cancelFlag, PartImportProgress* progress);

    // The first type whose pattern matches the file; none when no type does.
    PartFileType* typeForFile(const char* path) const;
    // Every part through the part checker; answers how many end with a problem flag.
    int checkParts(JobItem& item, int kind, volatile int* cancelFlag, PartImportProgress* progress);

    // The machine's import filters on a new item (items imported before it are in the imported list):
    // leads drawn into outlines become leads, the machine's special islands are marked and grouped apart,
    // small holes take the machine's small-hole tool, parts that match earlier ones are listed in the
    // matches text, and parts that fill their box are marked to be cut apart.
    void applyImportFilters(JobItem& item, const Machine* machine);


    void addType(PartFileType* type) { types.insertAt(type, -1); }
    DynPtrArray<PartFileType>& fileTypes() { return types; }
    const DynPtrArray<PartFileType>& fileTypes() const { return types; }

    // Inputs of a run.
    std::vector<String> files;
    int chosenType = -1;
    bool raw = false;
    // Answered with the number of files imported: the layer tools of a drawing are confirmed only when one
    // drawing is imported.
    DxfLayerConfirmer* confirmer = nullptr;   // not owned; the hook's when null

    // Results: the caller takes the items (the list owns them until then) and shows the texts.
    DynPtrArray<JobItem> imported{true};
    String errorText;
    String matchesText;
    String messageText;
    bool finishedWithoutCancel = false;
    // The last plug-in answered "*FILTER*" to its tool-support question.
    bool filterPlugin = false;
    // The machine of the last part-list line that named one that exists.
    Machine* importMachine = nullptr;   // the database's

private:
    void applyListFields(JobItem& item, const std::vector<String>& fields);
    bool isCancelled(volatile int* cancelFlag) const { return cancelFlag && *cancelFlag; }
    // Part lists are split at commas, each field trimmed.
    static std::vector<String> splitLine(const String& line);
    void reportBadList(int messageNumber);
    // Ends a run's progress; a cancelled run drops what it imported. Answers the items kept.
    int finish(volatile int* cancelFlag, PartImportProgress* progress);
    JobItem* importOne(const char* path, PartFileType* type, volatile int* cancelFlag, PartImportProgress* progress);

    String listPath;
    std::unique_ptr<File> listFile;
    DynPtrArray<PartFileType> types{true};
    std::unique_ptr<DxfImport> lastDxf;
    int fileCount = 0;
};

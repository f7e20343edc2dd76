#pragma once
// The remnant library without its window: the records of every readable ".rem" file of a remnant folder,
// the material and gauge pairs met in them, the filter by pair and use, and the folder operations the
// library's list offers (store under another name, delete, copy names, editing in groups). The list view
// shows what this holds; a scan tells the view's rows what changed through RemnantRows, so the same scan
// runs headless in the tests and in the benchmark.

#include "nesting/RemnantRecord.h"

#include "foundation/String.h"

#include <memory>
#include <vector>

struct HWND__;
typedef HWND__* HWND;

// Which remnants of the pair the filter lets through.
enum : int { RemnantsUnused = 0, RemnantsUsed = 1, RemnantsAll = 2 };

struct RemnantFilter {
    String material;
    double thickness = 0;
    int mode = RemnantsAll;

    bool passes(const RemnantRecord& record) const;
    bool samePair(const String& name, double pairThickness) const
    {
        return material.equals(name) && thickness == pairThickness;
    }
};

// The rows a scan keeps in step with the records.
class RemnantRows {
public:
    virtual ~RemnantRows() = default;
    virtual bool hasRow(const RemnantRecord& record) = 0;
    // At the end, selected.
    virtual void addRow(RemnantRecord& record) = 0;
    virtual void updateRow(RemnantRecord& record) = 0;
    // Before the record goes.
    virtual void removeRow(const RemnantRecord& record) = 0;
};

class RemnantFolderRecords {
public:
    explicit RemnantFolderRecords(const char* folder);

    const String& folder() const { return folderPath; }
    bool folderExists() const;
    // folder + "/" + file name + ".rem".
    String remnantPath(const RemnantRecord& record) const { return pathOf(record.fileName); }
    String pathOf(const String& name) const;

    // Compares the folder with the records: gone files lose their record (and row), rewritten ones are read
    // again, new ones are read and appended; rows follow the filter when given. A file that cannot be read
    // is left out and tried again at the next scan. Answers the number of records; pairsGained tells whether
    // a new material and gauge pair was met.
    int scan(RemnantRows* rows, const RemnantFilter& filter, bool* pairsGained = nullptr);
    void clear();

    int count() const { return int(records.size()); }
    RemnantRecord* record(int index) const;
    RemnantRecord* findRecord(const String& fileName) const;

    // Pairs run in descending natural order of material name, thickness ascending within one name.
    // Answers 1 when the pair was added.
    int addPair(const String& name, double thickness);
    int pairCount() const { return int(pairNames.size()); }
    const String& pairName(int index) const { return pairNames[std::size_t(index)]; }
    double pairThickness(int index) const { return pairThicknesses[std::size_t(index)]; }

private:
    String folderPath;   // without a trailing separator
    std::vector<std::unique_ptr<RemnantRecord>> records;
    std::vector<String> pairNames;
    std::vector<double> pairThicknesses;
};

// "name x thickness" as the material table describes it, or the pair in quotes when the table has no such
// gauge.
String RemnantPairText(const String& name, double thickness);

// A remnant name typed by the user becomes a path in the shared folder: true when it is a plain file name;
// otherwise, when tell is set, the user is told which characters are refused.
bool CheckRemnantName(const String& name, bool tell);

// Stores the remnant oldName of the folder as newName with the given material and gauge: the name is
// checked before any lock or write, both files are locked, an existing newName is replaced only after the
// user agrees, and with deleteOld the old file goes once the new one is written. 1 when written.
int StoreRemnantAs(const String& folder, const String& oldName, const String& newName, const String& material,
                   double thickness, bool deleteOld, HWND owner);
// The name a copy is pasted under: "Copy of" and the old name.
String CopiedRemnantName(const String& oldName);

// The delete question for count remnants of which leftOut could not be locked; oneName when count is 1.
String RemnantDeleteQuestion(int leftOut, int count, const String& oneName, bool forGood);

// Sizes of the property sheets that edit selected remnants, 16 pages each; whether to ask first.
constexpr int RemnantPagesPerSheet = 16;
std::vector<int> RemnantPageGroups(int selected);
inline bool AskBeforeEditingRemnants(int selected) { return selected > RemnantPagesPerSheet; }

// What the remnant properties page edits: one remnant file, read and locked by the page, or a sheet and
// record held by the caller (then only the outline's name changes).
class RemnantEdit {
public:
    // Reads the file; locked elsewhere, it opens read only.
    RemnantEdit(const char* path, HWND owner);
    // The caller's sheet and record; nothing is read or locked.
    RemnantEdit(Sheet& sheet, RemnantRecord& record);
    ~RemnantEdit();
    RemnantEdit(const RemnantEdit&) = delete;
    RemnantEdit& operator=(const RemnantEdit&) = delete;

    bool isLoaded() const { return loaded; }
    bool isReadOnly() const { return readOnly; }
    bool isRenamed() const { return renamed; }
    const String& path() const { return filePath; }
    const String& name() const { return remnantName; }
    Sheet* sheet() const { return edited; }
    RemnantRecord* record() const { return stock; }
    // The page's title: the name, or "New" without one.
    String title() const;
    // "w x h (12.5% used)" or "w x h (unused)".
    String sizeText() const;

    // The name check before OK (a read-only page checks nothing).
    bool checkName(const String& text) const;
    // Writes the remnant under the name with the sheet's material and gauge and the record's count. The
    // lock is taken again first: when another workstation holds the file now, nothing is written and the
    // user is told. 1 when done, 0 when the page stays open.
    int apply(const String& newName, HWND owner);

private:
    bool owns = false;
    bool loaded = false;
    bool readOnly = false;
    bool renamed = false;
    String filePath;
    String remnantName;
    Sheet* edited = nullptr;
    RemnantRecord* stock = nullptr;
};

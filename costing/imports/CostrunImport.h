#pragma once
// The older DOS estimating database: its estimates (a ".HDR" header with numbered item files) read into
// job items, and its cost groups (the manufactured, bought-out and two-dimensional group files that
// "descript.inf" names) read into time records and supplier items. The folders of both are kept in
// "COSTRUN.BRX" in the database folder.

#include "costing/imports/LegacyItemFiles.h"
#include "foundation/Archive.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

class JobItem;
class SupplierTable;
class TimeTable;

class CostrunSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 2000021001;
    static constexpr const char* FileName = "COSTRUN.BRX";

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    // A missing file leaves the folders empty; true when the archive reports no error.
    bool load();
    // Only while the database may be saved (loaded, and the user holds the right to change tables).
    bool save();

    String estimatesFolder;
    String databaseFolder;
};

// Registers the settings' class. Part of the start-up, beside the job classes.
void RegisterCostrunSettings();

// What the group and estimate readers know of "descript.inf".
struct CostrunDescription {
    std::vector<unsigned char> bytes;   // 4965, or empty when the file was not read whole

    static constexpr int Groups = 40;        // type bases
    static constexpr int MaterialNames = 105;
    // Empty outside 1-105.
    String materialName(int group) const;
    // 0 outside 1-40.
    int typeBase(int group) const;
    // row 0-19, column 0 manufactured, 1 bought-out, 2-5 the four "2D GROUP" blocks.
    String groupName(int row, int column) const;
};

// The job item that one 445-byte item record of an estimate becomes. header: the 9444 header bytes;
// position: the record's 1-based position in its item file; fileNumber: 0 for ".000". A gauge number
// outside 1-2361 or a group number outside the tables gives thickness 0, no material and type base 0,
// with a line in problems.
JobItem* MakeCostrunItem(const std::vector<unsigned char>& record, const std::vector<unsigned char>& header,
                         const CostrunDescription& description, int position, int fileNumber, bool ask,
                         std::vector<String>& problems);

// The ".HDR" file of one import, its reader and the job items read so far (owned until taken).
class CostrunHdrFile {
public:
    CostrunHdrFile() = default;
    ~CostrunHdrFile();
    CostrunHdrFile(const CostrunHdrFile&) = delete;
    CostrunHdrFile& operator=(const CostrunHdrFile&) = delete;

    // Asks the reader for the next item and appends it; false at the end of the data.
    bool readNextItem();
    // The items read; the caller owns them afterwards.
    std::vector<JobItem*> takeItems();
    bool hasReader() const { return reader != nullptr; }
    const std::vector<String>& problems() const;

    String path;
    String folder;
    String name;
    std::unique_ptr<CostrunEstimateReader> reader;
    std::vector<JobItem*> items;

private:
    std::vector<String> noProblems;
};

// Opens the file; an ".hdr" (any case) gets its reader over the database folder of the settings in
// "COSTRUN.BRX". A reader that fails is dropped with a word to the user; a file that does not open is
// told when report is set. Null when the file does not open.
std::unique_ptr<CostrunHdrFile> OpenCostrunHdrFile(const char* path, bool report);
// The same with the database folder given (the import command and the tests).
std::unique_ptr<CostrunHdrFile> OpenCostrunHdrFile(const char* path, const char* databaseFolder, bool report);

// Modes of the group import.
enum : int { CostrunFabricationTimes = 1, CostrunInstallationTimes = 2, CostrunSuppliers = 3 };

// Reads "descript.inf" of the folder and every group file it names into the time table (modes 1 and 2) or
// the supplier table (mode 3). True when any record or item was added. Group files that are missing or
// short are skipped and named in problems.
bool ImportCostrunGroups(const char* folder, TimeTable* times, SupplierTable* suppliers, int mode,
                         std::vector<String>* problems = nullptr);

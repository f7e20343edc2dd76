#pragma once
// The item files of the older DOS part files: the tagged text ".out" (newer) and the fixed 435-byte records
// of ".itm" (older), each item read into a new job item; and the fixed-record reader that the older
// estimating database's estimates share (9444-byte header, 4965-byte "descript.inf", 445-byte items).
//
// Every layout is read field by field from explicit little-endian offsets, and every read is checked
// against the size it asked for: a file cut short makes the reader invalid with a word to the user, never a
// record filled from bytes the file did not hold.

#include "foundation/File.h"
#include "foundation/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class JobHeader;
class JobItem;
template <class T> class CursorList;

// The ".out" item file. Lines are compared with blanks and tabs cut from both ends, keywords ignoring case.
class TaggedPartFileReader {
public:
    explicit TaggedPartFileReader(const char* path);

    bool isOpen() const { return opened; }
    const String& path() const { return filePath; }
    // -1 no position, 0 before the first item.
    int currentItem() const { return current; }

    // With a header: the job date, process, reference, customer and company addresses and the five header
    // numbers are read into it. Without one the file is only positioned after its header. 1 when items
    // follow.
    int readHeader(JobHeader* header);
    // Positions before item n (0-based), reading from the start again when n lies behind. 1 when there.
    int seekItem(int n);
    // Item n (-1: the next one) as a new job item; null at the end, without a position or for an item
    // whose "START_ITEM" is missing. An item whose number lines do not fit their fields (a quantity or blank
    // count that is no count, a number past what its field holds) is left out and noted with its line: the
    // next one is read in its place, or, for an item asked for by number, null.
    JobItem* readItem(int n);
    // Whether item n (0-based) was left out so.
    bool wasLeftOut(int n) const;
    // Tells the user, once, which items were left out and why (nothing when none was).
    void reportLeftOut();
    // 1, positioned after the keyword line, when the keyword comes before the item's "END_ITEM"; else 0 with
    // the position unchanged. With report a missing keyword is told to the user.
    int findKey(const char* keyword, bool report);

private:
    bool atEnd() const { return line >= lines.size(); }
    // The next line (empty at the end, which it does not pass).
    String next();
    void skip(int count);
    // Past the next line equal to the keyword; false (at the end) when there is none.
    bool skipTo(const char* keyword);
    // The next line's number as an integer of lowest ... highest; otherwise 0, and the item being read is
    // refused (ofItem) or the 0 noted, with the line and the keyword named.
    int nextInt(const char* keyword, int lowest, int highest, bool ofItem = true);
    double nextNumber(double blankValue);
    void readValues(std::vector<double>& values, int count);
    void readItemFields(JobItem& item);

    String filePath;
    bool opened = false;
    std::vector<String> lines;   // trimmed
    size_t line = 0;
    int current = -1;
    int itemLine = 0;                  // the START_ITEM line of the item being read, 1-based
    bool refusing = false;             // the item being read is refused
    std::vector<String> leftOut;       // why each refused item was, by its line
    std::vector<int> leftOutItems;     // their numbers
};

// A file of fixed-size records, read one record at a time into a new object of the subclass.
class RecordFileReader {
public:
    RecordFileReader(const char* path, int recordSize, bool report);
    virtual ~RecordFileReader() = default;
    RecordFileReader(const RecordFileReader&) = delete;
    RecordFileReader& operator=(const RecordFileReader&) = delete;

    bool isValid() const { return valid; }
    int currentRecord() const { return current; }
    int recordSize() const { return size; }
    // 1 when positioned at record n.
    int seekRecord(int n);
    // Record n as the subclass reads it; null after an error or past the end.
    JobItem* readRecord(int n);

protected:
    // Reads the current record; answers null after reporting through fail.
    virtual JobItem* readCurrent() = 0;
    // Exactly recordSize bytes of the current record into bytes; false (reported, reader closed) when the
    // file is closed or gave fewer.
    bool readExactly(std::vector<unsigned char>& bytes);
    // Tells the user once and closes the reader.
    void fail(const char* errorText);
    // Opens another file of the same reader with another record size (the estimate's three files).
    bool reopen(const char* path, int newSize, bool report);

    File file;
    String filePath;
    int size;
    int current = -1;
    bool valid = false;
    bool reporting;
};

// ".itm": one job item per 435-byte record, numbered from 0.
class ItmFileReader : public RecordFileReader {
public:
    static constexpr int RecordSize = 435;
    ItmFileReader(const char* path, bool report) : RecordFileReader(path, RecordSize, report) {}

protected:
    JobItem* readCurrent() override;
};

// An estimate of the older estimating database: its header file and the database's description file are
// read whole, then the reader stays open on the estimate's item file.
class CostrunEstimateReader : public RecordFileReader {
public:
    static constexpr int HeaderSize = 9444;
    static constexpr int DescriptionSize = 4965;
    static constexpr int ItemSize = 445;

    // headerPath: the estimate's ".HDR"; databaseFolder: where "descript.inf" lies.
    CostrunEstimateReader(const char* headerPath, const char* databaseFolder, bool report);

    // The item file of a header file: its base name padded with 'X' to 7 characters, then "I.000", in the
    // header's folder ("AB.HDR" -> "ABXXXXXI.000").
    static String itemFileName(const char* headerPath);

    const std::vector<unsigned char>& header() const { return headerBytes; }
    const std::vector<unsigned char>& description() const { return descriptionBytes; }
    // The bytes of the last item record read (the estimate import converts them).
    const std::vector<unsigned char>& lastRecord() const { return record; }

    // The next item of the estimate, going on into ".001", ".002" ... when a file ends; null at the end
    // of the data or at a record cut short (told, and the items before it stay). ask: the user may pick
    // a material that is not found (CostrunImport.cpp).
    JobItem* nextItem(bool ask);
    // The number of the current item file (0 for ".000").
    int itemFileNumber() const { return fileNumber; }
    // What the items read so far carried out of range (gauge or group numbers), one line each.
    const std::vector<String>& problems() const { return found; }

protected:
    // Keeps the record's bytes; the estimate import makes the item.
    JobItem* readCurrent() override;

private:
    bool readWhole(std::vector<unsigned char>& bytes, int wanted);

    std::vector<unsigned char> headerBytes;
    std::vector<unsigned char> descriptionBytes;
    std::vector<unsigned char> record;
    String headerPath;
    int fileNumber = 0;
    int recordCount = 0;
    std::vector<unsigned char> fileHeader;   // the first record of the current item file, kept
    std::vector<String> found;
};

// 1 when the user may be asked (a material, a seam or connector to add); 0 while nobody answers, as in the
// hot folder's unattended runs, where an unseen window would stall the watcher.
int LegacyMayAsk();

// Appends text when no element equals it; 1 when appended.
int AddUniqueString(CursorList<String>& list, const char* text);

// Gives the tagged-text importer of the jobs its reader of older ".out" item files. Part of the start-up.
void InstallLegacyItemReaders();

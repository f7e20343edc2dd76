#pragma once
// The shop's service settings, kept alone in "Service.BRX": the three numbered entry lists, the named
// service records with their lines, the service order, and (never stored) the barcode terminal lists read
// from buttons.dat and products.dat beside it. Job items name a record and an entry of the second list by
// number; records copied in from a job's database remember where they came from.

#include "costing/NumberedEntry.h"
#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Database;
class DatabaseCheckReport;
class DatabaseMerger;

// One line of a service record: a code (an entry number of the second list), two texts and a value.
class ServiceLine : public Persistent {
public:
    static constexpr int32_t TypeId = 7080201;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    void assign(const ServiceLine& other) { *this = other; }
    // Both texts and the value; the code is not compared.
    bool equals(const ServiceLine& other) const;

    int32_t code = 0;
    String text1;
    String text2;
    int32_t value = 7;     // 1 to 255 in the editor
};

class ServiceRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 7080202;
    ServiceRecord() = default;
    ServiceRecord(int32_t number, const char* name) : number(number), name(name ? name : "") {}
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    void copyFrom(const ServiceRecord& other) { *this = other; }
    // Mode 1: the same name, text and lines in order; any other mode: the same name.
    bool equals(const ServiceRecord* other, int mode) const;
    // The first line with that code; -1 when none.
    int lineIndex(int code) const;
    // The first line with that code, else a new default line appended: its index.
    int addBlankLine(int code);
    // Each line's code through the merger's mapping of the second list: 1 when every code stayed as it was
    // built in, 0 once one was mapped.
    int remapLines(DatabaseMerger& merger);

    int32_t number = 0;
    String name;
    String text;
    String origin;          // empty for records made here
    std::vector<ServiceLine> lines;
};

class ServiceRecordList : public Persistent {
public:
    static constexpr int32_t TypeId = 7080203;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int count() const { return int(records.size()); }
    int indexOfNumber(int number) const;
    ServiceRecord* recordByNumber(int number);
    ServiceRecord* recordAt(int index) { return index >= 0 && index < count() ? &records[size_t(index)] : nullptr; }
    // Appends a record numbered one above the greatest (0 for an empty list), named "New": its number.
    int addNew();
    bool removeNumber(int number);
    bool removeAt(int index);
    // The number of the first record equal in the mode; -1 when none.
    int findEqual(const ServiceRecord& record, int mode) const;
    void copyFrom(const ServiceRecordList& other) { records = other.records; }
    void clear() { records.clear(); }
    int checkOrigins(DatabaseCheckReport& report) const;
    // Ignoring case; answers how many went.
    int removeByOrigin(const char* origin);

    std::vector<ServiceRecord> records;
};

// The kind codes in the user's order, and a text.
class ServiceOrder : public Persistent {
public:
    static constexpr int32_t TypeId = 9080201;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    void clear()
    {
        kinds.clear();
        text.assign("");
    }

    std::vector<int32_t> kinds;
    String text;
};

// What the service order page does to its working copy, without a window: the kinds offered (at first
// those of the kind table not chosen, in its order) and the kinds chosen, in the user's order.
class ServiceOrderEditing {
public:
    // The kinds the page offers, in their order, and each one's dictionary text (0 for any other kind).
    static const std::vector<int32_t>& KindTable();
    static int kindMessage(int32_t kind);

    explicit ServiceOrderEditing(const ServiceOrder& order);
    // The offered kind at offeredIndex goes before the chosen kind at chosenIndex, or at the end when none
    // or the last one is chosen; answers its place in the chosen list (-1 for a bad index).
    int add(int offeredIndex, int chosenIndex);
    // The chosen kind at the index goes back to the end of the offered list; answers the chosen index to
    // select after it: the same place, or the one before when the last went (-1 when none is left).
    int remove(int chosenIndex);
    // Swaps the chosen kind with its neighbour; answers its new index (the same when it cannot move).
    int moveUp(int chosenIndex);
    int moveDown(int chosenIndex);
    // The working order into the target: kinds and text.
    void applyTo(ServiceOrder& target) const;

    std::vector<int32_t> offered;
    std::vector<int32_t> chosen;
    String text;
};

struct TerminalEntry {
    int32_t number = 0;
    String name;
};

// Button and product numbers of the barcode terminals, one "name = number" a line in two text files.
class TerminalLists {
public:
    // Both files from the database folder; a file that does not open leaves its list empty. True when both
    // lists hold an entry.
    bool load();
    void clear();
    // One file's lines in file order: ";" starts a comment, a line without a name is skipped, a line
    // without "=" is all name with number 0.
    static std::vector<TerminalEntry> parse(const char* text);
    static std::vector<TerminalEntry> readFile(const char* path);
    // The first product with the number; null when none.
    const TerminalEntry* findProduct(int number) const;
    // The product's name, else the number as the barcode text "*%08i*".
    String productText(int number) const;
    static String barcodeText(int number);

    std::vector<TerminalEntry> buttons;
    std::vector<TerminalEntry> products;
};

class ServiceOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 6080201;
    static constexpr const char* FileName = "Service.BRX";
    static constexpr int32_t FileType = 1;

    ServiceOptions() = default;
    ~ServiceOptions() override;
    int32_t typeId() const override { return TypeId; }
    // The lists, the records and the order, each in its own block. Reading replaces everything and names
    // the built-in entries before and after.
    int io(Archive& archive) override;

    // The fixed entries of the second and third list named from the dictionary (made where missing).
    void nameBuiltInEntries();
    void clear();
    void assign(const ServiceOptions& other);
    // From the database folder; a damaged file is reported and set aside before anything is written in its
    // place, the defaults kept; a missing one gives the defaults quietly. The terminal lists are read
    // again whatever came of it.
    bool load();
    // Refused without a loaded database or the right to change tables.
    bool save();
    int checkOrigins(DatabaseCheckReport& report) const;
    int removeByOrigin(const char* origin);
    // Makes these lists the ones report fields read (and no other's).
    void installLists() const;

    NumberedEntryList lists[3];
    ServiceRecordList records;
    ServiceOrder order;
    TerminalLists terminals;
};

// The service record of that number in the merger's source, found in its target by the merger's mode or
// copied there under a new number with the merger's origin and its line codes remapped: the target's
// number, -1 when the source has no such record.
int MergeServiceRecord(DatabaseMerger& merger, int number);

// The database's record (null before the registration).
ServiceOptions* ServiceOptionsOf(Database& database);
// The product's text by the current database's terminal lists (the barcode text without them).
String TerminalProductText(int number);
// The name of the current database's service record of that number; empty for none or a missing one.
String ServiceRecordName(int number);

// Registers the classes and the database member, whose record of the current database is the one whose
// lists are installed. Part of the start-up.
void RegisterServiceOptions();

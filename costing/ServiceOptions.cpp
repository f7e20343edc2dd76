#include "costing/ServiceOptions.h"

#include "database/Database.h"
#include "database/DatabaseCheckReport.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTableType.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

enum : int { MsgNewRecord = 136, MsgServiceRecords = 4752, MsgFirstList = 4723, MsgSecondList = 4792 };

struct BuiltInName {
    int list;
    int number;
    int message;
};

// The entries whose names always follow the user's language, whatever a file holds.
constexpr BuiltInName BuiltInNames[] = {
    {2, 0, 4766}, {2, 1, 4767}, {2, 2, 4768}, {2, 3, 4769}, {2, 4, 1217}, {2, 5, 4770},
    {2, 6, 4771}, {2, 7, 4772}, {2, 8, 4773}, {2, 9, 4774}, {2, 10, 4775},
    {1, 0, 4116}, {1, 1, 4776}, {1, 2, 4777}, {1, 3, 4778}, {1, 4, 4451}, {1, 5, 4779},
};

const ServiceOptions* InstalledOwner = nullptr;

} // namespace

// ------------------------------------------------------------------------------------------------
// Lines and records

int ServiceLine::io(Archive& archive)
{
    archive.ioInt(code);
    archive.ioString(text1);
    archive.ioString(text2);
    archive.ioInt(value);
    return archive.endBlock();
}

bool ServiceLine::equals(const ServiceLine& other) const
{
    return text1.equals(other.text1) && text2.equals(other.text2) && value == other.value;
}

int ServiceRecord::io(Archive& archive)
{
    archive.ioInt(number);
    archive.ioString(name);
    archive.ioString(text);
    archive.ioString(origin);
    archive.endFixedPart();
    int32_t n = int32_t(lines.size());
    archive.ioInt(n);
    if (archive.isWriting()) {
        for (ServiceLine& line : lines)
            archive.writeObject(&line);
    } else {
        lines.clear();
        for (int32_t i = 0; i < n && !archive.failed(); ++i) {
            std::unique_ptr<ServiceLine> line(archive.readObjectAs<ServiceLine>());
            if (line)
                lines.push_back(*line);
            else
                archive.failDamaged();
        }
    }
    return archive.endBlock();
}

bool ServiceRecord::equals(const ServiceRecord* other, int mode) const
{
    if (!other || !name.equals(other->name))
        return false;
    if (mode != 1)
        return true;
    if (!text.equals(other->text) || lines.size() != other->lines.size())
        return false;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].equals(other->lines[i]))
            return false;
    return true;
}

int ServiceRecord::lineIndex(int code) const
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].code == code)
            return int(i);
    return -1;
}

int ServiceRecord::addBlankLine(int code)
{
    const int found = lineIndex(code);
    if (found >= 0)
        return found;
    lines.emplace_back();
    return int(lines.size()) - 1;
}

int ServiceRecord::remapLines(DatabaseMerger& merger)
{
    int unchanged = 1;
    for (ServiceLine& line : lines) {
        int code = line.code;
        unchanged &= merger.remapEntryNumber(code);
        line.code = code;
    }
    return unchanged;
}

// ------------------------------------------------------------------------------------------------
// The record list

int ServiceRecordList::io(Archive& archive)
{
    int32_t n = count();
    archive.ioInt(n);
    if (archive.isWriting()) {
        for (ServiceRecord& record : records)
            archive.writeObject(&record);
    } else {
        records.clear();
        for (int32_t i = 0; i < n && !archive.failed(); ++i) {
            std::unique_ptr<ServiceRecord> record(archive.readObjectAs<ServiceRecord>());
            if (record)
                records.push_back(*record);
            else
                archive.failDamaged();
        }
    }
    return archive.endBlock();
}

int ServiceRecordList::indexOfNumber(int number) const
{
    for (int i = 0; i < count(); ++i)
        if (records[size_t(i)].number == number)
            return i;
    return -1;
}

ServiceRecord* ServiceRecordList::recordByNumber(int number)
{
    return recordAt(indexOfNumber(number));
}

int ServiceRecordList::addNew()
{
    int greatest = -1;
    for (const ServiceRecord& record : records)
        greatest = std::max(greatest, int(record.number));
    records.emplace_back(greatest + 1, DictionaryText(MsgNewRecord));
    return greatest + 1;
}

bool ServiceRecordList::removeNumber(int number)
{
    return removeAt(indexOfNumber(number));
}

bool ServiceRecordList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return false;
    records.erase(records.begin() + index);
    return true;
}

int ServiceRecordList::findEqual(const ServiceRecord& record, int mode) const
{
    for (const ServiceRecord& candidate : records)
        if (candidate.equals(&record, mode))
            return candidate.number;
    return -1;
}

int ServiceRecordList::checkOrigins(DatabaseCheckReport& report) const
{
    int added = 0;
    for (const ServiceRecord& record : records)
        if (!record.origin.isEmpty())
            added += report.add(record.origin.c_str(), 1, DictionaryText(MsgServiceRecords));
    report.addCounts(DictionaryText(MsgServiceRecords), count(), 0);
    return added;
}

int ServiceRecordList::removeByOrigin(const char* origin)
{
    const size_t before = records.size();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const ServiceRecord& r) {
                                     return !r.origin.isEmpty() && r.origin.equalsNoCase(origin ? origin : "");
                                 }),
                  records.end());
    return int(before - records.size());
}

// ------------------------------------------------------------------------------------------------
// The order

int ServiceOrder::io(Archive& archive)
{
    int32_t n = int32_t(kinds.size());
    archive.ioInt(n);
    if (archive.isReading()) {
        kinds.clear();
        if (n < 0 || n > 100000) {
            archive.failDamaged();
            return archive.endBlock();
        }
    }
    for (int32_t i = 0; i < n && !archive.failed(); ++i) {
        int32_t kind = archive.isWriting() ? kinds[size_t(i)] : 0;
        archive.ioInt(kind);
        if (archive.isReading())
            kinds.push_back(kind);
    }
    archive.ioString(text);
    return archive.endBlock();
}

const std::vector<int32_t>& ServiceOrderEditing::KindTable()
{
    static const std::vector<int32_t> kinds = {0, 2, 3, 4, 5};
    return kinds;
}

int ServiceOrderEditing::kindMessage(int32_t kind)
{
    switch (kind) {
    case 0: return 4786;
    case 2: return 4788;
    case 3: return 4790;
    case 4: return 4787;
    case 5: return 4789;
    default: return 0;
    }
}

ServiceOrderEditing::ServiceOrderEditing(const ServiceOrder& order) : chosen(order.kinds), text(order.text)
{
    for (int32_t kind : KindTable())
        if (std::find(chosen.begin(), chosen.end(), kind) == chosen.end())
            offered.push_back(kind);
}

int ServiceOrderEditing::add(int offeredIndex, int chosenIndex)
{
    if (offeredIndex < 0 || offeredIndex >= int(offered.size()))
        return -1;
    const int32_t kind = offered[size_t(offeredIndex)];
    offered.erase(offered.begin() + offeredIndex);
    const int count = int(chosen.size());
    const int at = chosenIndex < 0 || chosenIndex >= count - 1 ? count : chosenIndex;
    chosen.insert(chosen.begin() + at, kind);
    return at;
}

int ServiceOrderEditing::remove(int chosenIndex)
{
    if (chosenIndex < 0 || chosenIndex >= int(chosen.size()))
        return -1;
    offered.push_back(chosen[size_t(chosenIndex)]);
    chosen.erase(chosen.begin() + chosenIndex);
    if (chosen.empty())
        return -1;
    return std::min(chosenIndex, int(chosen.size()) - 1);
}

int ServiceOrderEditing::moveUp(int chosenIndex)
{
    if (chosenIndex <= 0 || chosenIndex >= int(chosen.size()))
        return chosenIndex;
    std::swap(chosen[size_t(chosenIndex)], chosen[size_t(chosenIndex - 1)]);
    return chosenIndex - 1;
}

int ServiceOrderEditing::moveDown(int chosenIndex)
{
    if (chosenIndex < 0 || chosenIndex + 1 >= int(chosen.size()))
        return chosenIndex;
    std::swap(chosen[size_t(chosenIndex)], chosen[size_t(chosenIndex + 1)]);
    return chosenIndex + 1;
}

void ServiceOrderEditing::applyTo(ServiceOrder& target) const
{
    target.kinds = chosen;
    target.text = text;
}

// ------------------------------------------------------------------------------------------------
// Terminal lists

std::vector<TerminalEntry> TerminalLists::parse(const char* text)
{
    const auto trimmed = [](const std::string& s) {
        const size_t first = s.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            return std::string();
        return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
    };
    std::vector<TerminalEntry> entries;
    std::istringstream in(text ? text : "");
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        const size_t equals = line.find('=');
        const std::string name = trimmed(line.substr(0, equals));
        if (name.empty() || name[0] == ';')
            continue;
        String number(equals == std::string::npos ? "" : trimmed(line.substr(equals + 1)).c_str());
        entries.push_back({number.isEmpty() ? 0 : number.toInt(), String(name.c_str())});
    }
    return entries;
}

std::vector<TerminalEntry> TerminalLists::readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream all;
    all << in.rdbuf();
    return parse(all.str().c_str());
}

bool TerminalLists::load()
{
    buttons = readFile(DatabaseFilePath("buttons.dat").c_str());
    products = readFile(DatabaseFilePath("products.dat").c_str());
    return !buttons.empty() && !products.empty();
}

void TerminalLists::clear()
{
    buttons.clear();
    products.clear();
}

const TerminalEntry* TerminalLists::findProduct(int number) const
{
    for (const TerminalEntry& entry : products)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

String TerminalLists::barcodeText(int number)
{
    String text;
    text.format("*%08i*", number);
    return text;
}

String TerminalLists::productText(int number) const
{
    const TerminalEntry* product = findProduct(number);
    return product ? product->name : barcodeText(number);
}

// ------------------------------------------------------------------------------------------------
// The whole record

ServiceOptions::~ServiceOptions()
{
    if (InstalledOwner == this) {
        InstallServiceEntryLists(nullptr, nullptr, nullptr);
        InstalledOwner = nullptr;
    }
}

int ServiceOptions::io(Archive& archive)
{
    if (archive.isReading())
        clear();
    for (NumberedEntryList& list : lists)
        archive.ioObject(&list);
    archive.ioObject(&records);
    archive.ioObject(&order);
    if (archive.isReading())
        nameBuiltInEntries();
    return archive.endBlock();
}

void ServiceOptions::nameBuiltInEntries()
{
    for (const BuiltInName& entry : BuiltInNames)
        lists[entry.list].setName(entry.number, DictionaryText(entry.message));
}

void ServiceOptions::clear()
{
    for (NumberedEntryList& list : lists)
        list.clear();
    records.clear();
    order.clear();
    nameBuiltInEntries();
}

void ServiceOptions::assign(const ServiceOptions& other)
{
    if (&other == this)
        return;
    for (int i = 0; i < 3; ++i)
        lists[i].assign(other.lists[i]);
    records.copyFrom(other.records);
    order = other.order;
    terminals = other.terminals;
}

bool ServiceOptions::load()
{
    const String path = DatabaseFilePath(FileName);
    const TableFileState state = ReadTableFile(*this, path.c_str(), FileType, nullptr, 0);
    // What a damaged file gave before it failed is not kept: the next save must not write it back.
    if (state != TableFileRead)
        clear();
    terminals.load();
    return state == TableFileRead;
}

bool ServiceOptions::save()
{
    return WriteTableFile(*this, DatabaseFilePath(FileName).c_str(), FileType) != 0;
}

// The third list takes no merged entries' origins into account: its entries are all built in.
int ServiceOptions::checkOrigins(DatabaseCheckReport& report) const
{
    return lists[0].checkOrigins(report, DictionaryText(MsgFirstList)) +
           lists[1].checkOrigins(report, DictionaryText(MsgSecondList)) + records.checkOrigins(report);
}

int ServiceOptions::removeByOrigin(const char* origin)
{
    return lists[0].removeByOrigin(origin) + lists[1].removeByOrigin(origin) + records.removeByOrigin(origin);
}

void ServiceOptions::installLists() const
{
    InstallServiceEntryLists(&lists[0], &lists[1], &lists[2]);
    InstalledOwner = this;
}

int MergeServiceRecord(DatabaseMerger& merger, int number)
{
    ServiceOptions* from = ServiceOptionsOf(merger.sourceDatabase());
    ServiceOptions* into = ServiceOptionsOf(merger.targetDatabase());
    const ServiceRecord* source = from ? from->records.recordByNumber(number) : nullptr;
    if (!source || !into)
        return -1;
    if (merger.mode() != 2) {
        const int found = into->records.findEqual(*source, merger.mode());
        if (found >= 0)
            return found;
    }
    const int made = into->records.addNew();
    ServiceRecord& copy = *into->records.recordByNumber(made);
    copy.copyFrom(*source);
    copy.number = made;
    if (!merger.keepsOwnOrigins())
        copy.origin = merger.originText();
    copy.remapLines(merger);
    return made;
}

namespace {

// An entry of one of the lists, matched by name (mode 0) or by name, text and flag (mode 1); mode 2 always
// copies, numbered from the list's first user number on.
int RemapServiceEntry(Persistent& member, const Persistent& source, int number, const MergeRequest& request)
{
    const auto& from = static_cast<const ServiceOptions&>(source);
    auto& into = static_cast<ServiceOptions&>(member);
    if (request.list < 0 || request.list > 2)
        return -1;
    const NumberedEntryList& fromList = from.lists[request.list];
    NumberedEntryList& intoList = into.lists[request.list];
    const int at = fromList.indexOfNumber(number);
    if (at < 0)
        return -1;
    const NumberedEntry& entry = fromList.entryAt(at);
    if (request.mode != 2)
        for (int i = 0; i < intoList.count(); ++i) {
            const NumberedEntry& candidate = intoList.entryAt(i);
            if (request.mode == 1 ? candidate.matches(entry, 1) : candidate.name.equals(entry.name))
                return candidate.number;
        }
    NumberedEntry copy(entry);
    if (request.origin)
        copy.origin = request.origin;
    return intoList.entryAt(intoList.addCopy(copy, 100)).number;
}

} // namespace

ServiceOptions* ServiceOptionsOf(Database& database)
{
    return static_cast<ServiceOptions*>(database.member(MemberServiceOptions));
}

String TerminalProductText(int number)
{
    const ServiceOptions* options = ServiceOptionsOf(GetDatabase());
    return options ? options->terminals.productText(number) : TerminalLists::barcodeText(number);
}

String ServiceRecordName(int number)
{
    ServiceOptions* options = ServiceOptionsOf(GetDatabase());
    const ServiceRecord* record = options && number >= 0 ? options->records.recordByNumber(number) : nullptr;
    return record ? record->name : String();
}

void RegisterServiceOptions()
{
    RegisterType<ServiceLine>(ServiceLine::TypeId);
    RegisterType<ServiceRecord>(ServiceRecord::TypeId);
    RegisterType<ServiceRecordList>(ServiceRecordList::TypeId);
    RegisterType<ServiceOrder>(ServiceOrder::TypeId);
    RegisterType<ServiceOptions>(ServiceOptions::TypeId);
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new ServiceOptions; };
        t.fileName = ServiceOptions::FileName;
        t.fileType = ServiceOptions::FileType;
        t.load = [](Persistent& member, int) { return static_cast<ServiceOptions&>(member).load() ? 1 : 0; };
        t.save = [](Persistent& member) { return static_cast<ServiceOptions&>(member).save() ? 1 : 0; };
        t.prepare = [](Persistent& member) { static_cast<ServiceOptions&>(member).nameBuiltInEntries(); };
        t.afterRead = [](Persistent& member, Database& database, int) {
            if (&database == &GetDatabase())
                static_cast<ServiceOptions&>(member).installLists();
        };
        t.reportOrigins = [](Persistent& member, DatabaseCheckReport& report) {
            return static_cast<ServiceOptions&>(member).checkOrigins(report);
        };
        t.deleteOrigin = [](Persistent& member, const char* origin) {
            return static_cast<ServiceOptions&>(member).removeByOrigin(origin);
        };
        t.remapEntry = RemapServiceEntry;
        t.remapRecord = MergeServiceRecord;
        return t;
    }();
    RegisterDatabaseTable(MemberServiceOptions, &type);
}

#include "costing/imports/CostExchange.h"

#include "costing/imports/ClashWarning.h"
#include "foundation/Archive.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTransfer.h"
#include "foundation/Dictionary.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <memory>
#include <type_traits>

namespace {

enum : int { TextClashCaption = 290, TextClashThere = 4572, TextClashQuestion = 4573 };

template <class Table> bool WriteTable(const char* path, Table& table, int fileType)
{
    Archive archive(path, ArchiveWrite, fileType);
    if (archive.failed())
        return false;
    archive.ioObject(&table);
    return archive.close() != 0;
}

template <class Table> bool ReadTable(const char* path, Table& table, int fileType)
{
    table.clear();
    if (!path || !FileExists(path))
        return false;
    Archive archive(path, ArchiveRead, fileType);
    if (archive.failed())
        return false;
    Table read;
    if (!archive.ioObject(&read) || archive.failed()) {
        table.clear();
        return false;
    }
    table.takeRecords(read);
    return true;
}

// What one clash comes to.
enum class Settle { Append, Rename, Replace, Skip, Stop };

Settle Decide(const ClashAsker& ask, const String& name, int& previous)
{
    const int answer = ask(name, previous);
    if (answer == ClashCancelled)
        return Settle::Stop;
    previous = answer & (ClashChoice1 | ClashChoice2 | ClashChoice3);
    if (answer & ClashExtraUsed)
        return Settle::Skip;
    if (answer & ClashChoice2)
        return Settle::Rename;
    if (answer & ClashChoice3)
        return Settle::Replace;
    return Settle::Skip;
}

// Copies of the named records of one table into another, the clashes of their names settled one by one.
template <class Table>
TakeOverResult TakeOverRecords(const Table& source, const std::vector<int>& indices, Table& target, const ClashAsker& ask)
{
    TakeOverResult result;
    int previous = ClashChoice2;
    for (int index : indices) {
        const auto* record = source.recordOrNull(index);
        if (!record)
            continue;
        ++result.checked;
        std::unique_ptr<std::remove_const_t<std::remove_pointer_t<decltype(record)>>> copy(record->clone());
        const int clash = target.findByName(copy->name.c_str());
        Settle settle = clash ? Decide(ask, copy->name, previous) : Settle::Append;
        if (settle == Settle::Stop) {
            result.cancelled = true;
            break;
        }
        switch (settle) {
        case Settle::Rename:
            copy->name = FreeExchangeName(copy->name, [&](const String& n) { return target.findByName(n.c_str()) != 0; });
            [[fallthrough]];
        case Settle::Append: target.add(copy.release()); break;
        case Settle::Replace:
            target.remove(clash);
            // The freed slot is the first empty one unless an earlier slot was empty already.
            target.add(copy.release());
            break;
        default: break;
        }
    }
    return result;
}

}  // namespace

bool WriteExchangeFile(const char* path, TimeTable& table)
{
    return WriteTable(path, table, ExchangeTimesFileType);
}

bool WriteExchangeFile(const char* path, SupplierTable& table)
{
    return WriteTable(path, table, ExchangeSuppliersFileType);
}

bool ReadExchangeFile(const char* path, TimeTable& table)
{
    return ReadTable(path, table, ExchangeTimesFileType);
}

bool ReadExchangeFile(const char* path, SupplierTable& table)
{
    return ReadTable(path, table, ExchangeSuppliersFileType);
}

bool WriteExchangeFile(const char* path, SpecTable& table)
{
    Archive archive(path, ArchiveWrite, ExchangeSpecsFileType);
    if (archive.failed())
        return false;
    const int written = TransferWithRecords(
        archive, [&](Archive& a) { return a.ioObject(&table) ? 1 : 0; },
        [&](DatabaseMerger& merger) { table.remapAll(merger); });
    return archive.close() != 0 && written;
}

bool ReadExchangeFile(const char* path, SpecTable& table)
{
    table.clear();
    if (!path || !FileExists(path))
        return false;
    Archive archive(path, ArchiveRead, ExchangeSpecsFileType);
    if (archive.failed())
        return false;
    SpecTable read;
    // The records part is checked before anything is merged: a damaged file leaves the database as it was.
    const int done = TransferWithRecords(
        archive, [&](Archive& a) { return a.ioObject(&read) ? 1 : 0; },
        [&](DatabaseMerger& merger) { read.remapAll(merger); });
    if (!done || archive.failed())
        return false;
    table.takeRecords(read);
    return true;
}

String FreeExchangeName(const String& name, const std::function<bool(const String&)>& taken)
{
    if (!taken(name))
        return name;
    String candidate;
    for (int i = 2; i <= 999; ++i) {
        candidate.format("%s #%i", name.c_str(), i);
        if (!taken(candidate))
            return candidate;
    }
    return candidate;
}

ClashAsker ClashWarningAsker(Window* owner)
{
    return [owner](const String& name, int preselected) {
        Dictionary& dictionary = TheDictionary();
        String text;
        text.format("\"%s\"\n\n%s. %s", name.c_str(), dictionary.text(TextClashThere), dictionary.text(TextClashQuestion));
        return ShowClashWarning(owner, text.c_str(), dictionary.text(TextClashCaption), preselected,
                                ClashChoice1 | ClashChoice2 | ClashChoice3 | ClashOfferCancel | ClashOfferExtra,
                                0x30);
    };
}

TakeOverResult TakeOverTimeRecords(const TimeTable& source, const std::vector<int>& indices, TimeTable& target,
                                   const ClashAsker& ask)
{
    return TakeOverRecords(source, indices, target, ask);
}

TakeOverResult TakeOverSpecifications(const SpecTable& source, const std::vector<int>& indices, SpecTable& target,
                                      const ClashAsker& ask)
{
    return TakeOverRecords(source, indices, target, ask);
}

TakeOverResult TakeOverSupplierItems(const SupplierTable& source, const std::vector<std::pair<int, int>>& items,
                                     SupplierTable& target, const ClashAsker& ask)
{
    TakeOverResult result;
    int previous = ClashChoice2;
    for (const auto& [supplierIndex, itemIndex] : items) {
        const Supplier* supplier = source.recordOrNull(supplierIndex);
        const SupplierItem* item = supplier ? supplier->itemOrNull(itemIndex) : nullptr;
        if (!item)
            continue;
        ++result.checked;
        Supplier* into = nullptr;
        if (const int found = target.findByName(supplier->name.c_str()))
            into = target.recordOrNull(found);
        if (!into) {
            into = new Supplier(supplier->name.c_str());
            into->percentage = supplier->percentage;
            target.add(into);
        }
        std::unique_ptr<SupplierItem> copy(item->clone());
        const int clash = into->findItem(copy->code.c_str());
        Settle settle = clash ? Decide(ask, copy->code, previous) : Settle::Append;
        if (settle == Settle::Stop) {
            result.cancelled = true;
            break;
        }
        switch (settle) {
        case Settle::Rename:
            copy->code = FreeExchangeName(copy->code, [&](const String& n) { return into->findItem(n.c_str()) != 0; });
            [[fallthrough]];
        case Settle::Append: into->addItem(copy.release()); break;
        case Settle::Replace:
            into->removeItem(clash);
            into->addItem(copy.release());
            break;
        default: break;
        }
    }
    return result;
}

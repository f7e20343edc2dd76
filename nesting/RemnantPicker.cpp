/*
 * Keeps a cached list of remnant records in step with the remnant folder and picks sheets from it.
 * A search first refreshes and sorts the records, then returns the path of the first one that
 * fits; PickRemnantSheet loads that file, takes a copy from stock and, if this fails, notes the
 * title as tried and searches again. Record file names and tried names are both bare titles
 * without extension, which is what lets them be compared.
 */
#include "nesting/RemnantPicker.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/ShellItem.h"
#include "nesting/Sheet.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

String PickerFolder()
{
    String folder;
    ProgramPaths::pathString(folder, PathRemnants);
    return folder;
}

String PickerTitle(const char* fileName)
{
    String title(fileName);
    CutExtension(title);
    return title;
}

} // namespace

RemnantPicker::RemnantPicker()
{
    records.setGrowthStep(32);
    triedNames.setGrowthStep(32);
}

RemnantPicker::~RemnantPicker()
{
    records.deleteAllObjects();
    triedNames.deleteAllObjects();
}

void RemnantPicker::refresh(bool clearFirst)
{
    if (clearFirst)
        records.deleteAllObjects();
    const String folder = PickerFolder();
    // Without a folder no record can be backed by a file, so the cache is emptied.
    if (folder.isEmpty() || !FileExists(folder.c_str())) {
        records.deleteAllObjects();
        return;
    }
    DynPtrArray<ShellItem> listed;
    EnumerateFiles(listed, folder.plus("/").c_str(), "*.rem", 0, 0, 1);
    std::vector<bool> struck(size_t(listed.count()), false);
    // Titles to their place in the listing: a folder of thousands is matched in one pass.
    std::unordered_map<std::string, int> byTitle;
    // Runs backwards so that, where two entries share a title, the one listed first is stored last
    // and wins.
    for (int i = listed.count() - 1; i >= 0; --i)
        byTitle[PickerTitle(listed.at(i)->fileName).c_str()] = i;
    auto pathOf = [&folder](const ShellItem& item) { return folder.plus("/").plus(item.fileName); };

    for (int r = 0; r < records.count();) {
        RemnantRecord* record = records.at(r);
        const auto at = byTitle.find(record->fileName.c_str());
        // A listed file already claimed by an earlier record counts as not found, so a second
        // record of the same title is dropped.
        const int found = at != byTitle.end() && !struck[size_t(at->second)] ? at->second : -1;
        if (found < 0) {
            // The next record moves into place r, so r is not advanced here.
            records.removeAt(r, true);
            continue;
        }
        const ShellItem& item = *listed.at(found);
        if (item.written.compare(record->fileTime) != 0) {
            // A file that cannot be read now keeps its record and old time, so the next refresh tries again.
            RemnantRecord fresh;
            if (Sheet::readRemnantRecord(pathOf(item).c_str(), &fresh)) {
                record->materialName = fresh.materialName;
                record->thickness = fresh.thickness;
                record->usedPercent = fresh.usedPercent;
                record->size = fresh.size;
                record->count = fresh.count;
                record->fileTime = item.written;
            }
        }
        struck[size_t(found)] = true;
        ++r;
    }
    // What no record claimed is new. An unreadable file gets no record and, staying unclaimed, is
    // tried again at the next refresh.
    for (int i = 0; i < listed.count(); ++i) {
        if (struck[size_t(i)])
            continue;
        const ShellItem& item = *listed.at(i);
        auto record = std::make_unique<RemnantRecord>();
        record->fileName = PickerTitle(item.fileName);
        record->fileTime = item.written;
        if (Sheet::readRemnantRecord(pathOf(item).c_str(), record.get()))
            records.insertAt(record.release());
    }
    listed.deleteAllObjects();
}

void RemnantPicker::clearTried()
{
    triedNames.deleteAllObjects();
}

int RemnantPicker::addTried(const char* name)
{
    // A null name is stored as an empty one. Repeated names are not merged, so the returned count
    // includes them.
    triedNames.insertAt(new String(name ? name : ""));
    return triedNames.count();
}

bool RemnantPicker::wasTried(const char* name) const
{
    for (const String* tried : triedNames)
        if (tried && std::strcmp(tried->c_str(), name) == 0)
            return true;
    return false;
}

String RemnantPicker::findRemnantFile(int material, int gauge, double stockValue)
{
    refresh(false);
    if (records.count() > 1) {
        // Only the pointers are rearranged: the same set goes back into the owning array, so
        // nothing is freed or owned twice. Equal shares keep their present order.
        std::vector<RemnantRecord*> order(records.begin(), records.end());
        std::stable_sort(order.begin(), order.end(),
                         [](const RemnantRecord* a, const RemnantRecord* b) { return a->usedPercent > b->usedPercent; });
        for (int i = 0; i < records.count(); ++i)
            records.at(i) = order[size_t(i)];
    }
    String name;
    double thickness = 0;
    const MaterialTable* table = MaterialsOf(GetDatabase());
    if (!table || !table->lookup(material, gauge, &name, &thickness))
        return String();
    // Widens the limit a little: with a tolerance of 0.01 and a stock value of 60, a share of
    // 60.05 still passes and 60.2 does not. Of shares 80, 50 and 30 the 50 is then returned.
    const double t = 10 * CurrentUnits().tolerance();
    for (const RemnantRecord* record : records) {
        if (std::strcmp(record->materialName.c_str(), name.c_str()) != 0 || record->thickness != thickness)
            continue;
        if (record->count <= 0 || record->usedPercent >= stockValue + t || wasTried(record->fileName.c_str()))
            continue;
        return PickerFolder().plus("/").plus(record->fileName.c_str()).plus(RemnantExtension);
    }
    return String();
}

Sheet* PickRemnantSheet(RemnantPicker& picker, int material, int gauge, double stockValue)
{
    for (;;) {
        const String path = picker.findRemnantFile(material, gauge, stockValue);
        if (path.isEmpty())
            return nullptr;
        auto sheet = std::make_unique<Sheet>(path.c_str(), nullptr);
        // consumeRemnant gives 1 only once the lowered count is written, so a sheet leaves here
        // with its copy already taken.
        if (sheet->hasRemnantName() && sheet->consumeRemnant())
            return sheet.release();
        String title = FileNamePart(path.c_str(), false);
        CutExtension(title);
        // Ends the loop eventually: the next search skips this title, where it would otherwise
        // return the same file again.
        picker.addTried(title.c_str());
    }
}

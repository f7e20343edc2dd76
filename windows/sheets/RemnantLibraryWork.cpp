/*
 * Turns imported parts or a plain rectangle into remnants and stores them as files in a remnant
 * folder. RemnantsFromImport and MakeRectangularRemnant both yield a NewRemnant, a sheet with its
 * outline part plus the record describing it, with material and gauge looked up in the material
 * table. StoreNewRemnants takes a list of them and writes under the name found on the outline, so
 * that name has to be set before the call. Apart from that path, the list filter is read and
 * written through an archive, and a failed read leaves the default filter.
 */
#include "windows/sheets/RemnantLibraryWork.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/Sheet.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <cmath>
#include <map>
#include <string>

namespace {

enum : int { MsgNewRemnantName = 136 };
constexpr int LastNameNumber = 998;
constexpr uint32_t ExtentMask = 751;

const MaterialTable* Materials()
{
    return MaterialsOf(GetDatabase());
}

// The pair's positions in the material table; the nearest gauge of the material when no gauge matches.
void FindPair(const String& material, double thickness, int32_t& materialIndex, int32_t& gaugeIndex)
{
    // Callers take a negative index as "no pair", so both are set before the early return for a
    // missing table or an empty material.
    materialIndex = gaugeIndex = -1;
    const MaterialTable* table = Materials();
    if (!table || material.isEmpty())
        return;
    int m = -1, g = -1;
    if (!table->findGauge(material.c_str(), thickness, m, g))
        table->findNearestGauge(material.c_str(), thickness, m, g);
    materialIndex = m;
    gaugeIndex = g;
}

} // namespace

int RemnantLibraryLayout::io(Archive& archive)
{
    archive.ioString(filter.material);
    archive.ioDouble(filter.thickness);
    int32_t mode = filter.mode;
    archive.ioInt(mode);
    // A file can hold a number outside the enumeration; such a mode becomes RemnantsAll. On
    // writing the filter is left as it is.
    if (archive.isReading())
        filter.mode = mode >= RemnantsUnused && mode <= RemnantsAll ? mode : RemnantsAll;
    return archive.endBlock();
}

void RegisterRemnantLibraryClasses()
{
    RegisterType<RemnantLibraryLayout>(RemnantLibraryLayout::TypeId);
}

int ReadRemnantLibraryLayout(const char* path, RemnantLibraryLayout& layout)
{
    // Reset first, so that each early return below leaves a default filter and not the caller's
    // old one.
    layout.filter = RemnantFilter();
    if (!path || !FileExists(path))
        return 0;
    Archive archive(path, ArchiveRead, 0, ArchiveIgnoreAll);
    if (archive.failed())
        return 0;
    // Read into a scratch record: a damaged file never leaves half a filter.
    std::unique_ptr<RemnantLibraryLayout> read(archive.readObjectAs<RemnantLibraryLayout>());
    if (!read || archive.failed())
        return 0;
    layout.filter = read->filter;
    return 1;
}

int WriteRemnantLibraryLayout(const char* path, RemnantLibraryLayout& layout)
{
    Archive archive(path, ArchiveWrite, 0, ArchiveIgnoreAll);
    if (archive.failed())
        return 0;
    archive.writeObject(&layout);
    // The state is taken before close(), and success needs both: no error while writing and a
    // close that succeeded.
    const bool failed = archive.failed();
    return archive.close() && !failed ? 1 : 0;
}

String RemnantLibraryLayoutPath()
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    return FolderPart(module, false).plus("rvdetail.brx");
}

String FreeRemnantName(const RemnantFolderRecords& folder)
{
    const String base(DictionaryText(MsgNewRemnantName));
    String name = base;
    // With the plain name and the one ending in 2 both present, i = 2 gives a name that exists, i
    // = 3 gives a free one and the loop stops there.
    for (int i = 2; FileExists(folder.pathOf(name).c_str()) && i <= LastNameNumber; ++i)
        name.format("%s%i", base.c_str(), i);
    return name;
}

NewRemnant MakeRectangularRemnant(const String& name, const String& material, double thickness)
{
    int32_t materialIndex = -1, gaugeIndex = -1;
    FindPair(material, thickness, materialIndex, gaugeIndex);
    String materialName = material;
    double gaugeThickness = thickness;
    // Without a pair the table knows (an empty folder chose none) the table's first gauge is offered.
    const MaterialTable* table = Materials();
    // If this lookup fails the indices stay negative, the next branch is passed over too, and the
    // sheet is made without a known pair.
    if (table && (materialIndex < 0 || gaugeIndex < 0) && table->lookup(0, 0, &materialName, &gaugeThickness))
        materialIndex = gaugeIndex = 0;
    else if (table && materialIndex >= 0 && gaugeIndex >= 0)
        table->lookup(materialIndex, gaugeIndex, &materialName, &gaugeThickness);
    // The fallback size stands when there is no pair or when either side of the table's sheet size
    // is not positive.
    Size size(1500, 3000);
    if (table && materialIndex >= 0 && gaugeIndex >= 0) {
        const Size stock = table->sheetSize(materialIndex, gaugeIndex);
        if (stock.width() > 0 && stock.height() > 0)
            size = stock;
    }
    // The outline is handed to the sheet as a raw pointer; nothing in this function frees it.
    Part* outline = MakeRectanglePart(Extent::fromBounds(0, 0, size.width(), size.height()), IslandOuter, "", 0);
    outline->name = name;
    NewRemnant made;
    made.sheet = std::make_unique<Sheet>(materialIndex, gaugeIndex, outline, nullptr, nullptr);
    made.record = std::make_unique<RemnantRecord>();
    made.record->materialName = materialName;
    made.record->thickness = gaugeThickness;
    made.record->size = size;
    made.record->count = 1;
    return made;
}

namespace {

// The imported piece as a remnant (its inner contours taken out as regions), named by the caller; none
// (the piece deleted) without an outer contour.
NewRemnant RemnantOfPiece(Part* part, const JobPart& source, const String& material, double thickness)
{
    NewRemnant remnant;
    auto regions = std::make_unique<PartList>();
    for (int i = 0; i < part->islandCount(); ++i) {
        Island* island = part->island(i);
        if (!island || island->kind != IslandInner)
            continue;
        // The island is used again below, so it is detached and not deleted. Stepping i back makes
        // the loop visit the island that slides into the gap: with inner contours at 1 and 2,
        // removing 1 moves the other to 1, and ++i comes back to it.
        part->islands.removeAt(i--, false);
        // As the contour of a part of its own the island is now an outer one, and it is oriented
        // again after the change of kind.
        island->kind = IslandOuter;
        island->orient();
        auto* region = new Part;
        region->appendIsland(island);
        region->invalidate(true, true, true);
        regions->add(region);
    }
    // The part has lost islands, so it is invalidated before its extents and area are asked for
    // below.
    part->invalidate(true, true, true);
    bool outer = false;
    for (int i = 0; i < part->islandCount(); ++i)
        outer = outer || (part->island(i) && part->island(i)->kind == IslandOuter);
    // The caller has already detached the piece from its job part, so it must be freed here. The
    // empty remnant tells the caller to pass over it.
    if (!outer) {
        delete part;
        return remnant;
    }
    String materialName = material;
    double gaugeThickness = thickness;
    int32_t materialIndex = -1, gaugeIndex = -1;
    const MaterialTable* table = Materials();
    // The pair stored with the job part comes first; the caller's pair serves only when that one
    // is unset or unknown to the table.
    if (table && source.material >= 0 && source.gauge >= 0 &&
        table->lookup(source.material, source.gauge, &materialName, &gaugeThickness)) {
        materialIndex = source.material;
        gaugeIndex = source.gauge;
    } else {
        // Both are set again because the failed lookup was given their addresses.
        materialName = material;
        gaugeThickness = thickness;
        FindPair(material, thickness, materialIndex, gaugeIndex);
    }
    // The sheet receives the region list only when it holds something; otherwise it gets null and
    // the unique_ptr frees the empty list.
    remnant.sheet = std::make_unique<Sheet>(materialIndex, gaugeIndex, part, nullptr,
                                            regions->count() ? regions.release() : nullptr);
    remnant.record = std::make_unique<RemnantRecord>();
    RemnantRecord& record = *remnant.record;
    record.materialName = materialName;
    record.thickness = gaugeThickness;
    Extent box;
    part->extents(box, ExtentMask);
    record.size = Size(box.width(), box.height());
    const double boxArea = box.width() * box.height();
    // The share of the bounding box that the outline does not cover: a 1000 by 500 box with an
    // area of 400000 gives (500000 - 400000) / 500000 * 100 = 20. The absolute value makes the
    // sign of the area irrelevant, and a box without area gives 0 instead of a division by zero.
    record.usedPercent = boxArea != 0 ? (boxArea - std::abs(part->area())) / boxArea * 100 : 0;
    record.count = 1;
    return remnant;
}

} // namespace

std::vector<NewRemnant> RemnantsFromImport(DynPtrArray<JobItem>& items, const String& material, double thickness)
{
    std::vector<NewRemnant> made;
    // The number of each name so far: the outlines of one drawing come as parts of one item, or as items of
    // their own when the import separated them.
    std::map<std::string, int> taken;
    for (JobItem* item : items) {
        if (!item)
            continue;
        for (JobPart* jobPart : item->parts) {
            if (!jobPart || !jobPart->geometry)
                continue;
            Part* whole = jobPart->geometry;
            // The geometry changes hands here: the job part no longer refers to it, and a second
            // run over the same items would pass this part over.
            jobPart->geometry = nullptr;
            whole->removeLeads();
            // A drawing of several outlines apart comes as one part: each outline with what lies in it is
            // a remnant of its own.
            DynPtrArray<Part> pieces(false);
            SeparatePieces(*whole, pieces);
            std::vector<Part*> outlines{whole};
            for (Part* piece : pieces)
                if (piece)
                    outlines.push_back(piece);
            // The drawing's parts come unnamed: they take the item's name, the drawing's title.
            const String name = whole->name.isEmpty() ? item->itemName : whole->name;
            for (Part* piece : outlines) {
                NewRemnant remnant = RemnantOfPiece(piece, *jobPart, material, thickness);
                if (!remnant.sheet)
                    continue;
                String pieceName = name;
                // A new key starts at 0, so the first piece keeps the bare name and the next gets
                // "-2". Pieces left out above never reach this line and use up no number.
                const int k = taken[name.c_str()]++;
                if (k > 0)
                    pieceName.append(String().format("-%i", k + 1).c_str());
                remnant.sheet->outline->name = pieceName;
                made.push_back(std::move(remnant));
            }
        }
    }
    return made;
}

RemnantStoreCount StoreNewRemnants(const String& folder, std::vector<NewRemnant>& remnants,
                                   const RemnantOverwriteQuestion& ask, bool tell, HWND owner)
{
    // Each remnant ends in exactly one of the three counts, so together they add up to the size of
    // the list.
    RemnantStoreCount count;
    RemnantFolderRecords records(folder.c_str());
    bool yesToAll = false;
    bool noToAll = false;
    for (std::size_t i = 0; i < remnants.size(); ++i) {
        NewRemnant& remnant = remnants[i];
        if (!remnant.sheet || !remnant.record || !remnant.sheet->outline) {
            ++count.refused;
            continue;
        }
        const String name = remnant.sheet->outline->name;
        // This comes before the "no to all" test, so a bad name is counted as refused even after
        // the user has stopped the writing.
        if (!CheckRemnantName(name, tell)) {
            ++count.refused;
            continue;
        }
        // No to all stops the writing there: the user keeps the folder as it is from that remnant on.
        if (noToAll) {
            ++count.skipped;
            continue;
        }
        const String path = records.pathOf(name);
        if (FileExists(path.c_str()) && !yesToAll) {
            bool all = false;
            // Without a question to ask, an existing file is kept; "all" is then still false, so
            // later remnants are still written. A "no" for all sets noToAll, a "yes" for all sets
            // yesToAll below.
            if (!ask || !ask(name, i + 1 < remnants.size(), all)) {
                ++count.skipped;
                noToAll = all;
                continue;
            }
            yesToAll = all;
        }
        RemnantRecord& record = *remnant.record;
        // The lock is held across the write and given back whether the write succeeded or not; a
        // file that cannot be locked is left untouched.
        if (!record.lock(path.c_str(), owner)) {
            ++count.refused;
            continue;
        }
        if (remnant.sheet->writeRemnantFile(path.c_str(), &record, 0))
            ++count.written;
        else
            ++count.refused;
        record.unlock();
    }
    return count;
}

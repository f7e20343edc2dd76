/*
 * Keeps two slot lists: the materials, each owning its gauges, are handled here, and the facings
 * are mostly left to RecordTable. Stored pairs are indices, so a deleted material or gauge leaves
 * a null slot when others follow it, and the loops test for null. Loading falls back from the
 * table file to the older file and then to a default material. In a merger, resolvePair rewrites a
 * pair of the source table into a pair of this one, copying only what it does not find or may not
 * match. RegisterMaterialTable must have run before MaterialsOf can answer; the hooks it installs
 * fetch the table from the database at each call.
 */
#include "tables/materials/MaterialTable.h"

#include "database/Database.h"
#include "database/DatabaseCheckReport.h"
#include "database/DatabaseMerger.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "items/model/ItemModelHooks.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/materials/ParameterSet.h"

#include <cmath>

namespace {

// Texts of the material table.
enum : int {
    TextOutside = 114, TextInside = 115, TextDefaultMaterial = 134, TextNoInsulation = 184,
    TextUnknown = 251, TextMaterialFileUnreadable = 342, TextImportingOlderFile = 343,
    TextInsulation = 1217, TextMaterials = 1867, TextFacings = 3274
};

const int MaterialOlderFileTypes[] = {1, -1};

// Where nothing better is known, sheets are nested on this size.
const Size DefaultSheet(3000, 1500);

// The default material: gauge numbers with their metric and imperial thicknesses.
struct DefaultGauge {
    int number;
    double metric;
    double imperial;
};
// The row order becomes the gauge index of the default material: number 24 is gauge 0, number 10
// is gauge 6. The imperial column is stored, not computed (1.0 / 25.4 = 0.0394 stands as 0.039),
// so a changed row needs both values.
constexpr DefaultGauge DefaultGauges[] = {
    {24, 0.6, 0.024}, {22, 0.8, 0.032}, {20, 1.0, 0.039}, {18, 1.2, 0.047},
    {16, 1.6, 0.062}, {14, 2.0, 0.079}, {10, 3.0, 0.118},
};

} // namespace

const RecordTableInfo MaterialTable::Info = {FileName, 2, MaterialOlderFileTypes, TextFacings,
                                             &DatabaseMerger::resolveMaterialExtra};

MaterialTable::MaterialTable() : RecordTable(Info)
{
    nameNoneRecords();
}

MaterialTable::~MaterialTable()
{
    // The base knows nothing of this list, so the materials have to be deleted here; the facings
    // are the base's.
    clearMaterials();
}

void MaterialTable::nameNoneRecords()
{
    // The qualified call names the none facing. Without the qualifier this method would call
    // itself without end.
    RecordTable::nameNoneRecords();
    undefinedMaterial.name = DictionaryText(TextUnknown);
}

// ------------------------------------------------------------------------------------------------
// The file

int MaterialTable::io(Archive& archive)
{
    // Reading replaces the whole table, so the old contents of both lists go first; writing must
    // leave them alone.
    if (archive.isReading()) {
        clearMaterials();
        clear();
    }
    // The materials precede the facings in the stream. The order is part of the file format and is
    // the same for reading and writing.
    ioMaterials(archive);
    ioRecords(archive);
    // A failure may come after some records were already read. Both lists are emptied, so that no
    // half-read table remains whose indices would point at the wrong material.
    if (archive.isReading() && archive.failed()) {
        clearMaterials();
        clear();
    }
    return archive.endBlock();
}

// Reads or writes the materials' part. In type 2 the slot list closes its own fixed part and the
// two reserved words form a second one; in type 1 the words follow the list directly and share its
// fixed part.
int MaterialTable::ioMaterials(Archive& archive)
{
    // Two reserved words follow the materials; type 1 files keep them in the materials' part.
    int32_t reserved[2] = {0, 0};
    // Only reading can meet type 1. Writing takes the other branch whatever the file type, so the
    // slot list is the one form written.
    if (archive.isReading() && archive.fileType() == 1) {
        ReadCountedList(archive, materials);
    } else {
        IoSlotList(archive, materials);
        archive.endFixedPart();
    }
    archive.ioInt(reserved[0]);
    archive.ioInt(reserved[1]);
    archive.endFixedPart();
    return !archive.failed();
}

bool MaterialTable::load(const char* givenPath, int interactive)
{
    // The resolved path is kept in the table, so a later save without a path goes to the same
    // file.
    path = givenPath ? String(givenPath) : DatabaseFilePath(FileName);
    ChangeExtension(".BRX", path);
    TableFileState state = ReadTableFile(*this, path.c_str(), Info.fileType, Info.olderFileTypes, interactive);
    if (state == TableFileRead)
        return true;
    // The fallbacks start from an empty table. This also drops the facings, which neither
    // createDefault nor importInf would remove.
    clearMaterials();
    clear();
    // Only a missing file gives way to the older one: a damaged one stays as it is until the table is
    // saved, when it is set aside unchanged, and the older file's materials never replace the shop's.
    bool read = false;
    if (state == TableFileMissing) {
        String older(path);
        ChangeExtension(".INF", older);
        if (FileExists(older.c_str())) {
            if (interactive) {
                String text;
                text.format("%s:\n\n%s\n\n%s.", DictionaryText(TextMaterialFileUnreadable), path.c_str(),
                            DictionaryText(TextImportingOlderFile));
                FoundationMessage(text.c_str(), DictionaryText(TextInformationTitle), HookOk | HookIconInformation);
            }
            read = importInf(older.c_str(), interactive);
        }
    }
    // Covers a missing older file, one that could not be imported and a damaged table file alike.
    // The table then has a usable material, yet the answer stays false because nothing was read.
    if (!read)
        createDefault();
    return read;
}

bool MaterialTable::save(const char* givenPath)
{
    // A given path replaces the remembered one for later saves as well. Without one, the
    // remembered path is used, and the database folder only when there is none yet.
    if (givenPath)
        path = givenPath;
    else if (path.isEmpty())
        path = DatabaseFilePath(FileName);
    // The extension is forced here too, so a path ending in ".INF" cannot cause the older file to
    // be overwritten with the new format.
    ChangeExtension(".BRX", path);
    return WriteTableFile(*this, path.c_str(), Info.fileType) != 0;
}

void MaterialTable::createDefault()
{
    clearMaterials();
    Material* material = new Material(MaterialSheet);
    material->name = DictionaryText(TextDefaultMaterial);
    // The unit system is read once, when the material is created. The thicknesses are then plain
    // numbers, 0.8 or 0.032 for number 22, and this method does not convert them if the units
    // change later.
    bool metric = CurrentUnits().isMetric();
    for (const DefaultGauge& g : DefaultGauges)
        material->gauges.insertAt(new Gauge(metric ? g.metric : g.imperial, g.number), -1);
    materials.insertAt(material, -1);
}

// ------------------------------------------------------------------------------------------------
// Materials

const Material* MaterialTable::material(int index, bool noNone) const
{
    if (const Material* found = materialSlot(index))
        return found;
    return noNone ? nullptr : &undefinedMaterial;
}

bool MaterialTable::hasMaterials() const
{
    for (const Material* m : materials)
        if (m)
            return true;
    return false;
}

// Filling the first hole leaves the indices of all other materials unchanged: with slots A, empty,
// B the new material gets index 1 and B stays 2. Because indices are reused, a pair still naming a
// deleted material will name the new one.
int MaterialTable::addMaterial(Material* material)
{
    for (int i = 0; i < materials.count(); ++i) {
        if (!materials.at(i)) {
            materials.at(i) = material;
            return i;
        }
    }
    materials.insertAt(material, -1);
    return materials.count() - 1;
}

bool MaterialTable::removeMaterial(int index)
{
    return DeleteSlot(materials, index);
}

void MaterialTable::copyMaterialsFrom(const MaterialTable& other)
{
    // Copying a table onto itself would otherwise delete the materials before they are cloned.
    if (&other == this)
        return;
    clearMaterials();
    // Empty slots are copied as nulls, because skipping one would shift every later index and
    // break the pairs that use it.
    for (const Material* m : other.materials)
        materials.insertAt(m ? m->clone(true) : nullptr, -1);
}

// ------------------------------------------------------------------------------------------------
// Look-ups

Gauge* MaterialTable::gauge(int material, int gauge) const
{
    const Material* found = materialSlot(material);
    return found ? found->gaugeSlot(gauge) : nullptr;
}

bool MaterialTable::lookup(int material, int gauge, String* name, double* thickness) const
{
    const Material* found = materialSlot(material);
    if (!found)
        return false;
    // The name is written before the gauge is tested, so a call with a bad gauge answers false but
    // has already set the name. The thickness is left untouched in that case.
    if (name)
        *name = found->name;
    const Gauge* g = found->gaugeSlot(gauge);
    if (!g)
        return false;
    if (thickness)
        *thickness = g->thickness;
    return true;
}

String MaterialTable::describe(int material, int gauge, int sheet) const
{
    String text;
    // Only a negative index reads as none. An index of zero or more whose slot is empty or past
    // the end gives an empty text.
    if (material < 0)
        text = DictionaryText(TextNone);
    const Material* found = materialSlot(material);
    if (!found)
        return text;
    text.appendString(found->name);
    const Gauge* g = found->gaugeSlot(gauge);
    if (!g)
        return text;
    text.append(" x ");
    text.appendString(g->label());
    if (sheet >= 0 && size_t(sheet) < g->sheetSizes.size()) {
        String number;
        // The format is built in two steps: the units supply the number format, which is set in
        // twice. If they gave "%.0f", the result would be " - %.0f x %.0f", which then takes the
        // two doubles of the size.
        CurrentUnits().numberFormat(&number, 0);
        String format;
        format.format(" - %s x %s", number.c_str(), number.c_str());
        const Size& size = g->sheetSizes[size_t(sheet)];
        text.appendFormat(format.c_str(), size.x, size.y);
    }
    return text;
}

Size MaterialTable::sheetSize(int material, int gauge) const
{
    const Gauge* g = this->gauge(material, gauge);
    return g ? g->sheetSize() : DefaultSheet;
}

int MaterialTable::findByName(const char* name) const
{
    for (int i = 0; i < materials.count(); ++i)
        if (materials.at(i) && materials.at(i)->name.equalsNoCase(name))
            return i;
    return -1;
}

int MaterialTable::findMatching(const Material& wanted) const
{
    for (int i = 0; i < materials.count(); ++i)
        if (materials.at(i) && materials.at(i)->matches(wanted))
            return i;
    return -1;
}

double MaterialTable::findNearestGauge(const char* name, double thickness, int& material, int& gauge) const
{
    // The tolerance serves as the stopping rule here, not as a limit on the answer: a gauge far
    // off is still returned with its difference, and the caller decides whether it is near enough.
    const double tolerance = Units::thicknessTolerance();
    material = -1;
    gauge = -1;
    // Larger than any real difference, so the first gauge met is taken. It is also the answer when
    // no material has the name or none of the namesakes has a gauge.
    double best = 2147483647.0;
    // Several materials may share the name: the next is searched only while nothing near was found.
    for (int i = 0; i < materials.count() && best > tolerance; ++i) {
        const Material* m = materials.at(i);
        if (!m || !m->name.equalsNoCase(name))
            continue;
        for (int j = 0; j < m->gaugeCount() && best > tolerance; ++j) {
            const Gauge* g = m->gaugeSlot(j);
            if (!g)
                continue;
            double d = std::fabs(g->thickness - thickness);
            // The strict comparison keeps the first of equally near gauges. For gauges 0.6, 0.8
            // and 1.0 and a wanted 0.85 the differences are 0.25, 0.05 and 0.15, so gauge 1 is
            // chosen.
            if (d < best) {
                best = d;
                material = i;
                gauge = j;
            }
        }
    }
    return best;
}

bool MaterialTable::findGauge(const char* name, double thickness, int& material, int& gauge) const
{
    int nearMaterial = -1;
    int nearGauge = -1;
    double difference = findNearestGauge(name, thickness, nearMaterial, nearGauge);
    // The material is reported even when the gauge is refused. A caller must therefore go by the
    // answer or the gauge, not by a material of 0 or more.
    material = nearMaterial;
    gauge = -1;
    // A difference exactly equal to the tolerance is accepted, in step with the search, which also
    // stops there.
    if (difference > Units::thicknessTolerance())
        return false;
    gauge = nearGauge;
    return true;
}

bool MaterialTable::findByGaugeNumber(const char* name, int number, int& material, int& gauge) const
{
    // Both outs are cleared before the search, so a failed call also wipes a material that an
    // earlier findGauge had put into the same variables.
    material = -1;
    gauge = -1;
    for (int i = 0; i < materials.count(); ++i) {
        const Material* m = materials.at(i);
        if (!m || !m->name.equalsNoCase(name))
            continue;
        for (int j = 0; j < m->gaugeCount(); ++j) {
            const Gauge* g = m->gaugeSlot(j);
            if (g && g->gaugeNumber == number) {
                material = i;
                gauge = j;
                return true;
            }
        }
    }
    return false;
}

int MaterialTable::firstOfKind(bool needGauge, int kind) const
{
    for (int i = 0; i < materials.count(); ++i) {
        const Material* m = materials.at(i);
        if (m && m->kind == kind && (!needGauge || m->firstGauge() >= 0))
            return i;
    }
    return -1;
}

// Keeps as much of the pair as it can. If material 2 exists and its first gauge is in slot 1, the
// pair (2, 9) becomes (2, 1); only a missing material, or one without gauges, is replaced by
// another.
bool MaterialTable::validateSelection(int& material, int& gauge) const
{
    if (const Material* m = materialSlot(material)) {
        if (m->gaugeSlot(gauge))
            return true;
        gauge = m->firstGauge();
        if (gauge >= 0)
            return true;
    }
    // The fallback is always a sheet material, even when the pair named an insulation. Without one
    // that has a gauge, both indices end as -1 and the answer is false.
    material = firstOfKind(true, MaterialSheet);
    const Material* m = materialSlot(material);
    gauge = m ? m->firstGauge() : -1;
    return gauge >= 0;
}

// A position in names is not a material index, because other kinds and empty slots are skipped.
// With the slots sheet, insulation, sheet, the second sheet name is at position 1 but its material
// at index 2.
int MaterialTable::namesOfKind(std::vector<String>& names, int kind) const
{
    int added = 0;
    for (const Material* m : materials) {
        if (m && m->kind == kind) {
            names.push_back(m->name);
            ++added;
        }
    }
    return added;
}

String MaterialTable::insulationSideText(int side)
{
    static const int Sides[] = {TextNoInsulation, TextInside, TextOutside};
    return side >= 0 && side < 3 ? String(DictionaryText(Sides[side])) : String();
}

// ------------------------------------------------------------------------------------------------
// Facings

const Facing* MaterialTable::extraRecord(int index, bool noNone) const
{
    if (const Facing* found = recordOrNull(index))
        return found;
    // Every absent facing reads as the one none facing, without the "*" of the other tables.
    return noNone ? nullptr : &noneRecord;
}

int MaterialTable::findFacing(const Facing& wanted) const
{
    return findSame(wanted, MatchName);
}

// ------------------------------------------------------------------------------------------------
// Merging, compaction, the origin report

int MaterialTable::resolvePair(const MaterialTable& source, int& material, int& gauge, const MergeRequest& request)
{
    // The two ints are input and output at once: they index the source here and this table on
    // return. Both source records are therefore fetched before either int is overwritten.
    const Material* from = source.materialSlot(material);
    if (!from) {
        material = -1;
        gauge = -1;
        return 0;
    }
    // May be null, for a pair without a gauge or with a stale one. The material is still resolved
    // then, and only the gauge becomes -1.
    const Gauge* fromGauge = from->gaugeSlot(gauge);
    // These two stay -1 until something is found, and each -1 leads to a copy below. A newly
    // copied material always has found at -1, so its gauge is copied as well.
    int at = -1;
    int found = -1;
    if (request.mode == MatchNever) {
        // Mode 2 copies: two namesake materials or two gauges of one thickness stay two, so a file written
        // this way names the very records its items used, and reversing the merger gives them back.
        if (materialSlot(request.pairedTarget))
            at = request.pairedTarget;
    } else {
        findMatchingPair(*from, fromGauge, request.mode == MatchNameAndValues, at, found);
    }
    if (at < 0) {
        // Copied without its gauges, because only the one the pair names is added below. Other
        // gauges arrive when pairs naming them are resolved.
        Material* copy = from->clone(false);
        if (request.origin)
            copy->origin = request.origin;
        at = addMaterial(copy);
    }
    material = at;
    if (!fromGauge) {
        gauge = -1;
        return 1;
    }
    if (found < 0) {
        Gauge* copy = fromGauge->clone(true);
        if (request.origin)
            copy->origin = request.origin;
        // Appending to a matched material alters a record this table already had. The gauge
        // carries its own origin, so deleteByOrigin can later take it out and leave the material.
        found = materials.at(at)->addGauge(copy);
    }
    gauge = found;
    return 1;
}

// Example: two namesakes at 1 and 4 hold the gauges 0.8 and 1.0. A wanted 1.0 gives material 4
// with its gauge, while a wanted 1.5 gives material 1 and gauge -1.
void MaterialTable::findMatchingPair(const Material& wanted, const Gauge* wantedGauge, bool full, int& material,
                                     int& gauge) const
{
    material = -1;
    gauge = -1;
    // Materials match by name whatever the mode. Every namesake is searched for the gauge, as the
    // look-up by name and thickness does, so a file read back into the shop it came from finds the
    // second of two namesakes rather than adding its gauge to the first.
    for (int i = 0; i < materials.count(); ++i) {
        const Material* m = materials.at(i);
        if (!m || !m->matches(wanted))
            continue;
        // Only the first match is remembered as the fallback; a later one replaces it only when it
        // holds the gauge.
        if (material < 0)
            material = i;
        int at = wantedGauge ? m->findGauge(*wantedGauge, full) : -1;
        if (at >= 0) {
            material = i;
            gauge = at;
            return;
        }
        // Without a wanted gauge later namesakes cannot be a better answer, so the first match
        // ends the search.
        if (!wantedGauge)
            return;
    }
}

// Sends one request for each gauge, and one for a material that has none: materials with 3, 0 and
// 2 gauges make 6 requests before the facings are added.
int MaterialTable::addAllToMerger(DatabaseMerger& merger)
{
    int requests = 0;
    for (int i = 0; i < materials.count(); ++i) {
        const Material* m = materials.at(i);
        if (!m)
            continue;
        // A material without gauges passes too, so that compaction keeps it.
        bool passed = false;
        for (int j = 0; j < m->gaugeCount(); ++j) {
            if (!m->gaugeSlot(j))
                continue;
            // Copies are passed because resolving a pair rewrites its indices to those of the
            // target table, while the loops still need i and j.
            int material = i;
            int gauge = j;
            merger.resolveMaterial(material, gauge);
            ++requests;
            passed = true;
        }
        if (!passed) {
            int material = i;
            int gauge = -1;
            merger.resolveMaterial(material, gauge);
            ++requests;
        }
    }
    return requests + RecordTable::addAllToMerger(merger);
}

int MaterialTable::takeRecords(MaterialTable& other)
{
    // The count has to be taken before the list is replaced. With 10 material slots before and 7
    // taken over, this part of the answer is 3; it is negative when more slots arrive than were
    // there.
    int before = materials.count();
    materials.copyPointers(other.materials);
    // The other list must let go of the pointers without deleting the materials, which now belong
    // to this table. If it kept them, both tables would delete the same objects.
    other.materials.setSize(0);
    return before - materials.count() + RecordTable::takeRecords(other);
}

int MaterialTable::deleteByOrigin(const char* origin)
{
    // An empty origin is what records not merged in carry, so matching it would delete the shop's
    // own materials.
    if (!origin || !*origin)
        return 0;
    int deleted = 0;
    // Bound by reference so that the slot itself can be set to null; a plain copy of the pointer
    // would leave the list holding a deleted material.
    for (Material*& m : materials) {
        if (!m)
            continue;
        if (m->origin.equalsNoCase(origin)) {
            deleted += m->gaugeCount() + 1;
            delete m;
            m = nullptr;
            continue;
        }
        // Reached for a material that stays: gauges merged into it are removed one by one.
        for (Gauge*& g : m->gauges) {
            if (g && g->origin.equalsNoCase(origin)) {
                delete g;
                g = nullptr;
                ++deleted;
            }
        }
        // Only empty slots at the end are cut, so the remaining gauges keep their indices: a, x,
        // b, x with both x deleted becomes a, empty, b.
        m->gauges.trimTrailingNulls();
    }
    // The material list keeps its length: the facings' base trims its own list only.
    return deleted + RecordTable::deleteByOrigin(origin);
}

int MaterialTable::checkReport(DatabaseCheckReport& report) const
{
    int added = 0;
    int good = 0;
    int empty = 0;
    // A null pointer stands for an empty slot, an empty text for a record that was not merged in.
    // The latter counts as good but adds no origin line to the report.
    auto count = [&](const String* origin, const char* title) {
        if (!origin) {
            ++empty;
            return;
        }
        ++good;
        if (!origin->isEmpty())
            added += report.add(origin->c_str(), 1, title);
    };
    for (const Material* m : materials) {
        if (!m) {
            count(nullptr, nullptr);
            continue;
        }
        const char* title = DictionaryText(m->kind == MaterialInsulation ? TextInsulation : TextMaterials);
        count(&m->origin, title);
        // Gauges are listed under the title of their material's kind and counted with the
        // materials: a material with two gauges and one empty gauge slot adds 3 good and 1 empty.
        for (const Gauge* g : m->gauges)
            count(g ? &g->origin : nullptr, title);
    }
    for (const Facing* f : records)
        count(f ? &f->origin : nullptr, DictionaryText(TextFacings));
    // One pair of totals covers materials, gauges and facings together, although its heading names
    // only the materials.
    report.addCounts(DictionaryText(TextMaterials), good, empty);
    return added;
}

// ------------------------------------------------------------------------------------------------
// Registration

namespace {

const DatabaseTableType& MaterialTableType()
{
    // Built once, at the first call. TableOf compares the address of this object, so it has to
    // stay one object for the whole run.
    static const DatabaseTableType type = [] {
        DatabaseTableType t = TableTypeFor<MaterialTable>();
        t.resolvePair = [](Persistent& member, const Persistent& source, int& material, int& gauge,
                           const MergeRequest& request) {
            return static_cast<MaterialTable&>(member).resolvePair(static_cast<const MaterialTable&>(source),
                                                                   material, gauge, request);
        };
        // Every installation needs a material to make anything of.
        t.ensureDefaults = [](Persistent& member, Database&) {
            MaterialTable& table = static_cast<MaterialTable&>(member);
            // Empty slots do not count as materials, so a list holding nothing but nulls is
            // replaced too.
            if (!table.hasMaterials())
                table.createDefault();
        };
        t.findMaterialGauge = [](const Persistent& member, const char* name, double thickness, int gaugeNumber,
                                 int& material, int& gauge) {
            const MaterialTable& table = static_cast<const MaterialTable&>(member);
            // A thickness or number of 0 means not given. The thickness goes first, and the number
            // is tried only if no gauge is near enough. After a thickness failure without a
            // number, the material may be set with gauge -1, though the answer is 0.
            if (thickness != 0 && table.findGauge(name, thickness, material, gauge))
                return 1;
            return gaugeNumber != 0 && table.findByGaugeNumber(name, gaugeNumber, material, gauge) ? 1 : 0;
        };
        t.validateMaterialPair = [](const Persistent& member, int& material, int& gauge) {
            return int(static_cast<const MaterialTable&>(member).validateSelection(material, gauge));
        };
        t.materialName = [](const Persistent& member, int index) {
            const Material* m = static_cast<const MaterialTable&>(member).materialSlot(index);
            return m ? String(m->name) : String();
        };
        return t;
    }();
    return type;
}

// The older numbered list: read from "Material.inf" at every load, never written.
const DatabaseTableType& OldMaterialListType()
{
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new MaterialTable(); };
        t.fileName = MaterialTable::OlderListName;
        t.flags = TableReadOnly;
        t.load = [](Persistent& member, int) {
            // The second argument makes the import non-interactive, whatever the caller of load
            // passed.
            return int(static_cast<MaterialTable&>(member).importInf(
                DatabaseFilePath(MaterialTable::OlderListName).c_str(), 0));
        };
        t.prepare = [](Persistent& member) { static_cast<MaterialTable&>(member).nameNoneRecords(); };
        // Can be shared because both table types create the same class, which is what the function
        // casts to.
        t.materialName = MaterialTableType().materialName;
        return t;
    }();
    return type;
}

MaterialTable* TableOf(Database& database, int member, const DatabaseTableType& type)
{
    Persistent* table = database.member(member);
    // The cast checks nothing at run time, so the registered type is compared first. It also tells
    // the two material lists apart, as both are of class MaterialTable.
    return table && database.memberType(member) == &type ? static_cast<MaterialTable*>(table) : nullptr;
}

} // namespace

MaterialTable* MaterialsOf(Database& database)
{
    return TableOf(database, MemberMaterials, MaterialTableType());
}

MaterialTable* OldMaterialsOf(Database& database)
{
    return TableOf(database, MemberOldMaterials, OldMaterialListType());
}

void RegisterMaterialTable()
{
    RegisterType<MaterialTable>(MaterialTable::TypeId);
    RegisterType<Material>(Material::TypeId);
    RegisterType<Gauge>(Gauge::TypeId);
    RegisterType<Facing>(Facing::TypeId);
    RegisterParameterSetClasses();
    RegisterDatabaseTable(MemberMaterials, &MaterialTableType());
    RegisterDatabaseTable(MemberOldMaterials, &OldMaterialListType());

    // Works on the open database's table as it is at the time of the call. For an invalid pair the
    // answer is false and the thickness keeps the caller's value.
    TheItemModelHooks().materialThickness = [](int material, int gauge, double& thickness) {
        MaterialTable* table = MaterialsOf(GetDatabase());
        return table && table->lookup(material, gauge, nullptr, &thickness);
    };
    TheItemModelHooks().nearestGauge = [](int material, double thickness, int& gauge) {
        MaterialTable* table = MaterialsOf(GetDatabase());
        Material* found = table && material >= 0 ? table->materialSlot(material) : nullptr;
        if (!found)
            return false;
        // Written even when the search fails, so the caller's gauge is then negative and its
        // former value lost.
        gauge = found->nearestGauge(thickness, true);
        return gauge >= 0;
    };

    // The tool tables key their material records by material name and gauge thickness.
    MaterialLookup& tools = TheMaterialLookup();
    tools.lookup = [](int material, int gauge, const char*& name, double& thickness) {
        MaterialTable* table = MaterialsOf(GetDatabase());
        Gauge* found = table ? table->gauge(material, gauge) : nullptr;
        if (!found)
            return false;
        // The pointer leads into the material's own text, not to a copy. It holds only while the
        // material exists and its name is unchanged, so a caller that keeps the name must copy it.
        name = table->materialSlot(material)->name.c_str();
        thickness = found->thickness;
        return true;
    };
    tools.findGauge = [](const char* name, double thickness, int& material, int& gauge) {
        MaterialTable* table = MaterialsOf(GetDatabase());
        return table && table->findGauge(name, thickness, material, gauge);
    };
    tools.gaugeText = [](int material, int gauge, String& text) {
        MaterialTable* table = MaterialsOf(GetDatabase());
        Gauge* found = table ? table->gauge(material, gauge) : nullptr;
        if (found)
            text = found->label();
        return found != nullptr;
    };
    tools.materialCount = []() {
        MaterialTable* table = MaterialsOf(GetDatabase());
        return table ? table->materialCount() : 0;
    };
    tools.gaugeCount = [](int material) {
        MaterialTable* table = MaterialsOf(GetDatabase());
        Material* found = table ? table->materialSlot(material) : nullptr;
        // Counts slots, empty ones included, so a caller running through the indices must expect
        // lookup to refuse some of them.
        return found ? found->gauges.count() : 0;
    };
}

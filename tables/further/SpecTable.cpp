/*
 * Finds, compares, merges and imports specifications, which are addressed by a 1-based index with
 * 0 for none. load reads the table's own file and turns to importInf when that file is missing.
 * findList narrows a specification's rows through candidateRows and hands what is left to
 * rowForSize, which picks one. In a merge, findMatch gives the record comparison sameListAs as its
 * row test, so that row indices are looked up on the side they belong to. RegisterSpecTable makes
 * the table known at start-up and hands the material page two callbacks, one to copy the table and
 * one to put a copy back.
 */
#include "tables/further/SpecTable.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/Stiffener.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/DamperTable.h"
#include "tables/further/SupportTable.h"
#include "tables/materials/MaterialSpecifications.h"
#include "tables/materials/MaterialTable.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

enum : int {
    TextSpecificationNone = 162,
    TextSpecifications = 1446,
    TextSpecificationsImported = 1444,
    TextSpecificationImportCaption = 1445
};

// The parameters of a specification row (kind 0).
enum : int {
    SpecShape = 1000, SpecMaterial = 3000, SpecFirstSize = 1001, SpecSecondSize = 1003, SpecMeasure = 1004,
    SpecClass = 1005, SpecGauge = 3001, SpecLength = 3004, SpecConnector = 2000, SpecOtherConnector = 2003,
    SpecSeam = 2001, SpecStiffener = 3002, SpecStiffenerSpacing = 3003, SpecSupport = 3014, SpecAncillary = 3007,
    SpecSplitter = 3005, SpecAirturn = 3006, SpecSecondSeam = 2002, SpecDamper = 3016, SpecConnectorValue = 3019
};

// "material.inf": per 6233-byte block, after the material's own fields, eight specification slots.
constexpr int SpecInfSlots = 8;
constexpr int SpecInfRows = 10;
// The field groups lie end to end: eight names of 31 bytes from 801 end at 1049, where the short
// names start, and eight of those at 6 bytes end at 1097, where the shapes start.
constexpr int SpecInfNameAt = 801;
constexpr int SpecInfNameWidth = 31;
constexpr int SpecInfShortNameAt = 1049;
constexpr int SpecInfShortNameWidth = 6;
constexpr int SpecInfShapeAt = 1097;
constexpr int SpecInfRowsAt = 1117;
// One slot is ten rows of 60 bytes, so this must stay SpecInfRows times SpecInfRowSize.
constexpr int SpecInfSlotSize = 600;
constexpr int SpecInfRowSize = 60;
// Ten 4-byte limits per slot, 40 bytes, for eight slots: 5913 + 320 = 6233, the end of the block.
constexpr int SpecInfLimitsAt = 5913;
constexpr int SpecInfMaterialNameWidth = 31;
// The connector and seam numbers of the older files count within a shape group of this many.
constexpr int SpecInfSeamsPerGroup = 20;

// Copied bytewise because the fields sit at odd offsets such as 1117, where reading through an
// int32_t pointer would be misaligned. The bytes are taken in the machine's own order.
int32_t SpecInfInt32(const unsigned char* bytes, int offset)
{
    int32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// As SpecInfInt32 for two bytes; the value is signed, so a stored negative stays negative in the
// int.
int SpecInfInt16(const unsigned char* bytes, int offset)
{
    int16_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// A damaged file's NaN or infinite limit reads as 0, so it never reaches the comparisons.
double SpecInfLimit(const unsigned char* bytes, int offset)
{
    const double value = OlderFileFloat(bytes, offset);
    return std::isfinite(value) ? value : 0.0;
}

// The seam of an older number within its shape group; an oval number that names no seam falls back on
// the round one 20 lower.
int SpecInfSeam(const SeamTable* seams, int number, int shapeType)
{
    if (seams)
        return seams->infNumberToIndex(number, shapeType);
    // Without a seam table the index is worked out from the group size: number 5 of shape type 2
    // gives 5 + 20 * 1 = 25. Shape types outside 1 to 3 give 0.
    return shapeType >= 1 && shapeType <= 3 ? number + SpecInfSeamsPerGroup * (shapeType - 1) : 0;
}

// The tolerance is that of the units in force at the time of the call, and a difference of exactly
// the tolerance still counts as equal.
bool SameWithin(double a, double b)
{
    return std::fabs(a - b) <= CurrentUnits().tolerance();
}

// Two record indices of a row name the same record, each read in its own database's table.
template <class Table, class Same>
bool SameRecords(const Table* table, int index, const Table* otherTable, int otherIndex, Same same)
{
    const auto* a = table ? table->record(index, true) : nullptr;
    const auto* b = otherTable ? otherTable->record(otherIndex, true) : nullptr;
    // Two rows that both lack the record agree, and one lacking it alone is a difference. The
    // comparison below is therefore reached only with both pointers set.
    if (!a || !b)
        return !a && !b;
    return same(*a, *b);
}

}  // namespace

const RecordTableInfo SpecTable::Info = {"Specs.BRX", 3, nullptr, TextSpecifications,
                                         &DatabaseMerger::resolveSpecification, TextSpecificationNone};

SpecTable* SpecificationsOf(Database& database)
{
    return RegisteredTable<SpecTable>(database, MemberSpecifications, TableTypeFor<SpecTable>());
}

bool SpecTable::load(int reportMissing)
{
    const TableFileState state = loadFile(reportMissing);
    if (state == TableFileRead)
        return true;
    // A damaged file is set aside by the next save, never imported over.
    if (state != TableFileMissing)
        return false;
    // An import that brings in nothing makes load answer false, the same as having no older file
    // at all.
    return importInf() > 0;
}

int SpecTable::findFirst(int kind, int id, double x) const
{
    for (int i = 0; i < records.count(); ++i) {
        const ParameterSet* set = records.at(i);
        // An id of 0 skips the condition test, so the kind alone decides. The answer is one above
        // the array position: a hit at position 0 returns 1, which keeps 0 free for "none".
        if (set && (kind == -1 || set->kind == kind) && (id == 0 || set->hasMatch(id, x)))
            return i + 1;
    }
    return 0;
}

// For types 1 to 4 the result is 1 shifted left by the type, so each shape has a bit of its own
// and several can share one mask.
int SpecTable::shapeBit(int shapeType)
{
    switch (shapeType) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 8;
    case 4: return 16;
    default: return 0;
    }
}

int SpecTable::findForImport(const char* name, int shapeType, int material) const
{
    if (!name)
        return 0;
    const int bit = shapeBit(shapeType);
    for (int i = 0; i < records.count(); ++i) {
        const ParameterSet* set = records.at(i);
        // Each condition is asked of the whole set. A specification with one row for shape type 1
        // and another row for material 5 is found for the pair of them, even if no single row has
        // both.
        if (set && set->kind == 0 && set->hasMatch(SpecShape, bit) && set->hasMatch(SpecMaterial, material) &&
            set->name.equalsNoCase(name))
            return i + 1;
    }
    return 0;
}

int SpecTable::findMatch(const RecordTable& source, int index, const MergeRequest& request) const
{
    // -1 means that the source holds no record at this index, which a caller must keep apart from
    // 0, no equal record in this table.
    const ParameterSet* wanted = source.recordOrNull(index);
    if (!wanted)
        return -1;
    if (request.mode == MatchNever)
        return 0;
    // This table's rows name records of the target database, the source's rows those of the source.
    Database* own = const_cast<Database*>(request.target);
    // The const is cast away because sameListAs takes plain references, which it passes on to the
    // table look-ups; it compares records and changes none.
    Database* other = const_cast<Database*>(request.source);
    // Left as constructed when either database is missing, since row indices can't be resolved
    // without both.
    ParameterSet::ListComparison sameList;
    if (own && other)
        sameList = [own, other](const ParameterList& a, const ParameterList& b) {
            return sameListAs(a, *own, b, *other);
        };
    for (int i = 0; i < records.count(); ++i)
        if (records.at(i) && records.at(i)->sameAs(wanted, request.mode, sameList))
            return i + 1;
    return 0;
}

bool SpecTable::sameListAs(const ParameterList& list, Database& database, const ParameterList& other,
                           Database& otherDatabase)
{
    if (list.conditions.count() != other.conditions.count() && list.values.count() != other.values.count())
        return false;
    // The materials are read ahead of the other parameters because a gauge index means something
    // only within its material.
    const int material = TruncatedInt32(list.valueOf(SpecMaterial));
    const int otherMaterial = TruncatedInt32(other.valueOf(SpecMaterial));
    // Loads one parameter of both rows into a and b as whole numbers. The two variables are reused
    // for each kind of record, so every comparison must come straight after its own call.
    auto id = [&](int parameter, int& a, int& b) {
        a = TruncatedInt32(list.valueOf(parameter));
        b = TruncatedInt32(other.valueOf(parameter));
    };
    int a = 0;
    int b = 0;
    id(SpecShape, a, b);
    // Shape bits mean the same in every database, so they are compared directly, unlike the
    // indices further down.
    if (a != b || !SameWithin(list.valueOf(SpecLength), other.valueOf(SpecLength)) ||
        !SameWithin(list.valueOf(SpecConnectorValue), other.valueOf(SpecConnectorValue)))
        return false;

    const MaterialTable* materials = MaterialsOf(database);
    const MaterialTable* otherMaterials = MaterialsOf(otherDatabase);
    const Material* m = materials ? materials->material(material, true) : nullptr;
    const Material* n = otherMaterials ? otherMaterials->material(otherMaterial, true) : nullptr;
    // Past this test m and n are either both set or both null, which is why checking m alone is
    // enough before n is used.
    if ((m == nullptr) != (n == nullptr) || (m && !m->matches(*n)))
        return false;
    // The gauges themselves are compared, not their indices, as equal materials may list them at
    // different places. Rows without a material skip this step.
    if (m) {
        id(SpecGauge, a, b);
        if (!m->gaugeOrEmpty(a, false)->matches(*n->gaugeOrEmpty(b, false), true))
            return false;
    }

    const ConnectorTable* connectors = ConnectorsOf(database);
    const ConnectorTable* otherConnectors = ConnectorsOf(otherDatabase);
    // First connector is held against first and other against other, so two rows with the same
    // pair the other way round differ.
    for (int parameter : {SpecConnector, SpecOtherConnector}) {
        id(parameter, a, b);
        if (!SameRecords(connectors, a, otherConnectors, b,
                         [](const Connector& x, const Connector& y) { return x.equals(&y, 1); }))
            return false;
    }
    id(SpecSeam, a, b);
    if (!SameRecords(SeamsOf(database), a, SeamsOf(otherDatabase), b,
                     [](const Seam& x, const Seam& y) { return x.sameAs(&y, 1); }))
        return false;
    id(SpecStiffener, a, b);
    if (!SameRecords(StiffenersOf(database), a, StiffenersOf(otherDatabase), b,
                     [](const Stiffener& x, const Stiffener& y) { return x.matches(&y, 1); }))
        return false;
    id(SpecSplitter, a, b);
    if (!SameRecords(SplittersOf(database), a, SplittersOf(otherDatabase), b,
                     [](const Splitter& x, const Splitter& y) { return x.matches(&y, 1); }))
        return false;
    id(SpecSupport, a, b);
    if (!SameRecords(SupportsOf(database), a, SupportsOf(otherDatabase), b,
                     [](const SupportRecord& x, const SupportRecord& y) { return x.equals(&y, true); }))
        return false;
    id(SpecAirturn, a, b);
    if (!SameRecords(AirturnsOf(database), a, AirturnsOf(otherDatabase), b,
                     [](const Airturn& x, const Airturn& y) { return x.equals(&y, true); }))
        return false;
    id(SpecDamper, a, b);
    return SameRecords(DampersOf(database), a, DampersOf(otherDatabase), b,
                       [](const Damper& x, const Damper& y) { return x.equals(&y, 1); });
}

bool SpecTable::remapAll(DatabaseMerger& merger)
{
    // Nothing is undone on a failure: the records ahead of the failing one keep what
    // remapReferences did to them.
    for (ParameterSet* set : records)
        if (set && !set->remapReferences(merger))
            return false;
    return true;
}

ParameterList* SpecTable::findList(const ParameterSet& specification, int shape, int material, double firstSize,
                                   double secondSize, double measure, int itemClass)
{
    return rowForSize(specification, candidateRows(specification, shape, material, measure, itemClass), shape,
                      firstSize, secondSize);
}

ParameterSet::Candidates SpecTable::candidateRows(const ParameterSet& specification, int shape, int material,
                                                  double measure, int itemClass)
{
    // Starts from all rows and lets each filter shrink the same list. The chain stops at the first
    // filter that leaves nothing, and the empty list is then the answer. The measure comes last
    // and its count isn't tested, since rowForSize accepts an empty list.
    ParameterSet::Candidates candidates = specification.allLists();
    if (specification.filterCandidates(SpecShape, shape, candidates) > 0 &&
        specification.filterCandidates(SpecMaterial, material, candidates) > 0 &&
        specification.filterCandidates(SpecClass, itemClass, candidates) > 0 && specification.usesMeasure())
        specification.filterCandidates(SpecMeasure, measure, candidates);
    return candidates;
}

ParameterList* SpecTable::rowForSize(const ParameterSet& specification, ParameterSet::Candidates candidates,
                                     int shape, double firstSize, double secondSize)
{
    // The candidates come by value because the size filter below shrinks them; a caller can use
    // its own list again for the next size.
    if (candidates.empty())
        return nullptr;
    // A round duct has one size, whatever the specification's mode.
    const bool oneSize = shape == 4 || specification.usesOneSize();
    // A position within candidates, not a row number of the specification. With two sizes the
    // first narrows the list in place, so the position that bestList then gives refers to the
    // narrowed list, which is also the one indexed at the end.
    int best = -1;
    if (oneSize)
        best = specification.bestList(SpecFirstSize, firstSize, &candidates);
    else if (specification.filterCandidates(SpecFirstSize, firstSize, candidates) > 0)
        best = specification.bestList(SpecSecondSize, secondSize, &candidates);
    return best >= 0 ? candidates[size_t(best)] : nullptr;
}

int SpecTable::importInf()
{
    File file(DatabaseFilePath(LegacyFileName));
    if (!file.open(FileRead))
        return 0;
    MaterialTable* materials = MaterialsOf(GetDatabase());
    const SeamTable* seams = SeamsOf(GetDatabase());
    // One buffer serves every block; whatever is needed from a block is copied out before the next
    // read.
    std::vector<unsigned char> block(LegacyBlockSize);
    String report;
    int imported = 0;
    for (int b = 0; b < LegacyBlocks && !file.atEnd(); ++b) {
        // A short block ends the import; what came before stays.
        if (file.read(block.data(), LegacyBlockSize) != LegacyBlockSize)
            break;
        const String materialName = CountedStringToString(block.data(), SpecInfMaterialNameWidth, true);
        // Blocks are tied to materials by name, not by their order in the file. A block whose name
        // is empty or unknown here is skipped with all its slots, and no material is made for it.
        const int materialIndex = materials && !materialName.isEmpty() ? materials->findByName(materialName.c_str()) : -1;
        const Material* material = materialIndex >= 0 ? materials->materialSlot(materialIndex) : nullptr;
        if (!material)
            continue;
        for (int k = 0; k < SpecInfSlots; ++k) {
            const String name =
                CountedStringToString(block.data() + SpecInfNameAt + SpecInfNameWidth * k, SpecInfNameWidth, true);
            if (name.isEmpty())
                continue;
            const String shortName = CountedStringToString(block.data() + SpecInfShortNameAt + SpecInfShortNameWidth * k,
                                                           SpecInfShortNameWidth, true);
            const int shapeType = SpecInfInt16(block.data(), SpecInfShapeAt + 2 * k);
            // A name already in the table gets the new rows added to its record. The same
            // specification name in two material blocks thus ends as one specification with rows
            // for both materials.
            const int existing = findByName(name.c_str());
            ParameterSet* set = existing > 0 ? recordOrNull(existing) : new ParameterSet(0, name.c_str(), shortName.c_str());
            for (int r = 0; r < SpecInfRows; ++r) {
                // Slot 2, row 3 starts at 1117 + 2 * 600 + 3 * 60 = 2497.
                const unsigned char* row = block.data() + SpecInfRowsAt + SpecInfSlotSize * k + SpecInfRowSize * r;
                // Thickness is stored in thousandths, so 800 reads as 0.8. A row with zero or
                // negative thickness, or without a near gauge, is left out.
                const double thickness = SpecInfInt32(row, 0) * 0.001;
                const int gauge = thickness > 0 ? material->nearestGauge(thickness, true) : -1;
                if (gauge < 0)
                    continue;
                ParameterList* list = set->insertList(-1);
                list->value(SpecShape) = shapeBit(shapeType);
                list->value(SpecMaterial) = materialIndex;
                // The size limit is not part of the row but comes from the table at the end of the
                // block: slot 1, row 2 reads at 5913 + 40 + 8 = 5961.
                list->value(SpecFirstSize) = SpecInfLimit(block.data(), SpecInfLimitsAt + 40 * k + 4 * r);
                list->value(SpecGauge) = gauge;
                // Connector and seam numbers are translated to this program's indices for the
                // shape; the stiffener number below is taken over as it is.
                list->value(SpecConnector) = ConnectorTable::infNumberToIndex(SpecInfInt32(row, 4), shapeType);
                list->value(SpecSeam) = SpecInfSeam(seams, SpecInfInt32(row, 8), shapeType);
                list->value(SpecStiffener) = SpecInfInt32(row, 16);
                list->value(SpecLength) = SpecInfInt32(row, 20);
                list->value(SpecStiffenerSpacing) = SpecInfInt32(row, 24);
            }
            report.appendFormat("S: %s (%s)\n  L: %i, M: \"%s\" (x %i)\n", set->name.c_str(), set->shortName.c_str(),
                                shapeType, material->name.c_str(), set->listCount());
            // A new set belongs to no table until here; one found by name is already in it and
            // must not be added twice.
            if (existing == 0)
                add(set);
            // Counts named slots, including those merged into an existing record and those that
            // gave no row.
            ++imported;
        }
    }
    file.close();
    // Saving creates the table's own file, so the next load reads that and does not import again.
    // With nothing imported no file is written and no message shown.
    if (imported > 0) {
        String text;
        text.format("%i %s\n\n%s", imported, TheDictionary().text(TextSpecificationsImported), report.c_str());
        FoundationMessage(text.c_str(), TheDictionary().text(TextSpecificationImportCaption),
                          HookOk | HookIconInformation);
        save();
    }
    return imported;
}

void RegisterSpecTable()
{
    RegisterType<SpecTable>(SpecTable::TypeId);
    RegisterDatabaseTable(MemberSpecifications, &TableTypeFor<SpecTable>());
    // The material page keeps the specifications' material rows in step on a copy of its own.
    MaterialSpecificationService& service = TheMaterialSpecificationService();
    // The caller owns the copy and may change it freely; the database's table is untouched until
    // commit. Null when the database has no such table.
    service.copyOfDatabase = []() -> std::unique_ptr<SpecificationRecords> {
        const SpecTable* own = SpecificationsOf(GetDatabase());
        if (!own)
            return nullptr;
        auto copy = std::make_unique<SpecTable>();
        copy->assign(*own);
        return copy;
    };
    // Replaces the whole table with the copy, so changes made to the table since the copy was
    // taken are lost. The flag lets the caller put off writing the file; without a table nothing
    // happens.
    service.commit = [](const SpecificationRecords& copy, bool save) {
        if (SpecTable* own = SpecificationsOf(GetDatabase())) {
            own->assign(copy);
            if (save)
                own->save();
        }
    };
}

/*
 * Keeps the segment counts and true end sizes by diameter, answers look-ups in them, and reads and
 * writes their file. Both row sets are optional, so a look-up without one falls back on the
 * default count or the given size. Loading clears the table, reads its own file and, when that
 * yields no size rows, tries to convert the older one. Copying does not put rows in order;
 * normaliseSegmentRows and sortSizeRows do that and also make a missing set. The database reaches
 * all this through the function table that the registration fills in.
 */
#include "tables/further/DiameterTable.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/TakeoffSettings.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "tables/materials/ParameterSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The kinds given to ParameterSet when a set is made here; they differ for the two sets.
enum : int { SetOfSegmentRows = 2, SetOfSizeRows = 4 };
// SizeOver and SizeInside are the first of three consecutive ids each. endSize adds the end form,
// 0 to 2, to one of them.
enum : int { Bound = 1001, Segments = 4100, SizeOver = 16384, SizeInside = 16401 };
// The notice that the older file was converted, under the information caption.
enum : int { TextInfConverted = 4165, TextInformation = 1041 };
constexpr int SizeColumns = 6;
// Also the order of the six sizes in a record of the older file, where entry k follows the
// diameter at byte 4 x (k + 1): entry 3, SizeInside, is at byte 16.
constexpr int SizeColumnIds[SizeColumns] = {SizeOver, SizeOver + 1, SizeOver + 2,
                                            SizeInside, SizeInside + 1, SizeInside + 2};

// (n + 12) / 24 x 24: the nearest multiple of 24, a remainder of 12 rounding up.
int32_t NearestStep(int32_t n)
{
    // With integer division, 59 gives 71 / 24 = 2 and so 48, while 60 gives 72 / 24 = 3 and so 72.
    // A count below 12 would give 0, so the caller first raises counts under 24.
    return (n + DiameterTable::SegmentStep / 2) / DiameterTable::SegmentStep * DiameterTable::SegmentStep;
}

// The caller owns the clone. A missing set gives a missing copy, not an empty one.
ParameterSet* CopyOf(const ParameterSet* set)
{
    return set ? set->clone() : nullptr;
}

// Rows in ascending order of their condition 1001; equal bounds keep their order, empty slots go last.
void SortByBound(ParameterSet& set)
{
    // The pointers are taken out, sorted and put back, so the row objects stay the same. This
    // needs setSize(0) to drop the slots without deleting the rows.
    std::vector<ParameterList*> rows;
    for (ParameterList* row : set.lists)
        rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const ParameterList* a, const ParameterList* b) {
        // True just when a row stands against an empty slot. Two empty slots count as equal, which
        // keeps this a valid ordering for the sort.
        if (!a || !b)
            return a && !b;
        return a->valueOf(Bound) < b->valueOf(Bound);
    });
    set.lists.setSize(0);
    for (ParameterList* row : rows)
        set.lists.insertAt(row, -1);
}

// A float of the older file; one that is not a number or out of any size's range reads as 0.
double LegacyFloat(const unsigned char* at)
{
    float value = 0;
    // The bytes are copied because a float in a raw buffer need not be aligned. A value that is
    // not finite becomes 0, and in the diameter's place that makes convertInf skip the record.
    std::memcpy(&value, at, sizeof value);
    return std::isfinite(value) ? double(value) : 0.0;
}

String TablePath()
{
    return DatabaseFilePath(DiameterTable::FileName);
}

}  // namespace

DiameterTable::DiameterTable(bool withSets)
{
    if (withSets) {
        segmentRows = new ParameterSet(SetOfSegmentRows);
        sizeRows = new ParameterSet(SetOfSizeRows);
    }
}

DiameterTable::~DiameterTable()
{
    deleteSets();
}

// The pointers are cleared as well, so that a second call or the destructor deletes nothing twice
// and look-ups see the sets as absent.
void DiameterTable::deleteSets()
{
    delete segmentRows;
    segmentRows = nullptr;
    delete sizeRows;
    sizeRows = nullptr;
}

namespace {

// One optional set: its presence flag, then its block. Reading starts from "absent", so a block that ends
// early leaves the set out; a flag other than 0 or 1 is a damaged file.
void IoOptionalSet(Archive& archive, ParameterSet*& set)
{
    int32_t present = archive.isWriting() && set ? 1 : 0;
    archive.ioInt(present);
    if (archive.isWriting()) {
        if (set)
            archive.writeObject(set);
    } else if (present == 1) {
        // A set that is announced but cannot be read marks the archive as damaged; the pointer
        // stays null.
        set = archive.readObjectAs<ParameterSet>();
        if (!set)
            archive.failDamaged();
    } else if (present != 0) {
        archive.failDamaged();
    }
}

}  // namespace

int DiameterTable::io(Archive& archive)
{
    // The old sets must go first, as IoOptionalSet overwrites the pointers without deleting what
    // they held.
    if (archive.isReading())
        deleteSets();
    IoOptionalSet(archive, segmentRows);
    archive.ioInt(defaultSegments);
    archive.endFixedPart();
    // A block that ends at the fixed part leaves sizeRows null, which load() takes as the sign to
    // look for the older file.
    IoOptionalSet(archive, sizeRows);
    return archive.endBlock();
}

// The other's rows are cloned, so later edits on one side do not reach the other. They keep their
// order; callers that need them sorted normalise afterwards.
void DiameterTable::copySegmentRows(const DiameterTable* other)
{
    if (!other)
        return;
    delete segmentRows;
    segmentRows = CopyOf(other->segmentRows);
    defaultSegments = other->defaultSegments;
}

void DiameterTable::copySizeRows(const DiameterTable* other)
{
    if (!other)
        return;
    delete sizeRows;
    sizeRows = CopyOf(other->sizeRows);
}

void DiameterTable::normaliseSegmentRows()
{
    if (!segmentRows)
        segmentRows = new ParameterSet(SetOfSegmentRows);
    SortByBound(*segmentRows);
    // The default is put right before the rows, because rows below 24 take it over. With a default
    // of 50 it becomes 48 first, and a row with 10 then gets 48.
    if (defaultSegments < SegmentStep)
        defaultSegments = SegmentStep;
    if (defaultSegments % SegmentStep != 0)
        defaultSegments = NearestStep(defaultSegments);
    for (ParameterList* row : segmentRows->lists) {
        if (!row)
            continue;
        double& count = row->value(Segments);
        if (count < SegmentStep)
            count = defaultSegments;
        // A count whose whole part is a multiple of 24 is kept as it stands.
        const int32_t whole = TruncatedInt32(count);
        // A count of 60.7 has the whole part 60, which is no multiple of 24, and becomes 72. One
        // of 48.5 stays, and segmentCount cuts it to 48 when asked.
        if (whole % SegmentStep != 0)
            count = NearestStep(whole);
    }
}

void DiameterTable::sortSizeRows()
{
    if (!sizeRows)
        sizeRows = new ParameterSet(SetOfSizeRows);
    SortByBound(*sizeRows);
}

// With bounds 200 and 500, a diameter of 300 takes the count of the row for 500, and one of 900
// the default. bestList's negative result means that no row fits.
int DiameterTable::segmentCount(double diameter) const
{
    if (!segmentRows)
        return defaultSegments;
    const int best = segmentRows->bestList(Bound, diameter, nullptr);
    const ParameterList* row = best >= 0 ? segmentRows->list(best) : nullptr;
    return row ? TruncatedInt32(row->valueOf(Segments)) : defaultSegments;
}

double DiameterTable::endSize(double size, int endForm, bool fitsInside, double thickness) const
{
    double value = size;
    if (sizeRows && GetDatabase().takeoff().diameterOption != 0) {
        // The form is forced into 0 to 2 so that the id stays within its three columns: form 5
        // reads as 2, which is 16386 or 16403.
        const int form = std::clamp(endForm, 0, 2);
        const int best = sizeRows->bestList(Bound, size, nullptr);
        if (const ParameterList* row = best >= 0 ? sizeRows->list(best) : nullptr)
            value = row->valueOf((fitsInside ? SizeInside : SizeOver) + form);
    }
    // The thickness counts even when no row matched or the switch is off. A value of 198 with a
    // thickness of 1 gives 199 when it fits inside, otherwise 197.
    return fitsInside ? value + thickness : value - thickness;
}

// The reverse of the table look-up in endSize, without the thickness. Rows are tried in their
// order and the first with one of its six sizes close enough wins, so with sorted rows the
// smallest nominal diameter is returned when several list the size.
double DiameterTable::nominalDiameter(double size, bool force) const
{
    if (!sizeRows || (!force && GetDatabase().takeoff().diameterOption == 0))
        return size;
    const double tolerance = CurrentUnits().tolerance();
    for (const ParameterList* row : sizeRows->lists) {
        if (!row)
            continue;
        for (int id : SizeColumnIds)
            if (std::fabs(row->valueOf(id) - size) < tolerance)
                return row->valueOf(Bound);
    }
    return size;
}

int DiameterTable::load(int reportMissing)
{
    deleteSets();
    defaultSegments = DefaultSegments;
    const String path = TablePath();
    const TableFileState state = ReadTableFile(*this, path.c_str(), FileType, nullptr, reportMissing);
    if (state == TableFileDamaged) {
        // What a damaged file held is not the shop's table; the file itself is set aside, unchanged, before
        // the table writes its own again, and the older file is never converted over it.
        deleteSets();
        defaultSegments = DefaultSegments;
        return 0;
    }
    // After a clean read without size rows, the segment rows just read stay, since convertInf
    // replaces the size rows alone; the save then writes both sets together.
    if (state == TableFileMissing || !sizeRows) {
        const String older = DatabaseFilePath(LegacyFileName);
        if (convertInf(older.c_str())) {
            Dictionary& dictionary = TheDictionary();
            FoundationMessage(dictionary.text(TextInfConverted), dictionary.text(TextInformation),
                              HookOk | HookIconInformation);
            // A conversion leaves a size set behind even when the older file had no usable record,
            // so once this save has gone through, the next load finds the set and does not convert
            // again.
            save();
        }
    }
    // True for a file of its own that was read; a successful conversion of the older file after a
    // missing one still gives 0.
    return state == TableFileRead;
}

int DiameterTable::save()
{
    return WriteTableFile(*this, TablePath().c_str(), FileType);
}

bool DiameterTable::convertInf(const char* path)
{
    File file(path);
    if (!file.open(FileRead))
        return false;
    // 60 records of 28 bytes are 1680 bytes. They are read and counted before the rows are
    // touched, so a short file leaves the table as it was; bytes after them are ignored.
    unsigned char bytes[LegacyRecords * LegacyRecordBytes];
    const int got = file.read(bytes, int(sizeof bytes));
    file.close();
    if (got < int(sizeof bytes))
        return false;
    if (!sizeRows)
        sizeRows = new ParameterSet(SetOfSizeRows);
    sizeRows->lists.deleteAllObjects();
    for (int r = 0; r < LegacyRecords; ++r) {
        const unsigned char* record = bytes + r * LegacyRecordBytes;
        const double diameter = LegacyFloat(record);
        // A record with diameter 0 is an unused slot and makes no row.
        if (diameter == 0.0)
            continue;
        ParameterList* row = sizeRows->insertList(-1);
        row->value(Bound) = diameter;
        for (int k = 0; k < SizeColumns; ++k)
            row->value(SizeColumnIds[k]) = LegacyFloat(record + 4 * (k + 1));
    }
    sortSizeRows();
    return true;
}

DiameterTable* DiametersOf(Database& database)
{
    // The cast is unchecked and relies on MemberDiameters being registered with this class, as
    // done below.
    return static_cast<DiameterTable*>(database.member(MemberDiameters));
}

void RegisterDiameterTable()
{
    RegisterType<DiameterTable>(DiameterTable::TypeId);
    // Static because the registration gets a pointer to it, which must stay valid after this
    // function returns. The function entries take a general Persistent and cast it, which holds as
    // long as the member was made by t.create.
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new DiameterTable(false); };
        t.fileName = DiameterTable::FileName;
        t.fileType = DiameterTable::FileType;
        // The older file has a layout of its own: the table converts it; a rename would lose it.
        t.flags = TableKeepsLegacyFile;
        t.load = [](Persistent& member, int reportMissing) { return static_cast<DiameterTable&>(member).load(reportMissing); };
        t.save = [](Persistent& member) { return static_cast<DiameterTable&>(member).save(); };
        t.segmentsForDiameter = [](const Persistent& member, double diameter) {
            return static_cast<const DiameterTable&>(member).segmentCount(diameter);
        };
        t.defaultSegments = [](const Persistent& member) {
            return int(static_cast<const DiameterTable&>(member).defaultSegments);
        };
        t.endSize = [](const Persistent& member, double size, int endForm, bool fitsInside, double thickness) {
            return static_cast<const DiameterTable&>(member).endSize(size, endForm, fitsInside, thickness);
        };
        return t;
    }();
    RegisterDatabaseTable(MemberDiameters, &type);
}

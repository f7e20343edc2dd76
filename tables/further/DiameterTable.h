#pragma once
// The diameter table: how many segments a round section of a diameter is developed and drawn with, and the
// true sizes of round ends of each nominal diameter, so that an end can be sized to fit over or into its
// mating part. One member of the database (MemberDiameters), stored in "Diameter.BRX"; an older
// "Diameter.INF" (size rows only, a raw layout of its own) is converted once.
//
// Segment rows (a parameter set of kind 2): condition 1001 "at most" the upper bound of the diameters the
// row covers, value 4100 the segment count. Size rows (kind 4): condition 1001 "equal" the nominal
// diameter, values 16384 to 16386 the end's size for end forms 0 to 2 when the mating part fits over the
// end, 16401 to 16403 when it fits inside.
//
// Diameter.BRX (file type 1): one block of this class: int32 segment rows present, the segment-row set's
// object block when present, int32 default segment count, end of the fixed part, int32 size rows present,
// the size-row set's object block when present.

#include "foundation/Archive.h"

#include <cstdint>

class Database;
class ParameterSet;

class DiameterTable : public Persistent {
public:
    static constexpr int32_t TypeId = 14099801;
    static constexpr int32_t FileType = 1;
    static constexpr const char* FileName = "Diameter.BRX";
    static constexpr const char* LegacyFileName = "Diameter.INF";
    // Diameters no row covers, and every diameter without rows.
    static constexpr int32_t DefaultSegments = 48;
    // Segment counts are whole multiples of this.
    static constexpr int32_t SegmentStep = 24;
    // Diameter.INF: 60 records of seven 32-bit floats (the diameter and the six sizes).
    static constexpr int LegacyRecords = 60;
    static constexpr int LegacyRecordBytes = 28;

    // withSets: both sets made empty; without, both absent (the database's member and the registry's
    // creator).
    explicit DiameterTable(bool withSets = false);
    ~DiameterTable() override;
    DiameterTable(const DiameterTable&) = delete;
    DiameterTable& operator=(const DiameterTable&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Reading first deletes both sets; a set absent in the file stays absent.
    int io(Archive& archive) override;

    // Deep copies of the other's rows (none when it has none); the segment rows with its default count.
    // Null changes nothing.
    void copySegmentRows(const DiameterTable* other);
    void copySizeRows(const DiameterTable* other);
    // Segment rows made (when absent) and sorted by bound; the default count and every row's count at
    // least 24 and a whole multiple of 24 (a row below 24 takes the default).
    void normaliseSegmentRows();
    // Size rows made (when absent) and sorted by nominal diameter.
    void sortSizeRows();

    // The count of the row that covers the diameter most closely (bound - diameter smallest, the first of
    // equals; the units' tolerance lets a diameter just above a bound in), else the default.
    int segmentCount(double diameter) const;
    // The end's true size (Database::endSize): with size rows and the takeoff settings' diameter switch
    // on, the matching row's size for the end form; then the thickness added (fits inside) or taken off.
    double endSize(double size, int endForm, bool fitsInside, double thickness) const;
    // The nominal diameter whose row lists the size (within the units' tolerance); the size itself when
    // none does, there are no rows, or (without force) the diameter switch is off.
    double nominalDiameter(double size, bool force) const;

    // Reads Diameter.BRX of the database folder. A missing file, or one read cleanly without size rows,
    // has Diameter.INF converted (with a notice, then saved); a damaged file is reported and set aside at
    // the next save, and nothing is converted over it. 1 when Diameter.BRX was read cleanly.
    int load(int reportMissing);
    // Writes Diameter.BRX; refused (0) before the database is loaded or without the right to change tables.
    int save();
    // Replaces the size rows by those of the older file; false (table unchanged) when it cannot be opened
    // or is shorter than its 60 records.
    bool convertInf(const char* path);

    ParameterSet* segmentRows = nullptr;   // owned, or none
    ParameterSet* sizeRows = nullptr;      // owned, or none
    int32_t defaultSegments = DefaultSegments;

private:
    void deleteSets();
};

// The database's diameter table; null before it is registered.
DiameterTable* DiametersOf(Database& database);
// The class and the table's registration (MemberDiameters); part of the start-up.
void RegisterDiameterTable();

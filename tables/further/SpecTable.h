#pragma once
// The specification table: the shop's specifications, named rule books that say, for a duct of a shape,
// material, size, measure and class, which gauge, connectors, seams, stiffeners, support, splitters, air
// turns, second seams, dampers and ancillary it takes. Each is a parameter set of kind 0 whose lists are
// its rows (ParameterSet.h). Stored in "Specs.BRX" (file type 3) and as a section of job and item files;
// job items name a specification by its 1-based index.
//
// It follows the table pattern (RecordTable.h); what is its own: the none record's name (message 162),
// the look-ups by kind and condition and by name for the imports, the merge comparison that reads each
// side's records in its own database, the row look-up (findList), and the eight specifications per
// material that the older material file "material.inf" carries, imported only when "Specs.BRX" is missing.

#include "database/RecordTable.h"
#include "tables/materials/ParameterSet.h"

class SpecTable : public RecordTable<ParameterSet> {
public:
    static constexpr int32_t TypeId = 5029803;
    static const RecordTableInfo Info;
    static constexpr const char* LegacyFileName = "material.inf";
    static constexpr int LegacyBlockSize = 6233;
    static constexpr int LegacyBlocks = 9;

    SpecTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }

    // Reads "Specs.BRX" (a missing file is reported only when asked). Only when it is missing are the
    // specifications of "material.inf" imported; a damaged file is reported and set aside before the table
    // is written again, never imported over. True when read, or when the import brought in any.
    bool load(int reportMissing) override;

    // The first record of the kind (-1: any) that, when id is not 0, has a list whose condition id matches
    // x; 0 when none.
    int findFirst(int kind, int id, double x) const;
    // The shape types of the older files and the job import to the shape bits of condition 1000: 1 -> 2,
    // 2 -> 4, 3 -> 8, 4 -> 16, anything else 0.
    static int shapeBit(int shapeType);
    // The first specification of that name (ignoring case) that has a list for the shape type and a list
    // for the material (not necessarily the same list); 0 when none.
    int findForImport(const char* name, int shapeType, int material) const;

    // --- merging. The first record that is the same as the source's record for the request's mode,
    // comparing the rows' records each in its own database (sameListAs); never in mode 2.
    int findMatch(const RecordTable& source, int index, const MergeRequest& request) const override;
    // Whether two rows name the same things: the shape mask, the material and its gauge, the connectors,
    // seam, stiffener, splitter, support, air turn and damper records, each read in its own database, and
    // the length values within the units' tolerance. False when both the condition and the value counts
    // differ.
    static bool sameListAs(const ParameterList& list, Database& database, const ParameterList& other,
                           Database& otherDatabase);
    // remapReferences of every record in order, stopping at the first that fails.
    bool remapAll(DatabaseMerger& merger);

    // --- rows. The row of the specification that fits a duct: the shape bits, the material, the class,
    // in measure mode the measure, then the size (the first limit only for a round duct or a one-size
    // specification, else both); every size condition is an upper limit, so the smallest limits that
    // still hold the duct win, the earlier of equals. Null when a step leaves no row.
    static ParameterList* findList(const ParameterSet& specification, int shape, int material, double firstSize,
                                   double secondSize, double measure, int itemClass);
    // findList in its two halves, for callers that look up many sizes of one duct: the rows the shape,
    // material, class and measure leave (in order), and among them the row for the size.
    static ParameterSet::Candidates candidateRows(const ParameterSet& specification, int shape, int material,
                                                  double measure, int itemClass);
    static ParameterList* rowForSize(const ParameterSet& specification, ParameterSet::Candidates candidates,
                                     int shape, double firstSize, double secondSize);

    // The specifications of "material.inf" in the database folder: eight per material block, each named
    // slot added to the record of its name (made when there is none) as one row per row with a thickness.
    // Tells the user what came in and saves. Answers the number of named slots read; 0 when the file is
    // missing or holds none.
    int importInf();
};

// The database's specification table; null while it has none (the table is not registered).
SpecTable* SpecificationsOf(Database& database);

// Registers the table's class with the type registry and the table with the database. Part of the
// start-up (the parameter set classes come with the material table).
void RegisterSpecTable();

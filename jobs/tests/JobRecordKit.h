#pragma once
// What the tests of the job records share: a scratch database with every class a job item stores
// registered and the real merger installed, a round straight (class 1010) as the item object, and the
// stored form of a whole job item built by hand from the record layouts. The records of classes that keep
// golden tests of their own (parts, connector and seam references, duct splits, rolled shells, the cost
// breakdown, the item object) are taken as their own writers make them.

#include "database/DatabaseMerger.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/ItemClasses.h"
#include "items/round/ItemClass1010.h"
#include "items/round/RoundItemClasses.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "jobs/PartsListImport.h"
#include "jobs/ValueHistory.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/DamperReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/NotchTable.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SeamTable.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SilencerTable.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/StiffenerTable.h"
#include "tables/components/SupportReference.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace jobtest {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using archivetest::ObjectBlock;

class JobRecordTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static bool registered = [] {
            RegisterGeometryClasses();
            RegisterParameterClasses();
            InstallRoundItemClasses();
            RegisterItemClasses();
            RegisterMachineTables();
            RegisterMaterialTable();
            RegisterParameterSetClasses();
            RegisterSeamTable();
            RegisterAncillaryTable();
            RegisterNotchTable();
            RegisterConnectorTable();
            RegisterStiffenerTable();
            RegisterSplitterTable();
            RegisterSilencerTable();
            RegisterCostTable();
            RegisterSupplierTable();
            RegisterTimeTables();
            RegisterAttachmentParameters();
            RegisterItemAttachments();
            RegisterCustomFields();
            RegisterJobClasses();
            return true;
        }();
        (void)registered;
        InstallDatabaseMerger();
        db->nameTimingTables();
    }
    void TearDown() override
    {
        TheAttachmentTableHooks() = AttachmentTableHooks();
        DatabaseFolderTest::TearDown();
    }
    String file(const char* name) const { return folder / name; }
    // The record read from the bytes (a file of its own); failed tells whether the archive failed.
    template <class T> std::unique_ptr<T> read(const Bytes& bytes, bool& failed, bool summary = false)
    {
        String path = file("record.bin");
        archivetest::WriteFileBytes(path.c_str(), bytes);
        Archive archive(path.c_str(), ArchiveRead);
        std::unique_ptr<Persistent> object(summary ? archive.readObjectSummary(false) : archive.readObject());
        failed = archive.failed();
        T* typed = dynamic_cast<T*>(object.get());
        if (typed)
            object.release();
        return std::unique_ptr<T>(typed);
    }
    // The file the record writes.
    Bytes write(Persistent& record)
    {
        String path = file("written.bin");
        {
            Archive archive(path.c_str(), ArchiveWrite);
            EXPECT_EQ(archive.writeObject(&record), 1);
            EXPECT_EQ(archive.close(), 1);
        }
        Bytes bytes;
        std::vector<uint8_t> raw = archivetest::ReadFileBytes(path.c_str());
        bytes.raw(raw.data(), raw.size());
        return bytes;
    }
};

// A part: the outline of a w x h rectangle on "CT", from the origin.
inline Part* RectanglePart(double w, double h, const char* name = "Panel")
{
    Part* part = MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0);
    part->name = name;
    return part;
}

inline Bytes PartBlock(double w, double h)
{
    std::unique_ptr<Part> part(RectanglePart(w, h));
    return ObjectBlock(*part);
}

// A fixed time for the value history's stamps.
inline DateTime HistoryTime(uint16_t day)
{
    DateTime time;
    time.year = 2026;
    time.month = 3;
    time.day = day;
    time.hour = 9;
    return time;
}

inline Bytes TimeBytes(const DateTime& time)
{
    Bytes bytes;
    return bytes.raw(&time, sizeof(DateTime));
}

// One job part as its layout stores it.
struct JobPartBytes {
    int32_t material = 0, gauge = 0, remaining = 4, unlimited = 0;
    double width = 200, height = 100;   // the geometry; width 0: none
    int32_t checkFlags = 1, perItem = 2;
    double fixedAngle = 0, rotationStep = 360;
    int32_t number = 1, insulationSide = 0;
    double setAngle = 360, gaugeAddition = 0;
    int32_t placed = 0, partRefIndex = -1, partKind = 0;
    bool withMark = false;

    Bytes block() const
    {
        Bytes first;
        first.i32(material).i32(gauge).i32(remaining).i32(unlimited);
        if (width > 0)
            first.i32(1).add(PartBlock(width, height));
        else
            first.i32(0);
        first.i32(checkFlags).i32(perItem).f64(fixedAngle).f64(rotationStep).i32(number).i32(insulationSide);
        first.i32(0).f64(0).i32(0).f64(0).f64(0).f64(setAngle).f64(gaugeAddition).i32(placed);
        Bytes second;
        second.i32(partRefIndex);
        if (withMark)
            second.i32(1).add(Block(PartMarkList::TypeId,
                                    {Bytes().i32(1).add(Block(PartMark::TypeId,
                                                              {Bytes().str("DT1").f64(8).f64(50).f64(40).f64(200).f64(100)}))}));
        else
            second.i32(0);
        second.i32(partKind);
        return Block(JobPart::TypeId, {first, second});
    }
};

// The whole job item of the golden file, as hand-built parts; each field a conversion case changes.
struct JobItemBytes {
    std::vector<JobPartBytes> parts = {JobPartBytes{}, [] {
                                           JobPartBytes section;
                                           section.remaining = 2;
                                           section.perItem = 1;
                                           section.fixedAngle = 90;
                                           section.rotationStep = 0;
                                           section.gaugeAddition = 0.5;
                                           section.placed = 1;
                                           section.partRefIndex = 0;
                                           section.partKind = 3;
                                           section.width = 120;
                                           return section;
                                       }()};
    int32_t partCount = 2;
    double olderValues[3] = {0, 0, 0};     // L1 to L3
    int32_t olderFixed[3] = {0, 0, 0};
    double olderFactors[3] = {1, 1, 1};    // L4 to L6
    int32_t olderIntA = 0, olderIntB = 0;  // L7, L8
    double olderAllowance = 0;             // L9
    double olderOverall = 1;               // L10
    double olderTimes[3] = {0, 0, 0};      // L11 to L13
    int32_t olderFixedErection = 0, olderFixedFabrication = 0;
    int32_t marker = 81099;
    int32_t olderInsulationSide = -1, olderInsulationMaterial = -1, olderInsulationGauge = -1;
    int32_t itemType = 1;
    int32_t newRecord = 1;
    int partsWritten = 9;
    std::vector<Bytes> laterParts;         // after the ninth, each a part of its own
    Bytes itemObject;                      // the item object's block

    Bytes block() const;
};

inline Bytes DamperBytes()
{
    return Block(DamperReference::TypeId, {Bytes().i32(1).i32(1).f64(400).f64(0).i32(0).f64(12).str("Inlet")});
}

inline Bytes RevisionsBytes()
{
    return Block(RevisionHistory::TypeId,
                 {Bytes().i32(2)
                      .add(Block(RevisionEntry::TypeId, {Bytes().i32(1).i32(RevisionAdded).f64(100).i32(0)}))
                      .add(Block(RevisionEntry::TypeId, {Bytes().i32(3).i32(RevisionRemoved).f64(-100).i32(0)}))});
}

inline Bytes RateHistoryBytes()
{
    Bytes older = Block(ValueHistory::TypeId, {Bytes().i32(4).add(TimeBytes(HistoryTime(1))), Bytes().i32(0)});
    return Block(ValueHistory::TypeId, {Bytes().i32(5).add(TimeBytes(HistoryTime(2))), Bytes().i32(1).add(older)});
}

inline Bytes CustomValuesBytes()
{
    return Block(CustomFieldValues::TypeId,
                 {Bytes().i32(2)
                      .add(Block(CustomFieldValue::TypeId, {Bytes().i32(CustomFieldText).str("Blue").i32(1)}))
                      .add(Block(CustomFieldValue::TypeId, {Bytes().i32(CustomFieldNumber).f64(3.5).i32(2)}))});
}

inline Bytes PartsListRowBytes(const char* name, double dimension)
{
    return Block(PartsListRow::TypeId,
                 {Bytes().str(name), Bytes().i32(1).f64(dimension).i32(0).f64(0.25).f64(0).str("").str("").str("")});
}

inline Bytes PartsListBytes()
{
    return Block(PartsListImport::TypeId,
                 {Bytes().add(PartsListRowBytes("", 0)).i32(1).i32(0).i32(0).i32(0).i32(0).str("B"),
                  Bytes().i32(1).add(PartsListRowBytes("P1", 600))});
}

inline Bytes StiffenerBytes()
{
    auto position = [](int32_t kind, double at, int32_t end) {
        return Block(StiffenerPosition::TypeId, {Bytes().i32(kind).f64(at).f64(400).f64(300).f64(0).i32(2).i32(0)
                                                     .f64(kind ? 20 : 5).i32(end).i32(1)});
    };
    return Block(StiffenerReference::TypeId,
                 {Bytes().i32(1).f64(400).f64(300).f64(400).f64(300).f64(1000).f64(1500).i32(1).i32(0).i32(0)
                      .f64(0).i32(2).add(position(1, 0, 1)).add(position(0, 750, 1)).i32(1).i32(2).i32(2)});
}

inline Bytes JobItemBytes::block() const
{
    std::vector<Bytes> p(9);
    p[0].i32(int32_t(parts.size()));
    for (const JobPartBytes& part : parts)
        p[0].add(part.block());

    SeamReference seam(3, 2, 1, "Long");
    ConnectorReference inlet(5, "Inlet", 2, 1), outlet(5, "Outlet", 2, 2);
    inlet.setEndSize(400, 0);
    outlet.setEndSize(400, 0);
    const Bytes seams = Bytes().i32(1).add(ObjectBlock(seam));
    const Bytes connectors = Bytes().i32(2).add(ObjectBlock(inlet)).add(ObjectBlock(outlet));
    p[1].add(seams).add(connectors).i32(1).add(DamperBytes()).add(seams).add(connectors);

    p[2].str("C:/Jobs/").str("Duct").str("A1").i32(partCount).str("").i32(-1);

    p[3].str("Round duct").str("PO-7").str("").str("Riser").str("Check").str("RD").str("x");
    for (int i = 0; i < 3; ++i)
        p[3].f64(olderValues[i]).i32(olderFixed[i]);
    p[3].str("P1").i32(-1).i32(0).str("").i32(3).i32(4);
    for (double factor : olderFactors)
        p[3].f64(factor);
    p[3].i32(olderIntA).f64(0).i32(olderIntB).f64(olderAllowance).i32(1).str("FT").str("ET").str("").str("Standard");
    p[3].i32(2).i32(0).i32(0).f64(olderOverall).add(RateHistoryBytes()).i32(2).i32(-1).i32(0).i32(0).i32(0);

    DuctSplit split;
    split.sectionLength = 1200;
    split.fullSections = 1;
    p[4].i32(0);
    for (double value : olderTimes)
        p[4].f64(value);
    p[4].i32(olderFixedErection).i32(olderFixedFabrication).f64(0).i32(0).i32(olderInsulationGauge)
        .i32(olderInsulationMaterial).i32(0).i32(0).f64(1.5).i32(marker).f64(2.5);
    p[4].i32(1).add(ObjectBlock(split)).i32(0);
    p[4].i32(1).add(Block(SupportReference::TypeId,
                          {Bytes().i32(2).i32(1).f64(2000).f64(400).f64(0).f64(6000).i32(0).i32(4).i32(0)}));
    p[4].i32(1).add(RevisionsBytes()).i32(0x20100).i32(0x20100).i32(0).i32(0).f64(0).f64(0).f64(0).f64(0).i32(0);
    p[4].i32(1).add(Block(SilencerReference::TypeId, {Bytes().i32(1).i32(0).i32(1).i32(2).f64(600).f64(400)
                                                          .f64(900).i32(-1).i32(1).i32(0).f64(600).i32(0)}));
    p[4].str("BLK").i32(0).i32(0).i32(0);

    p[5].i32(1).f64(1).i32(2).f64(400).f64(1200).i32(0).i32(0).i32(1).i32(9).add(CustomValuesBytes());
    p[5].i32(1).add(PartsListBytes()).i32(1);

    RolledShell strip(400, 60, 5, 1, "Collar", 0, ShellRound);
    AttachmentParameters costs;
    costs.slots[1].value = 0.5;
    costs.slots[1].remaining = 0.5;
    costs.slots[1].locked = 1;
    p[6].i32(0).i32(itemType).i32(2).i32(0).i32(1).i32(40).i32(0).i32(0).i32(olderInsulationSide).i32(4).i32(0).str("");
    p[6].i32(1).add(Block(SplitterReference::TypeId, {Bytes().i32(1).f64(600).f64(150).i32(1).i32(0)}));
    p[6].i32(1).add(Block(AirturnReference::TypeId, {Bytes().f64(300).f64(200).f64(90).i32(0).f64(50).i32(1)}));
    p[6].i32(1).add(ObjectBlock(strip));
    p[6].add(Block(Insulation::TypeId, {Bytes().i32(1).i32(0).i32(0).f64(12.5).i32(1).i32(0)}));
    p[6].i32(1).add(StiffenerBytes());
    p[6].i32(1).add(Block(AncillaryReference::TypeId, {Bytes().i32(0).i32(1).f64(3.5).i32(1)}));
    p[6].i32(0).i32(1).i32(1).i32(0).i32(newRecord).add(ObjectBlock(costs)).i32(0).i32(0).i32(1).i32(-1).i32(-1);

    p[7].i32(1).add(itemObject);

    Bytes ref;
    ref.i32(2).i32(1).i32(1).i32(-1).f64(90).f64(0);
    p[8].i32(1).add(Block(PartRef::TypeId, {ref, Bytes().i32(1).add(PartBlock(120, 100)), Bytes().i32(0)}));

    std::vector<Bytes> kept(p.begin(), p.begin() + partsWritten);
    kept.insert(kept.end(), laterParts.begin(), laterParts.end());
    Bytes body;
    for (const Bytes& part : kept) {
        body.u32(uint32_t(part.size()));
        body.add(part);
    }
    Bytes block;
    block.i32(JobItem::TypeId).u32(uint32_t(body.size())).add(body);
    return block;
}

// The round straight the golden job item holds: D 400, length 1200.
inline std::unique_ptr<ItemClass1010> RoundStraight()
{
    auto item = std::make_unique<ItemClass1010>(40);
    item->ensureCalculated();
    return item;
}

// Where the golden files and their rewrites go, for cmp.
inline void KeepForCmp(const char* name, const Bytes& golden, const Bytes& rewritten)
{
    String folder(BINARY_DIR "/jobs/golden/");
    File(folder).createFolder();
    archivetest::WriteFileBytes(folder.plus(name).plus(".golden").c_str(), golden);
    archivetest::WriteFileBytes(folder.plus(name).plus(".rewritten").c_str(), rewritten);
}

} // namespace jobtest

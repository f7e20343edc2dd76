// Seams moving between databases: the merger on seam fixtures, compaction with the real merger, and parts
// whose paths carry seam tags written to and read from a file with their records.

#include "SeamTableTestKit.h"

#include "database/DatabaseTransfer.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <memory>

using namespace seamtest;

namespace {

// Checks that references to seams stay right when records move from one database to another.
// Tables are filled slot for slot, so the expected indices can be written as plain numbers. A
// reference is an int that the merger rewrites in place, either directly through resolveSeam or,
// for a part, through remapReferences, which TransferWithRecords calls by way of a callback. The
// tests share the fixture's db as the current database; those that read into another one switch
// with SetCurrentDatabase and must put db back before the other, a local, is destroyed.
class SeamMerging : public SeamFolderTest {
protected:
    // The current database: seams 1 to 8, of which 3 and 7 are the ones the items use.
    void fillCurrent()
    {
        // The two seams in use have different M and F allowances (10/5 and 4/2), so a path that
        // took the wrong side would show; the S seams around them only make the slot numbers
        // differ from those in a merged table.
        Fill(seams(), {MakeSeam("S1", 1, 1), MakeSeam("S2", 2, 2), MakeSeam("Pittsburgh", 10, 5), MakeSeam("S4", 4, 4),
                       MakeSeam("S5", 5, 5), MakeSeam("S6", 6, 6), MakeSeam("Snap lock", 4, 2), MakeSeam("S8", 8, 8)});
        // This is the record inside the table, so the notch set on it is what the merger meets. No
        // other seam here has one.
        Seam* snap = seams().recordOrNull(7);
        snap->seamNotch = new SeamNotch;
        snap->seamNotch->notch = 32001;
        snap->ancillary = 0;
    }
};

// A part of one island whose paths carry the given seam tags (index, side); one path more has no tag.
std::unique_ptr<Part> TaggedPart(std::initializer_list<std::pair<int, int>> tags)
{
    auto part = std::make_unique<Part>();
    auto* island = new Island(IslandOuter);
    double x = 0;
    for (auto [index, side] : tags) {
        auto* path = new IslandPath("CT");
        path->append(new LineElement(x, 0, x + 10, 0));
        path->setSeamTag(index, side, 1, 1, 0);
        island->appendPath(path);
        x += 10;
    }
    // The untagged path closes the outline: three tags put the tagged paths from 0 to 30, and this
    // one runs from 30 back to 0.
    auto* plain = new IslandPath("CT");
    plain->append(new LineElement(x, 0, 0, 0));
    // Without a tag the path needs a value of its own, and 0.5 matches no seam allowance used
    // here. It is the last number that Allowances gives for such a part.
    plain->setPathValue(0.5);
    island->appendPath(plain);
    // Held as layer -2, the value the test expects after reading the part back.
    island->setBuiltInLayer(2);
    part->appendIsland(island);
    return part;
}

std::vector<int> SeamTags(const Part& part)
{
    // Only the index is collected, not the side; a wrong side shows up through Allowances instead.
    // A path without a tag gives 0.
    std::vector<int> tags;
    for (int i = 0; i < part.island(0)->pathCount(); ++i)
        tags.push_back(part.island(0)->path(i)->seamIndex());
    return tags;
}

std::vector<double> Allowances(const Part& part)
{
    // The values come by way of the seam tags, so call this while the database those indices
    // belong to is the current one.
    std::vector<double> values;
    for (int i = 0; i < part.island(0)->pathCount(); ++i)
        values.push_back(part.island(0)->path(i)->allowance(true));
    return values;
}

} // namespace

TEST_F(SeamMerging, WritingCollectsExactlyTheUsedSeamsAndReversingPutsTheIndicesBack)
{
    fillCurrent();
    Database temporary;
    // The references index the first database, and the seams they name are copied to the second.
    // The empty third argument is the origin given to the copies.
    DatabaseMerger merger(*db, temporary, "", DatabaseMerger::CurrentMatchMode);
    std::vector<int> items = {3, 7, 3, 0, 12};
    std::vector<int> answers;
    // Taken by reference because resolveSeam writes the new index into it; the return value tells
    // only whether a seam was found. Traced: 3 is copied to slot 1, 7 to slot 2, the second 3 gets
    // slot 1 again, 0 stays 0, and 12 lies past the eight slots and becomes 0.
    for (int& reference : items)
        answers.push_back(merger.resolveSeam(reference));
    EXPECT_EQ(items, (std::vector<int>{1, 2, 1, 0, 0}));
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 0, 0})) << "none and a missing seam are not resolved";
    EXPECT_EQ(Names(seams(temporary)), (std::vector<std::string>{"Pittsburgh", "Snap lock"}));
    EXPECT_EQ(seams(temporary).record(2).seamNotch->notch, 32001) << "a built-in notch passes unchanged";
    EXPECT_STREQ(seams(temporary).record(1).origin.c_str(), "");

    // The same merger must be used, as it holds the pairs made on the way out: 1 goes back to 3
    // and 2 to 7. The former 12 stays 0, since its number was overwritten.
    merger.reverse();
    for (int& reference : items)
        merger.resolveSeam(reference);
    EXPECT_EQ(items, (std::vector<int>{3, 7, 3, 0, 0}));
    EXPECT_EQ(seams().count(true), 8) << "translating back adds nothing";
}

TEST_F(SeamMerging, ModesAndRepeatsDecideHowManyCopiesAreAdded)
{
    struct Case {
        const char* what;
        int mode;
        std::vector<int> references;
        std::vector<int> resolved;
        int seamsAfter;
    } cases[] = {
        {"two references to one seam add one copy", MatchNameAndValues, {2, 2}, {3, 3}, 3},
        {"an equal seam is reused", MatchNameAndValues, {1}, {2}, 2},
        {"mode 2 copies even an equal seam", MatchNever, {1, 1}, {3, 3}, 3},
        {"mode 0 reuses a namesake", MatchName, {2}, {1}, 2},
        {"a seam the source does not have", MatchName, {5}, {0}, 2},
    };
    for (const Case& c : cases) {
        // Both tables are filled again for each case, because a copy added by one case would move
        // the slots the next one expects.
        Database source;
        Fill(seams(source), {MakeSeam("Pittsburgh", 10, 5), MakeSeam("Flange", 3, 3)});
        Fill(seams(), {MakeSeam("Flange", 9, 9), MakeSeam("PITTSBURGH", 10, 5)});
        DatabaseMerger merger(source, *db, "JOB", c.mode);
        std::vector<int> references = c.references;
        for (int& reference : references)
            merger.resolveSeam(reference);
        EXPECT_EQ(references, c.resolved) << c.what;
        EXPECT_EQ(seams().count(true), c.seamsAfter) << c.what;
    }
}

TEST_F(SeamMerging, CompactionLeavesNoGapsAndNeverFoldsSeamsThatDiffer)
{
    db->loaded = 1;
    // Two seams come from the same job, spelled JOB1 and job1. deleteEntry removes both, so
    // origins are compared without regard to case.
    Fill(seams(), {MakeSeam("Own", 1, 1), MakeSeam("Merged A", 2, 2, "JOB1"), MakeSeam("Kept", 3, 3, "JOB2"),
                   MakeSeam("Merged B", 4, 4, "job1"), MakeSeam("Last", 5, 5)});
    EXPECT_EQ(db->deleteEntry("JOB1", 0), 2);
    EXPECT_EQ(Names(seams()), (std::vector<std::string>{"Own", "", "Kept", "", "Last"})) << "the others keep their index";
    EXPECT_EQ(db->compactTables(), 2);
    EXPECT_EQ(Names(seams()), (std::vector<std::string>{"Own", "Kept", "Last"}));
    EXPECT_STREQ(seams().record(2).origin.c_str(), "JOB2") << "compaction keeps where a record came from";
    // A fresh table read from the folder shows that compaction also saved its result, not only
    // changed the records in memory.
    SeamTable saved;
    ASSERT_TRUE(saved.load(1));
    EXPECT_EQ(Names(saved), (std::vector<std::string>{"Own", "Kept", "Last"}));

    for (int matchMode : {MatchName, MatchNameAndValues}) {
        db->setup().matchMode = matchMode;
        // Slots 1 and 3 are equal and become one, which is the 1 that compactTables answers. Slot
        // 2 has the same name but 12/6, and must survive even when the match mode goes by name
        // alone.
        Fill(seams(), {MakeSeam("Lock", 10, 5), MakeSeam("Lock", 12, 6), MakeSeam("Lock", 10, 5)});
        EXPECT_EQ(db->compactTables(), 1) << "match mode " << matchMode;
        ASSERT_EQ(seams().count(true), 2) << "match mode " << matchMode;
        EXPECT_DOUBLE_EQ(seams().record(2).allowanceM, 12) << "match mode " << matchMode;
    }
}

TEST_F(SeamMerging, PartsTravelWithTheirSeamsAndKeepTheirAllowances)
{
    fillCurrent();
    // The tags give seam 3 side M (10), seam 7 side F (2) and seam 3 side F (5).
    std::unique_ptr<Part> part = TaggedPart({{3, 0}, {7, 1}, {3, 1}});
    // Taken before the transfer, to be compared with what the other database gives for the part
    // read back.
    std::vector<double> allowances = Allowances(*part);
    EXPECT_EQ(allowances, (std::vector<double>{10, 2, 5, 0.5}));
    EXPECT_TRUE(part->island(0)->path(1)->hasSeamDrawing());
    EXPECT_FALSE(part->island(0)->path(0)->hasSeamDrawing());

    String file = path("JOB1.BXJ");
    // The callback changes the part itself. In writing, its tags are therefore translated for the
    // file and afterwards translated back.
    auto remap = [&part](DatabaseMerger& merger) { part->remapReferences(merger); };
    {
        Archive archive(file.c_str(), ArchiveWrite, 7);
        EXPECT_EQ(TransferWithRecords(archive, [&part](Archive& a) { return a.ioObject(part.get()); }, remap), 1);
        EXPECT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(SeamTags(*part), (std::vector<int>{3, 7, 3, 0})) << "the part in memory names its seams again";

    // Another shop: the equal "Snap lock" sits in slot 2, "Pittsburgh" differs in its allowances.
    Database other;
    other.setup().matchMode = MatchNameAndValues;
    Fill(seams(other), {MakeSeam("Button", 1, 1), MakeSeam("Snap lock", 4, 2), nullptr, MakeSeam("Pittsburgh", 9, 9)});
    // Needed for the match: a seam with a corner notch never equals one without, and Snap lock
    // would be added a second time. The notch index may differ from 32001, as it is not compared.
    seams(other).recordOrNull(2)->seamNotch = new SeamNotch;
    SetCurrentDatabase(&other);
    auto readBack = [&]() {
        auto back = std::make_unique<Part>();
        auto remapBack = [&back](DatabaseMerger& merger) { back->remapReferences(merger); };
        Archive archive(file.c_str(), ArchiveRead, 7);
        EXPECT_EQ(TransferWithRecords(archive, [&back](Archive& a) { return a.ioObject(back.get()); }, remapBack), 1);
        return back;
    };
    std::unique_ptr<Part> back = readBack();
    // Pittsburgh 10/5 does not equal the 9/9 in slot 4, so it is added in the empty slot 3, which
    // only happens to be its old number. Seam 7 becomes the shop's own slot 2.
    EXPECT_EQ(SeamTags(*back), (std::vector<int>{3, 2, 3, 0}));
    EXPECT_EQ(Names(seams(other)), (std::vector<std::string>{"Button", "Snap lock", "Pittsburgh", "Pittsburgh"}));
    EXPECT_STREQ(seams(other).record(3).origin.c_str(), "JOB1") << "the file's base name";
    EXPECT_STREQ(seams(other).record(2).origin.c_str(), "") << "a reused seam stays the shop's own";
    EXPECT_EQ(Allowances(*back), allowances);
    EXPECT_EQ(back->island(0)->layer, -2) << "a built-in layer passes unchanged";

    other.setup().matchMode = MatchName;
    std::unique_ptr<Part> twice = readBack();
    // Slots 3 and 4 are both named Pittsburgh; the first one is taken, and that is the copy from
    // the first reading.
    EXPECT_EQ(SeamTags(*twice), (std::vector<int>{3, 2, 3, 0}));
    EXPECT_EQ(seams(other).count(true), 4) << "read again by name: nothing added";
    SetCurrentDatabase(db);
}

TEST_F(SeamMerging, WritingNeverFoldsTheShopsNamesakesWhateverTheMatchMode)
{
    Fill(seams(), {MakeSeam("Lock", 10, 5), MakeSeam("Other", 1, 1), MakeSeam("Lock", 12, 6), MakeSeam("Lock", 10, 5)});
    for (int matchMode : {MatchName, MatchNameAndValues}) {
        db->setup().matchMode = matchMode;
        // Slots 1, 3 and 4 are all named Lock. The allowances are 10, 12 and 5, so folding by name
        // would turn the 12 into 10.
        std::unique_ptr<Part> part = TaggedPart({{1, 0}, {3, 0}, {4, 1}});
        std::vector<double> allowances = Allowances(*part);
        String file = path("lock.itm");
        {
            Archive archive(file.c_str(), ArchiveWrite, 7);
            TransferWithRecords(archive, [&part](Archive& a) { return a.ioObject(part.get()); },
                                [&part](DatabaseMerger& merger) { part->remapReferences(merger); });
        }
        // Slots 1 and 4 are equal in every value, so had writing folded them, the way back could
        // not tell them apart and 4 would return as 1.
        EXPECT_EQ(SeamTags(*part), (std::vector<int>{1, 3, 4, 0})) << "match mode " << matchMode;

        Database other;
        other.setup().matchMode = MatchNameAndValues;   // reading by name would fold them by the shop's choice
        SetCurrentDatabase(&other);
        auto back = std::make_unique<Part>();
        Archive archive(file.c_str(), ArchiveRead, 7);
        TransferWithRecords(archive, [&back](Archive& a) { return a.ioObject(back.get()); },
                            [&back](DatabaseMerger& merger) { back->remapReferences(merger); }, "");
        EXPECT_EQ(Allowances(*back), allowances) << "match mode " << matchMode;
        SetCurrentDatabase(db);
    }
}

TEST_F(SeamMerging, AFileWithoutRecordsKeepsItsIndicesAndADamagedOneMergesNothing)
{
    fillCurrent();
    std::unique_ptr<Part> part = TaggedPart({{3, 0}});
    String file = path("plain.itm");
    {
        Archive archive(file.c_str(), ArchiveWrite, 7);
        // Written directly, without TransferWithRecords, so the file holds the part and no seams.
        archive.ioObject(part.get());
    }
    auto back = std::make_unique<Part>();
    {
        Archive archive(file.c_str(), ArchiveRead, 7);
        EXPECT_EQ(TransferWithRecords(archive, [&back](Archive& a) { return a.ioObject(back.get()); },
                                      [&back](DatabaseMerger& merger) { back->remapReferences(merger); }),
                  1);
    }
    // With no records there is nothing to translate by, and index 3 is kept as a number in the
    // current table.
    EXPECT_EQ(SeamTags(*back), (std::vector<int>{3, 0})) << "an older file without records";

    {
        // Writes the same path again, this time with the records behind the part.
        Archive archive(file.c_str(), ArchiveWrite, 7);
        TransferWithRecords(archive, [&part](Archive& a) { return a.ioObject(part.get()); },
                            [&part](DatabaseMerger& merger) { part->remapReferences(merger); });
    }
    std::string bytes = dbtest::ReadBytes(file.c_str());
    dbtest::WriteBytes(file.c_str(), bytes.substr(0, bytes.size() - 20));
    int seamsBefore = seams().count(true);
    auto damaged = std::make_unique<Part>();
    // The file is cut in its records: a reader that ignores every error takes the part it read whole, and
    // nothing of the cut records merges.
    Archive archive(file.c_str(), ArchiveRead, 7, ArchiveIgnoreAll);
    EXPECT_EQ(TransferWithRecords(archive, [&damaged](Archive& a) { return a.ioObject(damaged.get()); },
                                  [&damaged](DatabaseMerger& merger) { damaged->remapReferences(merger); }),
              1);
    EXPECT_EQ(seams().count(true), seamsBefore);
    Archive strict(file.c_str(), ArchiveRead, 7);
    auto again = std::make_unique<Part>();
    EXPECT_EQ(TransferWithRecords(strict, [&again](Archive& a) { return a.ioObject(again.get()); },
                                  [&again](DatabaseMerger& merger) { again->remapReferences(merger); }),
              0) << "a reader that ignores nothing is told the file is damaged";
    EXPECT_EQ(seams().count(true), seamsBefore);
}

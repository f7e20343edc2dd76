// Stiffeners and splitters moving between databases through the merger: their ancillaries and rates are
// renumbered into the target, and an ancillary of the wrong kind is dropped.

#include "StiffeningTestKit.h"

using namespace stiffeningtest;

namespace {

// Moves stiffeners and splitters from a separate source database into the fixture's database and
// checks where their references point afterwards. The numbers in a record mean something only
// within its own database, so the merger must find or copy each ancillary and rate and then
// rewrite the number. The target is filled beforehand so that old and new numbers differ. The last
// part merges again by name and deletes what came in under the origin.
class StiffeningMerging : public StiffeningFolderTest {
protected:
    // Takes the database explicitly because the tests fill both the source and the target. It
    // returns the new record's number, which is what references store.
    static int addAncillaryTo(Database& d, int kind, const char* name)
    {
        return AncillariesOf(d)->add(new Ancillary(kind, name));
    }
};

} // namespace

TEST_F(StiffeningMerging, ReferencesAreRenumberedAndAWrongKindBecomesZero)
{
    Database file;
    file.nameTimingTables();
    const int clip = addAncillaryTo(file, AncillaryKindClip, "Clip");          // 1: not a corner
    const int frame = addAncillaryTo(file, StiffenerFrameAncillaryKind, "Frame");
    const int bar = addAncillaryTo(file, AncillaryKindBar, "Bar");
    const int rivet = addAncillaryTo(file, AncillaryKindFixing, "Rivet");
    const int nightRate = CostsOf(file)->addFabricationRate("Night", 80);
    const int siteRate = CostsOf(file)->addInstallationRate("Site", 60);

    auto* s = new Stiffener("Framed");
    s->frameAncillary = frame;
    s->barAncillary = bar;
    s->nutAncillary = rivet;
    // The clip is a valid record but of the wrong kind for a corner, so the reference must become
    // 0 and not follow the clip into the target.
    s->cornerAncillary = clip;
    s->costA = nightRate;
    s->costB = siteRate;
    StiffenersOf(file)->add(s);
    auto* blade = new Splitter("Vane");
    blade->fixingAncillary = rivet;
    blade->costA = nightRate;
    SplittersOf(file)->add(blade);
    auto* wrong = new Splitter("Clipped");
    wrong->fixingAncillary = clip;
    SplittersOf(file)->add(wrong);

    // The target holds an equal bar and another user rate already, so the numbers move.
    addAncillaryTo(*db, AncillaryKindGasket, "Gasket");
    const int ownBar = addAncillaryTo(*db, AncillaryKindBar, "Bar");
    // This rate takes the number that "Night" has in the source. A number copied without
    // renumbering would silently charge "Weekend".
    CostsOf(*db)->addFabricationRate("Weekend", 90);

    // The last argument is the matching rule, 1 for name and values and 0 for the name alone;
    // "JOB1" becomes the origin of copied records.
    DatabaseMerger merger(file, *db, "JOB1", 1);
    // The reference works both ways: it goes in as the number in the source and comes back as the
    // number in the target.
    int reference = 1;
    ASSERT_EQ(merger.resolveStiffener(reference), 1);
    const Stiffener& copy = stiffeners().record(reference);
    EXPECT_STREQ(copy.origin.c_str(), "JOB1");
    EXPECT_EQ(copy.barAncillary, ownBar) << "an equal bar is reused";
    ASSERT_NE(copy.frameAncillary, 0);
    EXPECT_STREQ(ancillaries().record(copy.frameAncillary).name.c_str(), "Frame");
    EXPECT_EQ(ancillaries().record(copy.frameAncillary).kind, StiffenerFrameAncillaryKind);
    ASSERT_NE(copy.nutAncillary, 0);
    EXPECT_STREQ(ancillaries().record(copy.nutAncillary).name.c_str(), "Rivet");
    EXPECT_EQ(copy.cornerAncillary, 0) << "a clip is no corner";
    EXPECT_STREQ(CostsOf(*db)->fabricationRateName(copy.costA).c_str(), "Night");
    EXPECT_NE(copy.costA, nightRate) << "the target's own user rate keeps its number";
    EXPECT_STREQ(CostsOf(*db)->installationRateName(copy.costB).c_str(), "Site");

    reference = 1;
    ASSERT_EQ(merger.resolveSplitter(reference), 1);
    const Splitter& vane = splitters().record(reference);
    EXPECT_EQ(vane.fixingAncillary, copy.nutAncillary) << "the rivet copied for the stiffener is reused";
    EXPECT_EQ(vane.costA, copy.costA);
    reference = 2;
    ASSERT_EQ(merger.resolveSplitter(reference), 1);
    EXPECT_EQ(splitters().record(reference).fixingAncillary, 0) << "a clip is no fixing";

    // Merged again by name, the same records are found.
    DatabaseMerger again(file, *db, "JOB1", 0);
    reference = 1;
    ASSERT_EQ(again.resolveStiffener(reference), 1);
    EXPECT_EQ(reference, 1);
    // The second merger starts without knowledge of the first, so finding the record by name is
    // what prevents a duplicate.
    EXPECT_EQ(stiffeners().count(false), 1);

    DatabaseCheckReport report;
    EXPECT_GT(db->checkReport(report), 0);
    EXPECT_EQ(db->deleteEntry("job1", 0), 0) << "refused while the database is not loaded";
    db->loaded = 1;
    // The origin is matched without regard to case. The bar is not counted because the target's
    // own one was reused, and the clip was never copied.
    EXPECT_EQ(db->deleteEntry("job1", 0), 5) << "the stiffener, both splitters, the frame and the rivet";
}

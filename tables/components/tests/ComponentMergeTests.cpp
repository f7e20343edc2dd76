// Notches and connectors moving between databases through the merger: a connector brings the notches it
// names, a notch brings its seam, a seam brings its corner notch, and the built-in notches pass unchanged.

#include "ComponentTestKit.h"

using namespace componenttest;
using seamtest::MakeSeam;

namespace {

class ComponentMerging : public ComponentFolderTest {
protected:
    static NotchTable& notchesOf(Database& d) { return *NotchesOf(d); }
    static ConnectorTable& connectorsOf(Database& d) { return *ConnectorsOf(d); }
};

} // namespace

TEST_F(ComponentMerging, AConnectorBringsItsNotchesAndTheNotchesTheirSeams)
{
    // The file: seams 1 and 2, notches "Wide" (designed with seam 2) and "Shop" (as the current one),
    // and a flange naming notch 1 and the built-in 32001.
    Database file;
    file.nameTimingTables();
    seams(file).add(MakeSeam("Other", 1, 1));
    seams(file).add(MakeSeam("Pittsburgh", 10, 5));
    Notch* wide = new Notch("Wide", NotchProfile, 2);
    wide->profileM = {{1, 0}};
    notchesOf(file).add(wide);
    notchesOf(file).add(new Notch("Shop", NotchProfile));
    auto* flange = new RectangularConnector("Flange");
    flange->tnNotch = 1;
    flange->ntnNotch = 32001;
    connectorsOf(file).add(flange);
    auto* second = new RectangularConnector("Second");
    second->tnNotch = 2;
    connectorsOf(file).add(second);
    Seam* notched = MakeSeam("Notched", 3, 3);
    notched->seamNotch = new SeamNotch;
    notched->seamNotch->notch = 1;
    seams(file).add(notched);

    // The current database: a notch equal to the file's second, and a seam of another name.
    notches().add(new Notch("Shop", NotchProfile));
    seams().add(MakeSeam("Mine", 2, 2));

    DatabaseMerger merger(file, *db, "JOB1", 1);
    int reference = 1;
    EXPECT_EQ(merger.resolveConnector(reference), 1);
    EXPECT_EQ(reference, 1);
    const Connector& copy = connectors().record(1);
    EXPECT_STREQ(copy.origin.c_str(), "JOB1");
    EXPECT_EQ(copy.ntnNotch, 32001) << "a built-in notch passes unchanged";
    ASSERT_EQ(copy.tnNotch, 2) << "the file's notch is copied in after the current one";
    const Notch& wideCopy = notches().record(2);
    EXPECT_STREQ(wideCopy.name.c_str(), "Wide");
    EXPECT_STREQ(wideCopy.origin.c_str(), "JOB1");
    ASSERT_EQ(wideCopy.seam, 2) << "and its seam with it";
    EXPECT_STREQ(seams().record(2).name.c_str(), "Pittsburgh");

    reference = 2;
    EXPECT_EQ(merger.resolveConnector(reference), 1);
    EXPECT_EQ(connectors().record(reference).tnNotch, 1) << "an equal notch is reused";

    reference = 3;
    EXPECT_EQ(merger.resolveSeam(reference), 1);
    ASSERT_TRUE(seams().record(reference).hasNotch());
    EXPECT_EQ(seams().record(reference).seamNotch->notch, 2) << "the corner notch resolves to the copy made before";
    EXPECT_EQ(notches().count(false), 2);
}

TEST_F(ComponentMerging, CompactionClosesTheGapsAndKeepsTheReferencesRight)
{
    db->loaded = 1;
    Notch* merged = new Notch("Merged", NotchProfile);
    merged->origin = "JOB1";
    notches().add(new Notch("A", NotchProfile));
    notches().add(merged);
    notches().add(new Notch("C", NotchProfile));
    auto* flange = new RectangularConnector("Flange");
    flange->tnNotch = 3;
    connectors().add(new RectangularConnector("Merged"));
    connectors().add(flange);
    connectors().recordOrNull(1)->origin = "job1";

    EXPECT_EQ(db->deleteEntry("JOB1", 0), 2);
    EXPECT_EQ(notches().count(true), 3) << "the notch's slot stays empty";
    EXPECT_EQ(connectors().recordOrNull(1), nullptr);
    EXPECT_EQ(db->compactTables(), 2);
    EXPECT_EQ(connectors().count(true), 1);
    EXPECT_EQ(notches().count(true), 2);
    EXPECT_STREQ(notches().record(connectors().record(1).tnNotch).name.c_str(), "C")
        << "the connector still names the same notch";
}

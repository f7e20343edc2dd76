// The chain and bridge settings: their stored block, their copy, and the set-up's two defaults made as
// these classes and read back from SETUP.BRX.

#include "MachineTestKit.h"

#include "database/Setup.h"
#include "tables/machines/LinkSettings.h"

#include <memory>

using namespace machinetest;

namespace {

class LinkSettingsFile : public MachineFolderTest {};

// Pins the stored form: the size, then the overcut, as the single part of the block. An untouched
// record must give 2.0 and 0.5, so changing a default in the class changes what new records store.
TEST_F(LinkSettingsFile, BlocksAreTwoDoublesWithoutAFixedPartMarker)
{
    ChainSettings chain;
    chain.size = 3.25;
    chain.overcut = -1.0;
    BridgeSettings bridge;
    EXPECT_EQ(archivetest::ObjectBlock(chain).v,
              Block(ChainSettings::TypeId, {Bytes().f64(3.25).f64(-1.0)}).v);
    EXPECT_EQ(archivetest::ObjectBlock(bridge).v,
              Block(BridgeSettings::TypeId, {Bytes().f64(2.0).f64(0.5)}).v)
        << "the defaults";

    BridgeSettings copy;
    // A bridge record takes its values from a chain record; the two kinds can be assigned to each
    // other.
    copy.assign(chain);
    EXPECT_EQ(copy.size, 3.25);
    EXPECT_EQ(copy.overcut, -1.0);
}

TEST_F(LinkSettingsFile, TheSetupMakesItsDefaultsAsTheseClassesAndReadsThemBack)
{
    ASSERT_EQ(db->loadAll(0), 1);
    ::Setup& setup = db->setup();
    setup.reset();
    // The set-up keeps these pointers under a more general type. The cast gives null if reset made
    // some other class, and the ASSERTs stop the test before such a pointer is used.
    auto* chain = dynamic_cast<ChainSettings*>(setup.chainSettings);
    auto* bridge = dynamic_cast<BridgeSettings*>(setup.bridgeSettings);
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(bridge, nullptr);
    // One value is changed in each record and the other left at its default. Expected back are 4.0
    // and 0.5 for the chain and 2.0 and -2.0 for the bridge, so swapped records or swapped fields
    // would be noticed.
    chain->size = 4.0;
    bridge->overcut = -2.0;
    ASSERT_EQ(setup.save(), 1);

    ::Setup back;
    ASSERT_EQ(back.load(1), 1);
    auto* chainBack = dynamic_cast<ChainSettings*>(back.chainSettings);
    auto* bridgeBack = dynamic_cast<BridgeSettings*>(back.bridgeSettings);
    ASSERT_NE(chainBack, nullptr);
    ASSERT_NE(bridgeBack, nullptr);
    EXPECT_EQ(chainBack->size, 4.0);
    EXPECT_EQ(chainBack->overcut, 0.5);
    EXPECT_EQ(bridgeBack->size, 2.0);
    EXPECT_EQ(bridgeBack->overcut, -2.0);

    // What was read writes back the same bytes.
    ASSERT_EQ(back.save(), 1);
    // Kept from the save made by back, the first set-up that was itself read from a file; a second
    // load and save must repeat it exactly.
    std::string once = bytesOf("SETUP.BRX");
    ::Setup again;
    ASSERT_EQ(again.load(1), 1);
    ASSERT_EQ(again.save(), 1);
    EXPECT_TRUE(bytesOf("SETUP.BRX") == once);
}

}  // namespace

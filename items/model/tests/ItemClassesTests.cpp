// The item model's class registrations: the parameter, option, 3D and base classes, and the table of
// catalogue item classes with the pattern number its creator passes.

#include "items/model/tests/ItemTestKit.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>

using namespace itemtest;

namespace {

// Walks the parameter and item class tables and asks the type registry for objects by id, so that
// rows, registrations and created objects are held to one another. A row may still lack its
// creator or factory: such ids are collected and printed rather than failed. The tests that create
// objects call Prepare first, while the others only read the item table. Registry and table are
// shared state, so the test that installs its own factories clears them again before it ends.
TEST(ParameterClasses, EveryLandedClassIsCreatedUnderItsId)
{
    Prepare();
    const int32_t order[] = {1500, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1000,
                             1001, 1008, 1007, 1002, 1004, 7129801, 30049901, 251899, 13737};
    int count = 0;
    const ParameterClassEntry* table = ParameterClassTable(count);
    // The loop below indexes order by table row, so a count mismatch has to stop the test here; a
    // longer table would read past the end of the array.
    ASSERT_EQ(count, int(std::size(order)));
    std::string waiting;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(table[i].classId, order[i]) << i;
        // The caller owns what the registry creates, hence the unique_ptr around each result.
        std::unique_ptr<Persistent> made(GetTypeRegistry().create(table[i].classId));
        // A row without a creator must give null from the registry, not some other object. Once
        // the row gains a creator, the stricter checks below apply to it without a change here.
        if (!table[i].creator) {
            waiting += " " + std::to_string(table[i].classId);
            EXPECT_EQ(made, nullptr) << table[i].classId;
            continue;
        }
        ASSERT_NE(made, nullptr) << table[i].classId;
        EXPECT_EQ(made->typeId(), table[i].classId);
    }
    std::cout << "parameter classes without a class yet:" << waiting << "\n";

    // The empty objects reading fills.
    std::unique_ptr<Persistent> bare(GetTypeRegistry().create(1004));
    // The cast gives null both for a missing object and for one that is not an Item, so the
    // assertion after it covers both before the fields are read.
    auto* item = dynamic_cast<Item*>(bare.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->owner, nullptr);
    EXPECT_EQ(item->parameters.count(), 0);
    EXPECT_EQ(item->patternNumber, 0);
    std::unique_ptr<Persistent> parameter(GetTypeRegistry().create(1000));
    auto* p = static_cast<Parameter*>(parameter.get());
    EXPECT_EQ(p->orderKey, -1);
    EXPECT_EQ(p->unitKind, UnitKindLength);
    EXPECT_EQ(p->state, ParameterInput);
    std::unique_ptr<Persistent> option(GetTypeRegistry().create(1001));
    EXPECT_EQ(static_cast<Option*>(option.get())->kind, OptionKindInactive);
    for (int32_t id : {1508, 1509, 1510})
        EXPECT_FALSE(GetTypeRegistry().contains(id)) << id;
}

// Copies the ids in table order and keeps duplicates, so that the caller can check count,
// membership and order from one list.
std::vector<int32_t> TableIds()
{
    int count = 0;
    const ItemClassEntry* table = ItemClassTable(count);
    std::vector<int32_t> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(table[i].classId);
    return ids;
}

TEST(ItemClasses, TheTableHoldsEveryCatalogueClassOnceInRegistrationOrder)
{
    // The classes by the folder that holds them.
    const std::vector<int32_t> folders[] = {
        {1005, 1217, 1218, 1219, 1222, 1223, 1230, 1238, 1248, 1256, 1281, 1289, 1291, 1299, 1306, 1308, 1317,
         1319, 1321, 1325, 1326, 1327, 1337, 1340, 1353},
        {1009, 1010, 1220, 1224, 1231, 1232, 1236, 1241, 1247, 1254, 1258, 1266, 1269, 1276, 1277, 1282, 1284,
         1285, 1288, 1298, 1304, 1320, 1324, 1328, 1329, 1330, 1332, 1336, 1341, 1363},
        {1221, 1225, 1227, 1228, 1229, 1242, 1267, 1273, 1274, 1275, 1279, 1290, 1292, 1297, 1300, 1322, 1323, 1367},
        {1226, 1239, 1240, 1244, 1245, 1255, 1257, 1260, 1261, 1262, 1265, 1270, 1280, 1293, 1302, 1310, 1312,
         1316, 1318, 1331, 1334, 1335, 1343, 1344, 1357, 1361},
        {1237, 1243, 1246, 1249, 1250, 1251, 1252, 1253, 1259, 1264, 1268, 1272, 1283, 1303, 1307, 1309, 1311,
         1313, 1314, 1315, 1333, 1338, 1339, 1342, 1345, 1346, 1347, 1348, 1349, 1350, 1351, 1352, 1354, 1355,
         1356, 1358, 1359, 1362, 1365},
        {1202, 1203, 1205, 1206, 1208, 1209, 1211, 1213, 1215, 1216, 1233, 1234, 1235, 1263, 1278, 1286, 1287,
         1294, 1295, 1296, 1301, 1305, 1360, 1364, 1366, 1368, 1998},
    };
    // Merges the folder lists, which hold 25 + 30 + 18 + 26 + 39 + 27 = 165 ids, all different.
    std::set<int32_t> expected;
    for (const auto& folder : folders)
        expected.insert(folder.begin(), folder.end());
    std::vector<int32_t> ids = TableIds();
    // The set comparison below would hide a repeated row; together with this count it rules one
    // out.
    ASSERT_EQ(ids.size(), 165u);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), expected);

    // Runs in ascending order with 1249 and 1250 before 1221, 1010 after it, 1998 after 1297, and 1329
    // and 1330 before 1327 and 1328.
    std::vector<int32_t> order = {1005, 1009};
    // Appends the expected ids from one bound to the other, both included, and skips the gaps:
    // 1202 to 1220 gives 14 ids, since 1204, 1207, 1210, 1212 and 1214 are in no folder.
    auto run = [&](int from, int to) {
        for (int id = from; id <= to; ++id)
            if (expected.count(id))
                order.push_back(id);
    };
    run(1202, 1220);
    order.insert(order.end(), {1249, 1250, 1221, 1010});
    run(1222, 1248);
    // Starts at 1251 because 1249 and 1250 are already placed; starting at 1249 would list them
    // twice.
    run(1251, 1297);
    order.push_back(1998);
    run(1298, 1326);
    order.insert(order.end(), {1329, 1330, 1327, 1328});
    run(1331, 1368);
    EXPECT_EQ(ids, order);
}

// The creator passes 0, so that reading fills the object, and 888 for class 1998, which adds its
// parameters at run time.
TEST(ItemClasses, TheCreatorPassesThePatternNumberOfItsRow)
{
    Prepare();
    // Static, so that the lambda below can reach it without a capture.
    static std::vector<int32_t> asked;
    ItemFactory recorder = [](int32_t pattern) -> Item* {
        asked.push_back(pattern);
        auto* item = new TestItem(0);
        item->patternNumber = pattern;
        return item;
    };
    ASSERT_TRUE(SetItemClassFactory(1998, recorder));
    ASSERT_TRUE(SetItemClassFactory(1005, recorder));
    // No row has the id 1271, so the call must report failure.
    EXPECT_FALSE(SetItemClassFactory(1271, recorder));
    RegisterItemClasses();
    std::unique_ptr<Persistent> special(GetTypeRegistry().create(1998));
    std::unique_ptr<Persistent> ordinary(GetTypeRegistry().create(1005));
    // Also shows that registration itself calls no factory: the two entries come from the two
    // create calls, in their order.
    EXPECT_EQ(asked, (std::vector<int32_t>{888, 0}));
    EXPECT_EQ(static_cast<Item*>(special.get())->patternNumber, 888);
    EXPECT_EQ(static_cast<Item*>(special.get())->parameters.count(), 0);

    // The unused ids find no creator.
    for (int32_t id : {1204, 1207, 1210, 1212, 1214, 1271})
        EXPECT_FALSE(GetTypeRegistry().contains(id)) << id;

    // Without its factory a row's creator makes nothing.
    SetItemClassFactory(1998, nullptr);
    SetItemClassFactory(1005, nullptr);
    // RegisterItemClasses is not called again after the factories are cleared, so the change must
    // reach classes that are already registered.
    EXPECT_EQ(GetTypeRegistry().create(1998), nullptr);
}

// The classes still to come, for the record of every run.
TEST(ItemClasses, ListsTheIdsWithoutAClassYet)
{
    int count = 0;
    const ItemClassEntry* table = ItemClassTable(count);
    std::string waiting;
    int landed = 0;
    for (int i = 0; i < count; ++i) {
        if (table[i].factory)
            ++landed;
        else
            waiting += " " + std::to_string(table[i].classId);
    }
    std::cout << count - landed << " item classes without a class yet:" << waiting << "\n";
    // Each waiting id adds exactly one space, so the spaces count the rows without a factory. With
    // two missing, 163 + 2 = 165; the sum stays the same as classes land and changes only with the
    // table's size.
    EXPECT_EQ(landed + int(std::count(waiting.begin(), waiting.end(), ' ')), 165);
}

} // namespace

#include "items/model/ItemClasses.h"

#include "items/model/Def3DAnnotation.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DFace.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/model/PersistentInt.h"
#include "items/model/View3DSettings.h"

namespace {

// The registry makes the printing record of the front view, which reading then fills.
Persistent* MakeView3DSettings(int32_t)
{
    return new (std::nothrow) View3DSettings(ViewFront);
}

// The model fills its row as it lands. Vertex3D, Def3DEllipse, Def3DArc2 and Def3DBox are never read back,
// so they have no row.
const ParameterClassEntry ParameterClasses[] = {
    {Def3D::TypeId, MakePersistent<Def3D>},
    {Point3D::TypeId, MakePersistent<Point3D>},
    {Def3DLine::TypeId, MakePersistent<Def3DLine>},
    {Def3DArc::TypeId, MakePersistent<Def3DArc>},
    {Def3DFace::TypeId, MakePersistent<Def3DFace>},
    {Pattern3d::TypeId, MakePersistent<Pattern3d>},
    {Def3DAnnotation::TypeId, MakePersistent<Def3DAnnotation>},
    {Def3DCircle::TypeId, MakePersistent<Def3DCircle>},
    {Parameter::TypeId, MakePersistent<Parameter>},
    {Option::TypeId, MakePersistent<Option>},
    {RangeOption::TypeId, MakePersistent<RangeOption>},
    {IntegerOption::TypeId, MakePersistent<IntegerOption>},
    {ChoiceOption::TypeId, MakePersistent<ChoiceOption>},
    {Item::TypeId, MakePersistent<Item>},
    {View3DSettings::TypeId, MakeView3DSettings},
    {PersistentInt::TypeId, MakePersistent<PersistentInt>},
    {OptionClass251899::TypeId, MakePersistent<OptionClass251899>},
    {OptionClass13737::TypeId, MakePersistent<OptionClass13737>},
};

// The catalogue item classes, by the folder that holds each; the class for an id is ItemClass<id>, except
// 1347, which is Cabinet. 1998 adds its parameters at run time and starts with pattern number 888.
ItemClassEntry ItemClasses[] = {
    {1005, 0, nullptr},   // rectangular
    {1009, 0, nullptr},   // round
    {1202, 0, nullptr},   // nonduct
    {1203, 0, nullptr},   // nonduct
    {1205, 0, nullptr},   // nonduct
    {1206, 0, nullptr},   // nonduct
    {1208, 0, nullptr},   // nonduct
    {1209, 0, nullptr},   // nonduct
    {1211, 0, nullptr},   // nonduct
    {1213, 0, nullptr},   // nonduct
    {1215, 0, nullptr},   // nonduct
    {1216, 0, nullptr},   // nonduct
    {1217, 0, nullptr},   // rectangular
    {1218, 0, nullptr},   // rectangular
    {1219, 0, nullptr},   // rectangular
    {1220, 0, nullptr},   // round
    {1249, 0, nullptr},   // further
    {1250, 0, nullptr},   // further
    {1221, 0, nullptr},   // transitions
    {1010, 0, nullptr},   // round
    {1222, 0, nullptr},   // rectangular
    {1223, 0, nullptr},   // rectangular
    {1224, 0, nullptr},   // round
    {1225, 0, nullptr},   // transitions
    {1226, 0, nullptr},   // branches
    {1227, 0, nullptr},   // transitions
    {1228, 0, nullptr},   // transitions
    {1229, 0, nullptr},   // transitions
    {1230, 0, nullptr},   // rectangular
    {1231, 0, nullptr},   // round
    {1232, 0, nullptr},   // round
    {1233, 0, nullptr},   // nonduct
    {1234, 0, nullptr},   // nonduct
    {1235, 0, nullptr},   // nonduct
    {1236, 0, nullptr},   // round
    {1237, 0, nullptr},   // further
    {1238, 0, nullptr},   // rectangular
    {1239, 0, nullptr},   // branches
    {1240, 0, nullptr},   // branches
    {1241, 0, nullptr},   // round
    {1242, 0, nullptr},   // transitions
    {1243, 0, nullptr},   // further
    {1244, 0, nullptr},   // branches
    {1245, 0, nullptr},   // branches
    {1246, 0, nullptr},   // further
    {1247, 0, nullptr},   // round
    {1248, 0, nullptr},   // rectangular
    {1251, 0, nullptr},   // further
    {1252, 0, nullptr},   // further
    {1253, 0, nullptr},   // further
    {1254, 0, nullptr},   // round
    {1255, 0, nullptr},   // branches
    {1256, 0, nullptr},   // rectangular
    {1257, 0, nullptr},   // branches
    {1258, 0, nullptr},   // round
    {1259, 0, nullptr},   // further
    {1260, 0, nullptr},   // branches
    {1261, 0, nullptr},   // branches
    {1262, 0, nullptr},   // branches
    {1263, 0, nullptr},   // nonduct
    {1264, 0, nullptr},   // further
    {1265, 0, nullptr},   // branches
    {1266, 0, nullptr},   // round
    {1267, 0, nullptr},   // transitions
    {1268, 0, nullptr},   // further
    {1269, 0, nullptr},   // round
    {1270, 0, nullptr},   // branches
    {1272, 0, nullptr},   // further
    {1273, 0, nullptr},   // transitions
    {1274, 0, nullptr},   // transitions
    {1275, 0, nullptr},   // transitions
    {1276, 0, nullptr},   // round
    {1277, 0, nullptr},   // round
    {1278, 0, nullptr},   // nonduct
    {1279, 0, nullptr},   // transitions
    {1280, 0, nullptr},   // branches
    {1281, 0, nullptr},   // rectangular
    {1282, 0, nullptr},   // round
    {1283, 0, nullptr},   // further
    {1284, 0, nullptr},   // round
    {1285, 0, nullptr},   // round
    {1286, 0, nullptr},   // nonduct
    {1287, 0, nullptr},   // nonduct
    {1288, 0, nullptr},   // round
    {1289, 0, nullptr},   // rectangular
    {1290, 0, nullptr},   // transitions
    {1291, 0, nullptr},   // rectangular
    {1292, 0, nullptr},   // transitions
    {1293, 0, nullptr},   // branches
    {1294, 0, nullptr},   // nonduct
    {1295, 0, nullptr},   // nonduct
    {1296, 0, nullptr},   // nonduct
    {1297, 0, nullptr},   // transitions
    {1998, 888, nullptr}, // nonduct
    {1298, 0, nullptr},   // round
    {1299, 0, nullptr},   // rectangular
    {1300, 0, nullptr},   // transitions
    {1301, 0, nullptr},   // nonduct
    {1302, 0, nullptr},   // branches
    {1303, 0, nullptr},   // further
    {1304, 0, nullptr},   // round
    {1305, 0, nullptr},   // nonduct
    {1306, 0, nullptr},   // rectangular
    {1307, 0, nullptr},   // further
    {1308, 0, nullptr},   // rectangular
    {1309, 0, nullptr},   // further
    {1310, 0, nullptr},   // branches
    {1311, 0, nullptr},   // further
    {1312, 0, nullptr},   // branches
    {1313, 0, nullptr},   // further
    {1314, 0, nullptr},   // further
    {1315, 0, nullptr},   // further
    {1316, 0, nullptr},   // branches
    {1317, 0, nullptr},   // rectangular
    {1318, 0, nullptr},   // branches
    {1319, 0, nullptr},   // rectangular
    {1320, 0, nullptr},   // round
    {1321, 0, nullptr},   // rectangular
    {1322, 0, nullptr},   // transitions
    {1323, 0, nullptr},   // transitions
    {1324, 0, nullptr},   // round
    {1325, 0, nullptr},   // rectangular
    {1326, 0, nullptr},   // rectangular
    {1329, 0, nullptr},   // round
    {1330, 0, nullptr},   // round
    {1327, 0, nullptr},   // rectangular
    {1328, 0, nullptr},   // round
    {1331, 0, nullptr},   // branches
    {1332, 0, nullptr},   // round
    {1333, 0, nullptr},   // further
    {1334, 0, nullptr},   // branches
    {1335, 0, nullptr},   // branches
    {1336, 0, nullptr},   // round
    {1337, 0, nullptr},   // rectangular
    {1338, 0, nullptr},   // further
    {1339, 0, nullptr},   // further
    {1340, 0, nullptr},   // rectangular
    {1341, 0, nullptr},   // round
    {1342, 0, nullptr},   // further
    {1343, 0, nullptr},   // branches
    {1344, 0, nullptr},   // branches
    {1345, 0, nullptr},   // further
    {1346, 0, nullptr},   // further
    {1347, 0, nullptr},   // further (Cabinet)
    {1348, 0, nullptr},   // further
    {1349, 0, nullptr},   // further
    {1350, 0, nullptr},   // further
    {1351, 0, nullptr},   // further
    {1352, 0, nullptr},   // further
    {1353, 0, nullptr},   // rectangular
    {1354, 0, nullptr},   // further
    {1355, 0, nullptr},   // further
    {1356, 0, nullptr},   // further
    {1357, 0, nullptr},   // branches
    {1358, 0, nullptr},   // further
    {1359, 0, nullptr},   // further
    {1360, 0, nullptr},   // nonduct
    {1361, 0, nullptr},   // branches
    {1362, 0, nullptr},   // further
    {1363, 0, nullptr},   // round
    {1364, 0, nullptr},   // nonduct
    {1365, 0, nullptr},   // further
    {1366, 0, nullptr},   // nonduct
    {1367, 0, nullptr},   // transitions
    {1368, 0, nullptr},   // nonduct
};

constexpr int ItemClassCount = int(sizeof ItemClasses / sizeof ItemClasses[0]);

Persistent* CreateItemObject(int32_t classId)
{
    for (const ItemClassEntry& row : ItemClasses)
        if (row.classId == classId)
            return row.factory ? row.factory(row.creatorPattern) : nullptr;
    return nullptr;
}

} // namespace

const ParameterClassEntry* ParameterClassTable(int& count)
{
    count = int(sizeof ParameterClasses / sizeof ParameterClasses[0]);
    return ParameterClasses;
}

void RegisterParameterClasses()
{
    TypeRegistry& registry = GetTypeRegistry();
    for (const ParameterClassEntry& row : ParameterClasses)
        if (row.creator)
            registry.add(row.creator, row.classId);
}

const ItemClassEntry* ItemClassTable(int& count)
{
    count = ItemClassCount;
    return ItemClasses;
}

bool SetItemClassFactory(int32_t classId, ItemFactory factory)
{
    for (ItemClassEntry& row : ItemClasses) {
        if (row.classId == classId) {
            row.factory = factory;
            return true;
        }
    }
    return false;
}

void RegisterItemClasses()
{
    TypeRegistry& registry = GetTypeRegistry();
    for (const ItemClassEntry& row : ItemClasses)
        if (row.factory)
            registry.add(&CreateItemObject, row.classId);
}

Item* MakeItemOfClass(int32_t classId, int pattern)
{
    int count = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    for (int i = 0; i < count; ++i)
        if (rows[i].classId == classId && rows[i].factory)
            return rows[i].factory(pattern);
    return nullptr;
}

bool IsItemClassId(int32_t classId)
{
    for (const ItemClassEntry& row : ItemClasses)
        if (row.classId == classId)
            return true;
    return false;
}

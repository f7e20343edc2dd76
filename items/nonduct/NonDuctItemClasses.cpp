/*
 * Connects the numeric class ids of the non-duct items with the functions that make them. A single
 * call fills the item factory table, one entry per class, and also registers the attachment type
 * that the dimension-driven item's parameters carry. The class headers are included because each
 * MakeItem instantiation needs the complete class.
 */
#include "items/nonduct/NonDuctItemClasses.h"

#include "foundation/TypeRegistry.h"
#include "items/model/ItemClasses.h"
#include "items/nonduct/ItemClass1202.h"
#include "items/nonduct/ItemClass1203.h"
#include "items/nonduct/ItemClass1205.h"
#include "items/nonduct/ItemClass1206.h"
#include "items/nonduct/ItemClass1208.h"
#include "items/nonduct/ItemClass1209.h"
#include "items/nonduct/ItemClass1211.h"
#include "items/nonduct/ItemClass1213.h"
#include "items/nonduct/ItemClass1215.h"
#include "items/nonduct/ItemClass1216.h"
#include "items/nonduct/ItemClass1233.h"
#include "items/nonduct/ItemClass1234.h"
#include "items/nonduct/ItemClass1235.h"
#include "items/nonduct/ItemClass1263.h"
#include "items/nonduct/ItemClass1278.h"
#include "items/nonduct/ItemClass1286.h"
#include "items/nonduct/ItemClass1287.h"
#include "items/nonduct/ItemClass1294.h"
#include "items/nonduct/ItemClass1295.h"
#include "items/nonduct/ItemClass1296.h"
#include "items/nonduct/ItemClass1301.h"
#include "items/nonduct/ItemClass1305.h"
#include "items/nonduct/ItemClass1360.h"
#include "items/nonduct/ItemClass1364.h"
#include "items/nonduct/ItemClass1366.h"
#include "items/nonduct/ItemClass1368.h"
#include "items/nonduct/ItemClass1998.h"

// Run this before an item of one of these classes is made by its id or a stored dimension
// attachment is read. A new class needs both its include above and an entry here; without the
// entry the code still compiles, but this function installs no factory for its id.
void InstallNonDuctItemClasses()
{
    // The id and the template argument must name the same class in each entry. The compiler does
    // not compare them, so a mixed pair would make one class under another's id.
    SetItemClassFactory(ItemClass1202::TypeId, MakeItem<ItemClass1202>);
    SetItemClassFactory(ItemClass1203::TypeId, MakeItem<ItemClass1203>);
    SetItemClassFactory(ItemClass1205::TypeId, MakeItem<ItemClass1205>);
    SetItemClassFactory(ItemClass1206::TypeId, MakeItem<ItemClass1206>);
    SetItemClassFactory(ItemClass1208::TypeId, MakeItem<ItemClass1208>);
    SetItemClassFactory(ItemClass1209::TypeId, MakeItem<ItemClass1209>);
    SetItemClassFactory(ItemClass1211::TypeId, MakeItem<ItemClass1211>);
    SetItemClassFactory(ItemClass1213::TypeId, MakeItem<ItemClass1213>);
    SetItemClassFactory(ItemClass1215::TypeId, MakeItem<ItemClass1215>);
    SetItemClassFactory(ItemClass1216::TypeId, MakeItem<ItemClass1216>);
    SetItemClassFactory(ItemClass1233::TypeId, MakeItem<ItemClass1233>);
    SetItemClassFactory(ItemClass1234::TypeId, MakeItem<ItemClass1234>);
    SetItemClassFactory(ItemClass1235::TypeId, MakeItem<ItemClass1235>);
    SetItemClassFactory(ItemClass1263::TypeId, MakeItem<ItemClass1263>);
    SetItemClassFactory(ItemClass1278::TypeId, MakeItem<ItemClass1278>);
    SetItemClassFactory(ItemClass1286::TypeId, MakeItem<ItemClass1286>);
    SetItemClassFactory(ItemClass1287::TypeId, MakeItem<ItemClass1287>);
    SetItemClassFactory(ItemClass1294::TypeId, MakeItem<ItemClass1294>);
    SetItemClassFactory(ItemClass1295::TypeId, MakeItem<ItemClass1295>);
    SetItemClassFactory(ItemClass1296::TypeId, MakeItem<ItemClass1296>);
    SetItemClassFactory(ItemClass1301::TypeId, MakeItem<ItemClass1301>);
    SetItemClassFactory(ItemClass1305::TypeId, MakeItem<ItemClass1305>);
    SetItemClassFactory(ItemClass1360::TypeId, MakeItem<ItemClass1360>);
    SetItemClassFactory(ItemClass1364::TypeId, MakeItem<ItemClass1364>);
    SetItemClassFactory(ItemClass1366::TypeId, MakeItem<ItemClass1366>);
    SetItemClassFactory(ItemClass1368::TypeId, MakeItem<ItemClass1368>);
    // The key is the TypeId, 1998, and not the class's RegistryPattern, 888. This item also needs
    // the type registration that follows, because its parameters own objects that are stored along
    // with them.
    SetItemClassFactory(ItemClass1998::TypeId, MakeItem<ItemClass1998>);
    // The dimension a parameter of the dimension-driven item stores with it.
    RegisterType<DimensionAttachment>(DimensionAttachment::TypeId);
}

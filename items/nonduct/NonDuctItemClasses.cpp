#include "items/nonduct/NonDuctItemClasses.h"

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
#include "items/nonduct/ItemClass1286.h"
#include "items/nonduct/ItemClass1287.h"
#include "items/nonduct/ItemClass1294.h"
#include "items/nonduct/ItemClass1295.h"
#include "items/nonduct/ItemClass1296.h"
#include "items/nonduct/ItemClass1301.h"
#include "items/nonduct/ItemClass1360.h"

void InstallNonDuctItemClasses()
{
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
    SetItemClassFactory(ItemClass1286::TypeId, MakeItem<ItemClass1286>);
    SetItemClassFactory(ItemClass1287::TypeId, MakeItem<ItemClass1287>);
    SetItemClassFactory(ItemClass1294::TypeId, MakeItem<ItemClass1294>);
    SetItemClassFactory(ItemClass1295::TypeId, MakeItem<ItemClass1295>);
    SetItemClassFactory(ItemClass1296::TypeId, MakeItem<ItemClass1296>);
    SetItemClassFactory(ItemClass1301::TypeId, MakeItem<ItemClass1301>);
    SetItemClassFactory(ItemClass1360::TypeId, MakeItem<ItemClass1360>);
}

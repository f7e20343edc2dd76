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
#include "items/nonduct/ItemClass1278.h"
#include "items/nonduct/ItemClass1296.h"
#include "items/nonduct/ItemClass1301.h"
#include "items/nonduct/ItemClass1305.h"
#include "items/nonduct/ItemClass1366.h"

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
    SetItemClassFactory(ItemClass1278::TypeId, MakeItem<ItemClass1278>);
    SetItemClassFactory(ItemClass1296::TypeId, MakeItem<ItemClass1296>);
    SetItemClassFactory(ItemClass1301::TypeId, MakeItem<ItemClass1301>);
    SetItemClassFactory(ItemClass1305::TypeId, MakeItem<ItemClass1305>);
    SetItemClassFactory(ItemClass1366::TypeId, MakeItem<ItemClass1366>);
}

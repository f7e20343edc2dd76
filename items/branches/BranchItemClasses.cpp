/*
 * Fills the item class table with a factory for each of the fifteen branch classes, pairing a
 * class's TypeId with MakeItem instantiated for the same class.
 */
#include "items/branches/BranchItemClasses.h"

#include "items/branches/ItemClass1226.h"
#include "items/branches/ItemClass1239.h"
#include "items/branches/ItemClass1240.h"
#include "items/branches/ItemClass1244.h"
#include "items/branches/ItemClass1245.h"
#include "items/branches/ItemClass1257.h"
#include "items/branches/ItemClass1261.h"
#include "items/branches/ItemClass1262.h"
#include "items/branches/ItemClass1270.h"
#include "items/branches/ItemClass1312.h"
#include "items/branches/ItemClass1318.h"
#include "items/branches/ItemClass1334.h"
#include "items/branches/ItemClass1335.h"
#include "items/branches/ItemClass1343.h"
#include "items/branches/ItemClass1344.h"
#include "items/model/ItemClasses.h"

void InstallBranchItemClasses()
{
    // Each line names its class twice, once for the id and once for the factory, and nothing here
    // checks that the two agree. A mismatch would have items of one id built as another class. A
    // further branch class needs its include above and its own line here, or this function leaves
    // the table without a factory for it. The calls don't use each other's results, and their
    // order isn't strictly numerical.
    SetItemClassFactory(ItemClass1226::TypeId, MakeItem<ItemClass1226>);
    SetItemClassFactory(ItemClass1239::TypeId, MakeItem<ItemClass1239>);
    SetItemClassFactory(ItemClass1240::TypeId, MakeItem<ItemClass1240>);
    SetItemClassFactory(ItemClass1257::TypeId, MakeItem<ItemClass1257>);
    SetItemClassFactory(ItemClass1262::TypeId, MakeItem<ItemClass1262>);
    SetItemClassFactory(ItemClass1270::TypeId, MakeItem<ItemClass1270>);
    SetItemClassFactory(ItemClass1312::TypeId, MakeItem<ItemClass1312>);
    SetItemClassFactory(ItemClass1318::TypeId, MakeItem<ItemClass1318>);
    SetItemClassFactory(ItemClass1334::TypeId, MakeItem<ItemClass1334>);
    SetItemClassFactory(ItemClass1335::TypeId, MakeItem<ItemClass1335>);
    SetItemClassFactory(ItemClass1343::TypeId, MakeItem<ItemClass1343>);
    SetItemClassFactory(ItemClass1344::TypeId, MakeItem<ItemClass1344>);
    SetItemClassFactory(ItemClass1245::TypeId, MakeItem<ItemClass1245>);
    SetItemClassFactory(ItemClass1261::TypeId, MakeItem<ItemClass1261>);
    SetItemClassFactory(ItemClass1244::TypeId, MakeItem<ItemClass1244>);
}

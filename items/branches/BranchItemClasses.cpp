#include "items/branches/BranchItemClasses.h"

#include "items/branches/ItemClass1226.h"
#include "items/branches/ItemClass1239.h"
#include "items/branches/ItemClass1240.h"
#include "items/branches/ItemClass1257.h"
#include "items/branches/ItemClass1262.h"
#include "items/branches/ItemClass1270.h"
#include "items/branches/ItemClass1331.h"
#include "items/branches/ItemClass1312.h"
#include "items/branches/ItemClass1318.h"
#include "items/branches/ItemClass1334.h"
#include "items/branches/ItemClass1335.h"
#include "items/branches/ItemClass1343.h"
#include "items/branches/ItemClass1302.h"
#include "items/branches/ItemClass1316.h"
#include "items/branches/ItemClass1255.h"
#include "items/branches/ItemClass1265.h"
#include "items/branches/ItemClass1361.h"
#include "items/model/ItemClasses.h"

void InstallBranchItemClasses()
{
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
    SetItemClassFactory(ItemClass1302::TypeId, MakeItem<ItemClass1302>);
    SetItemClassFactory(ItemClass1316::TypeId, MakeItem<ItemClass1316>);
    SetItemClassFactory(ItemClass1255::TypeId, MakeItem<ItemClass1255>);
    SetItemClassFactory(ItemClass1265::TypeId, MakeItem<ItemClass1265>);
    SetItemClassFactory(ItemClass1361::TypeId, MakeItem<ItemClass1361>);
    SetItemClassFactory(ItemClass1331::TypeId, MakeItem<ItemClass1331>);
}

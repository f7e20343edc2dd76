/*
 * Fills the item class table with one factory for each of the twenty round classes included above,
 * keyed by the class's own TypeId. Only function pointers are stored here and no item is built.
 */
#include "items/round/RoundItemClasses.h"

#include "items/model/ItemClasses.h"
#include "items/round/ItemClass1009.h"
#include "items/round/ItemClass1010.h"
#include "items/round/ItemClass1224.h"
#include "items/round/ItemClass1231.h"
#include "items/round/ItemClass1232.h"
#include "items/round/ItemClass1236.h"
#include "items/round/ItemClass1247.h"
#include "items/round/ItemClass1254.h"
#include "items/round/ItemClass1258.h"
#include "items/round/ItemClass1277.h"
#include "items/round/ItemClass1304.h"
#include "items/round/ItemClass1320.h"
#include "items/round/ItemClass1282.h"
#include "items/round/ItemClass1284.h"
#include "items/round/ItemClass1298.h"
#include "items/round/ItemClass1324.h"
#include "items/round/ItemClass1328.h"
#include "items/round/ItemClass1336.h"
#include "items/round/ItemClass1341.h"
#include "items/round/ItemClass1363.h"

void InstallRoundItemClasses()
{
    // The id and the template argument must name the same class: a mismatched pair still compiles,
    // but would make the wrong class for that id. A new round class needs its include above and a
    // line here.
    SetItemClassFactory(ItemClass1009::TypeId, MakeItem<ItemClass1009>);
    SetItemClassFactory(ItemClass1010::TypeId, MakeItem<ItemClass1010>);
    SetItemClassFactory(ItemClass1224::TypeId, MakeItem<ItemClass1224>);
    SetItemClassFactory(ItemClass1231::TypeId, MakeItem<ItemClass1231>);
    SetItemClassFactory(ItemClass1232::TypeId, MakeItem<ItemClass1232>);
    SetItemClassFactory(ItemClass1236::TypeId, MakeItem<ItemClass1236>);
    SetItemClassFactory(ItemClass1247::TypeId, MakeItem<ItemClass1247>);
    SetItemClassFactory(ItemClass1254::TypeId, MakeItem<ItemClass1254>);
    SetItemClassFactory(ItemClass1258::TypeId, MakeItem<ItemClass1258>);
    SetItemClassFactory(ItemClass1277::TypeId, MakeItem<ItemClass1277>);
    SetItemClassFactory(ItemClass1304::TypeId, MakeItem<ItemClass1304>);
    SetItemClassFactory(ItemClass1320::TypeId, MakeItem<ItemClass1320>);
    SetItemClassFactory(ItemClass1282::TypeId, MakeItem<ItemClass1282>);
    SetItemClassFactory(ItemClass1284::TypeId, MakeItem<ItemClass1284>);
    SetItemClassFactory(ItemClass1298::TypeId, MakeItem<ItemClass1298>);
    SetItemClassFactory(ItemClass1324::TypeId, MakeItem<ItemClass1324>);
    SetItemClassFactory(ItemClass1328::TypeId, MakeItem<ItemClass1328>);
    SetItemClassFactory(ItemClass1336::TypeId, MakeItem<ItemClass1336>);
    SetItemClassFactory(ItemClass1341::TypeId, MakeItem<ItemClass1341>);
    // This class derives from ItemClass1236 but declares its own TypeId, which hides the inherited
    // one. Without that declaration the expression would still compile, and would install this
    // factory under 1236 in place of the base class's own.
    SetItemClassFactory(ItemClass1363::TypeId, MakeItem<ItemClass1363>);
}

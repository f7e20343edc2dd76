/*
 * Registers the transition item classes by handing SetItemClassFactory each class's TypeId
 * together with the matching MakeItem instance. No item is constructed here; only the factory
 * functions are passed on.
 */
#include "items/transitions/TransitionItemClasses.h"

#include "items/model/ItemClasses.h"
#include "items/transitions/ItemClass1221.h"
#include "items/transitions/ItemClass1225.h"
#include "items/transitions/ItemClass1227.h"
#include "items/transitions/ItemClass1228.h"
#include "items/transitions/ItemClass1229.h"
#include "items/transitions/ItemClass1242.h"
#include "items/transitions/ItemClass1267.h"
#include "items/transitions/ItemClass1273.h"
#include "items/transitions/ItemClass1279.h"
#include "items/transitions/ItemClass1290.h"
#include "items/transitions/ItemClass1292.h"
#include "items/transitions/ItemClass1297.h"
#include "items/transitions/ItemClass1300.h"
#include "items/transitions/ItemClass1274.h"
#include "items/transitions/ItemClass1275.h"
#include "items/transitions/ItemClass1322.h"
#include "items/transitions/ItemClass1323.h"
#include "items/transitions/ItemClass1367.h"

// Has to run before an item of one of these types is to be made through its registered factory. A
// new transition class needs both its header above, since MakeItem has to see the complete type,
// and a line of its own here.
void InstallTransitionItemClasses()
{
    // Both halves of a line must name the same class: the compiler does not compare them, and a
    // mismatch would tie one type's id to another type's items.
    SetItemClassFactory(ItemClass1221::TypeId, MakeItem<ItemClass1221>);
    SetItemClassFactory(ItemClass1225::TypeId, MakeItem<ItemClass1225>);
    SetItemClassFactory(ItemClass1227::TypeId, MakeItem<ItemClass1227>);
    SetItemClassFactory(ItemClass1228::TypeId, MakeItem<ItemClass1228>);
    SetItemClassFactory(ItemClass1229::TypeId, MakeItem<ItemClass1229>);
    SetItemClassFactory(ItemClass1242::TypeId, MakeItem<ItemClass1242>);
    SetItemClassFactory(ItemClass1267::TypeId, MakeItem<ItemClass1267>);
    SetItemClassFactory(ItemClass1273::TypeId, MakeItem<ItemClass1273>);
    SetItemClassFactory(ItemClass1274::TypeId, MakeItem<ItemClass1274>);
    SetItemClassFactory(ItemClass1275::TypeId, MakeItem<ItemClass1275>);
    SetItemClassFactory(ItemClass1279::TypeId, MakeItem<ItemClass1279>);
    SetItemClassFactory(ItemClass1290::TypeId, MakeItem<ItemClass1290>);
    SetItemClassFactory(ItemClass1292::TypeId, MakeItem<ItemClass1292>);
    SetItemClassFactory(ItemClass1297::TypeId, MakeItem<ItemClass1297>);
    SetItemClassFactory(ItemClass1300::TypeId, MakeItem<ItemClass1300>);
    SetItemClassFactory(ItemClass1322::TypeId, MakeItem<ItemClass1322>);
    SetItemClassFactory(ItemClass1323::TypeId, MakeItem<ItemClass1323>);
    SetItemClassFactory(ItemClass1367::TypeId, MakeItem<ItemClass1367>);
}

/*
 * Ties each class's type number to the function that makes such an item, so that the item class
 * table can create an item from its number alone.
 */
#include "items/further/FurtherItemClasses.h"

#include "items/further/Cabinet.h"
#include "items/further/ItemClass1243.h"
#include "items/further/ItemClass1246.h"
#include "items/further/ItemClass1264.h"
#include "items/further/ItemClass1268.h"
#include "items/further/ItemClass1283.h"
#include "items/further/ItemClass1311.h"
#include "items/further/ItemClass1333.h"
#include "items/further/ItemClass1338.h"
#include "items/further/ItemClass1342.h"
#include "items/further/ItemClass1348.h"
#include "items/further/ItemClass1349.h"
#include "items/further/ItemClass1350.h"
#include "items/further/ItemClass1351.h"
#include "items/further/ItemClass1352.h"
#include "items/further/ItemClass1355.h"
#include "items/further/ItemClass1356.h"
#include "items/further/ItemClass1359.h"
#include "items/further/ItemClass1362.h"
#include "items/further/ItemClass1365.h"
#include "items/model/ItemClasses.h"

// MakeItem is passed uncalled, so no item is made while the table is being filled. A further class
// needs both its header included above and a line of its own in this list; with the header alone
// it compiles but gets no factory here.
void InstallFurtherItemClasses()
{
    SetItemClassFactory(ItemClass1338::TypeId, MakeItem<ItemClass1338>);
    SetItemClassFactory(ItemClass1348::TypeId, MakeItem<ItemClass1348>);
    SetItemClassFactory(ItemClass1349::TypeId, MakeItem<ItemClass1349>);
    SetItemClassFactory(ItemClass1350::TypeId, MakeItem<ItemClass1350>);
    SetItemClassFactory(ItemClass1351::TypeId, MakeItem<ItemClass1351>);
    SetItemClassFactory(ItemClass1356::TypeId, MakeItem<ItemClass1356>);
    // The number and the template argument must name the same class. Nothing in this function
    // compares the two, and a mixed pair would answer one class's number with an item of another.
    // Cabinet goes in under 1347.
    SetItemClassFactory(Cabinet::TypeId, MakeItem<Cabinet>);
    SetItemClassFactory(ItemClass1243::TypeId, MakeItem<ItemClass1243>);
    SetItemClassFactory(ItemClass1246::TypeId, MakeItem<ItemClass1246>);
    SetItemClassFactory(ItemClass1264::TypeId, MakeItem<ItemClass1264>);
    SetItemClassFactory(ItemClass1268::TypeId, MakeItem<ItemClass1268>);
    SetItemClassFactory(ItemClass1283::TypeId, MakeItem<ItemClass1283>);
    SetItemClassFactory(ItemClass1311::TypeId, MakeItem<ItemClass1311>);
    SetItemClassFactory(ItemClass1362::TypeId, MakeItem<ItemClass1362>);
    SetItemClassFactory(ItemClass1333::TypeId, MakeItem<ItemClass1333>);
    SetItemClassFactory(ItemClass1342::TypeId, MakeItem<ItemClass1342>);
    SetItemClassFactory(ItemClass1352::TypeId, MakeItem<ItemClass1352>);
    SetItemClassFactory(ItemClass1355::TypeId, MakeItem<ItemClass1355>);
    SetItemClassFactory(ItemClass1359::TypeId, MakeItem<ItemClass1359>);
    SetItemClassFactory(ItemClass1365::TypeId, MakeItem<ItemClass1365>);
}

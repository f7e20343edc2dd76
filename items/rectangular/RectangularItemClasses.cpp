/*
 * Fills the item class registry for the rectangular fittings by pairing the TypeId of each class
 * included here with the MakeItem instantiation that builds it. Control passes through
 * InstallRectangularItemClasses once per call, and the function keeps no state of its own, since
 * everything it sets goes through SetItemClassFactory. Looking up one of these ids through the
 * registry therefore depends on this function having run first.
 */
#include "items/rectangular/RectangularItemClasses.h"

#include "items/model/ItemClasses.h"
#include "items/rectangular/ItemClass1005.h"
#include "items/rectangular/ItemClass1217.h"
#include "items/rectangular/ItemClass1218.h"
#include "items/rectangular/ItemClass1219.h"
#include "items/rectangular/ItemClass1223.h"
#include "items/rectangular/ItemClass1230.h"
#include "items/rectangular/ItemClass1256.h"
#include "items/rectangular/ItemClass1281.h"
#include "items/rectangular/ItemClass1289.h"
#include "items/rectangular/ItemClass1299.h"
#include "items/rectangular/ItemClass1306.h"
#include "items/rectangular/ItemClass1308.h"
#include "items/rectangular/ItemClass1317.h"
#include "items/rectangular/ItemClass1319.h"
#include "items/rectangular/ItemClass1321.h"
#include "items/rectangular/ItemClass1327.h"
#include "items/rectangular/ItemClass1337.h"
#include "items/rectangular/ItemClass1340.h"
#include "items/rectangular/ItemClass1353.h"

// A new class needs both its header above and a line here; with the header alone it compiles but
// gets no factory from this function.
void InstallRectangularItemClasses()
{
    // Each line names its class twice, as id and as template argument, and nothing ties the two
    // together. With mismatched names, one class's id would be registered with another class's
    // factory.
    SetItemClassFactory(ItemClass1005::TypeId, MakeItem<ItemClass1005>);
    SetItemClassFactory(ItemClass1217::TypeId, MakeItem<ItemClass1217>);
    SetItemClassFactory(ItemClass1218::TypeId, MakeItem<ItemClass1218>);
    SetItemClassFactory(ItemClass1219::TypeId, MakeItem<ItemClass1219>);
    SetItemClassFactory(ItemClass1223::TypeId, MakeItem<ItemClass1223>);
    SetItemClassFactory(ItemClass1230::TypeId, MakeItem<ItemClass1230>);
    SetItemClassFactory(ItemClass1256::TypeId, MakeItem<ItemClass1256>);
    SetItemClassFactory(ItemClass1281::TypeId, MakeItem<ItemClass1281>);
    SetItemClassFactory(ItemClass1289::TypeId, MakeItem<ItemClass1289>);
    SetItemClassFactory(ItemClass1299::TypeId, MakeItem<ItemClass1299>);
    SetItemClassFactory(ItemClass1306::TypeId, MakeItem<ItemClass1306>);
    SetItemClassFactory(ItemClass1308::TypeId, MakeItem<ItemClass1308>);
    SetItemClassFactory(ItemClass1317::TypeId, MakeItem<ItemClass1317>);
    SetItemClassFactory(ItemClass1319::TypeId, MakeItem<ItemClass1319>);
    SetItemClassFactory(ItemClass1321::TypeId, MakeItem<ItemClass1321>);
    SetItemClassFactory(ItemClass1327::TypeId, MakeItem<ItemClass1327>);
    SetItemClassFactory(ItemClass1337::TypeId, MakeItem<ItemClass1337>);
    SetItemClassFactory(ItemClass1340::TypeId, MakeItem<ItemClass1340>);
    SetItemClassFactory(ItemClass1353::TypeId, MakeItem<ItemClass1353>);
}

#include "items/rectangular/RectangularItemClasses.h"

#include "items/model/ItemClasses.h"
#include "items/rectangular/ItemClass1217.h"
#include "items/rectangular/ItemClass1230.h"
#include "items/rectangular/ItemClass1281.h"
#include "items/rectangular/ItemClass1299.h"
#include "items/rectangular/ItemClass1327.h"

void InstallRectangularItemClasses()
{
    SetItemClassFactory(ItemClass1217::TypeId, MakeItem<ItemClass1217>);
    SetItemClassFactory(ItemClass1230::TypeId, MakeItem<ItemClass1230>);
    SetItemClassFactory(ItemClass1281::TypeId, MakeItem<ItemClass1281>);
    SetItemClassFactory(ItemClass1299::TypeId, MakeItem<ItemClass1299>);
    SetItemClassFactory(ItemClass1327::TypeId, MakeItem<ItemClass1327>);
}

#include "items/further/FurtherItemClasses.h"

#include "items/further/ItemClass1338.h"
#include "items/further/ItemClass1348.h"
#include "items/further/ItemClass1349.h"
#include "items/further/ItemClass1350.h"
#include "items/further/ItemClass1351.h"
#include "items/further/ItemClass1356.h"
#include "items/model/ItemClasses.h"

void InstallFurtherItemClasses()
{
    SetItemClassFactory(ItemClass1338::TypeId, MakeItem<ItemClass1338>);
    SetItemClassFactory(ItemClass1348::TypeId, MakeItem<ItemClass1348>);
    SetItemClassFactory(ItemClass1349::TypeId, MakeItem<ItemClass1349>);
    SetItemClassFactory(ItemClass1350::TypeId, MakeItem<ItemClass1350>);
    SetItemClassFactory(ItemClass1351::TypeId, MakeItem<ItemClass1351>);
    SetItemClassFactory(ItemClass1356::TypeId, MakeItem<ItemClass1356>);
}

#include "items/rectangular/RectangularItemClasses.h"

#include "items/model/ItemClasses.h"
#include "items/rectangular/ItemClass1217.h"

void InstallRectangularItemClasses()
{
    SetItemClassFactory(ItemClass1217::TypeId, MakeItem<ItemClass1217>);
}

#include "items/round/RoundItemClasses.h"

#include "items/model/ItemClasses.h"
#include "items/round/ItemClass1010.h"

void InstallRoundItemClasses()
{
    SetItemClassFactory(ItemClass1010::TypeId, MakeItem<ItemClass1010>);
}

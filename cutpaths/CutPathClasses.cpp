#include "cutpaths/CutPathClasses.h"

#include "cutpaths/CutPathList.h"
#include "jobs/JobClasses.h"

void RegisterCutPathClasses()
{
    SetJobClassFactory(ObjectRef::TypeId, &MakePersistent<ObjectRef>);
    SetJobClassFactory(IslandLink::TypeId, &MakePersistent<IslandLink>);
    SetJobClassFactory(ChLink::TypeId, &MakePersistent<ChLink>);
    SetJobClassFactory(BrLink::TypeId, &MakePersistent<BrLink>);
    SetJobClassFactory(CutPath::TypeId, &MakePersistent<CutPath>);
    SetJobClassFactory(CutPathList::TypeId, &MakePersistent<CutPathList>);
}

#include "nesting/NestingClasses.h"

#include "jobs/JobClasses.h"
#include "nesting/ObjectRef.h"

void RegisterNestingClasses()
{
    SetJobClassFactory(ObjectRef::TypeId, &MakePersistent<ObjectRef>);
}

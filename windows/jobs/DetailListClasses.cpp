#include "windows/jobs/DetailListClasses.h"

#include "foundation/TypeRegistry.h"
#include "windows/jobs/DetailListView.h"

void RegisterDetailListClasses()
{
    RegisterType<DetailListSettings>(DetailListSettings::TypeId);
}

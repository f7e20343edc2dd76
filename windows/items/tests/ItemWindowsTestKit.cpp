#include "ItemWindowsTestKit.h"

#include "frame/RunApplication.h"
#include "reports/ReportFieldCatalogue.h"

namespace itemtests {

void RegisterItemWindowTestClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    RegisterAllPersistentClasses();
    RegisterReportFields(FieldGroupAll);
}

}  // namespace itemtests

#pragma once
// The start the item windows' benchmarks share: the application with the classes and report fields TWMAIN
// registers, and a folder of the benchmark's own under the temporary folder.

#include "foundation/String.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "reports/ReportFieldCatalogue.h"
#include "windows/items/FolderLayout.h"

#include <windows.h>

inline void StartItemWindowBench(bool unattended = false)
{
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    if (unattended)
        SetUnattended(true);
    RegisterAllFrameworkTypes();
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    RegisterAllPersistentClasses();
    RegisterReportFields(FieldGroupAll);
}

// "<temporary folder><name>-<process id>/", not made yet.
inline String BenchTempFolder(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    String folder;
    folder.format("%s%s-%lu/", temp, name, GetCurrentProcessId());
    return folder;
}

// Times the job file list on project folders of 20, 200 and 2,000 job files (ten developed round straights
// each): the rows by name (the worker's listing), then every row read from its job, and the growth per 10x.
// The list lives in the job window's own template, as in TWMAIN; the pump wakes on sent messages, as a
// message loop does. Usage: bench_JobFileListBench [largest files]

#include "controls/FormDialog.h"
#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "exchange/processes/JobListSettings.h"
#include "foundation/bench/BenchTiming.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/bench/BenchJobClasses.h"
#include "jobs/bench/BenchStraightItem.h"
#include "reports/ReportFieldCatalogue.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "windows/jobs/JobFileList.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// The list exists only once onInit has run, so run(0) must come before host.list is used. The
// settings are a member because the list is given their address.
class ListHost : public FormDialog {
public:
    ListHost() : FormDialog(nullptr, ResourceRef(7026), 1, 1) {}
    int onInit(WindowMessage&) override
    {
        list = new JobFileList(this, 7295, &settings);
        return 0;
    }
    JobListSettings settings;
    JobFileList* list = nullptr;
};

// Milliseconds until the condition holds, dispatching the messages meanwhile; -1 past the limit.
double PumpUntil(const std::function<bool()>& done, double limitMs)
{
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    // The condition is tested before the limit, so one that already holds returns about 0 and
    // never -1. The limit is looked at only between batches of messages, so a slow handler can
    // carry the wait past it.
    while (!done()) {
        if (elapsed() > limitMs)
            return -1;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // The queue is emptied first because this wait wakes only for input that arrived since the
        // last peek. QS_ALLINPUT counts messages sent from other threads, which the next
        // PeekMessageA delivers. The 1 ms timeout has the condition tested again even when no
        // message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    return elapsed();
}

// Returns the milliseconds until every job was read, or -1 when the fixture could not be written
// or a wait ran out.
double BenchList(int files)
{
    BenchDatabaseFolder folder("job-file-list");
    Database& db = GetDatabase();
    auto* material = new Material(MaterialSheet);
    material->name = "Galv";
    material->addGauge(new Gauge(0.8, 0));
    MaterialsOf(db)->addMaterial(material);
    const std::string projects = folder.path + "\\Projects\\";
    CreateDirectoryA(projects.c_str(), nullptr);
    // One job is built and saved, then copied, so every file costs the same to read. With 20
    // files, J0 is saved and J1 to J19 are its copies.
    const std::string first = projects + "J0.BXJ";
    {
        Job job;
        job.lockingEnabled = 0;
        job.opened = 1;
        for (int i = 0; i < 10; ++i)
            job.addItem(MakeBenchStraightItem(i, 2), false, false);
        if (!job.save(nullptr, first.c_str(), false)) {
            std::printf("the fixture job could not be written\n");
            return -1;
        }
    }
    for (int i = 1; i < files; ++i)
        CopyFileA(first.c_str(), (projects + "J" + std::to_string(i) + ".BXJ").c_str(), FALSE);

    ListHost host;
    host.run(0);
    JobFileList& list = *host.list;
    list.setFolder(projects.c_str(), 1, 0);
    // All three times count from here, so each includes the one before: the read time contains the
    // listing time.
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    // A wait that runs out gives false here but does not stop the run; the line is still printed,
    // marked NOT FINISHED.
    const bool shown = PumpUntil([&] { return list.itemCount() > 0; }, 120000) >= 0;
    const double firstRow = since();
    const bool listed = PumpUntil([&] { return !list.listing(); }, 600000) >= 0;
    const double named = since();
    const bool allRead = PumpUntil([&] { return list.readCount() >= files; }, 600000) >= 0;
    const double read = since();
    std::printf("job file list of %d job files: first row after %.1f ms, %d rows listed after %.1f ms, "
                "every job read after %.1f ms (%.2f ms a job)%s\n",
                files, firstRow, list.itemCount(), named, read, read / files,
                shown && listed && allRead ? "" : " (NOT FINISHED)");
    std::printf("  peak working set %.1f MB\n", PeakWorkingSetMegabytes());
    host.close();
    return shown && listed && allRead ? read : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::max(20, std::atoi(argv[1])) : 2000;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    SetUnattended(true);
    RegisterAllFrameworkTypes();
    RegisterBenchJobClasses();
    RegisterAllPersistentClasses();
    RegisterReportFields(FieldGroupAll);
    InstallDatabaseMerger();
    double before = -1;
    // The default of 2000 gives runs of 20, 200 and 2000 files, each ten times the last, which the
    // growth figure relies on.
    for (int files : {largest / 100, largest / 10, largest}) {
        const double read = BenchList(files);
        // A run that returned -1 gets no growth line, and neither does the run after it. Reading
        // times of 50 ms and then 500 ms would print x10.0, which is linear growth.
        if (before > 0 && read > 0)
            std::printf("  growth x%.1f for x10 the files (bound: every job read within 1 s at 2,000)\n", read / before);
        before = read;
    }
    return 0;
}

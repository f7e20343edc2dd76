// How long a new installation takes: make_database writing it (and, of that, writing and checking the
// catalogue of every fitting), TWMAIN from its start on it until its main window is up and waiting for
// input, the tables loaded and a new job open, and the catalogue view opened on its largest folder until the
// list shows every file of it; then TWMAIN's start on a larger shop (500 more items in its ducts folder, 50
// machines). Each figure is the middle of five runs.

#include "framework/tests/ProgramDriver.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double BenchSeconds(const LARGE_INTEGER& from)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// The middle time of five runs; -1 as soon as one fails.
template <class Run>
double MiddleOfRuns(Run run)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const double seconds = run();
        if (seconds < 0)
            return -1;
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// make_database into the folder (options before it); its time, -1 when it failed. What it printed goes to
// output when given.
double TimeGenerator(const std::string& generator, const std::string& folder, const std::string& options = "",
                     std::string* output = nullptr)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (output && !CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return -1;
    if (readEnd)
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    if (writeEnd) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = writeEnd;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION pi{};
    std::string commandLine = "\"" + generator + "\" " + options + " \"" + folder + "\"";
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    const bool started = CreateProcessA(generator.c_str(), commandLine.data(), nullptr, nullptr, writeEnd != nullptr,
                                        0, nullptr, nullptr, &si, &pi);
    if (writeEnd)
        CloseHandle(writeEnd);
    if (!started) {
        if (readEnd)
            CloseHandle(readEnd);
        return -1;
    }
    if (readEnd) {
        char buffer[512];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
            output->append(buffer, got);
        CloseHandle(readEnd);
    }
    const long code = WaitForExitCode(pi.hProcess, 120000);
    const double seconds = BenchSeconds(start);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code == 0 ? seconds : -1;
}

// The first list view below the window whose item count is the given one; null while there is none.
HWND ListWithItems(HWND top, int count)
{
    struct Search {
        int count;
        HWND found;
    } search{count, nullptr};
    EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            DWORD_PTR items = 0;
            if (std::string(name) == WC_LISTVIEWA &&
                SendMessageTimeoutA(window, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &items) && int(items) == s->count) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The family folders of a new catalogue, in the order FOLDERS.INI registers them after Templates and Ducts.
const char* const FamilyFolders[] = {"rectangular", "round", "transitions", "branches", "further fittings",
                                     "non-duct items"};

int ItemFilesIn(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.ITM").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do
        ++count;
    while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

// TWMAIN on the installation until it is idle with its main window shown and a new job open; -1 when it
// never got there. With listed above 0 the catalogue view is then opened (View > Item Catalogue) and timed
// until its list shows that many files and TWMAIN is idle again, into catalogueSeconds.
double TimeMainStart(const std::string& program, const std::string& folder, int listed = 0,
                     double* catalogueSeconds = nullptr)
{
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!StartProgramIn(program, folder, pi))
        return -1;
    // The main window names the new job after the program's name: "TWMAIN (New1)".
    HWND window = WaitForVisibleWindow(pi, 60000, [](HWND w) { return WindowTitle(w).rfind("TWMAIN (", 0) == 0; });
    const bool idle = window && WaitForInputIdle(pi.hProcess, 60000) == 0;
    const double seconds = BenchSeconds(start);
    if (idle && listed > 0 && catalogueSeconds) {
        *catalogueSeconds = -1;
        LARGE_INTEGER opened;
        QueryPerformanceCounter(&opened);
        PostMessageA(window, WM_COMMAND, 825, 0);
        for (int waited = 0; waited < 60000; waited += 20) {
            if (ListWithItems(window, listed) && WaitForInputIdle(pi.hProcess, 60000) == 0) {
                *catalogueSeconds = BenchSeconds(opened);
                break;
            }
            Sleep(20);
        }
    }
    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    WaitForExitCode(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return idle ? seconds : -1;
}

} // namespace

int main()
{
    const std::string here = FolderOfThisProgram();
    const std::string programs = here + "..\\programs\\main\\";
    const std::string folder = here + "installation-bench";
    std::vector<double> catalogueTimes;
    std::string printed;
    const double generator = MiddleOfRuns([&] {
        printed.clear();
        const double seconds = TimeGenerator(programs + "make_database.exe", folder, "--times", &printed);
        const size_t at = printed.find("catalogue ");
        if (at != std::string::npos)
            catalogueTimes.push_back(std::atof(printed.c_str() + at + 10));
        return seconds;
    });
    if (generator < 0 || catalogueTimes.empty()) {
        std::printf("make_database failed\n");
        return 1;
    }
    std::sort(catalogueTimes.begin(), catalogueTimes.end());
    const size_t comma = printed.find(", ");
    const int files = comma == std::string::npos ? 0 : std::atoi(printed.c_str() + comma + 2);
    CopyFileA((here + "..\\diction.ary").c_str(), (folder + "\\diction.ary").c_str(), FALSE);
    // The catalogue opens on its largest folder.
    int largest = 0, largestFiles = 0;
    for (int i = 0; i < int(sizeof FamilyFolders / sizeof FamilyFolders[0]); ++i) {
        const int count = ItemFilesIn(folder + "\\catalogue\\" + FamilyFolders[i]);
        if (count > largestFiles) {
            largestFiles = count;
            largest = i;
        }
    }
    WritePrivateProfileStringA("GENERAL", "SELECTION", std::to_string(2 + largest).c_str(),
                               (folder + "\\FOLDERS.INI").c_str());
    std::vector<double> viewTimes;
    const double mainStart = MiddleOfRuns([&] {
        double view = -1;
        const double seconds = TimeMainStart(programs + "TWMAIN.exe", folder, largestFiles, &view);
        if (view >= 0)
            viewTimes.push_back(view);
        return seconds;
    });
    if (mainStart < 0) {
        std::printf("TWMAIN did not come up idle\n");
        return 1;
    }
    std::sort(viewTimes.begin(), viewTimes.end());
    const std::string large = here + "installation-bench-large";
    if (TimeGenerator(programs + "make_database.exe", large, "--bench-size 500 50") < 0) {
        std::printf("make_database failed on the larger shop\n");
        return 1;
    }
    CopyFileA((here + "..\\diction.ary").c_str(), (large + "\\diction.ary").c_str(), FALSE);
    // Every machine of the larger shop belongs to the installation's group, as the only one of a new shop.
    std::fflush(stdout);
    // cmd takes the outer quotes off a line that begins with one.
    std::system(("\"\"" + programs + "drive_fixture.exe\" \"" + large + "\" groups\"").c_str());
    const double largeStart = MiddleOfRuns([&] { return TimeMainStart(programs + "TWMAIN.exe", large); });
    std::printf("make_database, a new installation: %.3f s\n", generator);
    std::printf("  of it the catalogue, %d item files written, checked and read back: %.3f s\n", files,
                catalogueTimes[catalogueTimes.size() / 2]);
    std::printf("TWMAIN, start until idle on it, with the full catalogue: %.3f s\n", mainStart);
    if (viewTimes.size() == 5)
        std::printf("  the catalogue view on its largest folder (%s, %d files) until it lists them all: %.3f s\n",
                    FamilyFolders[largest], largestFiles, viewTimes[2]);
    else
        std::printf("  the catalogue view did not list the %d files of %s\n", largestFiles, FamilyFolders[largest]);
    if (largeStart < 0)
        std::printf("TWMAIN did not come up idle on 500 more items and 50 machines\n");
    else
        std::printf("TWMAIN, start until idle with 500 more items in the ducts folder and 50 machines: %.3f s\n",
                    largeStart);
    return largeStart < 0 || viewTimes.size() != 5 ? 1 : 0;
}

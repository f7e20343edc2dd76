// How long a new installation takes: make_database writing it, and TWMAIN from its start on it until its main
// window is up and waiting for input, the tables loaded and a new job open; then TWMAIN's start on a larger
// shop (500 catalogue items, 50 machines). Each figure is the middle of five runs.

#include "framework/tests/ProgramDriver.h"

#include <windows.h>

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

// make_database into the folder (options before it); its time, -1 when it failed.
double TimeGenerator(const std::string& generator, const std::string& folder, const std::string& options = "")
{
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::string commandLine = "\"" + generator + "\" " + options + " \"" + folder + "\"";
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(generator.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    const long code = WaitForExitCode(pi.hProcess, 120000);
    const double seconds = BenchSeconds(start);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code == 0 ? seconds : -1;
}

// TWMAIN on the installation until it is idle with its main window shown and a new job open; -1 when it never
// got there.
double TimeMainStart(const std::string& program, const std::string& folder)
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
    const double generator = MiddleOfRuns([&] { return TimeGenerator(programs + "make_database.exe", folder); });
    if (generator < 0) {
        std::printf("make_database failed\n");
        return 1;
    }
    CopyFileA((here + "..\\diction.ary").c_str(), (folder + "\\diction.ary").c_str(), FALSE);
    const double mainStart = MiddleOfRuns([&] { return TimeMainStart(programs + "TWMAIN.exe", folder); });
    if (mainStart < 0) {
        std::printf("TWMAIN did not come up idle\n");
        return 1;
    }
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
    std::printf("TWMAIN, start until idle on it:    %.3f s\n", mainStart);
    if (largeStart < 0)
        std::printf("TWMAIN did not come up idle on 500 items and 50 machines\n");
    else
        std::printf("TWMAIN, start until idle on 500 catalogue items and 50 machines: %.3f s\n", largeStart);
    return largeStart < 0 ? 1 : 0;
}

// The link's figures on a real serial line: the poll thread's processor load while the line is idle, while
// the controller holds CTS in the middle of a download and while a download runs with a 50 ms line delay;
// the delays as measured at the controller's end beside the settings that ask for them; and the throughput
// of downloads and uploads at 115200 baud.
//
// The link runs on COM7; this program plays the controller on COM8, the other end of the line. Run it
// through bench/run_bench.py, which makes the pty pair and the two COM ports:
//   run_bench.py --bench build/bench/bench_NcLinkBench.exe --prefix build/wineprefix --winerun tools/winerun
// Usage of the program itself: bench_NcLinkBench FOLDER [LINK_PORT CONTROLLER_PORT]

#include "foundation/Hooks.h"
#include "programs/nclink/FakeSerialPort.h"
#include "programs/nclink/NcLinkEngine.h"
#include "programs/nclink/NcLinkPollThread.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Installed by main as the message hook: the text is printed and OK answered at once, so an
// unattended run does not wait for a click. Null texts are printed as empty ones.
int ShowMessage(const char* text, const char* caption, unsigned)
{
    std::printf("message: %s: %s\n", caption ? caption : "", text ? text : "");
    return AnswerOk;
}

// The controller's end: the raw platform port, read as bytes come.
class ControllerEnd {
public:
    explicit ControllerEnd(const char* name)
    {
        std::string device = std::string("\\\\.\\") + name;
        handle = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return;
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        // The present state is read first because the mode text sets only some of the DCB's
        // fields. XON/XOFF is switched off afterwards, so no byte is taken out as flow control at
        // this end.
        GetCommState(handle, &dcb);
        BuildCommDCBA("baud=115200 parity=N data=8 stop=1", &dcb);
        dcb.fOutX = dcb.fInX = FALSE;
        SetCommState(handle, &dcb);
        // MAXDWORD with two zeros makes ReadFile return at once with whatever has arrived, even
        // nothing. receive() relies on this to time the bytes itself.
        COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
        SetCommTimeouts(handle, &timeouts);
        PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    }
    ~ControllerEnd()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    bool good() const { return handle != INVALID_HANDLE_VALUE; }

    void send(const std::string& text)
    {
        DWORD written = 0;
        WriteFile(handle, text.data(), DWORD(text.size()), &written, nullptr);
    }

    struct Arrival {
        double time;
        char byte;
    };
    // Bytes until count arrived or the line was quiet for quietSeconds; each stamped when read.
    std::vector<Arrival> receive(size_t count, double quietSeconds)
    {
        std::vector<Arrival> got;
        // The quiet time counts from the call, so quietSeconds must be longer than the delay being
        // measured, or the wait ends before the first byte.
        double last = PerformanceSeconds();
        char buffer[4096];
        while (got.size() < count) {
            DWORD n = 0;
            ReadFile(handle, buffer, sizeof buffer, &n, nullptr);
            // Bytes from one read share one time stamp, so a gap inside a batch counts as 0. The
            // size is tested only between reads, so more than count bytes can come back.
            double now = PerformanceSeconds();
            for (DWORD i = 0; i < n; ++i)
                got.push_back({now, buffer[i]});
            if (n > 0)
                last = now;
            else if (now - last > quietSeconds)
                break;
            else
                Sleep(0);
        }
        return got;
    }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};

// Processor time the thread has used so far, kernel and user together, or -1 when it cannot be
// read. Callers subtract two readings.
double ThreadSeconds(HANDLE thread)
{
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(thread, &created, &ended, &kernel, &user))
        return -1;
    // FILETIME counts units of 100 ns in two 32-bit halves: 25,000,000 units divided by 1e7 give
    // 2.5 s.
    auto seconds = [](const FILETIME& t) { return ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7; };
    return seconds(kernel) + seconds(user);
}

double ProcessSeconds()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto seconds = [](const FILETIME& t) { return ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7; };
    return seconds(kernel) + seconds(user);
}

// Replaces what an earlier run left. The bytes are written untranslated, so CR LF stays two bytes
// and the expected sizes hold; the file is closed again before a request for it is sent.
void WriteFileText(const std::string& path, const std::string& text)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(h);
}

// One row of the load table: what the line did, over how long, and the thread's share of one core.
void PrintLoad(const char* what, double wall, double threadSeconds, const char* note = "")
{
    std::printf("  %-34s %5.1f s  %6.3f s = %6.2f %%%s\n", what, wall, threadSeconds, 100 * threadSeconds / wall, note);
}

// One row of a delay table: the setting, then the mean, shortest and longest gap measured.
void PrintGaps(int settingMs, const std::vector<double>& gaps)
{
    if (gaps.empty()) {
        std::printf("  %-10d nothing measured\n", settingMs);
        return;
    }
    double sum = 0;
    for (double gap : gaps)
        sum += gap;
    std::printf("  %-10s %-10.3f %-10.3f %-10.3f (ms)\n", (std::to_string(settingMs) + " ms").c_str(),
                1000 * sum / double(gaps.size()), 1000 * *std::min_element(gaps.begin(), gaps.end()),
                1000 * *std::max_element(gaps.begin(), gaps.end()));
}

// Makes numbered lines padded with X to width and ended by CR LF, so a program has lines * (width
// + 2) bytes: 200 lines of 20 give 4400. The head "N00000 " takes 7 characters; a smaller width
// leaves the line at 7.
std::string Program(int lines, int width)
{
    std::string text;
    for (int i = 0; i < lines; ++i) {
        char head[32];
        std::snprintf(head, sizeof head, "N%05d ", i);
        std::string line(head);
        line.append(size_t(std::max(0, width - int(line.size()))), 'X');
        text += line + "\r\n";
    }
    return text;
}

// Holds both ends of the line, with the link's engine and poll thread running from construction to
// destruction. A typical measurement writes a program file, sets the delays, sends the request as
// the controller and times what comes back.
class Bench {
public:
    Bench(const std::string& folder, const char* linkPort, const char* controllerPort)
        : folder(folder), controller(controllerPort)
    {
        settings.name = "BENCH";
        settings.port = linkPort;
        settings.baudRate = "115200";
        settings.flowControl = "None";
        settings.uploadPath = folder.c_str();
        settings.downloadPath = folder.c_str();
        settings.transmitDelay = 0;
        // The engine works on the port and the poll thread on the engine, so they are made in that
        // order, and the port is opened before polling starts. The thread handle is kept for
        // ThreadSeconds().
        engine = new NcLinkEngine(port, settings);
        engine->openPort();
        engine->begin();
        poller = new NcLinkPollThread(*engine);
        thread = poller->start();
    }
    ~Bench()
    {
        // The poller refers to the engine and so goes first; the engine refers to the port, a
        // member that outlives this body.
        delete poller;
        engine->shutdown();
        delete engine;
    }
    bool good() { return controller.good() && port.isOpen(); }

    // Sets all three delays together, so a value from the measurement before does not carry over.
    // The transmit delay is in seconds, the other two in milliseconds.
    void apply(int transmitDelay, int characterDelay, int lineDelay)
    {
        settings.transmitDelay = transmitDelay;
        settings.characterDelay = characterDelay;
        settings.lineDelay = lineDelay;
        engine->changeSettings(settings);
    }

    void idleLoad()
    {
        Sleep(500);
        double threadStart = ThreadSeconds(thread), processStart = ProcessSeconds(), wallStart = PerformanceSeconds();
        long cyclesStart = poller->cycles();
        Sleep(10000);
        double wall = PerformanceSeconds() - wallStart;
        double threadUsed = ThreadSeconds(thread) - threadStart, processUsed = ProcessSeconds() - processStart;
        long cycles = poller->cycles() - cyclesStart;
        std::printf("Poll thread processor load, as a share of one core:\n");
        PrintLoad("idle line", wall, threadUsed);
        std::printf("  %-34s %ld poll cycles = %.0f per second, %.3f ms apart (whole process %.2f %%)\n", "", cycles,
                    cycles / wall, 1000 * wall / double(cycles), 100 * processUsed / wall);
    }

    // The controller holds CTS in the middle of a download, for 10 s. A pty has no CTS line, so this runs on
    // the in-memory port: the hold flag set and the first line kept in the output queue, as a UART keeps it.
    void ctsHeldLoad()
    {
        WriteFileText(folder + "13.B3", Program(10, 20));
        FakeSerialPort held;
        NcLinkSettings heldSettings = settings;
        heldSettings.port = "COM1";
        heldSettings.characterDelay = heldSettings.lineDelay = heldSettings.transmitDelay = 0;
        NcLinkEngine heldEngine(held, heldSettings);
        heldEngine.openPort();
        heldEngine.begin();
        // Request, hold flag and held output are in place before the thread starts, so its first
        // cycles already meet the held line. The locals are destroyed in reverse order: poller,
        // engine, port.
        held.feed("DOWNLOAD PROGRAM :13\r\n");
        held.setHoldFlags(HoldCts);
        held.setOutputHeld(true);
        NcLinkPollThread heldPoller(heldEngine);
        void* heldThread = heldPoller.start();
        Sleep(500);
        const double threadStart = ThreadSeconds(heldThread), wallStart = PerformanceSeconds();
        Sleep(10000);
        const double wall = PerformanceSeconds() - wallStart;
        // The figure stands for a held download only if the engine is still downloading at the
        // end; another state is marked in the row.
        PrintLoad("CTS held during a download", wall, ThreadSeconds(heldThread) - threadStart,
                  heldEngine.state() == LinkDownloading ? "" : " (NOT WAITING)");
    }

    // A download of 200 lines with a 50 ms line delay: about 10 s, nearly all of it waiting.
    void lineDelayLoad()
    {
        const int lines = 200, width = 20;
        WriteFileText(folder + "14.B3", Program(lines, width));
        apply(0, 0, 50);
        const double threadStart = ThreadSeconds(thread), wallStart = PerformanceSeconds();
        controller.send("DOWNLOAD PROGRAM :14\r\n");
        // 4400 bytes are expected. The 2 s of quiet is far above the 50 ms between lines, so only
        // a stalled download ends the wait early, and the row is then marked.
        auto got = controller.receive(size_t(lines * (width + 2)), 2);
        const double wall = PerformanceSeconds() - wallStart;
        PrintLoad("download with a 50 ms line delay", wall, ThreadSeconds(thread) - threadStart,
                  got.size() == size_t(lines * (width + 2)) ? "" : " (INCOMPLETE)");
        // Ends the load table whose heading idleLoad() prints, so idleLoad() must run first and
        // this measurement last of the three.
        std::printf("\n");
    }

    void transmitDelays()
    {
        std::printf("Transmit delay (request to first byte), measured at the controller:\n");
        std::printf("  %-10s %-12s\n", "setting", "measured");
        WriteFileText(folder + "10.B3", "N1\r\n");
        for (int seconds : {0, 1, 2, 3}) {
            apply(seconds, 0, 0);
            // The clock starts before the request is written, so the figure includes sending its
            // 22 bytes and the link's reaction as well as the delay.
            double start = PerformanceSeconds();
            controller.send("DOWNLOAD PROGRAM :10\r\n");
            auto got = controller.receive(4, 6);
            if (got.size() < 4) {
                std::printf("  %-10d no download\n", seconds);
                continue;
            }
            std::printf("  %-10s %.4f s\n", (std::to_string(seconds) + " s").c_str(), got[0].time - start);
        }
        std::printf("\n");
    }

    void characterDelays()
    {
        const int width = 60;
        WriteFileText(folder + "11.B3", Program(1, width));
        std::printf("Character delay (gap between the bytes of a %d-character line):\n", width);
        std::printf("  %-10s %-10s %-10s %-10s\n", "setting", "mean", "min", "max");
        for (int ms : {0, 1, 2, 5, 10, 20}) {
            apply(0, ms, 0);
            controller.send("DOWNLOAD PROGRAM :11\r\n");
            // 62 bytes with CR and LF, so 61 gaps; at 20 ms that is about 1.2 s in all.
            auto got = controller.receive(size_t(width + 2), 2);
            std::vector<double> gaps;
            for (size_t i = 1; i < got.size(); ++i)
                gaps.push_back(got[i].time - got[i - 1].time);
            PrintGaps(ms, gaps);
        }
        std::printf("\n");
    }

    void lineDelays()
    {
        const int lines = 10, width = 20;
        WriteFileText(folder + "12.B3", Program(lines, width));
        std::printf("Line delay (from a line's LF to the next line's first byte, %d lines):\n", lines);
        std::printf("  %-10s %-10s %-10s %-10s\n", "setting", "mean", "min", "max");
        for (int ms : {0, 10, 50, 100, 250}) {
            apply(0, 0, ms);
            controller.send("DOWNLOAD PROGRAM :12\r\n");
            auto got = controller.receive(size_t(lines * (width + 2)), 2);
            std::vector<double> gaps;
            // Only a gap that follows an LF counts; 10 lines give 9, as nothing follows the last
            // one.
            for (size_t i = 1; i < got.size(); ++i)
                if (got[i - 1].byte == '\n')
                    gaps.push_back(got[i].time - got[i - 1].time);
            PrintGaps(ms, gaps);
        }
        std::printf("\n");
    }

    void throughput()
    {
        apply(0, 0, 0);
        std::printf("Throughput at 115200 baud through the pty (no delays; a serial line carries 11,520 bytes/s):\n");
        struct Case {
            int lines, width;
        } const cases[] = {{4000, 30}, {400, 300}, {100, 2000}};
        // Runs on through both loops: downloads use 20 to 22 and uploads 23 to 25, so the uploads
        // have names of their own.
        int number = 20;
        for (const Case& c : cases) {
            std::string text = Program(c.lines, c.width);
            std::string name = std::to_string(number++);
            WriteFileText(folder + name + ".B3", text);
            controller.send("DOWNLOAD PROGRAM :" + name + "\r\n");
            auto got = controller.receive(text.size(), 3);
            bool whole = got.size() == text.size();
            // From first to last byte, so the request and the link's reaction are left out. The
            // first case is 4000 * 32 = 128,000 bytes, about 11.1 s at 11,520 bytes/s.
            double seconds = got.empty() ? 0 : got.back().time - got.front().time;
            std::printf("  download %5d lines of %4d: %7zu bytes in %.3f s = %8.0f bytes/s, %.3f ms a line%s\n", c.lines,
                        c.width, got.size(), seconds, seconds > 0 ? double(got.size()) / seconds : 0,
                        1000 * seconds / c.lines, whole ? "" : " (INCOMPLETE)");
        }
        for (const Case& c : cases) {
            std::string text = Program(c.lines, c.width);
            std::string name = std::to_string(number++);
            // Here the clock covers the request, the program and the EOF line, up to the completed
            // state, while the rate counts the program's bytes only. The 30 s limit leaves room
            // for the largest case, 200,200 bytes or about 17.4 s at line speed.
            double start = PerformanceSeconds();
            controller.send("UPLOAD PROGRAM :" + name + "\r\n" + text + "EOF 000\r\n");
            while (engine->state() != LinkUploadCompleted && PerformanceSeconds() - start < 30)
                Sleep(1);
            double seconds = PerformanceSeconds() - start;
            std::printf("  upload   %5d lines of %4d: %7zu bytes in %.3f s = %8.0f bytes/s%s\n", c.lines, c.width,
                        text.size(), seconds, double(text.size()) / seconds,
                        engine->state() == LinkUploadCompleted ? "" : " (NOT COMPLETED)");
            // A completed state left from this upload would end the next wait at once, so another
            // line goes between two uploads, and what comes back is read away.
            send("XYZ\r\n");
        }
    }

private:
    void send(const std::string& text)
    {
        controller.send(text);
        controller.receive(38, 1);
    }

    std::string folder;
    ControllerEnd controller;
    Win32SerialPort port;
    NcLinkSettings settings;
    NcLinkEngine* engine = nullptr;
    NcLinkPollThread* poller = nullptr;
    void* thread = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_NcLinkBench FOLDER [LINK_PORT CONTROLLER_PORT]\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    // Set before the Bench exists, because its constructor already opens the port and a message
    // may come then.
    TheFoundationHooks().message = &ShowMessage;
    std::string folder(argv[1]);
    // File names are appended directly: without the separator, "out" and "13.B3" would make
    // "out13.B3".
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    SetWorkingFolder(folder.c_str());
    Bench bench(folder, argc > 2 ? argv[2] : "COM7", argc > 3 ? argv[3] : "COM8");
    if (!bench.good()) {
        std::fprintf(stderr, "the two ends of the line cannot be opened (run through bench/run_bench.py)\n");
        return 1;
    }
    bench.idleLoad();
    bench.ctsHeldLoad();
    bench.lineDelayLoad();
    bench.transmitDelays();
    bench.characterDelays();
    bench.lineDelays();
    bench.throughput();
    return 0;
}

// itemrun's batch: many cases in one process, since starting the process costs far more than most builds.
// Each case writes what a process of its own would have written, into a folder of its own.

#include "programs/itemrun/ItemRun.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A case still building after this long ends the whole process with BatchTimedOutCode, so that the
// runner can name it and go on after it, as it does after a crash.
constexpr ULONGLONG BatchCaseLimitMs = 120000;
constexpr UINT BatchTimedOutCode = 124;
volatile ULONGLONG BatchCaseDeadline = 0;   // 0: no case is running

DWORD WINAPI BatchWatchdog(void*)
{
    for (;;) {
        Sleep(500);
        ULONGLONG deadline = BatchCaseDeadline;
        if (deadline != 0 && GetTickCount64() > deadline)
            TerminateProcess(GetCurrentProcess(), BatchTimedOutCode);
    }
}

std::vector<std::string> SplitBatchLine(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// Both standard streams into the case's run.log, as the shell's ">run.log 2>&1" would give them: one
// file, in the streams' own text mode.
class CaseStreams {
public:
    explicit CaseStreams(const std::string& path)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        int file = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT, _S_IREAD | _S_IWRITE);
        if (file < 0)
            return;
        redirected = _dup2(file, 1) == 0 && _dup2(file, 2) == 0;
        _close(file);
    }
    ~CaseStreams()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        _dup2(savedOut, 1);
        _dup2(savedErr, 2);
        _close(savedOut);
        _close(savedErr);
    }
    CaseStreams(const CaseStreams&) = delete;
    CaseStreams& operator=(const CaseStreams&) = delete;

    bool redirected = false;

private:
    int savedOut = _dup(1);
    int savedErr = _dup(2);
};

// The case's exit code beside its outputs; the runner treats a case without one as the one that ended
// the process.
bool WriteExitCode(const std::string& folder, int code)
{
    std::ofstream file(folder + "/exit-code.txt", std::ios::binary | std::ios::trunc);
    file << code << '\n';
    return bool(file.flush());
}

int RunBatchCase(const std::vector<std::string>& fields, const std::string& out)
{
    std::vector<std::string> arguments{"itemrun"};
    arguments.insert(arguments.end(), fields.begin() + 2, fields.end());
    arguments.push_back("--out=" + out);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    RunOptions options;
    std::string error;
    if (!ParseArguments(int(arguments.size()), argv.data(), options, error) || !options.batch.empty()) {
        ReportBadArguments(options.batch.empty() ? error : "a batch cannot hold a batch");
        return RunRefused;
    }
    return RunCase(options);
}

} // namespace

int RunBatch(const RunOptions& batch)
{
    std::ifstream list(batch.batch, std::ios::binary);
    if (!list) {
        std::fprintf(stderr, "itemrun: cannot read the batch %s\n", batch.batch.c_str());
        return RunRefused;
    }
    HANDLE watchdog = CreateThread(nullptr, 0, BatchWatchdog, nullptr, 0, nullptr);
    if (watchdog)
        CloseHandle(watchdog);
    std::string line;
    for (int index = 0; std::getline(list, line); ++index) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (index < batch.from || line.empty())
            continue;
        std::vector<std::string> fields = SplitBatchLine(line);
        if (fields.size() < 2) {
            std::fprintf(stderr, "itemrun: line %d of the batch holds no case: %s\n", index + 1, line.c_str());
            return RunRefused;
        }
        const std::string out = batch.cases + "/" + fields[0];
        CreateDirectoryA(out.c_str(), nullptr);
        std::printf("%s: ", fields[0].c_str());
        int code = RunRefused;
        {
            CaseStreams streams(out + "/run.log");
            if (!streams.redirected) {
                std::fprintf(stderr, "itemrun: cannot write %s/run.log\n", out.c_str());
            } else {
                BatchCaseDeadline = GetTickCount64() + BatchCaseLimitMs;
                code = RunBatchCase(fields, out);
                BatchCaseDeadline = 0;
            }
        }
        if (!WriteExitCode(out, code)) {
            std::fprintf(stderr, "itemrun: cannot write %s/exit-code.txt\n", out.c_str());
            return RunRefused;
        }
        std::printf("exit %d, expected %s\n", code, fields[1].c_str());
        std::fflush(stdout);
    }
    return RunValid;
}

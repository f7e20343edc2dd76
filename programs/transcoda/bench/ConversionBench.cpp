// Converts a 50 MB Big5 file to GB2312 and prints MB/s: the engine's buffered reading, the byte-at-a-time
// scan with a seek back per line that it replaced, and iconv -f CP950 -t CP936 on the same file.
// Usage: bench_ConversionBench [megabytes for the byte-at-a-time scan, default 5: it takes minutes for all 50]

#include "programs/transcoda/ConversionEngine.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace transcoda;

namespace {

// Writes one generated text to a folder under the temporary path, runs the engine, iconv and the
// slow scan on it in turn, and prints rates and output comparisons. All engine runs share one
// output file, so a comparison is valid only against the conversion that ran last before it. A
// failed engine timing or scan ends the program with 1, while an iconv that cannot run only prints
// a notice. The size stays within a DWORD because the file helpers move a whole file in a single
// ReadFile or WriteFile call.
constexpr std::size_t FileSize = 50u << 20;

// A steady clock does not jump when the system time is set, but its value has no meaning alone:
// callers subtract two readings.
double seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives an empty string both for a file that cannot be opened and for an empty one. The wait in
// iconvSeconds relies on this and treats both as "not finished yet".
std::string readAll(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string bytes;
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    bytes.resize(std::size_t(size.QuadPart));
    DWORD got = 0;
    ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr);
    bytes.resize(got);
    CloseHandle(file);
    return bytes;
}

// Replaces an existing file. A short write counts as failure, so a true result means every byte
// was accepted.
bool writeAll(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const bool done = file != INVALID_HANDLE_VALUE &&
                      WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return done;
}

// Lines of 20 to 60 characters of Big5's common level (every pair assigned), with ASCII words between.
std::string big5Text(std::size_t size)
{
    std::string text;
    text.reserve(size + 200);
    // The fixed seed makes every run convert the same bytes, so rates from different runs are
    // comparable.
    unsigned state = 12345;
    auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        // The low bits of a generator with a power-of-two modulus repeat after short cycles, so
        // they are shifted out before the remainder is taken.
        return (state >> 8) % range;
    };
    while (text.size() < size) {
        for (unsigned n = 20 + next(41); n > 0; --n) {
            if (next(12) == 0) {
                text += " ASCII 42 ";
                continue;
            }
            const unsigned trail = next(157);
            text += char(0xA4 + next(0xC6 - 0xA4));
            // Trail bytes lie in two ranges, 0x40 to 0x7E (63 values) and 0xA1 to 0xFE (94
            // values), together the 157 drawn from. A draw of 62 gives 0x7E, 63 gives 0xA1 and 156
            // gives 0xFE.
            text += char(trail < 63 ? 0x40 + trail : 0xA1 + trail - 63);
        }
        text += "\r\n";
    }
    // The last line overshoots the size and is cut here, so the text can end inside a line or even
    // between the two bytes of a character.
    text.resize(size);
    return text;
}

// The conversion as the program first did it: one ReadFile per byte, and per line a seek back to its
// start, one read of the line, its conversion and its write.
// Stops at the first line end after limit bytes; returns the bytes converted, or 0 on a failure.
std::size_t convertByteAtATime(const std::wstring& source, const std::wstring& target, ConversionType type,
                               std::size_t limit)
{
    HANDLE in = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE out = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE)
        return 0;
    std::vector<char> line;
    DWORD done = 0;
    auto writeLine = [&](LONGLONG start, LONGLONG length) {
        // An empty line has nothing to read or convert; the caller still writes its line end.
        if (length <= 0)
            return true;
        line.resize(std::size_t(length));
        LARGE_INTEGER at;
        at.QuadPart = start;
        SetFilePointerEx(in, at, nullptr, FILE_BEGIN);
        if (!ReadFile(in, line.data(), DWORD(length), &done, nullptr) || LONGLONG(done) != length)
            return false;
        // The line is converted in place and written back with the length it was read with, so
        // source and target offsets stay equal.
        ConvertBuffer(line.data(), int(length), type);
        return WriteFile(out, line.data(), DWORD(length), &done, nullptr) != 0;
    };
    LONGLONG position = 0, lineStart = 0;
    char byte = 0, previous = 0;
    bool good = true;
    // The limit is tested against the start of the current line, so a line once begun is finished.
    // A limit of 0 converts nothing and returns 0, which the caller takes as failure.
    while (good && std::size_t(lineStart) < limit && ReadFile(in, &byte, 1, &done, nullptr) && done == 1) {
        ++position;
        if (previous == '\r' && byte == '\n') {
            // The position is already past the CR LF, hence the 2 taken off. For "ab\r\ncd" the
            // line feed is met at position 4 and the line is 2 bytes from offset 0.
            good = writeLine(lineStart, position - 2 - lineStart) && WriteFile(out, "\r\n", 2, &done, nullptr);
            lineStart = position;
            LARGE_INTEGER at;
            at.QuadPart = position;
            // Reading the line left the file pointer before its CR LF; without this seek the scan
            // would meet the same line end again.
            SetFilePointerEx(in, at, nullptr, FILE_BEGIN);
            byte = 0;
        }
        previous = byte;
    }
    // Writes a last line that has no line end. After a stop at the limit both positions are equal
    // and nothing is written.
    good = good && writeLine(lineStart, position - lineStart);
    CloseHandle(in);
    CloseHandle(out);
    return good ? std::size_t(position) : 0;
}

// iconv on the host, by its Unix path. Wine starts a Unix program without a process handle to wait for, so the
// program leaves a mark when it ends and the time runs until the mark is there.
double iconvSeconds(const std::wstring& source, const std::wstring& target, const std::wstring& mark)
{
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    // Only Wine's kernel32 exports this function, so on Windows itself the comparison is skipped
    // with -1.
    if (!unixName)
        return -1;
    const char* in = unixName(source.c_str());
    const char* out = unixName(target.c_str());
    const char* done = unixName(mark.c_str());
    if (!in || !out || !done)
        return -1;
    std::string command = "/bin/sh -c \"iconv -f CP950 -t CP936 -o '";
    command += std::string(out) + "' '" + in + "'; echo $? > '" + done + "'\"";
    std::wstring wide(command.begin(), command.end());
    // A mark left by an earlier run would end the wait at once.
    DeleteFileW(mark.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = seconds();
    // CreateProcessW may modify its command line, so it gets the string's own writable buffer.
    if (!CreateProcessW(L"Z:\\bin\\sh", wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    // The shell creates the mark before echo writes to it, so its existence is not enough: it must
    // also hold text.
    while (GetFileAttributesW(mark.c_str()) == INVALID_FILE_ATTRIBUTES || readAll(mark).empty()) {
        if (seconds() - start > 600)
            return -1;
        Sleep(1);
    }
    const double elapsed = seconds() - start;
    if (process.hProcess) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    // The mark holds iconv's exit status; any status other than 0 discards the time.
    return readAll(mark).rfind("0", 0) == 0 ? elapsed : -1;
}

double megabytesPerSecond(std::size_t bytes, double elapsed)
{
    return double(bytes) / double(1 << 20) / elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    // Widened before the shift, so large arguments do not overflow an int. The default 5 becomes
    // 5242880 bytes.
    const std::size_t scanLimit = std::size_t(argc > 1 ? std::atoi(argv[1]) : 5) << 20;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"transcoda-bench";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring source = folder + L"\\big5.txt", engineOut = folder + L"\\engine.txt",
                       scanOut = folder + L"\\scan.txt", iconvOut = folder + L"\\iconv.txt",
                       mark = folder + L"\\iconv.done";
    if (!writeAll(source, big5Text(FileSize))) {
        std::fprintf(stderr, "cannot write the Big5 file\n");
        return 1;
    }
    std::printf("Big5 file: %.0f MB\n", double(FileSize) / double(1 << 20));

    // The order matters: Big5ToGbk runs last and leaves its output in the engine's file for the
    // comparison with iconv.
    for (auto type : {ConversionType::Big5ToGb2312, ConversionType::Big5ToGbk}) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            std::wstring errorText;
            const double start = seconds();
            if (ConvertFile(source, engineOut, type, true, errorText) != Converted) {
                std::fprintf(stderr, "conversion failed: %ls\n", errorText.c_str());
                return 1;
            }
            // The fastest run is the one least disturbed by other activity and a cold file cache.
            best = std::min(best, seconds() - start);
        }
        std::printf("engine, type %d:             %8.1f MB/s (best of 3, %.3f s)\n", int(type),
                    megabytesPerSecond(FileSize, best), best);
    }

    const double iconvTime = iconvSeconds(source, iconvOut, mark);
    if (iconvTime > 0) {
        std::printf("iconv -f CP950 -t CP936:     %8.1f MB/s (%.3f s, start of the process included)\n",
                    megabytesPerSecond(FileSize, iconvTime), iconvTime);
        // Type 2 changes only the code page, as iconv does.
        std::printf("type 2 output equals iconv's: %s\n", readAll(engineOut) == readAll(iconvOut) ? "yes" : "NO");
    } else {
        std::printf("iconv -f CP950 -t CP936:     not run (needs Wine and iconv on the host)\n");
    }

    const double start = seconds();
    const std::size_t scanned = convertByteAtATime(source, scanOut, ConversionType::Big5ToGb2312, scanLimit);
    if (scanned == 0) {
        std::fprintf(stderr, "byte-at-a-time scan failed\n");
        return 1;
    }
    const double scanTime = seconds() - start;
    std::printf("byte-at-a-time scan, type 4: %8.1f MB/s (the first %.0f MB, %.3f s)\n",
                megabytesPerSecond(scanned, scanTime), double(scanned) / double(1 << 20), scanTime);
    std::wstring errorText;
    // Puts the scan's conversion type back into the engine's file, which still holds the Big5ToGbk
    // output.
    ConvertFile(source, engineOut, ConversionType::Big5ToGb2312, true, errorText);
    const std::string engineBytes = readAll(engineOut), scanBytes = readAll(scanOut);
    // The scan may have stopped early, so only the engine's first bytes, as many as the scan
    // wrote, are compared.
    std::printf("scan output equals the engine's over its length: %s\n",
                engineBytes.compare(0, scanBytes.size(), scanBytes) == 0 ? "yes" : "NO");

    for (const auto& file : {source, engineOut, scanOut, iconvOut, mark})
        DeleteFileW(file.c_str());
    // Removes the folder only when it is empty, so the files have to go first.
    RemoveDirectoryW(folder.c_str());
    return 0;
}

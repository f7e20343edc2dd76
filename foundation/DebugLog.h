#pragma once
// The program's one diagnostic log. The file is opened and closed for every entry, so it can be read
// while the program runs; the first entry of a run starts it afresh.

#include <atomic>
#include <string>

#if defined(__MINGW_PRINTF_FORMAT)
#define DEBUGLOG_PRINTF(fmtIndex, argIndex) __attribute__((format(__MINGW_PRINTF_FORMAT, fmtIndex, argIndex)))
#elif defined(__GNUC__)
#define DEBUGLOG_PRINTF(fmtIndex, argIndex) __attribute__((format(printf, fmtIndex, argIndex)))
#else
#define DEBUGLOG_PRINTF(fmtIndex, argIndex)
#endif

class DebugLog {
public:
    static constexpr const char* DefaultPath = "C:\\DEBUG.LOG";
    // Longer entries are cut to this many characters.
    static constexpr int MaxEntry = 1023;

    explicit DebugLog(const char* path = DefaultPath);

    // An empty or null path turns the log off. A new path starts afresh with its next entry.
    void setPath(const char* path);
    const char* path() const { return logPath.c_str(); }
    bool wasWritten() const { return written.load(); }

    // Appends one entry; the caller puts the line ends in the format. Answers the number of characters
    // written, 0 when nothing was.
    int printf(const char* format, ...) DEBUGLOG_PRINTF(2, 3);

private:
    std::string logPath;
    std::atomic<bool> written{false};
};

// The program-wide log, made on first use with the path "C:\DEBUG.LOG".
DebugLog& TheDebugLog();

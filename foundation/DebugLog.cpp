#include "foundation/DebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

DebugLog::DebugLog(const char* path)
{
    setPath(path);
}

void DebugLog::setPath(const char* path)
{
    logPath = path ? path : "";
    written = false;
}

int DebugLog::printf(const char* format, ...)
{
    if (logPath.empty() || !format)
        return 0;
    // Text mode gives the "\r\n" line ends that the log has always had. The first entry of a run
    // truncates whatever an earlier run left.
    FILE* file = std::fopen(logPath.c_str(), written ? "a" : "w");
    if (!file)
        return 0;
    written = true;

    char entry[MaxEntry + 1];
    va_list args;
    va_start(args, format);
    int formatted = std::vsnprintf(entry, sizeof entry, format, args);
    va_end(args);
    int n = 0;
    if (formatted > 0) {
        n = formatted < MaxEntry ? formatted : MaxEntry;
        if (std::fwrite(entry, 1, size_t(n), file) != size_t(n))
            n = 0;
    }
    if (std::fclose(file) != 0)
        n = 0;
    return n;
}

DebugLog& TheDebugLog()
{
    static DebugLog log;
    return log;
}

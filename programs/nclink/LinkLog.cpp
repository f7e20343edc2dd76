/*
 * Writes the activity log and appends to the history file; the text of a line is built by free
 * functions that touch no file. line and end take the lock and pass on to write, which expects it
 * held: the mutex is not recursive, so end could not call line instead. Times count from start,
 * and the gap shown in a line runs from the last line really written.
 */
#include "programs/nclink/LinkLog.h"

#include "foundation/DateTime.h"

#include <windows.h>

#include <cmath>

double PerformanceSeconds()
{
    // Asked once, at the first call; 0 marks a machine without a counter.
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        return QueryPerformanceFrequency(&f) ? f.QuadPart : 0;
    }();
    LARGE_INTEGER now;
    if (frequency > 0 && QueryPerformanceCounter(&now))
        return double(now.QuadPart) / double(frequency);
    // The division is in whole numbers: 2999 ms give 2.0.
    return double(GetTickCount64() / 1000);
}

String FormatLogLine(double elapsed, double sincePrevious, const char* text)
{
    // Rounded to the microseconds shown first, so 59.9999996 s reads 00:01:00.000000 and not 00:00:60.000000.
    elapsed = std::floor(elapsed * 1e6 + 0.5) / 1e6;
    // For 3725.5 s this is 62, which splits into hour 1 and minute 2 and leaves 5.5 s:
    // 01:02:05.500000.
    int minutes = int(elapsed / 60);
    String line;
    line.format("%02i:%02i:%09.6f (%+09.6f) %s\r\n", minutes / 60, minutes % 60, elapsed - 60.0 * minutes, sincePrevious,
                text ? text : "");
    return line;
}

String FormatHistoryLine(const char* programName, const char* time, const char* date, const char* stateText)
{
    String line;
    line.format("%8s %s %s %s\r\n", programName, time, date, stateText);
    return line;
}

bool LinkLog::start(const char* path)
{
    std::lock_guard<std::mutex> guard(lock);
    file.close();
    if (!file.openNamed(path, FileWrite, FileShareRead))
        return false;
    startTime = (*clock)();
    previousTime = 0;
    return true;
}

void LinkLog::end(const char* lastLine)
{
    // One step under the lock, so that no line of the other thread comes after the last one.
    std::lock_guard<std::mutex> guard(lock);
    write(String(lastLine), false);
    file.close();
}

bool LinkLog::isOpen()
{
    std::lock_guard<std::mutex> guard(lock);
    return file.isOpen();
}

void LinkLog::line(const String& text, bool allowRepeat)
{
    std::lock_guard<std::mutex> guard(lock);
    write(text, allowRepeat);
}

void LinkLog::write(const String& text, bool allowRepeat)
{
    if (!file.isOpen() || text.isEmpty() || (!allowRepeat && text.equals(lastLogged)))
        return;
    lastLogged = text;
    double elapsed = (*clock)() - startTime;
    double since = elapsed - previousTime;
    // A suppressed line returns above and leaves previousTime alone, so the next gap spans it.
    previousTime = elapsed;
    file.writeText(FormatLogLine(elapsed, since, text.c_str()));
}

bool LinkLog::history(const char* path, const char* programName, const String& stateText)
{
    std::lock_guard<std::mutex> guard(lock);
    File history(path);
    if (!history.open(FileReadWrite))
        return false;
    // Moves behind the lines of earlier transfers, which would be overwritten otherwise.
    history.seekFromEnd(0);
    String time, date;
    LocalTimeText(time);
    LocalDateText(date);
    history.writeText(FormatHistoryLine(programName, time.c_str(), date.c_str(), stateText.c_str()));
    return true;
}

#pragma once
// The two logs of the link: the activity log, a time-stamped trace of every byte that crosses the line
// (started and ended by the operator), and the transfer history, one line per finished or failed transfer.
// Both threads of the link write them, so every operation takes the log's own lock; none calls out while
// holding it.

#include "foundation/File.h"
#include "foundation/String.h"

#include <functional>
#include <mutex>

// Seconds from the performance counter; whole seconds of the tick count where there is no counter.
using LinkClock = std::function<double()>;
double PerformanceSeconds();

// "01:02:05.500000 (+0.250000) text\r\n": elapsed time as hours, minutes and seconds, the time since the
// previous line, the text.
String FormatLogLine(double elapsed, double sincePrevious, const char* text);

// "      42 10:15:02 17/12/2026 Download Completed ...\r\n": the program name right-aligned in eight.
String FormatHistoryLine(const char* programName, const char* time, const char* date, const char* stateText);

class LinkLog {
public:
    explicit LinkLog(const LinkClock* clock) : clock(clock) {}
    LinkLog(const LinkLog&) = delete;
    LinkLog& operator=(const LinkLog&) = delete;

    // Creates the activity log (an open one is dropped first); the clock starts at 0.
    bool start(const char* path);
    // Writes a last line (repeats suppressed) and closes the activity log; nothing when none is open.
    void end(const char* lastLine);
    bool isOpen();
    // One line of the activity log. Nothing when no log is open, the text is empty, or it repeats the last
    // logged text and repeats are not allowed.
    void line(const String& text, bool allowRepeat);
    // Appends a line to the history file at path; false when the file could not be opened.
    bool history(const char* path, const char* programName, const String& stateText);

private:
    // line() with the lock held.
    void write(const String& text, bool allowRepeat);

    const LinkClock* clock; // not owned
    std::mutex lock;
    File file;
    double startTime = 0;
    double previousTime = 0;
    String lastLogged;
};

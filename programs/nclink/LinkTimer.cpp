#include "programs/nclink/LinkTimer.h"

#include <windows.h>

#include <timeapi.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

LinkTimer::LinkTimer()
{
    timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!timer) {
        // Older systems have only timers that tick with the system's period, 15.6 ms unless raised: a
        // character delay of 5 ms would become 16.
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        raisedPeriod = timeBeginPeriod(1) == TIMERR_NOERROR;
    }
}

LinkTimer::~LinkTimer()
{
    if (timer)
        CloseHandle(timer);
    if (raisedPeriod)
        timeEndPeriod(1);
}

void LinkTimer::sleep(double seconds)
{
    if (seconds <= 0)
        return;
    // Relative due times are negative, in units of 100 ns.
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(seconds * 1e7 + 0.5);
    if (timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(timer, INFINITE);
        return;
    }
    Sleep(static_cast<DWORD>(seconds * 1000 + 0.5) + 1);
}

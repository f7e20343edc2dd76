#pragma once
// The link's sleeps: the pacing delays and the waits for the port's output queue. A sleep costs no
// processor however long a held line or a delay lasts, and ends within about a millisecond of its time,
// so the delays the controller sees stay those of the settings.

#include <functional>

// Sleeps for the given seconds (the engine's waits call it; tests move their own clock instead).
using LinkPause = std::function<void(double seconds)>;

class LinkTimer {
public:
    LinkTimer();
    ~LinkTimer();
    LinkTimer(const LinkTimer&) = delete;
    LinkTimer& operator=(const LinkTimer&) = delete;

    // Sleeps on the waitable timer; a sleep of no time returns at once.
    void sleep(double seconds);

private:
    void* timer = nullptr;      // owned
    bool raisedPeriod = false;  // the system's timer period was raised for a timer of ordinary resolution
};

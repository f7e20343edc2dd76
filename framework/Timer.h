#pragma once
// Timers of the program, all served by the application's one 100 ms system timer: resolution is 100 ms
// whatever the interval, and an interval of 0 fires on every pass.

class Timer {
public:
    using Callback = int (*)(void* owner);

    // The last tick is now; with start the timer is registered without firing.
    Timer(void* owner, Callback callback, unsigned interval, bool start = false);
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Last tick = now; calls the callback when there is an owner and answers its result.
    virtual int fire();

    // Registers the timer (1, or 0 when it was registered already), then fires now or restarts the tick.
    int start(bool fireNow = false);
    // 1 when a registered timer was removed.
    int stop();
    bool isRunning() const;
    // The next firing is a whole interval away.
    void restart();

    unsigned interval() const { return period; }
    void setInterval(unsigned ms) { period = ms; }
    unsigned lastTick() const { return tick; }
    void setLastTick(unsigned value) { tick = value; }
    void* owner() const { return ownerObject; }

private:
    void* ownerObject;
    Callback callback;
    unsigned period;
    unsigned tick;
};

// Stops itself before firing, so it fires once per start.
class OneShotTimer : public Timer {
public:
    OneShotTimer(void* owner, Callback callback, unsigned interval, bool start = false)
        : Timer(owner, callback, interval, start) {}
    int fire() override;
};

#include "framework/Timer.h"

#include "framework/Application.h"

#include <windows.h>

Timer::Timer(void* owner, Callback callback, unsigned interval, bool startNow)
    : ownerObject(owner), callback(callback), period(interval), tick(GetTickCount())
{
    if (startNow)
        start(false);
}

Timer::~Timer()
{
    stop();
}

int Timer::fire()
{
    tick = GetTickCount();
    if (ownerObject && callback)
        return callback(ownerObject);
    return 0;
}

int Timer::start(bool fireNow)
{
    int added = 0;
    Application* app = TheApp();
    if (app && !app->hasTimer(this)) {
        app->addTimer(this);
        added = 1;
    }
    if (fireNow)
        fire();
    else
        restart();
    return added;
}

int Timer::stop()
{
    Application* app = TheApp();
    if (!app || !app->hasTimer(this))
        return 0;
    app->removeTimer(this);
    return 1;
}

bool Timer::isRunning() const
{
    Application* app = TheApp();
    return app && app->hasTimer(this);
}

void Timer::restart()
{
    tick = GetTickCount();
}

int OneShotTimer::fire()
{
    stop();
    return Timer::fire();
}

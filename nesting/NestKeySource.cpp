// The END key of a nesting run read from the keyboard, and the scripted stand-in of tests and benchmarks.
#include "nesting/NestStrategy.h"

#include <windows.h>

void NestKeySource::waitForEnd(const NestStopFlag* stop)
{
    while (!endHeld() && !NestStopRequested(stop))
        Sleep(10);
    while (endHeld() && !NestStopRequested(stop))
        Sleep(10);
}

namespace {

class KeyboardEndSource : public NestKeySource {
public:
    bool endHeld() override { return GetAsyncKeyState(VK_END) < 0; }
};

} // namespace

NestKeySource& KeyboardKeySource()
{
    static KeyboardEndSource source;
    return source;
}

bool ScriptedKeySource::endHeld()
{
    const int64_t n = polls.fetch_add(1);
    return pressed.load() != 0 || (pressAt >= 0 && n >= pressAt);
}

void ScriptedKeySource::waitForEnd(const NestStopFlag*)
{
    waits.fetch_add(1);
}

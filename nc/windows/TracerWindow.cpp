/*
 * Turns the buttons, keys and speed slider of a modeless dialog into commands on the tracer's
 * queue. Nothing here moves the playback directly: handlers run on the user-interface thread and
 * only queue, query or remove commands, which the playback takes from the queue. Buttons and
 * shortcut keys meet in one item handler, while a repeat timer polls the two step buttons to keep
 * stepping as long as one is held. Slider and speed keys both end in one setter, which keeps
 * slider, title and queued speed in agreement.
 */
#include "nc/windows/TracerWindow.h"

#include "controls/TrackBar.h"
#include "nc/windows/Tracer.h"

#include <windows.h>

namespace {

struct TracerButton {
    int item;
    int virtualKey;
    int command;   // 0: held (repeat timer)
};

const TracerButton TracerButtons[] = {
    {TracerWindow::ItemStart, VK_HOME, TraceGoToStart},      {TracerWindow::ItemStepBackward, VK_PRIOR, 0},
    {TracerWindow::ItemPlayBackward, VK_LEFT, TracePlayBackward}, {TracerWindow::ItemStop, VK_ESCAPE, TraceStop},
    {TracerWindow::ItemPause, VK_PAUSE, TracePause},         {TracerWindow::ItemPlayForward, VK_RIGHT, TracePlayForward},
    {TracerWindow::ItemStepForward, VK_NEXT, 0},             {TracerWindow::ItemEnd, VK_END, TraceGoToEnd},
};

// Any item other than the backward button gives forward, so call it only for the two step items.
int StepCommandOf(int item)
{
    return item == TracerWindow::ItemStepBackward ? TraceStepBackward : TraceStepForward;
}

} // namespace

TracerWindow::TracerWindow(Window* parent, Tracer* tracer)
    : FormDialog(parent, ResourceRef(TemplateId), 0, 1), tracer(tracer), repeat(this, &TracerWindow::repeatCallback, 100)
{
}

TracerWindow::~TracerWindow()
{
    repeat.stop();
    for (const TracerButton& button : TracerButtons)
        removeKeyCommand(button.item);
    for (int key : {int(KeyFaster), int(KeySlower), int(KeyFollow)})
        removeKeyCommand(key);
}

int TracerWindow::onInit(WindowMessage&)
{
    for (const TracerButton& button : TracerButtons) {
        onButton(this, &TracerWindow::onItemCommand, button.item);
        addKeyCommand(button.item, button.virtualKey, 0);
    }
    addKeyCommand(KeyFaster, VK_ADD, 0);
    addKeyCommand(KeySlower, VK_SUBTRACT, 0);
    addKeyCommand(KeyFollow, VK_INSERT, 0);
    for (int key : {int(KeyFaster), int(KeySlower), int(KeyFollow)})
        onCommand(this, &TracerWindow::onItemCommand, key);
    track = new TrackBar(this, ItemSpeed, &trackPosition, 0, TraceSpeedSteps - 1);
    track->onScroll(this, &TracerWindow::onSpeedMoved);
    // -1 matches no valid index, so the next call cannot return early and does set the title and
    // queue the real-time speed, 500 + 10 = 510.
    speed = -1;
    setSpeedIndex(TraceRealTimeIndex);
    // The repeat timer runs while the window is open and queues only while a step button is held.
    repeat.start();
    return 1;
}

int TracerWindow::onCancel()
{
    if (tracer)
        tracer->queueCommand(TraceStop);
    return 1;
}

int TracerWindow::onClose(WindowMessage&)
{
    return onCancel();
}

// Clamps first, then compares: at index 20 a faster key asks for 21, gets 20 again and queues
// nothing.
void TracerWindow::setSpeedIndex(int index)
{
    if (index < 0)
        index = 0;
    if (index >= TraceSpeedSteps)
        index = TraceSpeedSteps - 1;
    if (index == speed)
        return;
    // Stored before the slider moves, so a scroll handler called from that move finds the index
    // unchanged and returns.
    speed = index;
    trackPosition = index;
    if (track && track->position() != index)
        track->setPosition(index, true, false);
    if (tracer)
        tracer->queueCommand(TraceSpeedCommand + index);
    setText(TracerTitle(TraceSpeedFactor(index)).c_str());
}

// Keeps at most one timer-queued step waiting, so steps cannot pile up when playback is slower
// than the timer. A release (0) or change of direction withdraws the step still waiting.
void TracerWindow::holdStep(int command)
{
    if (command != held) {
        if (held && tracer)
            tracer->removeCommand(held);
        held = command;
    }
    if (held && tracer && !tracer->hasCommand(held))
        tracer->queueCommand(held);
}

int TracerWindow::repeatTick()
{
    // A step button held down with the mouse shows pushed; released, it stops stepping.
    int down = 0;
    for (int item : {int(ItemStepBackward), int(ItemStepForward)}) {
        HWND button = GetDlgItem(handle(), item);
        if (button && (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED))
            down = StepCommandOf(item);
    }
    // Called on every tick, also with 0, since that is how a release is noticed.
    holdStep(down);
    return 1;
}

int TracerWindow::repeatCallback(void* owner)
{
    return static_cast<TracerWindow*>(owner)->repeatTick();
}

int TracerWindow::onItemCommand(WindowMessage& m)
{
    const int item = LOWORD(m.wParam);
    if (!tracer)
        return 1;
    switch (item) {
    case KeyFaster: setSpeedIndex(speed + 1); return 1;
    case KeySlower: setSpeedIndex(speed - 1); return 1;
    case KeyFollow: tracer->queueCommand(TraceNextFollowMode); return 1;
    default: break;
    }
    for (const TracerButton& button : TracerButtons) {
        if (button.item != item)
            continue;
        // A click of a step button (or its key) steps once; holding it is the timer's.
        tracer->queueCommand(button.command ? button.command : StepCommandOf(item));
        return 1;
    }
    // 0 is left for items that are neither speed or follow keys nor in the table.
    return 0;
}

int TracerWindow::onSpeedMoved(WindowMessage&)
{
    if (track)
        setSpeedIndex(track->position());
    return 1;
}

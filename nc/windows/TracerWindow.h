#pragma once
// The tracer's small modeless control window: play forwards and backwards, pause, step while a button is
// held, jumps to the start and the end, the speed from 1000 times slower to 1000 times faster, and the next
// follow mode. Everything it does is a command queued for the tracer's thread.

#include "controls/FormDialog.h"
#include "framework/Timer.h"

class Tracer;
class TrackBar;

class TracerWindow : public FormDialog {
public:
    static constexpr int TemplateId = 2056;
    enum : int {
        ItemSpeed = 2959,
        ItemStart = 2960,
        ItemStepBackward = 2961,
        ItemPlayBackward = 2962,
        ItemPlayForward = 2964,
        ItemPause = 2963,
        ItemStepForward = 2965,
        ItemEnd = 2966,
        ItemStop = 2967,
        KeyFaster = 3812,
        KeySlower = 3813,
        KeyFollow = 3814
    };

    TracerWindow(Window* parent, Tracer* tracer);
    ~TracerWindow() override;

    int onInit(WindowMessage& m) override;
    // Escape and the close box queue the stop; the tracer closes the window.
    int onCancel() override;
    int onClose(WindowMessage& m) override;

    int speedIndex() const { return speed; }
    // Clamped to 0 to 20: the track bar, the command 500 + index and the title.
    void setSpeedIndex(int index);
    // The held step command (901, 902) queued on every tick of the repeat timer; 0 releases it.
    void holdStep(int command);
    int heldCommand() const { return held; }
    // One tick of the repeat timer: a held button that is no longer down is released.
    int repeatTick();

private:
    int onItemCommand(WindowMessage& m);
    int onSpeedMoved(WindowMessage& m);
    static int repeatCallback(void* owner);

    Tracer* tracer;            // not owned
    int speed = 10;
    int trackPosition = 10;
    int held = 0;
    TrackBar* track = nullptr; // a child
    Timer repeat;
};

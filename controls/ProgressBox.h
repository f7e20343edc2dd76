#pragma once
// Progress of long work: the percentage bar with nested stages (updatable from a worker thread), the small
// status popup for work on the user-interface thread, and the progress box that runs a work function on a
// worker thread, shows its status texts and bar, and stops it on Cancel.

#include "controls/Panel.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "foundation/Thread.h"
#include "foundation/WorkProgress.h"
#include "foundation/ZipLibrary.h"
#include "framework/Dialog.h"

#include <atomic>

class Font;
class OneShotTimer;
class StaticText;
class Timer;

// Program messages of the progress classes.
enum : unsigned {
    MsgProgressUpdate = 0x8038, // lParam: the address of a ProgressStage {total, position}
    MsgProgressText = 0x803A,   // wParam 1 status text, 2 title; lParam the text
};

struct ProgressStage {
    double total = 1;
    double position = 0;
};

// As the logic's progress the bar shows the stages; it has no status line.
class ProgressBar : public Panel, public WorkProgress {
public:
    ProgressBar(Window* parent, LayoutRule* rule, unsigned style, int granularity);
    ~ProgressBar() override;

    // Updates the innermost stage; with the cross-thread flag the update is made on the bar's own thread.
    void setProgress(double total, double position);
    void setPosition(double position);
    void step() override;
    // The new stage spans one step of the current innermost one.
    void pushStage(int steps) override;
    // Completes the innermost stage and removes it unless it is the first.
    void popStage() override;
    void status(const char*) override {}
    void progress(double total, double position) override { setProgress(total, position); }
    int setCrossThread(int flag);

    int paint(WindowMessage& m) override;

    double percentage() const { return percent; }
    int stageCount() const { return stages.count(); }
    // How often an update changed the shown percentage enough to repaint.
    int repaintCount() const { return repaints; }

private:
    int onProgressMessage(WindowMessage& m);
    void applyProgress(double total, double position);

    DynPtrArray<ProgressStage> stages; // owning; the first is never removed
    double percent = 0;
    int granularity;
    int crossThread = 0;
    int repaints = 0;
};

class StatusPopup : public Panel {
public:
    // size in pixels; delay and auto-close in 100 ms ticks (auto-close -1: never). message is shown as it
    // stands (it is not a format).
    StatusPopup(Window* owner, const char* message, const IntPoint& size, int delayTicks, int autoCloseTicks);
    ~StatusPopup() override;

    int onEraseBackground(WindowMessage& m) override;

    // Formats into a 1,024-byte buffer and shows the line at once.
    void setText(const char* format, ...) STRING_PRINTF(2, 3);
    void setProgress(double total, double position);
    ProgressBar* progressBar() const { return bar; }
    StaticText* messageLine() const { return line; }
    void show();
    void hide();
    int delayTicks() const { return delay; }
    int autoCloseTicks() const { return autoClose; }
    bool hasTickTimer() const { return tickTimer != nullptr; }

private:
    static int onTick(void* self);

    Window* owner;                 // not owned
    StaticText* line = nullptr;    // child
    Font* lineFont = nullptr;      // owned
    int delay;
    int autoClose;
    Timer* tickTimer = nullptr;    // owned
    ProgressBar* bar = nullptr;    // child of the line
    int tookFocus = 0;
};

// A zip operation run by the box's work reports to the box itself (ZipLibrary::setProgress), and so does the
// logic it runs (its status line and bar). The work function's second argument is the box as WorkProgress
// (the logic's view of it); windows get the box back with ProgressBox::of.
class ProgressBox : public Dialog, public ZipProgress, public WorkProgress {
public:
    static constexpr int TemplateId = 1007;
    enum : int { ItemStatus = 1226, ItemFrame = 1227 };

    // A box without work (a derived box sets its work later); delay in milliseconds, 0 for none: work that
    // ends within the delay never shows the box, modal or not.
    ProgressBox(Window* owner, unsigned delay);
    // The worker calls object->work(stop flag, this box).
    template <class T>
    ProgressBox(Window* owner, T* object, int (T::*work)(std::atomic<int>*, void*), unsigned delay,
                bool comFlag = false)
        : ProgressBox(owner, delay)
    {
        setWork(object, work, comFlag);
    }
    // Logic that reports through its progress argument alone.
    template <class T>
    ProgressBox(Window* owner, T* object, int (T::*work)(std::atomic<int>*, WorkProgress*), unsigned delay,
                bool comFlag = false)
        : ProgressBox(owner, delay)
    {
        delete worker;
        worker = new FunctionThread<T, WorkProgress>(object, work, this, comFlag);
    }
    ~ProgressBox() override;

    template <class T> void setWork(T* object, int (T::*work)(std::atomic<int>*, void*), bool comFlag = false)
    {
        delete worker;
        worker = new FunctionThread<T>(object, work, static_cast<WorkProgress*>(this), comFlag);
    }
    // The box behind a work function's second argument.
    static ProgressBox* of(void* workArgument)
    {
        return workArgument ? static_cast<ProgressBox*>(static_cast<WorkProgress*>(workArgument)) : nullptr;
    }

    int onInit(WindowMessage& m) override;
    // The box shows itself without taking the activation.
    bool comesForward() const override { return false; }
    // Asks the worker to stop; the box stays open until the work has returned.
    int onCancel() override;
    // Closing the window (Alt+F4) while the work runs is a Cancel too.
    int onClose(WindowMessage& m) override;

    // Worker side: each sends its text to the box, and nothing once the box has no window.
    void sendStatus(const char* text);
    void sendStatusf(const char* format, ...) STRING_PRINTF(2, 3);
    int sendTitle(const char* text);
    // Worker side, from a zip operation: the bar and the status line.
    void zipProgress(double total, double done) override;
    void zipStatus(const char* text) override { sendStatus(text); }
    // Worker side, from the logic: the status line and the box's bar.
    void status(const char* text) override { sendStatus(text); }
    void progress(double total, double position) override { zipProgress(total, position); }
    void pushStage(int steps) override;
    void popStage() override;
    void step() override;

    int isCurrentRun(unsigned run) const;
    // 0, or -1 when the worker ended after a stop request.
    int resultCode() const { return result; }
    ProgressBar* progressBar() const { return bar; }
    StaticText* statusLabel() const { return statusLine; }
    Thread* workThread() const { return worker; }

protected:
    int onWorkerText(WindowMessage& m);
    int onWorkFinished(WindowMessage& m);

private:
    static int onDelayOver(void* self);
    int onPositionChanging(WindowMessage& m);

    Thread* worker = nullptr;          // owned
    unsigned delayMs;
    OneShotTimer* delayTimer = nullptr; // owned
    IntRect shownRect;
    StaticText* statusLine = nullptr;  // child
    Font* statusFont = nullptr;        // owned
    ProgressBar* bar = nullptr;        // child
    int result = 0;
    bool heldHidden = false;           // a modal box's show is refused until its delay is over
};

/*
 * Turns progress reports into a painted percentage, a small popup or a dialog around a worker
 * thread. A bar folds its stack of stages into one percentage and asks for a repaint when that
 * crosses a multiple of its granularity. Texts and bar positions from the worker travel by
 * SendMessage to the window's thread, so the sender waits until they are handled. The dialog
 * builds its controls and handlers first and starts the worker last; the finish message of the
 * current run closes it. The popup counts its delay and then its auto-close on one 100 ms timer.
 */
#include "controls/ProgressBox.h"

#include "controls/IntroWindow.h"
#include "controls/StaticText.h"
#include "foundation/Dictionary.h"
#include "foundation/FontEnumerator.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"

#include <windows.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Answers null when the system record has no face name, so callers test the result before using
// it. StatusPopup and ProgressBox keep the font and delete it themselves.
Font* systemFont(int kind)
{
    LogFont record;
    SystemLogFont(record, kind);
    return record.lfFaceName[0] ? new Font(record) : nullptr;
}

} // namespace

// ---- ProgressBar

ProgressBar::ProgressBar(Window* parent, LayoutRule* rule, unsigned style, int grain)
    : Panel(parent, rule, style | WS_CHILD | WS_BORDER, 0), granularity(grain)
{
    // This first stage stays until the destructor, so the code that reads the innermost stage at
    // count - 1 has one to read.
    stages.insertAt(new ProgressStage{1, 0}, -1);
    addHandler(this, &ProgressBar::onProgressMessage, MsgProgressUpdate);
    if (DrawContext* context = drawContext()) {
        context->setBkMode(TRANSPARENT);
        context->setTextColor(Colour(255, 255, 0));
        if (Font* font = systemFont(SystemFontStatus))
            context->pushFont(font);
    }
}

ProgressBar::~ProgressBar()
{
    stages.deleteAllObjects();
}

int ProgressBar::setCrossThread(int flag)
{
    const int previous = crossThread;
    crossThread = flag;
    return previous;
}

void ProgressBar::setProgress(double total, double position)
{
    if (crossThread && handle()) {
        ProgressStage update{total, position};
        // SendMessage returns only after the bar's thread has run onProgressMessage, so the
        // address of the local update stays valid for the whole call.
        SendMessageA(handle(), MsgProgressUpdate, 0, reinterpret_cast<LPARAM>(&update));
        return;
    }
    applyProgress(total, position);
}

int ProgressBar::onProgressMessage(WindowMessage& m)
{
    if (const auto* update = reinterpret_cast<const ProgressStage*>(m.lParam))
        applyProgress(update->total, update->position);
    return 1;
}

// Adds up the share of each stage, outermost first; scale is the part of the whole that one step
// of the stages so far covers. With an outer stage at 1 of 4 and an inner one at 5 of 10, the
// outer gives 25, scale becomes 1/4, the inner adds 12.5, and the bar stands at 37.5. Totals of
// zero or less count as 1, which avoids a division by zero.
void ProgressBar::applyProgress(double total, double position)
{
    const int grain = granularity < 1 ? 1 : (granularity > 100 ? 100 : granularity);
    const double old = percent;
    double value = 0;
    double scale = 1;
    const int n = stages.count();
    for (int i = 0; i + 1 < n; ++i) {
        const ProgressStage* stage = stages.at(i);
        const double t = stage->total > 0 ? stage->total : 1;
        value += stage->position / t * scale * 100;
        scale /= t;
    }
    if (total <= 0)
        total = 1;
    if (position > total)
        position = total;
    value += position / total * scale * 100;
    percent = value < 0 ? 0 : (value > 100 ? 100 : value);
    ProgressStage* inner = stages.at(n - 1);
    inner->total = total;
    inner->position = position;
    // Compares whole multiples of the granularity: with 5, going from 11 to 14 stays in multiple 2
    // and paints nothing, while 14 to 15 enters multiple 3 and repaints.
    if (std::trunc(old / grain) != std::trunc(percent / grain)) {
        ++repaints;
        invalidate(nullptr, true);
    }
}

void ProgressBar::setPosition(double position)
{
    setProgress(stages.at(stages.count() - 1)->total, position);
}

void ProgressBar::step()
{
    setPosition(stages.at(stages.count() - 1)->position + 1);
}

// The new stage starts at position 0 and so adds nothing: the percentage stays where it is until
// the next update.
void ProgressBar::pushStage(int steps)
{
    if (stages.count() > 0)
        stages.insertAt(new ProgressStage{static_cast<double>(steps), 0}, -1);
}

// Filling the inner stage brings the bar to the end of one outer step, but the outer position
// itself is not advanced. From 1 of 4 the bar reaches 50 percent here, and a following step() to 2
// of 4 gives 50 again, without a jump.
void ProgressBar::popStage()
{
    const ProgressStage* inner = stages.at(stages.count() - 1);
    setProgress(inner->total, inner->total);
    if (stages.count() > 1)
        delete stages.removeAt(stages.count() - 1, false);
}

// Draws a blue part for the work done, a black rest, and the percentage centred over both. A bar
// 40 pixels high with text 16 high gets a margin of 10 above and below, leaving a strip of 20; at
// 37.5 percent a width of 200 has 75 blue pixels. The caption drops the fraction and reads 37%.
int ProgressBar::paint(WindowMessage&)
{
    DrawContext* context = drawContext();
    if (!context)
        return 1;
    IntRect client;
    clientRect(client);
    String text;
    text.format("%i%c", static_cast<int>(percent), '%');
    const IntPoint extent = context->textExtent(text);
    int margin = (client.height() - extent.y - 4) / 2;
    if (margin < 0)
        margin = 0;
    if (margin > 0) {
        Brush face(SystemColour(COLOR_BTNFACE));
        context->fillRect(IntRect(client.left, client.top, client.right, client.top + margin), &face);
        context->fillRect(IntRect(client.left, client.bottom - margin, client.right, client.bottom), &face);
    }
    const int filled = static_cast<int>(client.width() * percent / 100);
    Brush blue(Colour(0, 0, 255));
    Brush black(Colour(0, 0, 0));
    context->fillRect(IntRect(client.left, client.top + margin, client.left + filled, client.bottom - margin), &blue);
    context->fillRect(IntRect(client.left + filled, client.top + margin, client.right, client.bottom - margin),
                      &black);
    const int barHeight = client.height() - 2 * margin;
    context->textOut(IntPoint(client.left + (client.width() - extent.x) / 2,
                              client.top + margin + (barHeight - extent.y) / 2),
                     text.c_str());
    return 1;
}

// ---- StatusPopup

StatusPopup::StatusPopup(Window* ownerWindow, const char* message, const IntPoint& size, int delayTicks,
                         int autoCloseTicks)
    : Panel(ownerWindow, LayoutRule::constructWithRect(IntRect(0, 0, size.x, size.y)), WS_POPUP | WS_BORDER,
            WS_EX_TOOLWINDOW),
      owner(ownerWindow), delay(delayTicks), autoClose(autoCloseTicks)
{
    setRect(IntRect(0, 0, size.x, size.y), false);
    centre(true);
    IntRect client;
    clientRect(client);
    const IntPair inset = IntPair(2, 2).inPixels();
    const IntRect lineRect(client.left + inset.x, client.top + inset.y, client.right - inset.x,
                           client.bottom - inset.y);
    line = new StaticText(this, LayoutRule::constructWithRect(lineRect), WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER,
                          "", 1);
    lineFont = systemFont(SystemFontMessage);
    if (lineFont)
        line->setFont(lineFont, false, false);
    // show() sets the delay to -1, so with a delay of 0 the first tick already counts towards the
    // auto-close.
    if (delay == 0)
        show();
    if (message)
        setText("%s", message);
    if (autoClose >= 0)
        tickTimer = new Timer(this, &StatusPopup::onTick, 100, true);
}

// The bar is a child of the line and goes before it; the font goes after the line that uses it.
StatusPopup::~StatusPopup()
{
    if (handle())
        ShowWindow(handle(), SW_HIDE);
    delete tickTimer;
    tickTimer = nullptr;
    delete bar;
    bar = nullptr;
    delete line;
    line = nullptr;
    delete lineFont;
    lineFont = nullptr;
}

int StatusPopup::onEraseBackground(WindowMessage& m)
{
    RECT r{};
    GetClientRect(m.hwnd, &r);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(reinterpret_cast<HDC>(m.wParam), &r, blue);
    DeleteObject(blue);
    // A nonzero answer to the erase message tells Windows that the background is done.
    return 1;
}

void StatusPopup::setText(const char* format, ...)
{
    char text[1024];
    text[0] = 0;
    if (format) {
        va_list args;
        va_start(args, format);
        // Longer text is cut to 1,023 characters and the closing zero; a null format leaves the
        // empty string set above.
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
    }
    if (!line)
        return;
    line->setText(String(text));
    line->update();
}

void StatusPopup::setProgress(double total, double position)
{
    if (!line)
        return;
    if (!bar) {
        IntRect r;
        line->clientRect(r);
        const int top = r.top + r.height() * 8 / 10;
        bar = new ProgressBar(line, LayoutRule::constructWithRect(IntRect(r.left + 2, top, r.right - 2, r.bottom - 2)),
                              WS_CHILD | WS_VISIBLE, 1);
    }
    bar->setProgress(total, position);
    bar->update();
}

void StatusPopup::show()
{
    if (handle()) {
        ShowWindow(handle(), SW_SHOWNOACTIVATE);
        setVisibleFlag(true);
        update();
        // Remembers whether the popup holds the focus, because hide() gives it back to the owner
        // only in that case.
        tookFocus = GetFocus() == handle() ? 1 : 0;
    }
    delay = -1;
}

// Ends both countdowns for good: the counters go to -1 and the timer is deleted, so a later show()
// stays up until hide() is called again. The owner is redrawn at once, children included, instead
// of waiting for its next paint message.
void StatusPopup::hide()
{
    if (handle()) {
        ShowWindow(handle(), SW_HIDE);
        setVisibleFlag(false);
    }
    delay = -1;
    autoClose = -1;
    delete tickTimer;
    tickTimer = nullptr;
    if (owner && owner->handle()) {
        RedrawWindow(owner->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (tookFocus)
            SetFocus(owner->handle());
    }
    tookFocus = 0;
}

// Counts the delay down first and the auto-close after it. With a delay of 2 and an auto-close of
// 5, the third tick shows the popup and, as show() leaves the delay at -1, also takes the
// auto-close to 4; the eighth tick hides it.
int StatusPopup::onTick(void* self)
{
    auto* popup = static_cast<StatusPopup*>(self);
    if (popup->delay > 0)
        --popup->delay;
    else if (popup->delay == 0)
        popup->show();
    if (popup->delay != -1)
        return 0;
    if (popup->autoClose > 0)
        --popup->autoClose;
    else if (popup->autoClose == 0)
        popup->hide(); // deletes the firing timer; Timer::fire touches nothing of it afterwards
    return 0;
}

// ---- ProgressBox

ProgressBox::ProgressBox(Window* owner, unsigned delay)
    : Dialog(owner, ResourceRef(TemplateId), 0, 1), delayMs(delay)
{
}

ProgressBox::~ProgressBox()
{
    // The timer goes before the wait for the worker, so the delay cannot run out and show the box
    // during that wait.
    delete delayTimer;
    delayTimer = nullptr;
    // Stops a worker that still runs, delivering what it sends meanwhile.
    delete worker;
    worker = nullptr;
    delete statusFont;
    statusFont = nullptr;
}

int ProgressBox::onInit(WindowMessage&)
{
    HWND h = handle();
    result = 0;
    addHandler(this, &ProgressBox::onWorkerText, MsgProgressText);

    const IntRect frame = DialogItemRect(h, ItemFrame);
    bar = new ProgressBar(this, LayoutRule::constructWithRect(frame), WS_CHILD | WS_VISIBLE, 1);
    // The worker reports straight to this bar, so its updates have to be carried over to the
    // window's thread.
    bar->setCrossThread(1);
    statusLine = new StaticText(this, ItemStatus);
    statusFont = systemFont(SystemFontMessage);
    if (statusFont)
        statusLine->setFont(statusFont, false, false);

    // Without an opened dictionary the title and the button get fixed English words.
    if (!TheDictionary().isOpened()) {
        setText("Progress");
        SetDlgItemTextA(h, IDCANCEL, "Cancel");
    }

    centre(true);
    if (delayMs > 0) {
        // Work shorter than the delay never shows a box: it keeps no size until the delay is over.
        windowRect(shownRect);
        SetWindowPos(h, nullptr, shownRect.left, shownRect.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        delayTimer = new OneShotTimer(this, &ProgressBox::onDelayOver, delayMs, true);
    }
    // A box waiting out its delay stays hidden: a background pass is not among the windows until it has
    // taken long enough to be worth a Cancel, and a modal box is kept from the dialog manager's own first
    // show, so that short work leaves no window that appears and goes (without a window manager Wine waits
    // two seconds for such a window to be withdrawn).
    if (delayMs == 0) {
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        setVisibleFlag(true);
    } else if (isModal()) {
        heldHidden = true;
        addHandler(this, &ProgressBox::onPositionChanging, WM_WINDOWPOSCHANGING);
    }

    // The worker may report as soon as it starts, so this comes after the controls and the text
    // handler are in place. The finished target is set before the start so that even very short
    // work is noticed.
    if (worker) {
        worker->setFinishedTarget(this, &ProgressBox::onWorkFinished);
        worker->start();
    }
    return 0;
}

// Taking SWP_SHOWWINDOW out of the pending change lets a move or resize through but keeps the
// window hidden.
int ProgressBox::onPositionChanging(WindowMessage& m)
{
    if (heldHidden && m.lParam)
        reinterpret_cast<WINDOWPOS*>(m.lParam)->flags &= ~SWP_SHOWWINDOW;
    return 0;
}

int ProgressBox::onDelayOver(void* self)
{
    auto* box = static_cast<ProgressBox*>(self);
    // Has to be cleared before SetWindowPos, which sends WM_WINDOWPOSCHANGING; otherwise
    // onPositionChanging would strip the show flag from this very call.
    box->heldHidden = false;
    if (HWND h = box->handle()) {
        SetWindowPos(h, nullptr, box->shownRect.left, box->shownRect.top, box->shownRect.width(),
                     box->shownRect.height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        box->setVisibleFlag(true);
    }
    return 0;
}

// The button caption changes at once to show that the click was taken, and changes again when
// reportProgress() answers nonzero. The box is not closed here; onWorkFinished does that when the
// run ends.
int ProgressBox::onCancel()
{
    if (!worker)
        return 1;
    SetDlgItemTextA(handle(), IDCANCEL, String().format("%s...", TheDictionary().text(2313)).c_str());
    if (worker->reportProgress())
        SetDlgItemTextA(handle(), IDCANCEL, TheDictionary().text(48));
    return 1;
}

int ProgressBox::onClose(WindowMessage&)
{
    if (!worker || !worker->isRunning())
        return 0;
    onCancel();
    return 1;
}

// Runs on the box's thread while the sender waits in SendMessage, so the text pointer is valid
// here but must not be kept after the return. A null text becomes an empty one, and a wParam other
// than 1 or 2 answers 0.
int ProgressBox::onWorkerText(WindowMessage& m)
{
    const char* text = reinterpret_cast<const char*>(m.lParam);
    if (m.wParam == 1) {
        if (statusLine)
            statusLine->setText(String(text ? text : ""));
        return 1;
    }
    if (m.wParam == 2) {
        setText(text ? text : "");
        return 1;
    }
    return 0;
}

int ProgressBox::onWorkFinished(WindowMessage& m)
{
    // wParam carries the number of the run that ended. A message left over from a replaced worker
    // does not match and must not close the box under the current run.
    if (worker && !isCurrentRun(static_cast<unsigned>(m.wParam)))
        return 0;
    // A result that is already nonzero is kept; only a plain 0 becomes -1 after a stop request.
    if (result == 0 && worker && worker->stopRequested())
        result = -1;
    close();
    return 1;
}

int ProgressBox::isCurrentRun(unsigned run) const
{
    return worker && worker->runNumber() == run ? 1 : 0;
}

void ProgressBox::sendStatus(const char* text)
{
    if (HWND h = handle())
        SendMessageA(h, MsgProgressText, 1, reinterpret_cast<LPARAM>(text ? text : ""));
}

// The bar exists only from onInit on, so earlier reports are dropped, as are those made when the
// box has no window. The stage and step calls below keep the same rule.
void ProgressBox::zipProgress(double total, double done)
{
    if (bar && handle())
        bar->setProgress(total, done);
}

void ProgressBox::pushStage(int steps)
{
    if (bar && handle())
        bar->pushStage(steps);
}

void ProgressBox::popStage()
{
    if (bar && handle())
        bar->popStage();
}

void ProgressBox::step()
{
    if (bar && handle())
        bar->step();
}

void ProgressBox::sendStatusf(const char* format, ...)
{
    char text[1024];
    text[0] = 0;
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
    }
    sendStatus(text);
}

// Answers 1 from onWorkerText once the title is set, or 0 when there is no window to send to.
int ProgressBox::sendTitle(const char* text)
{
    HWND h = handle();
    if (!h)
        return 0;
    return static_cast<int>(SendMessageA(h, MsgProgressText, 2, reinterpret_cast<LPARAM>(text ? text : "")));
}

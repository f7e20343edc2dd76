#pragma once
// Every dialog box of the program: a window made from a numbered dialog template, run modal (the caller
// waits until it is closed and then reads its fields) or modeless (it stays open beside its owner).
// Item 1 is OK and item 2 Cancel when wanted: OK asks validate and Cancel onCancel, and an answer of 0
// closes the dialog.

#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "framework/FrameWindow.h"
#include "framework/GdiObject.h"

#include <vector>

class Bitmap;
class DrawContext;

// A size or point in dialog units (the layout of IntPoint), converted with the system's dialog base units.
class IntPair {
public:
    int32_t x = 0;
    int32_t y = 0;

    IntPair() = default;
    IntPair(int32_t x, int32_t y) : x(x), y(y) {}
    void set(int32_t newX, int32_t newY) { x = newX; y = newY; }

    void dialogToPixels(IntPair& out) const;
    IntPair inPixels() const;
    void toDialogUnits(IntPair& out) const;
    IntPair& convertToDialogUnits();

    // The same conversions with given base units (the tests' fixed 8 x 16).
    static IntPair toPixels(const IntPair& units, int baseWidth, int baseHeight);
    static IntPair toUnits(const IntPair& pixels, int baseWidth, int baseHeight);
};

// A dialog item that has no control object of its own (OK and Cancel, the buttons of small boxes): bound
// through SubclassProc so that key commands and reflected commands reach it; its dialog destroys the item.
class DialogItem : public Window {
public:
    DialogItem(Window* dialog, int itemId);
    ~DialogItem() override;
    int id() const { return itemId; }
    void enable(bool on);

private:
    int itemId;
};

// Dialog flags.
enum : int { DialogCentre = 1, DialogAnimate = 2 };

class Dialog : public FrameWindow {
public:
    // Without a parent the application's main window is the parent.
    Dialog(Window* parent, const ResourceRef& dialogTemplate, int wantOk, int wantCancel);
    // Closes a window that still exists, deletes an owned background and releases the template.
    ~Dialog() override;

    using Window::onCommand;
    using Window::onNotify;

    // Window and frame operations.
    void create() override;
    // The frame class of framed dialogs, registered once per run.
    int registerClass() override;
    void close() override;
    int onEraseBackground(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    Window* nextControl(Window* from, bool wrap) override;
    Window* previousControl(Window* from, bool wrap) override;
    // The template number: the name under which a capture of the dialog is offered.
    void text(String& out) override;

    // Dialog operations, in their order.
    virtual int onInitDialog(WindowMessage& m);
    virtual void run(int modal);
    // The subclass's initialisation; nonzero lets the system place the focus.
    virtual int onInit(WindowMessage& m);
    // OK and Cancel: 0 lets the dialog close, nonzero keeps it open.
    virtual int validate();
    virtual int onCancel();

    int isModal() const { return modal; }
    Window* owner() const;
    void setOwner(Window* window);
    void setFlags(int value) { flags = value; }
    int dialogFlags() const { return flags; }
    // Refused (0) for a dialog that is not framed.
    int setSizeGrip(bool on, bool redraw);
    int hasSizeGrip() const { return sizeGrip; }
    bool isFramed() const;
    bool isOwnedModeless();
    DialogItem* okButton() const { return okItem; }
    DialogItem* cancelButton() const { return cancelItem; }
    // Painted instead of the face colour; with owned the dialog deletes it.
    void setBackground(Bitmap* bitmap, bool owned);
    int dialogTemplateId() const { return templateId; }
    // Whether a modal run brings the dialog to the front with the keyboard; a box that shows itself without
    // taking the activation (the progress box) answers false.
    virtual bool comesForward() const { return true; }

    // Binds a command handler to a dialog item, wrapping the item when nothing is attached to it yet.
    template <class T, class U> int onButton(T* target, int (U::*handler)(WindowMessage&), int itemId)
    {
        if (!wrapItem(itemId))
            return 0;
        return onCommand(target, handler, itemId);
    }

    // The frame class of dialogs that paint themselves.
    static constexpr const char* FrameClassName = "BrxDialogFrame";

    // The width and height its template gives, in dialog units; 0 x 0 when the template cannot be read.
    IntPair templateSize();

protected:
    // The item's window exists; a DialogItem is made when no object serves it yet.
    int wrapItem(int itemId);
    // The first steps of onInitDialog: the handle bound (user data), the layout rule placed, the style read.
    void attachDialogWindow(HWND h);
    // OK and Cancel wrapped as DialogItems, each when wanted and present.
    void wrapStandardButtons(HWND h);
    // The template reference (the resource module is counted while a page description holds it).
    ResourceRef& templateResource() { return dialogTemplate; }
    // The owner's activation, enabling and application activation follow a modeless dialog.
    int onOwnerMessage(WindowMessage& m);
    void addOwnerHandlers(Window* ownerWindow);
    void removeOwnerHandlers();
    // The caption animation between the dialog and the top-left corner of its nearest ancestor.
    void animateCaption(bool opening);
    int modal = 0;

private:
    int onCommandMessage(WindowMessage& m);
    int onCloseMessage(WindowMessage& m);
    void collectTabStops(DynPtrArray<Window>& list);

    int wantOk;
    int wantCancel;
    int ownerWasEnabled = 1;
    int wasVisible = 0;
    ResourceRef dialogTemplate;
    int flags = 0;
    DialogItem* okItem = nullptr;      // a child, deleted with the dialog
    DialogItem* cancelItem = nullptr;  // a child, deleted with the dialog
    Window* explicitOwner = nullptr;   // not owned
    Window* hookedOwner = nullptr;     // the window whose handler list carries our three owner handlers
    int ownsBackground = 0;
    Bitmap* background = nullptr;
    int sizeGrip = 0;
    int templateId = 0;
    HWND focusBefore = nullptr;
    bool ended = false;                // EndDialog or DestroyWindow has been asked for this run
};

// A dialog item's rectangle in the dialog's client coordinates; empty when there is no such item.
IntRect DialogItemRect(HWND dialog, int itemId);

// The one rule for the owner of every modal dialog, message box and common dialog: the top-level window the
// user sees on top of the program. The window asked for (the main window when none) stands for its
// top-level window; the active window of that window's thread takes its place when that window owns it (a
// modal dialog or a progress box over it); a hidden or disabled top-level window gives way to the topmost
// shown, enabled window it owns, else to the topmost shown, enabled window of its thread. The owner is
// disabled while the modal window runs, so nothing behind it takes the keyboard. Null without windows.
HWND DialogOwnerHandle(HWND wanted);
HWND DialogOwnerHandle(Window* wanted);
// The window comes to the front and takes the keyboard; a focus already inside it stays where it is.
void BringModalForward(HWND window);

// While a modal window is being opened over owner on this thread: the first shown window of the thread that
// owner owns and that was not there before is brought forward (BringModalForward) once the modal loop runs.
class ModalForwardWatch {
public:
    explicit ModalForwardWatch(HWND owner);
    ~ModalForwardWatch();
    ModalForwardWatch(const ModalForwardWatch&) = delete;
    ModalForwardWatch& operator=(const ModalForwardWatch&) = delete;

private:
    static void __stdcall tick(HWND, unsigned, uintptr_t timerId, unsigned long);
    // The shown window of this thread that owner owns and that was not there before; null when none yet.
    HWND newWindow() const;

    HWND owner;
    std::vector<HWND> before;   // this thread's top-level windows when the watch began
    uintptr_t timer = 0;
};

// The modal wait between a box and its caller: key commands rest, the arrow replaces the busy cursor, the box
// opened over owner comes forward, and afterwards the focus goes back to the window that had it.
class ModalScope {
public:
    explicit ModalScope(HWND owner = nullptr);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    HWND focus;
    ModalForwardWatch forward;
};

// The warning beeps of dialogs and edits. Tests replace the handler to count them; null restores the
// speaker. Answers the previous handler.
using BeepHandler = void (*)(unsigned frequency, unsigned milliseconds);
BeepHandler SetBeepHandler(BeepHandler handler);
void WarningBeep(unsigned frequency, unsigned milliseconds);
// The system's error sound (a refused folder, a path that is no folder); a test's handler hears it as
// frequency and length 0.
void ErrorBeep();
// The system's alert sounds (MessageBeep with an MB_ICON type), replaceable by tests the same way.
using AlertSoundHandler = void (*)(unsigned type);
AlertSoundHandler SetAlertSoundHandler(AlertSoundHandler handler);
void AlertSound(unsigned type);

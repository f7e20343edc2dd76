#pragma once
// The one application object: module handles, the working folder, the main window and the windows under
// creation, the message loop with its idle windows, key commands and listeners with their modal
// suspension, the busy cursor, the one system timer behind every Timer, and a few system queries.

#include "foundation/IntGeometry.h"
#include "foundation/MessageTarget.h"
#include "foundation/String.h"

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

class ImageCache;
class ImageList;
class PopupMenu;
class PrintJob;
class Timer;
class Window;

// Modifier bits of key commands; they must match exactly.
enum : int { KeyAlt = 1, KeyCtrl = 2, KeyShift = 4 };

// One key binding. Suspensions are counted so that nested modal runs restore the exact earlier state.
struct KeyCommand {
    int suspendCount = 1; // 0 means active; lowered to 0 when registered
    int enabled = 0;
    int commandId = 0;
    int virtualKey = 0;   // low byte of the virtual-key code
    int modifiers = 0;
    Window* owner = nullptr;

    // Each answers 1 only when the enabled state changed.
    int resume();
    int suspend();
};

struct KeyListener {
    Window* owner = nullptr;     // for removal and suspension
    Window* listener = nullptr;  // receives the keys
    int suspendCount = 0;
};

// The command id that stays active during modal runs.
constexpr int AlwaysActiveCommand = 1802;

class Application {
public:
    // With an instance, or without a host window, the normal program; with only a host window, an
    // application living inside another program's window.
    explicit Application(HINSTANCE instance, HWND hostWindow = nullptr, HINSTANCE resourceInstance = nullptr);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until WM_QUIT and answers its wParam.
    int messageLoop();

    HINSTANCE instance() const { return moduleInstance; }
    HINSTANCE resourceInstance() const { return resourceModule; }
    int isActive() const { return active; }
    void setActive(int on) { active = on; }
    bool isHosted() const { return hosted; }
    int mainWindowEnabled() const;
    HWND mdiClientHandle() const;
    int classExists(const char* name) const;
    int unregisterClass(const char* name);
    int themesActive() const;
    bool singleClickActivation() const { return singleClick; }
    // The shell's setting, read at start; tests set their own.
    void setSingleClickActivation(bool on) { singleClick = on; }
    unsigned wheelMessage() const { return wheelMsg; }
    int gdiCoordinateLimit() const { return gdiLimit; }
    // "BRX:t8:n%i" (panels) and "BRX:t1:n%i" (frames): each use answers the value and counts on.
    int nextPanelClassNumber();
    int nextFrameClassNumber();

    // Windows the procedures fall back on before a handle's user data is set.
    Window* mainWindow = nullptr;
    Window* dialogBeingCreated = nullptr;
    Window* mdiChildBeingCreated = nullptr;
    Window* mdiClient = nullptr;

    // The current directory at start, later the installation folder: '/' separators, ending with '/'.
    const String& workingFolder() const { return folder; }
    void setWorkingFolder(const char* path);
    String lastCapturePath;

    // Locale characters (also handed to the foundation's number formatting).
    char decimalSeparator = '.';
    char thousandsSeparator = 0;
    char timeSeparator = ':';
    String shortDateFormat{"dd/mm/yyyy"};

    // Busy cursor, counted.
    void pushBusyCursor(Window* window);
    void popBusyCursor(Window* window);
    void showArrowWhileBusy();
    void restoreBusyCursor();
    int busyLevel() const { return busyCount; }

    // Console. openConsole makes the Shell Mode console once (through the console hooks the controls layer
    // fills), keeps its toggle key and shows or hides it; closeConsole deletes it. consoleOutput, when set,
    // receives what consolePrintf prints as well (test programs capture it there).
    Window* console = nullptr;
    int consoleKey = 0;
    int consoleModifiers = 0;
    String* consoleOutput = nullptr;
    Window* openConsole(Window* parent, int key, int modifiers, bool show);
    void closeConsole();
    void toggleConsole();
    void enterShellMode() { ++shellModeLevel; }
    void leaveShellMode() { if (shellModeLevel > 0) --shellModeLevel; }
    bool inShellMode() const { return shellModeLevel > 0; }
    // Prints the text as it stands on the console.
    void consolePrint(const char* text);
    // Formats into a 1,024-byte buffer (a longer text is cut) and prints it on the console.
    void consolePrintf(const char* format, ...) STRING_PRINTF(2, 3);

    // Key commands and listeners.
    int addKeyCommand(Window* owner, int id, int virtualKey, int modifiers);
    // Null removes every command.
    void removeKeyCommands(Window* owner);
    int removeKeyCommand(Window* owner, int id);
    int handleKeyDown(WindowMessage& record);
    int handleKeyUp(WindowMessage& record, bool isCharacter);
    intptr_t forwardKey(WindowMessage& record, bool isCharacter);
    int addKeyListener(Window* owner, Window* listener);
    int removeKeyListeners(Window* owner);
    void suspendKeyListeners(Window* owner);
    void resumeKeyListeners(Window* owner);
    // Both answer the number of commands whose state changed; null means every window.
    int beginModal(Window* window);
    int endModal(Window* window);
    int keyCommandCount() const { return keyCommands.count(); }
    KeyCommand* keyCommandAt(int index) const { return keyCommands.at(index); }
    int pendingKeyUpCount() const { return pendingKeyUps.count(); }
    // Modifier bits as the key handling sees them; tests may replace the reader.
    using ModifierReader = int (*)(LPARAM lParam);
    void setModifierReader(ModifierReader reader) { readModifiers = reader; }

    // Idle windows.
    void addIdleWindow(Window* window);
    void removeIdleWindow(Window* window);

    // Timers.
    void addTimer(Timer* timer);
    void removeTimer(Timer* timer);
    bool hasTimer(const Timer* timer) const { return timers.indexOf(timer) >= 0; }
    int timerCount() const { return timers.count(); }
    uintptr_t systemTimerId() const { return timerId; }
    // One pass of the 100 ms system timer.
    void fireTimers();

    // The image cache: one list per image size. loadImageCache adds the 16 x 16 tool-bar images of bitmap
    // 1010; imageList answers the list of a size (16 x 16 without one), null until something of that size
    // was added.
    ImageCache& imageCache() { return *images; }
    int loadImageCache();
    ImageList* imageList(const IntPoint* size = nullptr) const;

    // Popup menus handed over by PopupMenu::track: the new one becomes current; the previous one is
    // deleted when its tracking has ended, else parked, and parked ones go once their tracking has ended.
    void setCurrentPopup(PopupMenu* menu);
    void deleteClosedPopups();
    PopupMenu* currentPopup() const { return popup; }
    int parkedPopupCount() const { return parkedPopups.count(); }

    // The print jobs running (the printing layer's; not owned); not empty means printing is under way.
    DynPtrArray<PrintJob> printJobs{false};

    // Forgets a window that is going away (windows under creation, main window, idle list, keys).
    void forgetWindow(Window* window);

    // The 16 custom colours the colour dialog keeps between its runs.
    unsigned long* customColourTable() { return customColours; }

    // Optional theme functions of uxtheme.dll (null when missing).
    void* themeFunction(int index) const { return index >= 0 && index < 7 ? themeEntries[index] : nullptr; }

private:
    void readLocale();
    void readWorkingFolder();
    void checkCommonControls();

    uintptr_t timerId = 0;
    unsigned long customColours[16] = {};
    int panelClassCounter = 0;
    int frameClassCounter = 0;
    int shellModeLevel = 0;
    int busyCount = 0;
    DynPtrArray<KeyCommand> keyCommands;             // owning, in registration order
    DynPtrArray<KeyCommand> pendingKeyUps{false};
    int active = 1;
    DynPtrArray<Window> idleWindows{false};
    void* themeModule = nullptr;
    void* themeEntries[7] = {};
    DynPtrArray<KeyListener> keyListeners;           // owning
    HINSTANCE moduleInstance = nullptr;
    HINSTANCE resourceModule = nullptr;
    String folder;
    DynPtrArray<Timer> timers{false};                // the running timers
    bool hosted = false;
    bool singleClick = false;
    unsigned wheelMsg = 0;
    int gdiLimit = 0;
    ModifierReader readModifiers = nullptr;
    PopupMenu* popup = nullptr;                      // owned
    DynPtrArray<PopupMenu> parkedPopups;             // owning
    ImageCache* images = nullptr;                    // owned
};

// The Shell Mode console belongs to the controls layer, which fills these at start-up
// (InstallConsoleHooks).
struct ConsoleHooks {
    // A new console for the owner, hidden.
    Window* (*create)(Window* owner) = nullptr;
    // Shows the console with the focus in its input line, or hides it.
    void (*toggle)(Window* console) = nullptr;
    // Appends text to the console's pane.
    void (*print)(Window* console, const char* text) = nullptr;
};
ConsoleHooks& TheConsoleHooks();

Application* TheApp();
// The entry point (and tests) publish the application here.
void SetTheApp(Application* app);

// The desktop work area.
IntRect WorkArea();
// Cuts (shrink) and moves (move) a rectangle into the work area; 0 when it cannot fit or ends up
// smaller than the minimum size.
int FitToWorkArea(IntRect& rect, const IntPoint& minimumSize, bool move, bool shrink);
String UserName();
String ComputerName();

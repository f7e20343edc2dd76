#pragma once
// Help on a window or a control: windows register help context numbers for themselves and their controls
// with the one help manager, and the system's help request (WM_HELP) finds the most specific one and shows
// it as a topic or as a pop-up through the platform's help viewer. The HTML help library is initialised
// once for the whole run.

#include "foundation/DynPtrArray.h"
#include "foundation/MessageTarget.h"
#include "foundation/String.h"

#include <cstdint>

class Window;

struct HelpEntry {
    Window* registrar = nullptr; // the window that registered the entry (not owned)
    Window* window = nullptr;    // the window the entry describes; null for a control entry
    int context = 0;
    int controlId = -1;          // -1 for a window entry
    int popup = 0;               // 0 for a window entry
};

class HelpManager {
public:
    HelpManager() = default;
    // Ends the viewer's session when a file and an owner were set.
    ~HelpManager();
    HelpManager(const HelpManager&) = delete;
    HelpManager& operator=(const HelpManager&) = delete;

    // 1, or 0 without a window.
    int addWindow(Window* window, int context);
    // 1, or 0 when the control id is not positive.
    int addControl(Window* window, int controlId, int context, int popup);
    // Going back from the newest entry, removes the window's entries and stops after its window entry;
    // answers how many were removed.
    int removeWindow(Window* window);
    // The index of the entry the request was answered with, or -1 for another message or when no entry
    // fits.
    int onHelp(Window* window, const WindowMessage& record);
    // The viewer with the topic, or with the pop-up; nothing while the file or the owner is missing.
    void showContext(int context);
    void showPopup(int context);
    // The viewer with the help file's index.
    void showIndex();

    // The help file and the window on whose behalf the viewer runs (not owned).
    void setHelpFile(const char* file, Window* ownerWindow);
    const String& helpFileName() const { return helpFile; }

    int entryCount() const { return entries.count(); }
    const HelpEntry* entryAt(int index) const { return entries.at(index); }

    // The viewer: the platform's WinHelp unless a test installed a recorder. Answers the previous one.
    using Viewer = int (*)(HWND owner, const char* file, unsigned command, uintptr_t data);
    static Viewer setViewer(Viewer viewer);

private:
    void callViewer(unsigned command, uintptr_t data);

    DynPtrArray<HelpEntry> entries; // owning, in registration order
    String helpFile;
    Window* owner = nullptr;        // not owned
};

HelpManager& GetHelpManager();

// The HTML help library's session for the whole run (hhctrl.ocx, loaded by name). The cookie is the
// caller's; both answer whether the library answered.
int InitialiseHtmlHelp(unsigned long& cookie);
int UninitialiseHtmlHelp(unsigned long cookie);

#include "framework/HelpManager.h"

#include "framework/RegistryKey.h"
#include "framework/Window.h"

#include <windows.h>

namespace {

// The HTML help control's class, whose registration names the library's path.
const char* const HtmlHelpServerKey = "HKEY_CLASSES_ROOT\\CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";
constexpr unsigned HtmlHelpInitialise = 0x1C;   // HH_INITIALIZE
constexpr unsigned HtmlHelpUninitialise = 0x1D; // HH_UNINITIALIZE

int platformViewer(HWND owner, const char* file, unsigned command, uintptr_t data)
{
    return WinHelpA(owner, file, command, data) ? 1 : 0;
}

HelpManager::Viewer currentViewer = &platformViewer;

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

HtmlHelpFunction htmlHelpEntry()
{
    static HtmlHelpFunction entry = [] {
        HMODULE library = nullptr;
        {
            RegistryKey key(HtmlHelpServerKey, true);
            String path = key.isOpen() ? key.stringValue("(Default)") : String();
            if (!path.isEmpty())
                library = LoadLibraryA(path.c_str());
        }
        if (!library)
            library = LoadLibraryA("hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpA")))
                       : nullptr;
    }();
    return entry;
}

} // namespace

HelpManager::~HelpManager()
{
    if (owner && !helpFile.isEmpty())
        callViewer(HELP_QUIT, 0);
    entries.deleteAllObjects();
}

HelpManager::Viewer HelpManager::setViewer(Viewer viewer)
{
    Viewer previous = currentViewer;
    currentViewer = viewer ? viewer : &platformViewer;
    return previous;
}

int HelpManager::addWindow(Window* window, int context)
{
    if (!window)
        return 0;
    HelpEntry* entry = new HelpEntry;
    entry->registrar = window;
    entry->window = window;
    entry->context = context;
    entries.insertAt(entry);
    return 1;
}

int HelpManager::addControl(Window* window, int controlId, int context, int popup)
{
    if (controlId <= 0)
        return 0;
    HelpEntry* entry = new HelpEntry;
    entry->registrar = window;
    entry->context = context;
    entry->controlId = controlId;
    entry->popup = popup;
    entries.insertAt(entry);
    return 1;
}

int HelpManager::removeWindow(Window* window)
{
    int removed = 0;
    for (int i = entries.count() - 1; i >= 0; --i) {
        HelpEntry* entry = entries.at(i);
        if (entry->registrar != window)
            continue;
        const bool ownEntry = entry->window != nullptr;
        entries.removeAt(i, true);
        ++removed;
        if (ownEntry)
            break;
    }
    return removed;
}

int HelpManager::onHelp(Window* window, const WindowMessage& record)
{
    if (record.message != WM_HELP || !record.lParam)
        return -1;
    const HELPINFO* info = reinterpret_cast<const HELPINFO*>(record.lParam);
    const bool windowRequest = info->iContextType == HELPINFO_WINDOW;
    int fitting = -1;
    int own = -1;
    for (int i = entries.count() - 1; i >= 0; --i) {
        const HelpEntry* entry = entries.at(i);
        if (entry->registrar != window)
            continue;
        if (entry->window == window) {
            own = i;
            break;
        }
        if (!windowRequest)
            continue;
        const bool fits = entry->window ? entry->window->handle() == info->hItemHandle
                                        : entry->controlId >= 1 && entry->controlId == info->iCtrlId;
        if (fits)
            fitting = i;
    }
    const int used = fitting >= 0 ? fitting : own;
    if (used < 0)
        return -1;
    const HelpEntry* entry = entries.at(used);
    if (entry->popup)
        showPopup(entry->context);
    else
        showContext(entry->context);
    return used;
}

void HelpManager::showContext(int context)
{
    callViewer(HELP_CONTEXT, uintptr_t(context));
}

void HelpManager::showIndex()
{
    callViewer(HELP_INDEX, 0);
}

void HelpManager::showPopup(int context)
{
    callViewer(HELP_CONTEXTPOPUP, uintptr_t(context));
}

void HelpManager::setHelpFile(const char* file, Window* ownerWindow)
{
    helpFile = file ? file : "";
    owner = ownerWindow;
}

void HelpManager::callViewer(unsigned command, uintptr_t data)
{
    if (!owner || helpFile.isEmpty())
        return;
    currentViewer(owner->handle(), helpFile.c_str(), command, data);
}

HelpManager& GetHelpManager()
{
    static HelpManager manager;
    return manager;
}

int InitialiseHtmlHelp(unsigned long& cookie)
{
    cookie = 0;
    HtmlHelpFunction entry = htmlHelpEntry();
    if (!entry)
        return 0;
    DWORD_PTR value = 0;
    entry(nullptr, nullptr, HtmlHelpInitialise, reinterpret_cast<DWORD_PTR>(&value));
    cookie = static_cast<unsigned long>(value);
    return 1;
}

int UninitialiseHtmlHelp(unsigned long cookie)
{
    HtmlHelpFunction entry = htmlHelpEntry();
    if (!entry)
        return 0;
    entry(nullptr, nullptr, HtmlHelpUninitialise, DWORD_PTR(cookie));
    return 1;
}

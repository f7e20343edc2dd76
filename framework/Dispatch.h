#pragma once
// How a Win32 message reaches a Window: the procedure finds the object, PreDispatch offers key messages to
// the application's key commands and listeners and every message to the handler list and onMessage, and
// DispatchEvent turns it into the virtual operations and the framework's own handling. What neither
// answers goes to the default procedure that suits the window.

#include "foundation/MessageTarget.h"
#include "foundation/String.h"

#include <functional>

class Window;

typedef long long LRESULT;

int PreDispatch(Window* window, WindowMessage& record);
intptr_t DispatchEvent(Window* window, WindowMessage& record);

// The object bound to a handle (its user data), or null.
Window* WindowFromHandle(HWND hwnd);

// The window procedures, one per family of windows.
LRESULT __stdcall WindowProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT __stdcall SubclassProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
long long __stdcall DialogProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT __stdcall DialogFrameProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT __stdcall FrameProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT __stdcall MdiClientProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT __stdcall MdiChildProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT __stdcall SheetSubclassProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
long long __stdcall PageDialogProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
// PSPCB_CREATE makes the page the dialog being created; PSPCB_RELEASE clears it again. Always 1.
unsigned __stdcall PageCallback(HWND hwnd, unsigned message, void* page);
// The system sheet's callback: PSCB_INITIALIZED runs the sheet's onInitDialog and answers its result;
// anything else answers 0.
int __stdcall PropertySheetCallback(HWND hwnd, unsigned message, LPARAM lParam);

// Runs the work on the user-interface thread (the thread of the application's main window): at once when
// called there or when there is no main window, else by a message sent to the main window, which returns
// once the work is done. A worker's question reaches the user through it, as the worker's other messages do.
void RunOnInterfaceThread(const std::function<void()>& work);
// True on the user-interface thread, and wherever there is no main window.
bool OnInterfaceThread();

// A tooltip text longer than 64 characters keeps its first 31, "..." and the last 32 of the rest.
String ShortenTooltipText(const String& text);

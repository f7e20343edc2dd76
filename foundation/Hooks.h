#pragma once
// Narrow services that the foundation needs from the layers above it. The framework installs the real
// handlers at start-up; until then (and in tests) the defaults below apply, so foundation code never
// reaches up into window code.

class DrawContext;
struct HDC__;
typedef HDC__* HDC;

// Message-box flags and answers, numbered as the platform numbers them.
enum : unsigned {
    HookOk = 0x0, HookOkCancel = 0x1, HookAbortRetryIgnore = 0x2, HookYesNoCancel = 0x3, HookYesNo = 0x4,
    HookRetryCancel = 0x5, HookIconError = 0x10, HookIconQuestion = 0x20, HookIconWarning = 0x30,
    HookIconInformation = 0x40
};
enum : int { AnswerOk = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5, AnswerYes = 6, AnswerNo = 7 };

struct FoundationHooks {
    // Shows a message to the user and answers with one of the box's own buttons.
    int (*message)(const char* text, const char* caption, unsigned type) = nullptr;
    // Tells the main window that memory ran out (the pool's out-of-memory notice).
    void (*outOfMemory)() = nullptr;
    // The current user's display name (the user list installs it at login); lock files carry it.
    const char* (*userDisplayName)() = nullptr;
    // The query box for a question asked about several objects in a row: as message, and *toAll is set
    // when the user chose yes-to-all or no-to-all. Without it the plain message answers and toAll stays 0.
    int (*messageToAll)(const char* text, const char* caption, unsigned type, int* toAll) = nullptr;
    // The application's working folder ('/' separators, ending in '/'), and setting it when the start-up
    // finds the installation elsewhere.
    const char* (*workingFolder)() = nullptr;
    void (*setWorkingFolder)(const char* folder) = nullptr;
    // Copies the text value valueName of the registry key keyPath ("HKEY_LOCAL_MACHINE\\SOFTWARE\\...")
    // into out (cut to size, always ended); answers the full length, 0 when there is no such text.
    int (*registryText)(const char* keyPath, const char* valueName, char* out, int size) = nullptr;
    // The device of a drawing context for the font enumeration: begins the context and answers its device
    // context (null when it has none); endDrawing ends it again. Every drawing context installs both.
    HDC (*beginDrawing)(DrawContext* context) = nullptr;
    void (*endDrawing)(DrawContext* context) = nullptr;
};
FoundationHooks& TheFoundationHooks();

// Shows a message through the installed handler; without one the text goes to the debug stream and the
// answer is OK, Yes or Abort, and Cancel for retry/cancel.
int FoundationMessage(const char* text, const char* caption, unsigned type);

// The working folder through the installed handler; without one the foundation keeps its own, taken from
// the current directory at first use.
const char* WorkingFolder();
void SetWorkingFolder(const char* folder);

// The characters that number parsing and formatting use; the application object sets them from the
// user's locale.
struct LocaleChars {
    char decimal = '.';
    char thousands = ',';
    char time = ':';
    // The user's short date pattern (such as "dd/MM/yyyy"); typed dates are read in its order. Empty: none.
    char shortDatePattern[80] = "";
};
LocaleChars& TheLocaleChars();

// '.' as the decimal separator while it lives (files and texts that are read or written the same whatever the
// user's number format); the user's separator is back when it goes, on every way out.
class DecimalPointScope {
public:
    DecimalPointScope() : saved(TheLocaleChars().decimal) { TheLocaleChars().decimal = '.'; }
    ~DecimalPointScope() { TheLocaleChars().decimal = saved; }
    DecimalPointScope(const DecimalPointScope&) = delete;
    DecimalPointScope& operator=(const DecimalPointScope&) = delete;

private:
    char saved;
};

#pragma once
// The frame's typed console commands: service and maintenance tools for whoever looks after an
// installation (breaking a job lock, switching the language, program information, the nesting engine's
// switches, saving tables, wiping and checking NC files, resizing the window). A line the frame does not
// know goes to the active document window.

#include "foundation/String.h"

class MainFrame;
class Window;

class ShellCommands {
public:
    // Output goes to the console window (its pane).
    ShellCommands(MainFrame& frame, Window* console);

    // 1 when the line was handled; on 0 the console says it does not know it.
    int run(const char* line);

private:
    void print(const char* text);
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // True, with a console line, when no job is open or another user holds its lock: what the command
    // would wipe stays.
    bool refusedByLock(const char* what);

    // "help", "?" and "info": the commands, one a line with what each does.
    void listCommands();
    void breakLock();
    void language(const String& arguments);
    void appInfo();
    void saveDatabase(const String& arguments);
    void wipeNc();
    void checkNc();
    void appSize(const String& arguments);
    void wipeNests();
    void allExtraOver();
    void kerfTightGaps();
    // Search and correct: the word after "sac_" names the table, the arguments the old and the new name
    // (and for price lists the supplier); the rename dialog carries the pair into the stored files.
    void searchAndCorrect(const String& table, const String& arguments);
    // Without arguments the survey command of the menu; with a survey file the survey run without a window.
    void survey(const String& arguments);
    int offerToDocumentWindow(const char* line, const String& word, const String& arguments);

    MainFrame& frame;
    Window* console;
};

// The four process-wide switches of the nesting engine: when the word names one, sets it from a given
// argument, puts the console line into output and answers 1; 0 for any other word.
int NestingSwitchCommand(const String& word, const String& arguments, String& output);

// Divides 1.0 by 10 down to 0 with floating-point exceptions as the processor is set; the console line.
// A zero division that would trap is found before it is made, and the unit is reset.
String TestFloatingPoint();

// Opens a folder in the shell's explorer; tests put a recorder here.
using ExploreRoutine = void (*)(const char* path);
ExploreRoutine& ShellExploreRoutine();

#pragma once
// The run of TWMAIN from the moment the entry point has made the application object until the message
// loop has ended: find the installation, open the dictionary in the chosen language, register the stored
// classes, show the main window, run the loop and take everything down again.

#include "foundation/String.h"

#include <span>

class Application;
class NcFileNaming;

// The raw command line, kept unchanged for the whole run.
String& ProgramCommandLine();

// The framework's stored types, those of later folders among them (fonts, text styles, bar layouts);
// registered before the dictionary is opened, which is itself an archive of them.
void RegisterAllFrameworkTypes();

// One subsystem's routine that registers its stored classes, named for the start-up's checks.
struct ClassRegistration {
    const char* name;
    void (*run)();
};
// Every subsystem's routine, in the start-up's order.
std::span<const ClassRegistration> ClassRegistrations();
// The routines of the window folders above the frame, which the programs hand in before the start-up
// runs; they run after the others. A routine handed in twice runs once.
void AddClassRegistration(const ClassRegistration& routine);
std::span<const ClassRegistration> LaterClassRegistrations();
// Registers every stored class of the program with the type registry: each routine in order; answers 1.
int RegisterAllPersistentClasses();

// Trims the working copy of the command line and takes the job path from it: a leading double-quoted
// token loses its quotes and whatever follows it; an unquoted text is passed whole, blanks included.
String TakeJobPath(String& workingCopy);

// The main window's NC file numbering (NC.INI of the installation), read after the login; null outside that.
NcFileNaming* MainNcFileNaming();

// Answers the message loop's exit code (0 when the run ended before the loop).
int RunApplication(Application* app, const char* commandLine, int showCommand);

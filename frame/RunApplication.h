#pragma once
// The run of TWMAIN from the moment the entry point has made the application object until the message
// loop has ended: find the installation, open the dictionary in the chosen language, register the stored
// classes, show the main window, run the loop and take everything down again.

#include "foundation/String.h"

class Application;

// The raw command line, kept unchanged for the whole run.
String& ProgramCommandLine();

// Registers every stored class of the program with the type registry and gives the lower layers the
// look-ups that the tables above them fill; answers 1.
int RegisterAllPersistentClasses();

// Trims the working copy of the command line and takes the job path from it: a leading double-quoted
// token loses its quotes and whatever follows it; an unquoted text is passed whole, blanks included.
String TakeJobPath(String& workingCopy);

// Answers the message loop's exit code (0 when the run ended before the loop).
int RunApplication(Application* app, const char* commandLine, int showCommand);

#pragma once
// The program's version as the about box, the support mail and the shell's status show it.

#include "foundation/String.h"

// "2.26.050 " as the shell prints it.
const char* ProgramVersion();
// The version followed by " (%i)" with the build number.
String ProgramVersionText();
// The date and time this program was built (the compiler's text).
const char* ProgramBuildDate();
const char* ProgramBuildTime();

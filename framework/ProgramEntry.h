#pragma once
// The entry of a small program beside the main one (BRXBACK, BRXUSER): the application object made and
// published for the program's run.

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

// Runs programMain with the command line while an application object is published; answers its exit code.
int RunWithApplication(HINSTANCE instance, const char* commandLine, int (*programMain)(const char*));

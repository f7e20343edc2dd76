#pragma once
// The export shell every plug-in (and TWMAIN's idle copy) carries: the process-wide controller and the
// exports that reach it. Create, Extension and IsBrxPostProcessor are each plug-in's own.

#include "plugins/common/PluginAbi.h"

class PostProcessor;

// The controller the exports drive; null before Create and after Destroy.
PostProcessor* PluginController();
// Create's common part: keeps the new controller (deleting one left from an earlier Create) and answers 1,
// or 0 when the allocation failed.
int32_t PluginInstallController(PostProcessor* controller);
// A context a controller can use: none at all (every host number is its default), or one whose operation
// table is at least as large as this plug-in knows.
bool PluginContextUsable(const PplHostContext* context);
// A plug-in that records its calls installs a writer here: every export of the shell then hands it a line
// with its name and arguments before it acts. Null stops the recording.
using PluginCallTrace = void (*)(const char* line);
void PluginSetCallTrace(PluginCallTrace trace);

#define PPL_EXPORT extern "C"

PPL_EXPORT void Destroy(void);
PPL_EXPORT int32_t FileVersion(void);

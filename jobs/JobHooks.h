#pragma once
// What the job model asks of the windows above it. The job windows install the real answers at start-up
// (InstallJobWindows in jobs/windows/JobWindows.h, run by the programs' start-up); until then, and in tests
// of the model, the defaults apply.

template <class T> class DynPtrArray;
class JobPart;
class Window;

struct JobHooks {
    // The oversize parts dialog over the parts (not owned), modal with the window as its parent; unattended
    // it splits them all without asking. Answers how many parts it split. Without it nothing is split.
    int (*oversizeParts)(Window* parent, const DynPtrArray<JobPart>& parts, int unattended) = nullptr;
    // The sheet of the nesting options' sheet sort keys, modal with the window as its parent: 1 after OK (the
    // options saved when the user may change them), 0 after Cancel. Without it the stored keys are used.
    int (*sheetSortKeys)(Window* parent) = nullptr;
};
JobHooks& TheJobHooks();

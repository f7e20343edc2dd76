/*
 * Registers the silencer field and makes RunOversizePartsDialog the oversizeParts hook's answer.
 */
#include "jobs/windows/JobWindows.h"

#include "jobs/JobHooks.h"
#include "jobs/windows/OversizeDialogs.h"
#include "jobs/windows/SilencerFormField.h"

void InstallJobWindows()
{
    RegisterSilencerFormField();
    TheJobHooks().oversizeParts = RunOversizePartsDialog;
}

/*
 * Shows the message box for a sort without a condition.
 */
#include "foundation/DynPtrArray.h"

#include "foundation/Hooks.h"

void ReportMissingSortCondition()
{
    FoundationMessage("Sort has no Condition defined", "DynPtrArray Error", HookOk | HookIconError);
}

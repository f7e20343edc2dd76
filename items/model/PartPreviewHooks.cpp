/*
 * Holds the one hook table that all callers share, built on first use.
 */
#include "items/model/PartPreviewHooks.h"

PartPreviewHooks& ThePartPreviewHooks()
{
    static PartPreviewHooks hooks;
    return hooks;
}

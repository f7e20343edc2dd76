/*
 * Holds the single table of window entries, created on first call with every entry null.
 */
#include "frame/FrameWindows.h"

FrameWindowService& TheFrameWindowService()
{
    static FrameWindowService service;
    return service;
}

// The standard headers and the Win32 headers of the window layers, compiled once for all of them.
#pragma once
#include "logic.h"
#include <windows.h>
#include <commctrl.h>

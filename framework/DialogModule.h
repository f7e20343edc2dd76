#pragma once
// The module that holds the dialog templates, menus and bitmaps of the item, job and catalogue windows:
// one name for the whole program, empty for the program's own module. A translated resource module is
// named here once, before any of those windows opens.

#include "foundation/String.h"

String& DialogModuleName();

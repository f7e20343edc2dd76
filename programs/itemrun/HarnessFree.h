#pragma once
// --free: the free item (class 1263) as the item windows make it: one build operation, then the pattern
// number and ONorm code of the windows' table for that operation and pattern number; with the unit option
// asked for, the option as the window adds it.

#include <string>

class Item;

// The operation names, for the usage text and the error.
const char* FreeOperationNames();
// False, with the reason, when the item is not a free item or the operation and pattern number are not a
// combination the windows make.
bool RunFreeOperation(const std::string& name, bool unitOption, Item& item, std::string& error);

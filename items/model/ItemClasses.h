#pragma once
// The item model's stored classes in the class registry: the parameter, option, 3D and item-base classes
// (RegisterParameterClasses) and the 165 catalogue item classes (RegisterItemClasses). Job files, item
// files, the catalogue and the tables that embed items can be read only after both have run; Item::clone
// makes its copies through the same creators.
//
// Both are tables with one row per class id in registration order. A row whose class has not landed yet
// has no factory and is not registered, so its id finds no creator.
//
// The catalogue item classes live in the item folders above this one, which cannot be named here: each
// folder gives its classes' factories to their rows (SetItemClassFactory) from an installing routine of its
// own, which the start-up calls before RegisterItemClasses.

#include "foundation/TypeRegistry.h"

#include <cstdint>
#include <new>

class Item;

// --- parameter, option, 3D and base classes

struct ParameterClassEntry {
    int32_t classId;
    TypeFactory creator;   // null until the class has landed
};

// The rows in registration order; count is set to their number.
const ParameterClassEntry* ParameterClassTable(int& count);
void RegisterParameterClasses();

// --- catalogue item classes

// Makes an item of its class for a pattern number: 0 gives the empty object that reading fills.
using ItemFactory = Item* (*)(int32_t patternNumber);

template <class T> Item* MakeItem(int32_t patternNumber)
{
    return new (std::nothrow) T(patternNumber);
}

struct ItemClassEntry {
    int32_t classId;
    int32_t creatorPattern;   // what the registry's creator passes: 0, and 888 for class 1998
    ItemFactory factory;      // null until the class's folder installs it
};

// The rows in registration order; count is set to their number.
const ItemClassEntry* ItemClassTable(int& count);
// Gives a row its factory; false for an id that is not a catalogue item class.
bool SetItemClassFactory(int32_t classId, ItemFactory factory);
// Registers every row that has a factory; its creator calls the factory with the row's pattern number.
void RegisterItemClasses();
// A new item of the class with a pattern number, through the row's factory; null for an id without one.
Item* MakeItemOfClass(int32_t classId, int pattern);
// Whether the id is a row of the catalogue item classes, landed or not.
bool IsItemClassId(int32_t classId);

#pragma once
// What the geometry knows of a notch of the notch table: that it is a stored record. Named notch elements
// name one by its table index; the notch table's records derive from this (tables/components/Notch.h), and
// the code that shapes notches, which lies above the tables, reads them there.

#include "foundation/Archive.h"

class NotchRecord : public Persistent {};

#pragma once
// An item's list of 3D points; out of range a read is the origin.

#include "items/model/Point3D.h"
#include "items/model/ValueList.h"

class PointList : public ValueList<Point3D> {};

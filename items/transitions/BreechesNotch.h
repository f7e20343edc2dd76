#pragma once
// The notch the breeches and dips cut at their cheeks' and strips' corners: the size given in the option,
// or the default notch (-1) when it is not given, with the option's second value.

#include "geometry/NotchElement.h"
#include "items/model/Item.h"

inline NotchElement BreechesNotch(double size, double value)
{
    return NotchElement(Item::isGiven(size) ? size : -1, value, 1, 1);
}

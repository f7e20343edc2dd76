#include "foundation/CursorList.h"

#include "foundation/Point3.h"

void SwapPoint3(Point3& a, Point3& b)
{
    Point3 t;
    t = a;
    a = b;
    b = t;
}

#pragma once
// The drawing primitives of the 3D entities. The model is turned into view orientation before it is drawn,
// so only x and y reach the screen, multiplied by the view's scale.

class IntPoint;
class Point3D;
class View3DSettings;

// The segment a-b in the current pen, its end pixel set in the pen's colour (black without a pen).
void DrawSegment3D(const Point3D& a, const Point3D& b, View3DSettings* view);
// The elliptic arc of the box p1-p2 from the radial through start to the radial through end, in the current
// pen and the context's arc direction, with the pixel at end set.
void DrawArc3D(const IntPoint& p1, const IntPoint& p2, const IntPoint& start, const IntPoint& end,
               View3DSettings* view);

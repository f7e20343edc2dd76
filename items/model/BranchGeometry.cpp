/*
 * Works in degrees on the right triangles formed where an inclined branch meets its main, and
 * turns their sides into shifts of length and position that one sign reverses.
 */
#include "items/model/BranchGeometry.h"

#include "foundation/Trig.h"
#include "items/model/ItemValues.h"

void LengthsAtAngle(double a, double b, double c, double& out1, double& out2, double& out3, double& out4)
{
    const double s = sind(c);
    if (s == 0) {
        MathError("LengthsAtAngle");
        out1 = out2 = out3 = out4 = 0;
        return;
    }
    const double cotangent = cosd(c) / s;
    out1 = a / s;
    out2 = a * cotangent;
    out3 = b * cotangent;
    out4 = b / s;
}

void LengthsAtAngleIfPositive(double a, double b, double c, double& out1, double& out2, double& out3,
                              double& out4)
{
    if (c > 0)
        LengthsAtAngle(a, b, c, out1, out2, out3, out4);
}

void OffsetByTangent(double x, double a, double b, double& out)
{
    out = x + tand(a) * b;
}

void ConvertBranchMeasures(double r, double R, double angle, bool toSurface, bool onlyPositive, double& length,
                           double& position)
{
    // These stay 0 when onlyPositive holds and the angle is 0 or below, so both shifts vanish.
    double rSin = 0, rTan = 0, mainTan = 0, mainSin = 0;
    if (onlyPositive)
        LengthsAtAngleIfPositive(r, R, angle, rSin, rTan, mainTan, mainSin);
    else
        LengthsAtAngle(r, R, angle, rSin, rTan, mainTan, mainSin);
    // With r 50, R 100 and an angle of 90, going to the surface takes 100 off the length and 50
    // off the position.
    const double sign = toSurface ? -1 : 1;
    length += sign * (rTan + mainSin);
    if (position < SpecialValueBase)
        position += sign * (rSin - mainTan);
}

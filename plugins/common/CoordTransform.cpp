/*
 * Turns sheet points into machine coordinates and back. toMachine flips the point to the home
 * corner, takes off the offset, turns it by the negative rotation, rounds it and, in relative
 * mode, subtracts the last machine position; fromMachine undoes the steps in reverse, except the
 * rounding. Neither changes the stored position, so setCurrentPosition has to follow a finished
 * move, or later relative values start from the wrong place.
 */
#include "plugins/common/CoordTransform.h"

#include <cmath>

double NormaliseDegrees(double a)
{
    // The limit also keeps the loops below to 28 turns at most; -30 becomes 330 and 720 becomes 0.
    if (std::fabs(a) > 10000)
        return 0;
    while (a < 0)
        a += 360;
    while (a >= 360)
        a -= 360;
    return a;
}

double SinDegrees(double a)
{
    return std::sin(NormaliseDegrees(a) * 0.017453292519943295);
}

double CosDegrees(double a)
{
    return std::cos(NormaliseDegrees(a) * 0.017453292519943295);
}

void RotatePoint(double& x, double& y, double a)
{
    double c = CosDegrees(a);
    double s = SinDegrees(a);
    double nx = x * c - y * s;
    double ny = x * s + y * c;
    x = nx;
    y = ny;
}

double Hypotenuse(double a, double b)
{
    double sum = a * a + b * b;
    return sum > 0 ? std::sqrt(sum) : 0;
}

void PointOnCircle(double cx, double cy, double r, double a, double& x, double& y)
{
    x = cx + r * CosDegrees(a);
    y = cy + r * SinDegrees(a);
}

double RadiansToDegrees(double a)
{
    return a * 57.29577951308232;
}

CoordTransform::CoordTransform(int corner, double width, double length, double originX, double originY)
    : cornerCode(corner), sheetWidth(width), sheetLength(length)
{
    // The origin a shop sets is measured from the home corner in the machine's own axes. Taken as a sheet
    // point and flipped, the default (0, 0) would put the zero at the sheet's bottom left for every corner
    // and every absolute cut of corners 1 to 3 off the table; relative moves never saw the difference.
    offsetX = round(originX);
    offsetY = round(originY);
}

void CoordTransform::setOffset(double x, double y, double r)
{
    offsetX = x;
    offsetY = y;
    rotation = r;
}

void CoordTransform::flip(double x, double y, double& u, double& v) const
{
    // Corner 1 on a sheet 3000 wide and 1500 long takes (100, 200) to u = 1300, v = 100. Each case
    // must stay the exact inverse of the same case in unflip.
    switch (cornerCode) {
    case 1: u = sheetLength - y; v = x; break;
    case 2: u = y; v = sheetWidth - x; break;
    case 3: u = sheetWidth - x; v = sheetLength - y; break;
    default: u = x; v = y; break;
    }
}

void CoordTransform::unflip(double u, double v, double& x, double& y) const
{
    switch (cornerCode) {
    case 1: x = v; y = sheetLength - u; break;
    case 2: x = sheetWidth - v; y = u; break;
    case 3: x = sheetWidth - u; y = sheetLength - v; break;
    default: x = u; y = v; break;
    }
}

void CoordTransform::toMachine(double x, double y, double& mx, double& my) const
{
    double u = 0;
    double v = 0;
    flip(x, y, u, v);
    u -= offsetX;
    v -= offsetY;
    RotatePoint(u, v, -rotation);
    mx = round(u);
    my = round(v);
    // Subtracting one rounded position from another keeps rounding errors from adding up along a
    // chain of moves: at a step of 1, points at 0.4, 0.8 and 1.2 give moves of 0, 1 and 0.
    if (!absolute) {
        mx -= machineX;
        my -= machineY;
    }
}

void CoordTransform::fromMachine(double mx, double my, double& x, double& y) const
{
    double u = mx;
    double v = my;
    if (!absolute) {
        u += machineX;
        v += machineY;
    }
    RotatePoint(u, v, rotation);
    u += offsetX;
    v += offsetY;
    unflip(u, v, x, y);
}

void CoordTransform::setCurrentPosition(double x, double y)
{
    double u = 0;
    double v = 0;
    flip(x, y, u, v);
    u -= offsetX;
    v -= offsetY;
    if (rotation != 0)
        RotatePoint(u, v, -rotation);
    machineX = round(u);
    machineY = round(v);
    // Rebuilt from the rounded position, the drawing point is where the machine stands, not the
    // one asked for.
    u = machineX;
    v = machineY;
    if (rotation != 0)
        RotatePoint(u, v, rotation);
    unflip(u + offsetX, v + offsetY, currentPointX, currentPointY);
}

double CoordTransform::round(double v) const
{
    double r = resolution;
    // A step of zero, below zero or NaN switches rounding off; fmod by zero would give NaN.
    if (!(r > 0))
        return v;
    double magnitude = std::fabs(v);
    double m = std::fmod(magnitude, r);
    double d = magnitude - m;
    // At step 1, 2.5 leaves 0.5 and becomes 3; -2.5 becomes -3.
    if (m >= r / 2)
        d += r;
    return v < 0 ? -d : d;
}

double CoordTransform::setResolution(double r)
{
    double old = resolution;
    resolution = r;
    // The new step must be stored first, since round reads it.
    sheetWidth = round(sheetWidth);
    sheetLength = round(sheetLength);
    return old;
}

int CoordTransform::setAbsolute()
{
    int old = absolute;
    absolute = 1;
    return old;
}

int CoordTransform::setRelative()
{
    int old = absolute;
    absolute = 0;
    return old;
}

int CoordTransform::setCorner(int c)
{
    int old = cornerCode;
    cornerCode = c;
    return old;
}

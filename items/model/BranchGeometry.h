#pragma once
// Lengths of an inclined branch on a main duct: how far a branch of half-size a on a main of half-size b,
// meeting it at the angle c (degrees between the two axes), reaches along the main and along itself. The
// branch fittings convert their lengths and positions between the surface and the centre-line conventions
// with these, and the item's own shiftToEdge and shiftAlong conversions do the same.

// out1 = a / sin c, out2 = a / tan c, out3 = b / tan c, out4 = b / sin c. The cotangent terms are taken as
// cos / sin, so a square branch gives exact zeros without the maths-error flag that tand raises at its pole.
// A sine of 0 (a branch along the main) raises the flag and answers 0 for every divided value: the caller
// that forgot to guard the angle gets an invalid item, not an outline at infinity.
void LengthsAtAngle(double a, double b, double c, double& out1, double& out2, double& out3, double& out4);
// LengthsAtAngle when c is above 0; otherwise the four values are left as the caller set them.
void LengthsAtAngleIfPositive(double a, double b, double c, double& out1, double& out2, double& out3,
                              double& out4);
// out = x + tan(a) x b: the distance along the main between a position at the branch's side and one at its
// centre line, for x half the branch and b a length along it.
void OffsetByTangent(double x, double a, double b, double& out);

// A branch's length and position from the centre-line convention to the surface one (toSurface) or back,
// for r half the branch along the main, R half the main and the branch angle: the length moves by
// r / tan a + R / sin a, the position by r / sin a - R / tan a. A position holding a special value stays;
// with onlyPositive an angle of 0 or below changes nothing.
void ConvertBranchMeasures(double r, double R, double angle, bool toSurface, bool onlyPositive, double& length,
                           double& position);

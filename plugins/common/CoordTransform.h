#pragma once
// Drawing coordinates of a nested sheet (origin bottom left, x along the width, y along the length) to
// machine coordinates and back: the home corner becomes the machine origin, then the origin offset, the
// rotation, the rounding to the output resolution and, in relative mode, the last machine position.

// Degrees, brought into [0, 360); 0 for magnitudes above 10000 (a value that large is a fault upstream).
double NormaliseDegrees(double a);
double SinDegrees(double a);
double CosDegrees(double a);
void RotatePoint(double& x, double& y, double a);
double Hypotenuse(double a, double b);
void PointOnCircle(double cx, double cy, double r, double a, double& x, double& y);
double RadiansToDegrees(double a);

class CoordTransform {
public:
    CoordTransform() : CoordTransform(0, 3000, 1500, 0, 0) {}
    // The origin moves the machine's zero away from the home corner, in the machine's axes.
    CoordTransform(int corner, double width, double length, double originX, double originY);

    void setOffset(double x, double y, double rotation);
    void toMachine(double x, double y, double& mx, double& my) const;
    void fromMachine(double mx, double my, double& x, double& y) const;
    // The machine position the next relative coordinates are measured from, and the drawing point it
    // stands for after the round trip.
    void setCurrentPosition(double x, double y);
    // To the nearest multiple of the resolution, a half step away from zero.
    double round(double v) const;
    // Rounds width and length with the new resolution; answers the old one.
    double setResolution(double r);
    int setAbsolute();
    int setRelative();
    int setCorner(int c);

    double resolutionStep() const { return resolution; }
    int corner() const { return cornerCode; }
    double width() const { return sheetWidth; }
    double length() const { return sheetLength; }
    double currentX() const { return currentPointX; }
    double currentY() const { return currentPointY; }
    bool isAbsolute() const { return absolute != 0; }

private:
    void flip(double x, double y, double& u, double& v) const;
    void unflip(double u, double v, double& x, double& y) const;

    int cornerCode = 0;
    double sheetWidth = 3000;
    double sheetLength = 1500;
    double resolution = 0.001;
    double offsetX = 0;
    double offsetY = 0;
    double rotation = 0;
    double machineX = 0;
    double machineY = 0;
    double currentPointX = 0;
    double currentPointY = 0;
    int absolute = 0;
};

#pragma once
// Up to three flat rings on one centre, nested inside one another, each with its outer and inner diameter
// and a circle of bolt holes midway across it, developed as one part. Group g (0 the largest ring, 2 the
// smallest) holds dimensions 4g to 4g + 3: the outer diameter O, the bolt hole diameter h, the pitch angle
// between holes (degrees) and the inner diameter I. A ring whose diameters are 0 is left out.
//
// The circles are drawn from the inside out, the pen travelling outward along the x axis between them;
// they alternate between outlines and holes, so that the outermost is always an outline.

#include "items/nonduct/FlatPlate.h"

class ItemClass1206 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1206;
    static constexpr int Groups = 3;
    // The parameters of group g.
    static int outerIndex(int g) { return 4 * g; }
    static int holeIndex(int g) { return 4 * g + 1; }
    static int pitchIndex(int g) { return 4 * g + 2; }
    static int innerIndex(int g) { return 4 * g + 3; }

    explicit ItemClass1206(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    // Rings apart by a unit scale at least, each at least a unit scale wide, bolt holes that fit across
    // their ring and beside each other, pitch angles of a whole degree or more.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    // Working values of group g: the outer and inner radii, the hole diameter and the pitch angle.
    double outer[Groups] = {}, inner[Groups] = {}, hole[Groups] = {}, pitch[Groups] = {};
    // How many of the six diameters are above 0, and the parameter index of the last one (-1: none).
    int diameterCount = 0;
    int lastDiameter = -1;

private:
    void drawRing(double radius);
    void drawHoleRing(double radius, double holeDiameter, double angle);
    void moveOutTo(double radius);
    // Drawing state: the circles drawn so far plus one, and the radius of the last one.
    int circleNumber = 1;
    double lastRadius = 0;
};

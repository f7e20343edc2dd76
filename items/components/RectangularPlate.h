#pragma once
// One flat rectangular part of an item: a plain plate W x D with a margin a on every side, notches at its
// corners, an optional connector along its last edge and an optional grid of round holes; or a cross-shaped
// blank, a W x D face with a flange a deep on each side and the corner squares cut away, the end connector
// along each flange edge. Owners place further islands on it.
//
// The plate keeps a copy of the corner notch it is given (owners keep plates and develop them again long
// after the notch they passed is gone) and frees it with itself.

#include "items/components/PatternComponent.h"

#include <cstdint>

class Island;
class NotchElement;
class Passer;

class RectangularPlate : public PatternComponent {
public:
    // The Passer (or none): ints2 [0] the seam of the corner lines, ints1 [0] the edge connector, objects
    // [0] the corner notch. cornerNotches: the notch-table records of the four corners, or none.
    RectangularPlate(Item* owner, double width, double depth, const Passer* passer, double margin, int extend,
                     int plain, const int32_t* cornerNotches);
    ~RectangularPlate() override;

    void developFlatPattern() override;
    void setHoleGrid(int columns, int holesPerColumn, double xOffset, double yOffset, double columnSpacing,
                     double holeSpacing, double diameter);
    // A copy of the island on the plate, at (x, y) from the top-left corner of the inner W x D area.
    void placeIsland(const Island* island, double x, double y);
    // The notch of a corner of the plain plate: the corner notch on the running path, or the corner's named
    // notch on a path of its own.
    void nextCornerPath(int corner, int flag);

    double width;
    double depth;
    double margin;
    int32_t extend;
    int32_t plain;
    int32_t cornerSeam = 0;
    int32_t edgeConnector = 0;
    NotchElement* cornerNotch = nullptr;   // owned copy, or none
    bool hasCornerNotches = false;
    int32_t cornerNotches[4] = {0, 0, 0, 0};
    int32_t columns = 0;
    int32_t holesPerColumn = 0;
    double xOffset = 0;
    double yOffset = 0;
    double columnSpacing = 0;
    double holeSpacing = 0;
    double holeDiameter = 0;

private:
    void drawPlain();
    void drawCross();
};

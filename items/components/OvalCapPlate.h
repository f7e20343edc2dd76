#pragma once
// A flat plate of flat-oval outline (a rectangle W - H long with two half-round ends of radius H/2) whose
// two straight sides carry flanges F1 + F2 high, with a mark F1 from the plate's edge when F2 is given:
// the end cap of a flat-oval duct, or an oval plate of a sheet-metal item with openings placed on it.

#include "items/components/PatternComponent.h"

class Island;
class RectanglePanel;

class OvalCapPlate : public PatternComponent {
public:
    OvalCapPlate(Item* owner, double width, double height, double firstFlange, double secondFlange);

    // The plate as the one finished part, its round ends on the connector; its straight sides too when it
    // has no flanges.
    void drawBlank(int connector);
    // A copy of the island on the plate, moved by (x, y) from its centre.
    void addIsland(const Island* island, double x, double y);
    // The panel's outline at the panel's position.
    void addPanel(RectanglePanel& panel);

    double width;
    double height;
    double firstFlange;
    double secondFlange;
    double flat;
    double radius;

private:
    void beginSidePath(int connectorSides);
    void drawSide(double angle, int connectorSides);
};

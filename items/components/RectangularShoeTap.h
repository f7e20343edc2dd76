#pragma once
// A rectangular shoe take-off leaving a duct wall: depth H, width W at its outlet (end A), length L from the
// duct wall (end B) to the outlet, and a heel that widens its footprint on the wall to W + R, a quarter
// circle of radius R or a straight diagonal (a square heel), above a straight step s. Its parts: two cheeks
// (or one piece holding both cheeks and the back), the back strip and the heel strip; it also hands the
// owner the footprint to cut into the duct wall and adds its model.
//
// A cheek lies with the outlet along +x at the top and the duct wall L below. applyAllowances changes the
// sizes it keeps, so owners make a fresh tap for each development.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>

class Island;
class NotchElement;
class Passer;

class RectangularShoeTap : public PatternComponent {
public:
    // The Passer: ints1 the ends A and B, ints2 [0] the seam of the heel and corner lines; objects [0] the
    // notch at the end of a square heel, [1] the strips' notch, [2] (optional) the one-piece form's fold
    // notch; each copied. Without radiusGiven the heel closes the cheek: R = L - s.
    RectangularShoeTap(Item* owner, double width, double depth, double length, double step, double radius,
                       int squareHeel, int onePiece, const Passer* passer, int radiusGiven);
    ~RectangularShoeTap() override;

    void developFlatPattern() override;
    // Takes both end allowances off the length and end A's off the step (the step not below 0); R follows
    // the length when not given. raiseStep puts end A's allowance back on the step afterwards (the model).
    void applyAllowances(int raiseStep);
    // The footprint H x (W + R) on the duct wall; the caller owns it.
    Island* footprintIsland();
    void buildModel(const Point3D& origin, double angle, int outletConnector, int wallConnector);

    // The heel strip's second segment: the diagonal or the quarter arc.
    double heelLength() const;

    double width;
    double depth;
    double length;
    double step;
    double radius;
    double footprint;       // W + R
    int32_t squareHeel;
    int32_t onePiece;
    int32_t radiusGiven;
    int32_t endA = 0;
    int32_t endB = 0;
    int32_t seam = 0;
    NotchElement* heelNotch = nullptr;    // owned copies, or none
    NotchElement* stripNotch = nullptr;
    NotchElement* foldNotch = nullptr;

private:
    void drawCheek(int mirror);
    void drawOnePiece();
    void drawHeelEdge();
    void markFold(int connectorKind);
    void drawStrip(int heelKind, const std::vector<double>& segments);
};

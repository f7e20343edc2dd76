#pragma once
// The air turns of a square-throat rectangular bend: the turning vanes of one of the job item's air turn
// sets, fixed in a rail across the bend's corner. The piece marks the rail on the owner's cheek (its
// fixing holes, or one hole or pair per vane, and its centre line) and adds the vanes to the owner's model.
// The owner keeps its pieces from one development or model to the next and replaces them with
// MakeAirturnPiece.
//
// What the set's air turn table record gives (AirturnRecordFacts) is read when the piece is made, for the
// sizes the owner stored in the set.

#include "items/components/PatternComponent.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Point3D.h"

#include <memory>

class Pattern3d;

class AirturnPiece : public PatternComponent {
public:
    // The rail runs from the owner's pen by (dx, dy); set is the job item's air turn set (0-based).
    AirturnPiece(Item* owner, double dx, double dy, int set);

    // The rail and its holes onto the owner's current part; the mirror flags negate dx and dy.
    void drawPieces(int mirrorX, int mirrorY);
    // The vanes as thin upright plates, from origin down by depth.
    void buildModel(Pattern3d& target, const Point3D& origin, int mirrorX, int mirrorY, double depth);

    // The stations of the rail holes along a rail of the length at the pitch: their count, and the rest
    // shared out at the two ends. No stations for a pitch not above 0.
    static int railStations(double railLength, double pitch, double& rest);

    double dx;
    double dy;
    int set;
    AirturnRecordFacts record;
    double doubleThickness;   // twice the gauge thickness of the job item's material
};

// Replaces the piece in slot by a new one for air turn set n, made only when the job item has that set
// with a record whose minimum size the given size reaches; the set keeps dx, dy, size and value, from
// which the table sizes its rail and vanes. The slot is empty otherwise.
void MakeAirturnPiece(Item& owner, std::unique_ptr<AirturnPiece>& slot, double dx, double dy, double size,
                      double value, int n);

#pragma once
// The flat rails of a surface developed by triangulation between two rings: the images of ring A's points
// (fa) and ring B's (fb) in order, taken from the development's outline corners, for a class that redraws
// the piece's outline with paths of its own. The development's part is kept for its other islands (fold
// lines); it has left the item's finished parts.

#include "geometry/Part.h"
#include "foundation/Point3.h"
#include "items/model/PointList.h"

#include <memory>
#include <vector>

class CrossSection;
class Item;
class Pattern3d;
class RoundRunWrap;

struct DevelopedRails {
    std::vector<Point3> fa, fb;
    std::unique_ptr<Part> part;

    bool empty() const { return fa.empty(); }
    // Turned and moved so that rail-A point i lands on P and point j in the direction of Q.
    void placeOn(int i, int j, const Point3& P, const Point3& Q);
    // Copies of the development's islands other than its outline into the item's current part.
    void copyOtherIslands(Item& item) const;
};

// Drawing along rails into the item's current path: a line from the pen to the point, and lines through the
// rail's points from index from to index to (either way).
void LineToRailPoint(Item& item, const Point3& p);
void RunAlongRail(Item& item, const std::vector<Point3>& rail, int from, int to);

// Develops ringA to ringB over all their points (the same count); empty rails when nothing was developed.
DevelopedRails DevelopRails(Item& item, PointList& ringA, PointList& ringB);

// The main developed with a branch's opening cut in: the outline where the branch meets the main (its
// points from the front's foot on the main's top line, a quarter on from its start), unrolled onto the
// main and placed with that foot at along on the top; clearance is the opening's whole clearance.
void DevelopMainWithSaddle(Item& item, RoundRunWrap& main, const CrossSection& outline, double along,
                           double clearance);

// The first count + 1 points of two sections joined by faces with seam edges, edge code 15.
void JoinSectionStarts(const CrossSection& a, const CrossSection& b, int count, Pattern3d* model);
// The main's cut angles from the option first and the next (pieces - 1) options after it, equal angles once.
std::vector<double> CutAnglesFromOptions(Item& item, int first, int pieces);

#pragma once
// Two small components that describe a flat outline an item places elsewhere: an opening in a duct wall, a
// panel of a box, a round or rectangular hole. They develop no parts of their own: they hand the owner an
// island (a closed contour) to add to a part, and can add their outline, or a short run of their section,
// to the owner's 3D model.
//
// RectanglePanel: width x height with a corner radius (a full radius makes a circle or an obround), turned
// by an angle about its centre, which lies at (x, y), optionally on a numbered wall. SlotOpening: an
// obround or round opening with its position and three values its owner reads.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include "foundation/DynPtrArray.h"

#include <cstdint>

class Island;
class RectangularDuctWrap;

class RectanglePanel : public PatternComponent {
public:
    RectanglePanel(Item* owner, double width, double height, double cornerRadius, double angle, double x, double y,
                   int wall);
    // Centred at the origin, on no wall; roundCorners gives the corners half the smaller side.
    RectanglePanel(Item* owner, double width, double height, int roundCorners);

    // A radius below 0 becomes 0; the flat lengths are the sides less two radii, never below 0.
    void recompute();
    RectanglePanel* clone() const;
    // A radius, or two flat lengths.
    bool isValid() const;
    // The outline centred on the origin and turned by angle: a rounded rectangle, or a circle for a panel
    // that is a full round. The caller owns it; null when the panel is not valid.
    Island* drawPart();

    // count panels like this one (sizes, radius, angle, wall), the k-th centred at (x0, y0) moved k pitches
    // along the direction.
    void addRow(double x0, double y0, double pitch, double direction, int count, DynPtrArray<RectanglePanel>& list) const;
    // rows rows of addRow along 0 degrees, row j starting j row pitches up from (x0, y0).
    void addGrid(double x0, double y0, double pitch, double rowPitch, int count, int rows,
                 DynPtrArray<RectanglePanel>& list) const;
    // count panels on no wall round the centre, the k-th at startAngle + k stepAngle.
    void addArc(double cx, double cy, double radius, double startAngle, double stepAngle, int count,
                DynPtrArray<RectanglePanel>& list) const;

    // The outline as lines and corner arcs (or one circle) in the owner's model at the origin (moved to the
    // panel's position with moveToPosition). Nothing without a model or for a panel that is not valid.
    void addOutlineToModel(const Point3D& origin, int style, int moveToPosition);
    // A plate of the panel's section, one unit scale thick, at the tilt.
    void addSlabToModel(const Point3D& origin, double tilt);

    // On a wall of a duct wrap (x along the duct, y across the wall): valid and inside the wrap's length
    // and depth.
    bool fitsOnWrap(const RectangularDuctWrap& wrap) const;
    // The outline onto the wrap's piece that holds the panel's wall; flip measures y from the far edge.
    void placeOnWrapSide(RectangularDuctWrap& wrap, int flip);
    // A collar of the panel's section standing out of the wrap's wall 1 or 3 (any other wall: the origin
    // as it is, tilted 90 degrees), the length at least one unit scale.
    void addCollarToModel(const RectangularDuctWrap& wrap, const Point3D& origin, double length, int flip);

    double width = 0;
    double height = 0;
    double cornerRadius = 0;
    double flatWidth = 0;
    double flatHeight = 0;
    double angle = 0;
    double x = 0;
    double y = 0;
    int32_t wall = -1;   // 0 to 3, a side code, or -1 none
};

class SlotOpening : public PatternComponent {
public:
    // cornerRadius -1: half the smaller of length and width.
    SlotOpening(Item* owner, double length, double width, double cornerRadius, double along, double across, int code,
                double value1, double value2, double value3);
    // A round opening of the diameter.
    SlotOpening(Item* owner, double diameter, double along, double across, int code, double value1, double value2,
                double value3);

    // The obround centred on the origin; the caller owns it.
    Island* drawPart();

    double length = 0;
    double width = 0;
    double cornerRadius = 0;
    double size = 0;          // twice the corner radius
    double flatLength = 0;
    double flatWidth = 0;
    double along = 0;
    double across = 0;
    int32_t code = 0;         // wall or kind, as the owner uses it
    double value1 = 0;
    double value2 = 0;
    double value3 = 0;
};

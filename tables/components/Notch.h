#pragma once
// A notch: the shape cut into the edge of a flat pattern where a seamed edge meets another edge, so that
// the folded seam closes cleanly. A profile notch (kind 2) describes each seam side, M and F, by an angle
// and a polyline of steps: a lead vector runs at the side's angle until it has risen by the seam's
// allowance of that side, and the steps follow from its end. The built-in notches (kinds 1, 3 and 4, the
// notch table's indices 32000 to 32002) carry no polyline; the notch elements and the cut paths shape them
// from the kind, the angles and the two side predicates.

#include "foundation/Point3.h"
#include "foundation/String.h"
#include "geometry/NotchRecord.h"

#include <cstdint>
#include <vector>

class DatabaseMerger;
class Seam;

// The kinds of notch.
enum : int32_t { NotchNone = 0, NotchKindOne = 1, NotchProfile = 2, NotchKindThree = 3, NotchKindFour = 4 };

class Notch : public NotchRecord {
public:
    static constexpr int32_t TypeId = 2031297;

    // The name as given (not trimmed); an empty one becomes the text for a new record.
    explicit Notch(const char* name = "", int32_t kind = NotchNone, int32_t seam = 0, double angleM = 90,
                   double angleF = 90);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // A deep copy, origin kept.
    Notch* clone() const { return new Notch(*this); }
    void assign(const Notch& other) { *this = other; }
    // "name {origin}" for a merged notch.
    String displayName() const;
    // False for null or another kind. Mode 1: both angles and the name (ignoring the case of a-z), and for
    // profile notches both profiles step for step. Any other mode: the names. Options, seam and origin
    // never count.
    bool sameAs(const Notch* other, int mode) const;

    // Side 0 is M, side 1 is F; any other side has no angle (0) and no steps.
    double angle(int side) const override;
    int pointCount(int side) const override;
    // The step of the side at the 0-based index; the origin when there is none.
    Point3 point(int index, int side) const override;
    // The side's lead vector for the seam: its angle kept within 1 to 179 degrees, and as long as it takes
    // to rise by the seam's allowance of the side. Without a seam: length 0 at angle 0.
    PolarVector leadVector(const Seam* seam, int side) const;
    // The box of the origin, the end of the lead vector and every step's end.
    Extent extent(const Seam* seam, int side) const;
    // The origin plus the lead vector plus every step of the side.
    Point3 endPoint(const Seam* seam, int side) const;

    bool isProfile() const { return kind == NotchProfile; }
    bool isKind3() const { return kind == NotchKindThree; }
    // Whether the cut paths mark the side (forSideM: side M, else F) of an edge with this notch.
    bool marksSide(bool forSideM) const override;
    // Whether the notch gives the side a shape of its own.
    bool shapesSide(bool forSideM) const override;
    int notchKind() const override { return kind; }
    int sideOption(int side) const override { return side == 0 ? optionM : side == 1 ? optionF : 0; }
    // A copy that came from another database takes this one's index of its seam. Answers 1.
    int addReferencesToMerger(DatabaseMerger& merger);

    int32_t kind = NotchNone;
    String name;
    String origin;                  // the file it was merged in from; empty for the shop's own
    std::vector<Point3> profileM;   // steps from the end of the lead vector, each from the previous point
    std::vector<Point3> profileF;
    int32_t optionM = 0;            // 0 none; 1 and 2 the two marks the editor offers
    int32_t optionF = 0;
    int32_t seam = 0;               // 1-based seam the notch is designed and previewed with; 0 none
    double angleM = 90;             // degrees
    double angleF = 90;

private:
    const std::vector<Point3>* profile(int side) const;
};

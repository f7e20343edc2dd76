#pragma once
// The base of the branch taps: the components that join one branch (round, flat oval, or a rectangle with
// corner radii) to the round main of a branch or tee fitting, or to the round ends of a flat-oval main. A
// tap develops the branch stub between the saddle (where the branch meets the main) and the branch end,
// gives the outline of the opening the branch needs, unrolled onto the main's blank, and adds the stub to
// the owner's 3D model.
//
// Frame of every tap: the main's axis runs along +x, its top line at y = D / 2 in the model (y = 0 in a
// stub's own development); a branch on top rises along +y, offset sideways along +z. Angles are degrees.
//
// The owner creates one tap per branch with every dimension in the constructor, may set the split list,
// and then calls the slots in any order and any number of times: each rebuilds what it needs.
//
// Member codes (tapKind): 1 straight, 2 shoe, 3 tapered, 4 rectangular saddle, 5 flared, 6 conical and
// also twin-flared (owners of the two read the code alike, so the two share it).

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <functional>
#include <vector>

class CrossSection;
class DevelopedSurface;
class Island;
class OvalRunWrap;
class Passer;
class RunWrap;

enum : int {
    TapKindStraight = 1,
    TapKindShoe = 2,
    TapKindTapered = 3,
    TapKindRectangularSaddle = 4,
    TapKindFlared = 5,
    TapKindConical = 6,
    TapKindTwinFlared = 6
};

class BranchTap : public PatternComponent {
public:
    explicit BranchTap(Item* owner);

    // Adds the stub, its straight extension and its label to the owner's model. origin: the start of the
    // main's axis; connectorEnd: the owner's end whose connector the branch end carries (0 none);
    // branchNumber above 0 labels the branch "#n".
    virtual void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) = 0;
    // Develops the stub into this tap's finished parts. The passer names the branch's end connector
    // (ints1 [0]) and seam, and the tap appends to it what its surface needs.
    virtual void developStub(Passer* passer) = 0;
    // The opening in the main, unrolled round the girth, with its reference point at the origin; the
    // caller owns it.
    virtual Island* openingOutline() = 0;
    // Hands the opening to the main's blank, every path's value -x / 2, at the far foot of the branch.
    virtual void cutOpening(RunWrap& main, double x);
    // The split list from the owner's split option: an angle, or one of the seam codes 1000 to 1003, and
    // a piece count.
    virtual void setSplitAngles(double startAngle, int count);
    // 1 when the branch fits on the main, 0 when it does not.
    virtual int fitsOnMain(const RunWrap& main);

    bool isDeeper() const { return depth > width; }
    bool isWider() const { return width > depth; }
    // For a flat-oval main: the model reads the main's flat length and width.
    void buildModelOnMain(const Point3D& origin, int connectorEnd, int branchNumber, OvalRunWrap* main);

    double rollAngle = 0;        // where the branch axis stands round the main
    double cornerDiameter = 0;   // 2 x corner radius; the diameter the segment count is looked up by
    double position = 0;         // from the main's start to the near foot of the branch on the top line
    double footprint = 0;        // the branch's foot along the main
    double offset = 0;           // of the branch axis sideways from the main's axis
    double rotation = 90;        // round the main's axis; 90 puts the branch on top
    double cornerRadius = 0;
    double branchLength = 0;     // L along the branch axis, from the main's top line to the branch end
    double angle = 90;           // between the branch axis and the main's axis
    double width = 0;            // w along the main
    double depth = 0;            // d across it
    double flatWidth = 0;
    double flatDepth = 0;
    double mainDiameter = 0;
    std::vector<int32_t> splitList;   // outline indexes where the stub is split into pieces
    int32_t tapKind = 0;
    OvalRunWrap* mainLink = nullptr;  // not owned: the owner's flat-oval main, else none

protected:
    // The branch section sizes: r -1 is half the smaller of w and d.
    void setSection(double D, double w, double d, double r);
    // Where the branch stands: its length, angle to the main, position, offset and rotation.
    void setPlacement(double L, double branchAngle, double from, double sideways, double turn);
    // How far the branch's end stands out of the main (radius R) along the branch, at the edge of its depth
    // nearer the main's side; 0 for a branch along the main, which has none.
    double reachOnMain(double R) const;
    // The split list's default when the owner set none, and no connector on the saddle's side: the passer's
    // second end after the branch end's.
    void prepareSurface(Passer* passer, int defaultSplit);
    // The roll angle for the given offset against the main's radius.
    void setRollAngle(double sideways, double radius);
    // The segment count of the corner diameter's row of the diameter table.
    int cornerSegments() { return diameterRowValue(cornerDiameter); }
    // Girth of one outline segment of the corner circle.
    double cornerStep(int n) const;
    // The common development of the surface members: the pieces of the surface between end and saddle
    // (both shifted to the seam already), set up by the member, developed and copied into this tap.
    void developSurface(CrossSection& end, CrossSection& saddle, Passer* passer, int repeatedPoints, int mirror,
                        const std::function<void(DevelopedSurface&)>& setUp);
    // The saddle unrolled onto the main (its points round the main's axis, the far foot of the branch on
    // the top line at x = footX), reversed for the main's blank; the caller owns it. Its origin lies at the
    // far foot along the main and at the girth of the saddle's first point, which stands at the branch's
    // offset: where cutOpening puts it.
    Island* unrollSaddle(const CrossSection& saddle, int notches, double footX);
    // The origin moved by half the linked oval main's flat: down when the branch stands below, else up.
    Point3D originOnMain(const Point3D& origin) const;
    // Half the linked main's width, else the main's radius.
    double mainHalfWidth() const;
    // Turns the group just closed about the point when the branch is not on top.
    void turnGroup(const Point3D& about);
    // The owner's records of the branch end's connector: a round branch's strip; an oval or rounded one's
    // two end strips (with a neck) or its collar strip.
    void addEndMarkers(double extension, double neck, int end, double stripValue1, double stripValue2);
};

// Shift every surface member gives both sections, so that index 0 lies where the seam goes.
int SeamShift(int n);

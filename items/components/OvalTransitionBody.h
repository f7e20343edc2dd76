#pragma once
// The body between an end-1 oval W1 x D1 and an end-2 oval W2 x D2 over a length L, end 2's centre
// displaced (or centred), straight extensions at both ends and collars beyond them. The body is developed
// between the two ovals in one, two or four pieces at the standard seam positions, each titled by where it
// starts; an extension becomes strip parts, no extension a collar record on the job item.

#include "items/components/PatternComponent.h"

#include "foundation/DynPtrArray.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <vector>

class Passer;
class Pattern3d;
class SurfaceMesh;

class OvalTransitionBody : public PatternComponent {
public:
    OvalTransitionBody(Item* owner, double W1, double D1, double W2, double D2, double L, double x, double y,
                       double k1, double k2, double e1, double e2, int centred, double q1, double q2);

    // pieces 1, 2 or 4; seamPosition a seam code 1000 to 1003; meshes (openings) may be null. Answers the
    // index of the first mesh whose opening no piece could take, -1 when every one was cut.
    int develop(const Passer* passer, int pieces, int seamPosition, DynPtrArray<SurfaceMesh>* meshes);
    void setPieceTitles(int pieces);
    void addLoft(Pattern3d& model, const Point3D& origin, int segments);
    void buildModel(const Point3D& origin, int connectorA, int connectorB, double angle);

    double W1, D1, W2, D2, L, x, y, k1, k2, e1, e2, q1, q2;
    double m1 = 0, m2 = 0;   // the round ends' diameters
    double u = 0, w = 0;     // end 2's centre across the width and the depth
    int32_t segmentCount = 0;
    std::vector<int32_t> titles;
    std::vector<int32_t> splitIndexes;

private:
    double run() const { return L - e1 - e2; }
};

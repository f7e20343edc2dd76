// Cutting a path into pieces of equal length: the flat-pattern builder and the part operations divide
// seam lines and edges this way to place notches, holes and labels at regular steps.

#include "foundation/CursorList.h"
#include "geometry/GeometryInternal.h"
#include "geometry/IslandPath.h"

#include <cmath>
#include <memory>

double IslandPath::divide(double& step, CursorList<int>& indices, bool evenSteps, bool addEnd)
{
    double total = length();
    int n = 1;
    if (step > 0 && total > 0) {
        double pieces = evenSteps ? total / step + 0.5 : total / step + 1;
        // A step so small that the count does not fit is no division the caller can have meant.
        n = pieces < 2147483647.0 ? int(pieces) : 1;
    }
    if (evenSteps) {
        // A path shorter than half a step is one piece, not none.
        if (n < 1)
            n = 1;
        step = total / n;
        indices.insertAt(0, -1);
    }

    double passed = 0;
    int at = 0;
    double toGo = step;
    for (int division = 1; division < n && at < count(); ++division) {
        bool placed = false;
        while (!placed && at < count()) {
            PathElement* element = elements.at(at);
            if (!HasLength(element)) {
                ++at;
                continue;
            }
            double l = element->length();
            if (l <= toGo) {
                toGo -= l;
                passed += l;
                ++at;
                continue;
            }
            std::unique_ptr<PathElement> first(element->pieceAtDistance(toGo, 1));
            std::unique_ptr<PathElement> second(element->pieceAtDistance(toGo, 0));
            if (first && second) {
                elements.at(at) = second.release();
                delete element;
                elements.insertAt(first.release(), at);
                ++at;
                passed += toGo;
            } else if (first) {
                // The rest of the element is too short to be a piece: the division falls at its end.
                ++at;
                passed += l;
            }
            // Without a first piece the division falls at the element's start.
            indices.insertAt(at, -1);
            placed = true;
        }
        toGo = step;
    }
    if (addEnd)
        indices.insertAt(count(), -1);
    return total - passed;
}

#pragma once
// The slicer of the slice mode: evenly spaced slice lines of one kind over a part, made at once. Vertical
// and horizontal lines divide the part's box into n equal strips (and tell the ruler that measures them
// where they lie); radial lines divide the part's main arc, or its largest circle, into n equal sectors
// from its centre. The slicer lives for one call of the canvas, which takes the lines it keeps.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

#include <vector>

class Part;
class PathElement;

class Slicer {
public:
    // The marks lists are those of the rulers measuring x (vertical lines) and y; either may be absent.
    Slicer(Part& part, std::vector<double>* verticalMarks, std::vector<double>* horizontalMarks);
    ~Slicer();
    Slicer(const Slicer&) = delete;
    Slicer& operator=(const Slicer&) = delete;

    void clear();
    // Each answers the number of lines made: 0 for fewer than two pieces.
    int verticalLines(int n);
    int horizontalLines(int n);
    int radialLines(int n);

    DynPtrArray<PathElement> lines;   // owned until taken

private:
    Part& part;
    std::vector<double>* verticalMarks;
    std::vector<double>* horizontalMarks;
    Extent box;
};

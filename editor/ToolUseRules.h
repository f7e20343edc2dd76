#pragma once
// The tool-use rules apart from any window: the cut side a closed island gets by how many islands of the
// part contain it, and the path assignment that moves picked elements into paths of a layer name and a
// compensation side, consecutive elements into one path.

#include <utility>
#include <vector>

class Island;
class Part;
class PathElement;

// The island made an outline (2) and oriented; inside an odd number of the part's other islands it becomes
// a hole (1) and is oriented again. Answers its cut side.
int ToolUseCutSide(Part& part, Island& island);

// Each element (of the island given with it) whose path has another name or compensation side (0 none,
// 1 left, 2 right) goes into a contour path of that name and side: its neighbour's before it or after it when that one already is such a path, else
// a new one at its place, the path it left split around it. The islands met lose their empty paths and are
// oriented again with their leads. Answers the elements moved.
int AssignPaths(Part& part, std::vector<std::pair<Island*, PathElement*>> picks, const char* pathName, int side);

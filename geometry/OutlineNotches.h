#pragma once
// Holes that reach over their part's edge become notches in it. A developed piece may carry an opening that
// straddles its edge (a branch standing across the joint of two pieces opens into both): cut as a hole it
// would overlap the outline, which the cutting order and the checker cannot take. The outline then follows
// the hole's contour where that runs inside it, and the hole goes. Unlike clipping the islands to the
// outline (ProfileSplitter.h), every path keeps its own tags, connectors and marks: the piece's edges still
// carry their connectors and match marks.

class Part;

// Every hole whose contour crosses the outline's in exactly two points is cut out of that outline (the
// outline's own paths kept outside the hole, the hole's paths inside the outline); holes that cross in
// any other way are left as they are. Answers how many holes became notches.
int NotchCrossingHoles(Part& part);
// The openings placed on a developed piece: those whose box misses the outline's go, those that reach over
// its edge notch it (NotchCrossingHoles).
void DropOrNotchOpenings(Part& part);

#pragma once
// Seam flaps that meet at an inner corner of a blank. A flap stands on the left of its edge: a chamfer out
// from the edge's start, a line the flap's width off the edge, a chamfer back to the edge's end (as
// Item::drawBevelledSeamEdge draws it). Where the edges turn in towards each other the two flaps' outlines
// cross or run back along each other; each is cut short where it meets the other, so the outline goes
// round the corner once.

class Item;

struct SeamFlap {
    double length = 0;   // of the edge
    double angle = 0;    // of the edge, degrees
    double width = 0;    // the seam's value on this side
};

// How far along the outlines of a flap ending at a corner and of the next one starting there they are cut
// short: trimEnd off the end of the first, trimStart off the start of the second (0 where they do not
// meet but at the corner).
void SeamFlapCornerTrims(const SeamFlap& ending, const SeamFlap& starting, double& trimEnd, double& trimStart);

// Draws a flap as drawBevelledSeamEdge does (the chamfers plain cuts, the line off the edge the seam's
// path), from trimStart along its outline to trimEnd before its end.
void DrawTrimmedSeamFlap(Item& item, const SeamFlap& flap, int seam, int side, double trimStart, double trimEnd);

#pragma once
// The round openings cut into a cone's development, made loose (for the cone to place round itself):
// drawn as two half arcs, so that one a seam edge cuts through can notch the edge (a whole-circle arc
// cannot be split at the two crossings).

class Island;
class PatternComponent;

// Centred on the origin, starting at the angle; the caller owns it. Null for a diameter not above 0.
Island* LooseRoundOpening(PatternComponent& scratch, double diameter, double startAngle);

#pragma once
// Cuts the plain notch markers of a part into its contours before the part is cut: every notch element
// becomes its V (or slit) and leaves the contour. For a machine that writes pre-kerfed programs the V's
// sides are moved by half the kerf of the tool tables of the two paths meeting at the notch, so the cut
// notch keeps its size; any other machine, or none, cuts with both offsets 0.
//
// A run object: it does its work when made and keeps nothing; the caller drops it at once.

class IslandPath;
class Machine;
class Part;

class NotchApplier {
public:
    // The machine may be null; material and gauge are the part's, handed to the tool tables.
    NotchApplier(Part* part, const Machine* machine, int material, int gauge);

    // Half of "TI04" of the machine's tool table the path's layer names, for the material and gauge; 0
    // without a path, machine or table. The table is only read.
    static double halfToolValue(const IslandPath* path, const Machine* machine, int material, int gauge);

    int applied = 0;   // notches cut
};

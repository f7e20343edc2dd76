#pragma once
// The base of the bracket plates with two parallel rows of n holes running in the direction of an
// incline (C across, D up) from a reference point A left of and B below the plate's origin: the rows'
// first holes lie E along the incline and G / 2 either side of it, pitch F. When the rows' last holes come
// within M of the plate's top-right corner (H across, T up), the corner is cut off square to the rows.
// Checked after developing; an incline whose cosine or sine is 0 would make the edges and cuts divide by 0
// and answers its run or rise in both modes.

#include "items/model/Point3D.h"
#include "items/nonduct/FlatPlate.h"

class BracketPlate : public FlatPlate {
public:
    static constexpr double Tolerance = 0.01;
    // The dimensions both brackets hold in the same places; each goes on from 7 (H).
    enum : int { RefLeft, RefBelow, Run, Rise, FirstHole, Pitch, RowGap };

    int validatesAfterBuild() override { return 1; }

    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, M = 0, d = 0, r = 0, T = 0;
    int n = 0;
    double alpha = 0, cosA = 0, sinA = 0;
    bool secondRow = false, cutCorner = false;
    double cx = 0, cy = 0;

    // The index of the run or rise whose incline divides by 0, or -1.
    int brokenIncline() const;

protected:
    // A to H from parameters 0 to 7, d and M from 11 and 12, n from option 0: the places both brackets give
    // them.
    void readBracketValues();
    // α with its cosine and sine, the row flags and r from the members A to M, d and n.
    void readIncline();
    // The corner cut's lengths along the top edge and down the right edge once T is known.
    void readCornerCut();
    // The first hole's place from the reference point, into the two calculated parameters.
    void writeFirstHole(int xIndex, int yIndex, double offset);
    // The two rows, the pen back at the origin.
    void drawInclinedRows();
    // The refusal of a broken incline, then the part checker's verdict after developing.
    int checkBracket(int check);
    // The model's rows, reference lines and the notes they share: R, R1 (E along), R2 (F further), S1 and
    // S2 (the rows' starts), the end L of the row named by fromFirstRow and M beyond it.
    struct RowPoints {
        Point3D R, R1, R2, S1, S2, last, clear, Rp, X;
    };
    RowPoints drawModelRows(Pattern3d* model, int xIndex, int yIndex, bool fromFirstRow);
};

#pragma once
// The reducing main of the tees whose groups are added on demand: a cone from the inlet diameter D1 to
// the outlet diameter D2 over its length, an extension at each end, developed as one concentric cone
// piece in 1 to 100 pieces from a first split angle. Parameters 0 to 4 and options 0 to 4 are its own.

#include <memory>

class Item;
class Pattern3d;
class RoundBranchPiece;

struct ReducingMain {
    enum : int { Diameter1, Diameter2, Length, Extension1, Extension2, ParameterCount };
    enum : int { Measure1, Measure2, Pieces, FirstSplit, Percentage, OptionCount };

    // The defaults: D1 and D2 300, length 850, no extensions; one piece from 0; D2 not a percentage.
    static void addDimensions(Item& item);
    // Every time: the percentage's special value ("not given", message 44).
    static void upgrade(Item& item);

    // D2 derived from the percentage, both diameters through their size modes, the cone with its split
    // angles (none when the piece count is 0).
    void read(Item& item);
    // 0 (the inlet) unless D1 is larger than D2, 2 for a length that is no positive number; else -1.
    static int check(Item& item);
    // The cone's pieces before the openings are added (piece count not 0).
    void develop(Item& item);
    // The pieces cut at their seams, an opening met by a seam notched on both edges, handed to the item.
    void finish();
    // The cone at the origin along +x with its ends and their annotations.
    void buildModel(Pattern3d& model);

    double D1 = 0, D2 = 0, L = 0, R1 = 0, R2 = 0;
    // The half angle of the cone, degrees.
    double phi = 0;
    int pieces = 0;
    std::unique_ptr<RoundBranchPiece> cone;
};

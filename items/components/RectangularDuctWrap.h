#pragma once
// A straight rectangular duct section of width W, depth D and length L developed into flat pieces: its four
// walls wrapped into one to four pieces by the seam arrangement, its length cut into full usable sheet
// lengths and a remainder when the owner cuts by length, a piece wider than the sheet cut across its girth
// at whole units with the joint seam, and the pieces recorded in the owner's blank list.
//
// Walls 0 to 3 run round the section; even walls are W wide, odd ones D. A piece lies with its length
// along +x and its walls side by side up +y from its first wall. Arrangements: 0 one piece of all walls, 1
// two L pieces, 2 one flat wall and a U piece, 3 four one-wall pieces (each with a seam choice), 4 as 3
// without the seam choice.
//
// The given length stays as given: each development derives its working lengths afresh, so developing
// twice gives the same pieces and records.

#include "items/components/PatternComponent.h"
#include "items/model/ItemOwner.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <vector>

class Island;
class NotchElement;
class Passer;

class RectangularDuctWrap : public PatternComponent {
public:
    enum PieceKind : int { OnePiece, LPiece, UPiece, OneWall, OneWallPlain };
    enum SeamTest : int { WiderWall, EvenWall };

    // One piece of an arrangement: its walls in order, its kind and its title message.
    struct WrapPiece {
        std::vector<int> walls;
        PieceKind kind = OnePiece;
        int title = 0;
    };

    // length -1: the owner's usable sheet length less both end connectors' allowances. The Passer's ints1
    // give the ends A, B and a third connector, ints2 [0] the corner seam, [1] and [2] two more seams for
    // the strips, [3] the joint seam; objects [0] a notch (copied); doubles [2] = 1 the whole-girth form.
    RectangularDuctWrap(Item* owner, double width, double depth, double length, const Passer* passer,
                        int arrangement, int startWall, double unused = 0);
    ~RectangularDuctWrap() override;

    void developFlatPattern() override;
    // A copy of the island on the piece that holds the wall, at along (less end A's allowance) and across
    // from the wall's edge within its piece.
    void placeIslandOnSide(const Island* island, int wall, double along, double across);
    // The run W x D x L from the start point, both ends square.
    void buildModel(const Point3D& start);

    // The start wall this development takes: the length-cut rule, the flat-wall choice, or as given.
    int startWallInUse() const;
    // The pieces of the arrangement from that start wall.
    std::vector<WrapPiece> arrangementPieces() const;
    // Where a wall lands: the index of its piece and its offset within the piece.
    void wallPlace(int wall, int& piece, double& offset) const;
    double wallWidth(int wall) const { return wall % 2 == 0 ? width : depth; }
    // Wider than the wall before it, or as wide and even.
    bool wider(int wall) const;
    // The seam choice t of a piece whose deciding wall (first, or middle of a U) is given, by the mode.
    int seamChoice(PieceKind kind, int wall) const;
    static int SeamChoiceByRule(PieceKind kind, int mode, bool widerWall, bool evenWall);
    // The corner seam values (0 or 1) the first and the last long edge carry for a seam choice.
    static void SeamValuesOfChoice(int choice, int& k0, int& k1);
    // The blank records of an arrangement for the larger and smaller size and the corner seam's values.
    static std::vector<BlankPieceFacts> BlankRecords(int arrangement, double larger, double smaller, double p,
                                                     double q);

    int endA() const { return connectors[0]; }
    int endB() const { return connectors[1]; }

    double width;
    double depth;
    double length;                   // as given (or from the sheet); never changed by a development
    int32_t arrangement;
    int32_t startWall;
    int32_t connectors[3] = {0, 0, 0};   // ends A, B and the third connector
    int32_t seams[3] = {0, 0, 0};        // the corner seam and two more for the strips
    int32_t jointSeam = 0;
    NotchElement* notch = nullptr;       // owned copy, or none
    int32_t wholeGirth = 0;
    double sheetWidth = 2147483647.0;    // unlimited
    double jointMinimum = 0;
    int32_t seamMode = 0;
    int32_t flatWallChoice = 0;
    int32_t open = 0;                    // the fourth wall left out: a three-sided duct
    int32_t splitAcrossWidth = 0;
    int32_t wholeLength = 0;
    int32_t recordBlanks = 0;
    int32_t ownerSplits = 0;
    std::vector<int32_t> cutPositions;   // of the last piece cut across its girth
    int32_t blankCounter = 1;
    int32_t toolSequence = 1;
    double pieceLength = 0;              // the working length of the pieces being drawn

private:
    void developPieces();
    void developPiece(const WrapPiece& piece);
    void cutAcrossGirth(const std::vector<double>& widths, int k0, int k1);
    // The cut positions across a piece of these widths; records its blanks when asked.
    void findGirthCuts(const std::vector<double>& widths, int k0, int k1);
    void splitLastPieceAtCuts(int k0, int k1);
    void recordBlank(double girth, const std::vector<double>& bends);
    void fillBlankRecords();
};

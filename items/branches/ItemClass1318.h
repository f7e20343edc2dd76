#pragma once
// A round duct of diameter Db and length L whose far end sits astride a crossing round pipe of diameter Dm
// (the pipe's axis square to the duct's), with two optional flats on the duct's wall. The surface between
// the plain end and the saddle end is developed by triangulation and cut into one, two or four pieces at
// quarter points of its outline; the model shows the duct and the pipe through it.
//
// Frame: the duct's axis along +y from the plain end at the origin, the pipe's axis along x through
// (0, L, 0); the outline runs from the middle of the saddle on the +x side, down past the first flat
// (height h3, on -z), over the pipe on the -x side with the second flat (h4), and back.
//
// Dimensions: 0 Db, 1 Dm, 2 L, 3 h3, 4 h4, 5 the extension (unused). Options: 0 where the seams go, 1 and 2
// the allowance choices of Dm and Db, 3 and 4 the path values of the saddle edge's two halves per quarter,
// 5 the alternating connector tags of the seams, 6 the number of pieces (1, 2 or 4).

#include "items/model/Item.h"
#include "items/model/PointList.h"

#include <vector>

class ItemClass1318 : public Item {
public:
    static constexpr int32_t TypeId = 1318;
    enum : int { DuctDiameter, PipeDiameter, DuctLength, FirstFlat, SecondFlat, Extension };
    enum : int { SeamPlace, PipeAllowance, DuctAllowance, FirstEdgeValue, SecondEdgeValue, AlternateTags, Pieces };

    explicit ItemClass1318(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    // The duct's length L (lists, reports and costing read it), not the pipe's diameter.
    double length() override;

    // The count of a sector of angle x at S segments a turn: even, rounded up.
    int sectorCount(double x) const;
    // The outline about base point B: the plain end (saddle 0) flattened into the plane y = B.y, the saddle
    // end on the pipe. Also sets the quarter points and the second flat's ends (indexes into the ring; the
    // last point repeats the first).
    std::vector<Point3D> outlineRing(const Point3D& B, int saddle);
    // The quarter points' starts of the pieces, in order round the outline, and whether each piece's start
    // and far seam carry the connector tag.
    struct Piece {
        int from = 0, to = 0;
        int startTag = 1, farTag = 0;
    };
    std::vector<Piece> pieces();

    // Working values of the last readDimensions (angles in degrees).
    double Db = 0, Dm = 0, R = 0, r = 0, L = 0, h3 = 0, h4 = 0, extension = 0;
    double A = 0, s3 = 0, s4 = 0, e = 0, g = 0, c = 0;
    int S = 0;
    int N1 = 0, N2 = 0, N3 = 0, N4 = 0, N5 = 0;
    // Ring indexes: quarter points 1 to 4 (quarter point 1 is 0, and the ring's last index), and the first
    // and last point of the second flat.
    int quarter[4] = {0, 0, 0, 0};
    int flatStart = 0, flatEnd = 0;
    int ringLast = 0;

private:
    void developPiece(const std::vector<Point3D>& plain, const std::vector<Point3D>& saddle, const Piece& piece);
    bool notchedAt(int index) const;
    void drawSeam(double dx, double dy, int tagged);
};

#pragma once
// The item side of the panel body: the two fittings that build a RectBody (shaped ends, class 1267, and
// independent halves, class 1274) draw its pieces and wrapper strips alike, and differ only where these
// hooks say.
//
// A panel part is the piece's face: from the centre line along the piece's outline (start edge line, start
// corner, straight, end corner, end edge line) and back along the centre line; a cut edge takes the place
// of the corner end a split piece lost. Its outline is the body's profile itself, so the wrapper strip,
// whose long edges run through the same sections, is exactly as long as the panel edge it is folded round.
// Panels are drawn as right pieces; the near face's left pieces and the far face's right pieces are then
// mirrored about the centre line.
//
// The part frame: the whole half's straight runs from y = the reference length down (the start corner
// above it, the end corner below), and the face's opening stands where the body placed it for the model.

#include "items/rectangular/RectangularItem.h"

#include <vector>

class Island;
class RectBody;
class RectBodySide;

class RectBodyItem : public RectangularItem {
public:
    ~RectBodyItem() override;

    // Builds the body for the working values with the faces' openings, then its pieces' faces (into the
    // model when there is one; without a model only when withoutModel asks for the pieces' outlines).
    void buildBody(Pattern3d* model, bool withoutModel);
    // The title of every piece, in body order, by its split state, side and face.
    void makeTitles();
    // One panel part per piece in body order, then one wrapper strip per near-face piece.
    void drawPanelsAndStrips();

    // The sections of a piece's outline along its developed length (the wrapper's long edge): start edge line,
    // start corner, straight, end corner, end edge line; a split piece has only those on its side of the cut.
    struct OutlineSections {
        double edge1 = 0, corner1 = 0, straight = 0, corner2 = 0, edge2 = 0;
        double total() const { return edge1 + corner1 + straight + corner2 + edge2; }
    };
    OutlineSections sectionsOf(const RectBodySide& piece);

    RectBody* body = nullptr;          // owned, rebuilt by buildBody
    std::vector<int32_t> titles;       // per piece of the body
    // Working values the classes read.
    double depth = 0;
    double o1 = 0, p1 = 0;             // the far face's opening radius and position
    double o2 = 0, p2 = 0;             // the near face's
    int32_t aLeft = 0, bLeft = 0, aRight = 0, bRight = 0;   // edge flags of the halves

protected:
    // The edge flags from the two edge options: choice 1 or 3 sets A, 2 or 3 sets B.
    void readEdgeFlags(double leftChoice, double rightChoice);

    // The body of the working values (the old one is deleted by the caller).
    virtual RectBody* makeBody() = 0;
    // The straight length the panel frame is measured from.
    virtual double panelReferenceLength() = 0;
    // What a left piece's panel and strip grow by.
    virtual double leftAllowance() { return 0; }
    // The mark or notch at a corner without a radius.
    virtual void drawSharpCorner() { addMarkElement(0); }
    virtual double panelPartAngle() = 0;
    // The cross-edge flags of a piece's strip: f at its start, g at its far end.
    virtual void stripCrossFlags(const RectBodySide& piece, int& f, int& g) = 0;
    // Between the straight and the corner at the start side or the end side of a strip's long edge.
    virtual void addStripJoint(bool /*startSide*/) {}
    // After a strip's long edge, while its path is still the current one.
    virtual void finishStripEdge() {}
    virtual void drawStripHoles(const RectBodySide& /*piece*/, double /*length*/) {}

    // Left pieces (and the patterns that name them) take connectors on the centre line and the cross edges.
    bool centreEdgeFlag(bool left);
    int32_t& flagA(const RectBodySide& piece);
    int32_t& flagB(const RectBodySide& piece);

private:
    void drawPanel(const RectBodySide& piece, int32_t title);
    void drawStrip(const RectBodySide& piece, int32_t title);
    void drawStripEdge(const OutlineSections& sections, const RectBodySide& piece, bool back);
    // An inner island (one "CT" path) holding a circle of the radius about the origin; none for 0.
    static Island* openingOf(double radius);
    // Moves the start of the part's outline off the opening, so that clipping keeps it.
    void startOutsideOpening(const Island& opening, double dy);
};

#pragma once
// Items that are never cut from sheet (kind 9): a job holds them so that their ends chain to the
// neighbouring ducts and so that the 3D view shows them as solids. They develop no flat parts (the base's
// developFlatPattern only empties the part list), declare their ends like any fitting, and their product is
// the model that fillModel builds.
//
// The cable tray family stands on them: open trays of rectangular section in three constructions (a
// channel of walls, a ladder of two side rails joined by rungs, a basket of square wire bars), each fitting
// a class of its own (1338, 1348, 1349, 1350, 1351, 1356). What the classes share lives here: the
// parameter blocks they register under the same label messages, the working values read from those blocks,
// the checks, the end marks and the pieces every model is made of.
//
// A new tray item starts at parameter-set version 1 like every item: its constructor registers only the
// oldest set, and the first ensureCalculated adds the rest step by step, exactly as for an item read from
// an older file. Every model builder must stay bounded on any input, because the 3D view builds models
// before anything validates them: rung counts are clamped here, and the grids cap their own counts.

#include "items/model/Def3DEllipse.h"
#include "items/model/Item.h"

#include <cstdint>
#include <initializer_list>

class Pattern3d;

class ModelOnlyItem : public Item {
public:
    // The one place that answers kind 9.
    int kind() final { return ItemKindModelOnly; }

protected:
    // A length with a millimetre default, in the database's units, in group 0 unless given.
    void addLength(int n, double millimetres, int32_t label, int group = 0);
    // An angle in degrees (not a length).
    void addAngle(int n, double degrees, int32_t label, int group = 0);
};

class TrayItem : public ModelOnlyItem {
public:
    // Construction values; each class offers its own subset (1356 gives value 1 to the rod-joined basket).
    enum : int { Channel = 0, Ladder = 1, ClosedBox = 2, Basket = 3, RodBasket = 4 };
    // The rung count option's range.
    static constexpr int FewestRungs = 2;
    static constexpr int MostRungs = 20;

    int category() override { return CategoryRectangular; }
    // Two rectangular ends sized by parameters 0 and 1 (the width and the depth).
    void declareConnectors() override;

    // The working values of the shared blocks, read by readRungBlock and readWireBlock.
    double railThickness = 0;
    double rungWidth = 0;
    double rungHeight = 0;
    double rungDepth = 0;      // from the rails' top edge (or the tray's open side) to the rung's face
    double firstRung = 0;      // from the free end of an extension to the centre of its rung
    double wireSize = 0;
    double pitchAlong = 0;
    double pitchAcross = 0;

protected:
    // Label messages the classes share.
    static constexpr int32_t WidthLabel = 50, DepthLabel = 1, AngleLabel = 3, RadiusLabel = 6, LengthLabel = 120;
    static constexpr int32_t ExtensionLabel = 1047, CornerLabel = 71;
    // The shapes of an inner corner or wall: curved, or one flat face on the chord.
    static const int32_t CornerShapes[];
    // Which faces a bend (Pattern3d::addRectangularBend) or a straight piece (addSectionPiece) leaves out:
    // none, the top, a bend's inner wall or a piece's +y side, a bend's outer wall.
    enum : int { AllFaces = -1, OpenTop = 0, OpenSide = 1, OpenHeel = 3 };

    // --- registration
    // The rail and rung block from parameter first on: rail thickness, rung width, rung height, rung depth,
    // first rung offset.
    void addRungBlock(int first, double rungDepthDefault, double firstRungOffsetDefault);
    // The wire block from parameter first on: wire size, pitch along, pitch across.
    void addWireBlock(int first);
    // Option k: the rung count, an integer from 2 to 20.
    void addRungCountOption(int k);
    // The next option: the construction with its three first choices.
    void addConstructionOption(int orderKey);
    // The bottom pattern's two upgrade steps: below version added, option k joins as it began (none or
    // lines); below the next version it chooses none, lines or slots under its later label, and options
    // k + 1 and k + 2 (the slot width and length) join it.
    void upgradeBottomPattern(int k, int added);

    // --- working values
    void readRungBlock(int first);
    void readWireBlock(int first);
    // Option k truncated and held within the rung count's range, so that no stored value makes the model
    // loop beyond it.
    int rungCount(int k);
    // Option k truncated: the construction, the bottom pattern's kind.
    int optionChoice(int k);

    // --- checks, each answering the first position refused or DimensionsValid
    // Sizes below the unit scale.
    int checkSizes(std::initializer_list<int> positions);
    // Lengths below 0.
    int checkNotNegative(std::initializer_list<int> positions);
    // Angles outside the open range (low, high).
    int checkAngle(int n, double low, double high);
    // The wire block from first on: a wire size of 0 or less; pitches of 0 or less, and (withWire) below
    // the wire size, which would put the bars into each other.
    int checkWireBlock(int first, bool withWire);
    // DimensionsRefused for a rung count outside its range.
    int checkRungCount(int k);

    // --- the model's pieces
    // The end mark of end number end (1-based) at the middle of the end face, facing the end's width axis;
    // the builder sets it outside the end. boxCode 1 and 2 stand the mark on a vertical width axis.
    static void addEndMark(Pattern3d& model, const Point3D& at, double direction, int end, int boxCode = 0,
                           double tilt = 0);
    // A closed rung of the rung block's section, length long from start, turned about x, y and z.
    void addRung(Pattern3d& model, const Point3D& start, double length, double az, double ay = 0, double ax = 0);
    // A basket of the wire block from origin, its length along +x before the turns.
    void addBasket(Pattern3d& model, const Point3D& origin, double width, double height, double length, double ax,
                   double ay, double az, int middle = 0);
    // The outer wall (heel) a bend asks for (0 curved, 1 three flat faces, other two flat faces) as the bend
    // can have it: two faces meet where the end tangents cross, which they never do at 180 degrees and
    // beyond. The check refuses such angles, but a model built before any check must stay finite, so the
    // heel is curved there.
    static int heelFor(int wanted, double angle);
    // An arc of the model's segment setting about centre, counter-clockwise from start to end degrees.
    Def3DArc trayArc(const Point3D& centre, double radius, double start, double end);
    // A rod of the wire size between two points.
    void addRod(Pattern3d& model, const Point3D& from, const Point3D& to);
    // The bottom pattern of kind option k (slot width and length options k + 1 and k + 2) on a tray running
    // from origin along angle.
    void addBottomPattern(Pattern3d& model, const Point3D& origin, double width, double height, double length,
                          double angle, int k);
};

#pragma once
// One splitter of a rectangular bend: a turning blade between throat and heel, concentric with neither
// but laid, like the heel, so that it keeps its share of the width from inlet to outlet. The piece works
// out where the blade runs (its radius, its arc and the straights at both ends), develops the flat blank
// of the blade, draws the blade's centre line and fixing-hole row onto the owner's cheek, and adds the
// blade to the owner's model.
//
// The blade's record is that of the job item's first splitter set (SplitterRecordFacts); its positions
// across the bend are the record's for the larger of the two widths. The pieces are made by
// BuildSplitterPieces, one per position.
//
// Plan of the owner's cheek: the pen stands at the throat's corner at the bend's first end (width1), the
// blade runs from there along +y by its first straight, turns counter-clockwise through its arc (mirrored:
// clockwise) and leaves along its second straight.

#include "items/components/PatternComponent.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <memory>
#include <vector>

class Pattern3d;

class SplitterPiece : public PatternComponent {
public:
    SplitterPiece(Item* owner, double width1, double width2, double throatRadius, double bendAngle, double height,
                  int index, int titleMessage, int endConnector2, int endConnector1, double inletOffset,
                  double outletOffset);

    // The flat blank; nothing when the record makes none.
    void developFlatPattern() override;
    // As the owner: the blank's title then carries the owner's pass.
    int wantsSecondPass() override { return owningItem->wantsSecondPass(); }
    // The blade's developed length: its arc and both straights.
    double length() override;
    double heightValue() const { return height; }
    // The centre line and the fixing holes onto the owner's current part, from the owner's pen.
    void drawVaneLine(int mirror);
    void drawMarks(int mirror);
    // The blade's two edges in the target model, the second lowered by depth.
    void buildModel(Pattern3d& target, const Point3D& origin, int mirror, double depth);

    // The pitch the holes are spread at over a run: at most the given one, the run's ends holeEndOffset in,
    // whole intervals (at least two). 0 when the given pitch is not above 0: no holes.
    static double evenPitch(double run, double endOffset, double pitch);

    SplitterRecordFacts record;
    int32_t makesBlank = 0;
    int32_t endConnector1;
    int32_t endConnector2;
    int32_t offsetMode = 0;
    double outletOffset;
    double inletOffset;
    double holeSize = 0;
    double holePitch = 0;
    double throatOffset = 0;
    double startAngle = 0;
    double endAngle = 0;
    double position = 0;
    double straight1 = 0;
    double straight2 = 0;
    double radius = 0;
    double bendAngle;
    double height;
    double tabHeight2 = 0;
    double tabShoulder2 = 0;
    double holeEndOffset = 0;
    int32_t index;
    int32_t titleMessage;
    bool placed = false;   // the record has position index across the bend

private:
    // The owner's pen from the throat's corner to where the blade leaves the first end.
    void penToBlade(int mirror);
};

using SplitterPieces = std::vector<std::unique_ptr<SplitterPiece>>;

// Empties the list, then one piece per blade position of the job item's first splitter set (none without a
// set, a record or positions), with the arguments of the piece's constructor.
void BuildSplitterPieces(Item& owner, SplitterPieces& list, double width1, double width2,
                         double throatRadius, double bendAngle, double height, int titleMessage, int endConnector2,
                         int endConnector1, double inletOffset, double outletOffset);

#pragma once
// A segmented round bend whose gores are cut from one straight tube: the flat part is a strip as wide as the
// girth, to be rolled into the tube, carrying the cuts that part the gores. The gores lie head to tail, each
// turned against the last so that the heel of one meets the throat of the next; as many whole bends as fit
// are laid out (or full gores only, or pairs of end gores), and the rest of the tube is cut into fillers of
// up to three given lengths.
//
// Dimensions: 0 the diameter, 1 the radius (throat or centreline by the owner's switch), 2 the angle, 3 and 4
// the extensions. Options: 0 gores, 1 size measure, 2 layout, 3 the tube's length, 4 to 6 filler lengths.

#include "items/round/RoundBendItem.h"

#include <memory>
#include <vector>

class RoundSegmentedBend;

class ItemClass1328 : public RoundBendItem {
public:
    static constexpr int32_t TypeId = 1328;

    explicit ItemClass1328(int32_t patternNumber = 0);
    ~ItemClass1328() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int kind() override { return 5; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(2); }

    // One step up the tube: a move along it, a straight cut across it, or a gore joint's cut (mirrored
    // for even gores).
    struct TubeStep {
        enum Kind { Move, StraightCut, JointCut } kind;
        double length = 0;
        int mirrored = 0;
    };
    struct TubeLayout {
        std::vector<TubeStep> steps;
        double rest = 0;      // the tube left uncut at the end
        int fillers = 0;
        int joints = 0;
        int straightCuts = 0;
    };
    // The cuts up a tube of the given length for the current dimensions (after readDimensions); the gap,
    // joint and end allowances as the development reads them.
    TubeLayout layOut(double tube, double gap, double joint1, double joint2, double end1, double end2) const;

    double diameter = 0, throat = 0, tubeLength = 0;
    std::unique_ptr<RoundSegmentedBend> bend;
};

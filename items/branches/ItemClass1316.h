#pragma once
// The reducer with rings of openings: the reducing main (a cone from D1 to D2 over its length) with any
// number of rings of equal openings cut into its wall, added one at a time through the item's own command.
// A ring stands at one position from the outlet end (along the wall or along the axis, to the openings'
// centres or near edges) and spaces its openings evenly round the cone from a start angle; an opening is
// the mouth of a round branch square to the wall (type 0), a circle (1) or a rectangle (2). The model
// shows a short stub on each opening.
//
// Ring j has five parameters from 5 + 5j and its type at option 7 + j; the ring count is element 0 of the
// stored ints.

#include "items/branches/ReducingMain.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class Island;

class ItemClass1316 : public Item {
public:
    static constexpr int32_t TypeId = 1316;
    static constexpr int FirstGroup = 5, GroupStride = 5, FirstTypeOption = 7;
    // The most openings one ring cuts: one a degree.
    static constexpr int MostOpenings = 360;
    enum : int { OpeningSize, OpeningSecondSide, RingPosition, OpeningCount, FirstAngle };
    enum : int { AlongAxis = ReducingMain::OptionCount, ToNearEdge };
    enum : int { TypeBranchMouth, TypeCircle, TypeRectangle };

    explicit ItemClass1316(int32_t patternNumber = 0);
    ~ItemClass1316() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void prepareParameters() override;
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    // The cone's length.
    double length() override { return parameterValue(ReducingMain::Length); }
    int valueFor(String& text) override;
    void optionDialog() override;

    void addOpeningGroup(int type);
    int groupCount() const;
    static int groupStart(int j) { return FirstGroup + GroupStride * j; }
    // The angles round the cone of ring j's openings: none for a count below 1.
    std::vector<double> openingAngles(int j);
    // Ring j's position along the axis from the outlet end, to the openings' centres.
    double axialCentre(int j);

    struct Ring {
        int group = 0;
        int type = 0;
        std::unique_ptr<Island> outline;
    };

    ReducingMain main;
    std::vector<Ring> rings;
    bool alongAxis = false, toNearEdge = false;
};

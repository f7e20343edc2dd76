#pragma once
// A straight round or flat-oval main with one or two rectangular taps standing out of its side at a rotation
// round its axis. A tap may end in a flat flange panel (57, 840, 843) in place of a connector, or (904) in a
// taper from its opening up to the branch rectangle. The main is developed only with a seam count; without
// one only the taps and the frames round their openings are drawn.
//
// Dimensions: 0 main size (oval: the major), 24 the oval's minor, 1 main length, 2 and 3 the main's
// extensions; tap g (from 0) from 9g + 4: width, depth, length, position, offset, extension, flange panel
// width (904: the opening's width), height and corner radius; rotations 22 and 23. Options: 0 the main's
// allowance choice, 1, 2 and 12 the taps' values, 4 and 5 the main's and the taps' seam counts, 6 the main's
// first seam, 7 the openings' value, 8 and 11 the frame margins across and along the main, 9 and 10 the taps'
// arc notches, 13 the tap length of 904.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RectangularBranchStub;
class RectangularTaperWalls;
class RunWrap;

class ItemClass1260 : public Item {
public:
    static constexpr int32_t TypeId = 1260;
    static constexpr int32_t CurrentVersion = 8;
    enum : int { MainSize, MainLength, MainExtension1, MainExtension2, Rotation1 = 22, Rotation2 = 23, MainMinor = 24 };
    enum : int {
        TapWidth, TapDepth, TapLength, TapPosition, TapOffset, TapExtension, PanelWidth, PanelHeight, PanelRadius
    };
    enum : int {
        MainAllowance, TapValue1, TapValue2, HiddenValue, MainPieces, TapPieces, MainSeam, OpeningValue,
        FrameAcross, ArcNotchSpacing, ArcNotchValue, FrameAlong, TapValue3, TaperTapLength
    };

    explicit ItemClass1260(int32_t patternNumber = 0);
    ~ItemClass1260() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int primaryDrawFlag() override;
    double length() override;
    int classFlagB() override { return hasMainDuct() ? 1 : 0; }

    static int groupStart(int g) { return 4 + 9 * g; }
    bool isOval() const;
    bool hasPanel() const;
    bool isOneTap() const;
    // The main is developed, or the job item does not draw the connectors in the model.
    bool hasMainDuct();
    // Option 4's and option 5's counts: choice 3 is four pieces.
    int mainSeamCount();
    int tapSeamCount();

    // The working values of the last readDimensions.
    std::unique_ptr<RunWrap> main;
    std::unique_ptr<RectangularTaperWalls> taper;   // pattern 904's
    DynPtrArray<RectangularBranchStub> taps{true, 4};   // owning
    std::vector<int> tapGroups;
    double L = 0;
};

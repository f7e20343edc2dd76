#pragma once
// The rectangular straight duct W x D x L with a connector at each end. It chooses how its girth is wrapped
// from sheet pieces (a construction: one piece, two Ls, a flat wall and a U, four seamed walls, four plain
// walls), hands the sizes to a duct wrap that develops the pieces, and cuts up to three rectangular openings
// into the wrap. While its pieces fit no sheet it develops again with the next construction (0, 2, 1, 3, 4),
// then once more with the user's own.
//
// Variants by pattern number: 866 takes its construction and length rule from the takeoff settings, 35
// always follows them, 36 is of kind 2, 340 carries the openings, 410 to 412 are the ONorm straights (412 a
// double-walled one with an inner run), 1 and 25 read their construction from the dimension record.
//
// Dimensions: 0 W, 1 D, 2 L, 3 to 17 the three openings (along, across, size along, size across, corner
// radius), 18 and 19 the outer and inner lengths of 412, 20 and 21 its inner depth and width. The item's
// int list holds one entry: 1 while the item follows the takeoff rules.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

class RectanglePanel;
class RectangularDuctWrap;

class ItemClass1223 : public Item {
public:
    static constexpr int32_t TypeId = 1223;
    static constexpr int32_t CurrentVersion = 12;

    explicit ItemClass1223(int32_t patternNumber = 0);
    ~ItemClass1223() override;

    int32_t classId() const override { return TypeId; }
    int setSize(double size) override;
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryRectangular; }
    int kind() override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    int onormFlag() override;
    double onormDimensionValue(int code) override;
    const char* onormShortName() override { return "KG"; }
    double onormSecondDerivedValue() override;
    double onormSecondDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int isRoundOrOval() override { return patternNumber == OpeningsPattern; }
    double length() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return 2; }
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int validatesAfterBuild() override { return classFlagA(); }
    int wantsSecondPass() override { return 1; }
    int classFlagA() override;
    int keepsExtraAttachment() override { return patternNumber == OpeningsPattern; }
    const char* helpTopic() override;
    int offersField491() override { return 1; }
    int reportFlagA() override { return classFlagA(); }
    int reportFlagB() override { return !classFlagA(); }
    double onormValue() override;

    // The width of the widest piece of a construction across the girth; 0 for any other code.
    static double PieceWidth(int code, double width, double depth, double seam0, double seam1);
    // The code the wrap is given: 0 to 3 as they are, 4 for every other.
    static int WrapArrangement(int code) { return code >= 0 && code <= 3 ? code : 4; }
    // The construction after code when the pieces fit no sheet: 0, 2, 1, 3, 4.
    static int NextConstruction(int code);
    // L is one of the standard lengths, within the units' tolerance.
    static bool IsStandardLength(double length, CursorList<double>& standardLengths, double tolerance);

    static constexpr int OpeningsPattern = 340;
    static constexpr int TakeoffPattern = 866;
    static constexpr int DoubleWallPattern = 412;

    // The working values of the last readDimensions.
    double width = 0;
    double depth = 0;
    double runLength = 0;            // -1: from the stock
    double innerLength = 0;          // 412
    double widthLimit = -1;          // -1: none
    int32_t construction = 0;        // -1: none fits
    bool standardLength = false;
    bool fixedSize = false;
    bool computingLength = false;
    bool retrying = false;
    int32_t retryState = 0;
    int32_t developments = 0;        // developments of the last developFlatPattern
    RectangularDuctWrap* outerRun = nullptr;   // owned
    RectangularDuctWrap* innerRun = nullptr;   // owned, 412 only
    DynPtrArray<RectanglePanel> panels;        // owned

private:
    double pieceWidth(int code);
    void chooseByTakeoff();
    void applyPlainRule();
    void readOpenings();
    // The position along of the first opening that overlaps or touches an earlier one on its side; -1 none.
    int firstOpeningOnAnother();
    void buildRuns();
    void deleteRuns();
    void clearPanels();
    bool retryStep();
    void hideUnlessTakeoff(int k);
};

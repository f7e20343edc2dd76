#pragma once
// The bullhead tee: one inlet W0 x D parting into two outlets bent through 90 degrees to opposite sides.
// Side 1 rises S1 from the inlet, turns left about a throat of radius R1 and runs E1 to outlet 1 (W1);
// side 2 rises S2, turns right about R2 and runs E2 to outlet 2 (W2). The heel joins the tops of the two
// outlets: E1 level, a straight that may slope, E2 level. Options add air turns in each branch (square
// throats), splitter vanes concentric with the throats and divider blades from the split point.
//
// Cheek plan: the inlet on the x axis from (0, 0) to (W0, 0), the air entering upwards; outlet 1's face at
// x = -(R1 + E1), outlet 2's at W0 + R2 + E2. The model centres the inlet on x = 0 with the cheeks at
// z = D/2 and -D/2.
//
// Dimensions: 0 W0, 1 W1, 2 W2 (not given: W1), 3 D, 4 R1, 5 R2, 6 S1, 7 S2, 8 E1, 9 E2; added by the
// upgrade: 10 H (outlet offset when S2 is not a dimension), 11 and 12 the divider lengths, 13 and 14 the
// vane radii, 15 the split point on the inlet.

#include "items/components/AirturnPiece.h"
#include "items/rectangular/RectangularItem.h"

#include <memory>

class NotchElement;

class ItemClass1218 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1218;
    static constexpr int32_t CurrentVersion = 8;
    static constexpr int32_t ModelOnlyPattern = 879;
    static constexpr int32_t SquarePattern = 13;

    explicit ItemClass1218(int32_t patternNumber = 0);
    ~ItemClass1218() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int kind() override { return patternNumber == ModelOnlyPattern ? ItemKindModelOnly : ItemKindOrdinary; }
    void prepareParameters() override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int type) override;
    const char* onormShortName() override { return patternNumber == 255 ? "TS" : ""; }
    double onormSecondDerivedValue() override;
    double onormSecondDimensionValue(int type) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int airturnSetCount() override;
    int primaryDrawFlag() override;
    int alternateDrawFlag() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    int connectorKind(int i) override;
    int setParameter(int n, double value) override;
    int wantsSecondPass() override { return patternNumber != ModelOnlyPattern; }
    int reportFlagB() override { return 1; }
    double onormValue() override;

    // Takes the connectors' allowances off the runs before and after the throats; what a run cannot take
    // makes its throat smaller. The derived values follow.
    void applyConnectorAllowances();
    void makeAirturnPieces();

    // Working values of the last readDimensions.
    double W0 = 0, W1 = 0, W2 = 0, D = 0, R1 = 0, R2 = 0, S1 = 0, S2 = 0, E1 = 0, E2 = 0, H = 0;
    double B = 0, A = 0, T = 0, U1 = 0, U2 = 0;
    double theta = 0, F = 0, L1 = 0, L2 = 0, V1 = 0, V2 = 0;
    bool chord = false, onePiece = false, vane1 = false, vane2 = false, divider1 = false, divider2 = false,
         singleStrip = false;
    int32_t N0 = 1, N1 = 3, N2 = 2;   // the end numbers of the inlet and the two outlets
    std::unique_ptr<AirturnPiece> airturn1, airturn2;   // owned, or none

private:
    void deriveValues();
    // The heights at which the two dividers leave the heel's slope, the later for the straight blade.
    void dividerStarts(double& y1, double& y2) const;
    void drawAirturnMarks(bool onePieceBody);
    void drawSplitterMarks();
    void drawCheek(bool mirrored, const NotchElement& notch);
    void drawOnePieceBody(const NotchElement& notch);
    void drawSplitterParts();
};

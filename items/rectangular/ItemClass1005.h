#pragma once
// The rectangular bend: a duct of depth D turning through the angle A from an inlet W x D to an outlet
// W2 x D, with a throat radius r, a heel radius R (computed when not given, 0 for a square heel or a
// mitred one), straight extensions at both ends, splitters or air turns, and notches at the bend lines.
// One class serves the plain bends, the ONorm-numbered ones (codes 20, 21, 30, 31, 250 "BO", 251 "KN"),
// the mitred variants (354 at 45 degrees, 526), the offset inlet (761) and a model-only entry (878).
//
// Dimensions: 0 W, 1 D, 2 W2, 3 A (degrees), 4 and 5 the inlet and outlet extensions on the throat side,
// 6 r (special values: the larger width, half of it), 7 R; 8 and 9 the heel's straight runs of mitred
// bends (8 also the offset of pattern 761). Option 3 splits the throat wrapper (its corner drawn as a
// chord), 13 makes both cheeks one piece (square heels only), 19 the heel strip one, two, or one that falls
// back to two when no sheet takes it.
//
// Flat plan of the cheek: the inlet's heel corner at (0, 0), the inlet edge running at the angle A; the
// throat's arc turns counter-clockwise from 0 to A about the bend centre, the heel's clockwise from A to 0.
// The model puts the bend centre at the origin, the top cheek at z = 0 and the bottom one at -D.

#include "items/components/AirturnPiece.h"
#include "items/components/SplitterPiece.h"
#include "items/rectangular/RectangularItem.h"

#include <memory>

class NotchElement;

class ItemClass1005 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1005;
    static constexpr int32_t CurrentVersion = 9;
    static constexpr int32_t ModelOnlyPattern = 878;
    static constexpr int32_t OffsetPattern = 761;

    explicit ItemClass1005(int32_t patternNumber = 0);
    ~ItemClass1005() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int kind() override { return patternNumber == ModelOnlyPattern ? ItemKindModelOnly : ItemKindOrdinary; }
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int type) override;
    const char* onormShortName() override;
    double onormSecondDerivedValue() override;
    double onormSecondDimensionValue(int type) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int splitterSetCount() override;
    int airturnSetCount() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(3); }
    int connectorKind(int i) override;
    int classCode() override { return 3; }
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int wantsSecondPass() override { return patternNumber != ModelOnlyPattern; }
    int modelDrawFlag() override { return 1; }
    int reportFlagB() override { return 1; }
    double onormValue() override;

    bool isMitred() const { return mitred; }

    // Working values of the last readDimensions.
    double W = 0, D = 0, W2 = 0, A = 0;
    double r = 0, R = 0;
    double computedHeel = 0;          // the heel radius that keeps the bend's widths
    double e1 = 0, e2 = 0, h1 = 0, h2 = 0;
    double offsetRun = 0, offsetLength = 0, offsetAngle = 0;
    bool onorm30 = false, splitThroat = false, onePiece = false, mitred = false, mitre45 = false,
         offsetMode = false;

    SplitterPieces splitters;                 // owned, one per splitter position
    std::unique_ptr<AirturnPiece> airturn;    // owned, or none

private:
    // The connector allowances of both ends off the extensions; with add they are put back on after.
    void applyConnectorAllowances(bool add);
    void rebuildPieces();
    void drawMarks(bool onePieceCheeks);
    void drawCheek(bool mirrored, const NotchElement& throatNotch, const NotchElement& heelNotch);
    void drawOnePieceCheeks(const NotchElement& throatNotch, const NotchElement& heelNotch);
    void drawThroatWrapper(const NotchElement& throatNotch);
    void drawHeelStrips(const NotchElement& heelNotch);
    void drawHeelPanel();
    int seamPieces();
};

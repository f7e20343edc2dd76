/*
 * Makes a round stub set on a main or on a face, with an optional plate round its opening. The
 * parameters and options are turned by readDimensions into a RoundStubPiece, which the check, the
 * blanks and the model all rebuild before they use it. The pattern number selects the variant: it
 * decides which parameters are hidden, how the stub's length is measured and which record fields
 * are read. Later additions to the parameter set come in through upgradeParameters, not the
 * constructor.
 */
#include "items/further/ItemClass1237.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "items/components/RoundStubPiece.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemOwner.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <vector>

namespace {

// In these lists -1 closes the choices. The code tests the chosen index, such as SeamCount 2 or
// PlateChoice 2, so reordering a list changes what those tests mean.
const int32_t StubSeamCounts[] = {1132, 990, 991, -1};
const int32_t StubPlates[] = {1732, 990, 991, -1};
const int32_t StubOpeningStates[] = {385, 142, -1};
const int32_t StubSizeMeasures[] = {113, 114, 115, -1};
const int32_t StubMeasures[] = {120, 3, -1};
const int32_t StubKeptChoices[] = {66, 65, -1};
constexpr int32_t FacePattern = 16, AngledFacePattern = 24, OpeningPattern = 345;
constexpr double StubNotGiven = 1e6;
// 3D placements of the annotations.
constexpr int StubWideView = 27, StubView = 9, StubPlateView = 36;
constexpr int StubLineViews = 63, StubLineStyle = 4;
// The plate's two halves meet at its middle; the line runs this far past its edges.
constexpr double StubSplitReach = 100;

} // namespace

ItemClass1237::ItemClass1237(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // OpeningLength, SecondExtension, EffectiveMeasure and KeptChoice are missing here because
    // upgradeParameters adds them by version.
    addParameter(InDatabaseUnits(new Parameter(MainDiameter, 400, 194, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(StubDiameter, 200, 1088, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(StubLength, 300, 120, UnitKindLength)));
    addParameter(new Parameter(Angle, 45, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(PlateWidth, 500, 1481, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(PlateHeight, 500, 1482, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(PlateOffset1, 0, 212, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(PlateOffset2, 0, 213, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(EndExtension, 50, 1380, UnitKindLength)));
    addOption(new ChoiceOption(SeamCount, 1, 1126, StubSeamCounts));
    addOption(new ChoiceOption(PlateChoice, 1, 1731, StubPlates));
    addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
    addOption(new ChoiceOption(OpeningCalculated, 0, 1730, StubOpeningStates));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new ChoiceOption(SizeMeasure, 0, 112, StubSizeMeasures));
    addOption(new RangeOption(StubAllowance, 0, 0, 100, 199));
    this->patternNumber = patternNumber;
}

ItemClass1237::~ItemClass1237() = default;

// Brings an item up to the current parameter set one version at a time: an item at version 3 runs
// the steps for 4, 5 and the last one, and skips those before. The hiding and marking below the
// steps stand outside the version tests and so run on every call.
void ItemClass1237::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addOption(new ChoiceOption(EffectiveMeasure, 0, 2497, StubMeasures));
    }
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addParameter(InDatabaseUnits(new Parameter(OpeningLength, StubNotGiven, 3856, UnitKindLength)));
    }
    if (parameterSetVersion < 4) {
        parameterSetVersion = 4;
        if (patternNumber == OpeningPattern && owner)
            owner->setSettingWord(1);
    }
    if (parameterSetVersion < 5) {
        parameterSetVersion = 5;
        addOption(new ChoiceOption(KeptChoice, 0, 4309, StubKeptChoices));
    }
    // This step is tied to CurrentVersion and not to a number of its own. If the constant is
    // raised, items that already have SecondExtension would enter it again, so the step needs a
    // fixed number before another is added after it.
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addParameter(InDatabaseUnits(new Parameter(SecondExtension, 0, 1047, UnitKindLength)));
    }
    if (patternNumber != OpeningPattern)
        hideParameter(OpeningLength);
    setParameterSpecialValue(OpeningLength);
    if (patternNumber != FacePattern)
        hideParameter(SecondExtension);
    faceVariant = patternNumber == FacePattern;
    angledFaceVariant = patternNumber == AngledFacePattern;
    // Neither face pattern has a main diameter to give. Pattern 16 hides EndExtension as well,
    // while pattern 24 keeps it.
    if (faceVariant) {
        hideParameter(MainDiameter);
        hideParameter(EndExtension);
        hideParameter(OpeningLength);
        hideOption(OpeningCalculated);
    }
    if (angledFaceVariant) {
        hideParameter(MainDiameter);
        hideOption(OpeningCalculated);
        hideParameter(OpeningLength);
    }
    setParameterPrimary(PlateOffset1);
    setParameterPrimary(PlateOffset2);
    setParameterSpecialValue(EndExtension);
    setParameterSpecialValue(SecondExtension);
}

void ItemClass1237::declareConnectors()
{
    if (patternNumber == FacePattern)
        declareConnectorWithDamper(StubDiameter, StubDiameter, 2, -1, "");
    else
        declareConnector(StubDiameter, StubDiameter, 2, -1, "", 1);
    declareSeam(0, 0, "");
    declareSeam(0, 0, "");
}

// The stub's half diameter divided by the tangent of its angle: diameter 200 at 45 gives 100, at
// 135 it gives -100, so beyond 90 a subtraction lengthens. It reads the parameter itself, not the
// diameter that readDimensions adjusts for the connector.
double ItemClass1237::halfDiameterOverTan()
{
    // cos / sin: a square stub (90) adds nothing, and an angle of 0 (refused by the check) no infinity.
    const double a = parameterValue(Angle), s = sind(a);
    return s == 0 ? 0 : (parameterValue(StubDiameter) / 2) * cosd(a) / s;
}

// Every call replaces the stub, so a pointer into the previous one is dead afterwards. Callers use
// the stub only after this has run.
void ItemClass1237::readDimensions()
{
    stub.reset();
    ensureCalculated();
    width = parameterValue(PlateWidth);
    height = parameterValue(PlateHeight);
    offset1 = isParameterActive(PlateOffset1) ? parameterValue(PlateOffset1) : 0;
    offset2 = isParameterActive(PlateOffset2) ? parameterValue(PlateOffset2) : 0;
    const double D = sizeWithConnectorParam(parameterValue(MainDiameter), 1, SizeMeasure, 0);
    const double d = sizeWithConnectorParam(parameterValue(StubDiameter), 2, SizeMeasure, 1);
    double L = parameterValue(StubLength);
    const double a = parameterValue(Angle);
    // With the owner's setting on, pattern 16 has its length shortened before the piece is made:
    // 300 at 45 with diameter 200 becomes 200. The parameter itself stays as entered.
    if (patternNumber == FacePattern && ownerSetting())
        L -= halfDiameterOverTan();
    if (patternNumber == OpeningPattern)
        surfaceFlag = !ownerSetting();
    const double e1 = isParameterActive(EndExtension) ? parameterOrConnectorValue(EndExtension, 1) : 0;
    const double e2 = isParameterActive(SecondExtension) ? parameterOrConnectorValue(SecondExtension, 1) : 0;
    // g stays -1 unless a plain opening length was entered and the option does not ask for a
    // calculated one.
    double g = -1;
    int calculated = 0;
    if (isParameterActive(OpeningLength)) {
        if (optionValue(OpeningCalculated) == 1) {
            markParameterCalculated(OpeningLength);
            calculated = 1;
        } else {
            setParameterPrimary(OpeningLength);
            if (isParameterPlain(OpeningLength))
                g = parameterValue(OpeningLength);
        }
    }
    stub = std::make_unique<RoundStubPiece>(this, d, D, L, a, e1, surfaceFlag, angledFaceVariant, calculated,
                                            isParameterActive(MainDiameter), 0, 0, 0, g,
                                            optionValue(KeptChoice) == 0, e2);
    // The piece works out the opening length, so it can be written back only once the stub exists.
    // A calculated value replaces the parameter's; the fallback is set in both cases.
    if (isParameterActive(OpeningLength)) {
        if (calculated)
            setCalculatedParameter(OpeningLength, stub->openingLength());
        setParameterFallback(OpeningLength, stub->openingLength());
    }
}

// Returns the index of the first parameter refused, or DimensionsValid. Diameters and angle are
// tested before readDimensions builds a stub from them. The negated comparisons also refuse a NaN,
// which a plain "<= 0" would let through.
int ItemClass1237::checkDimensions(int)
{
    if (isParameterActive(MainDiameter) && !(parameterValue(MainDiameter) > 0))
        return MainDiameter;
    const double d = parameterValue(StubDiameter);
    // A stub as wide as the main passes: 400 on 400 is accepted, 401 is not.
    if (!(d > 0) || (isParameterActive(MainDiameter) && d > parameterValue(MainDiameter)))
        return StubDiameter;
    const double a = parameterValue(Angle);
    if (!(a > 0 && a < 180))
        return Angle;
    readDimensions();
    // A stub that cannot be built from diameters and angle that passed is reported against its
    // length.
    if (!stub || !stub->buildable())
        return StubLength;
    if (isParameterActive(OpeningLength) && isParameterPlain(OpeningLength) && optionValue(OpeningCalculated) == 0 &&
        !(parameterValue(OpeningLength) > 0))
        return OpeningLength;
    const int plate = int(optionValue(PlateChoice));
    // A size of 0 is accepted and simply gives no plate; only negative sizes are refused, the
    // width first.
    if (plate > 0 && (width < 0 || height < 0))
        return width < 0 ? PlateWidth : PlateHeight;
    return DimensionsValid;
}

// The second seam lies half way round, counted modulo n + 8. With n 24 there are 32 positions, so
// a first seam at 20 puts the second at (20 + 16) % 32 = 4. No seams give an empty list.
std::vector<int32_t> ItemClass1237::seamIndexesFor(int n)
{
    std::vector<int32_t> list;
    const int count = int(optionValue(SeamCount));
    if (count <= 0)
        return list;
    const int first = segmentIndexForAngle(optionValue(SeamAngle), n, 0);
    list.push_back(first);
    if (count == 2)
        list.push_back((first + (n + 8) / 2) % (n + 8));
    return list;
}

// Adds the stub's pieces first, then the plate, then the damper blades. This order matters,
// because splitPlateInHalves takes the last part in the list to be the plate.
void ItemClass1237::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const int n = diameterRowValue(stub->diameter);
    // Seam choice 0 leaves the stub out of the blanks; the plate is still made.
    if (optionValue(SeamCount) > 0) {
        stub->seamIndexes = seamIndexesFor(n);
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(0);
        passer.addInt2(1);
        passer.addDouble(optionValue(StubAllowance));
        stub->develop(&passer);
        stub->copyPiecesToOwner();
        if (patternNumber == FacePattern && !parts.isEmpty())
            setPartAttachment(stub->diameter, 180, 0);
    }
    const int plate = int(optionValue(PlateChoice));
    if (plate > 0 && width != 0 && height != 0) {
        // The island belongs to this block and is freed at its end; the plate gets a copy. Without
        // an island the plate is drawn with no hole.
        std::unique_ptr<Island> opening(stub->openingIsland());
        setPenPosition(0, 0);
        beginPart();
        drawRoundedRectangle(height, width, 1, 0, 0, 0, 0, 0);
        if (opening) {
            opening->setPathValue(-optionValue(OpeningValue) / 2, false);
            // The plate runs right and down from the pen at 0, 0. On a 500 by 500 plate with
            // offsets 20 and 0 the opening stands at 270, -250.
            addIslandCopy(opening.get(), width / 2 + offset1, -(height / 2 + offset2));
        }
        finishPart(0, 0);
        if (plate == 2)
            splitPlateInHalves();
    }
    drawDamperBladeParts();
}

// Replaces the last part by the pieces on either side of its vertical middle line.
void ItemClass1237::splitPlateInHalves()
{
    if (parts.count() == 0)
        return;
    // The list gives the plate up without deleting it, so from here it must either go back by
    // release or be freed on return.
    std::unique_ptr<Part> plate(parts.removeAt(parts.count() - 1, false));
    IslandPath profile("", 0);
    // For a 500 by 500 plate the line stands at x 250 and runs from y -600 to 100, clear of both
    // edges.
    profile.append(new LineElement(width / 2, -height - StubSplitReach, width / 2, StubSplitReach));
    ProfileSplitter splitter;
    if (!splitter.buildFromProfile(*plate, profile, 0, 0) || splitter.build(true, true) <= 0) {
        // Nothing to split: the plate stays whole rather than lost.
        parts.insertAt(plate.release(), -1);
        return;
    }
    // Each side may yield several pieces, so both groups are walked in full; those of the first
    // side are listed first.
    for (int i = 0; i < splitter.firstCount(); ++i)
        if (Part* half = splitter.firstGroup(i, true))
            parts.insertAt(half, -1);
    for (int i = 0; i < splitter.secondCount(); ++i)
        if (Part* half = splitter.secondGroup(i, true))
            parts.insertAt(half, -1);
}

void ItemClass1237::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (!stub->buildable())
        return;
    // With a main of 400 at 45 the centre below comes to 200, 200, 0, and a square stub has it
    // straight above the origin at 0, 200, 0.
    const double R = stub->mainDiameter / 2, a = stub->angle;
    // The opening's centre: where the stub's axis meets the main's top line, or the face.
    const Point3D C = stub->onFace() ? Point3D() : Point3D(R * cosd(a) / sind(a), R, 0);
    // The opening stays put and the plate moves: offset1 shifts the hole to the right on the
    // blank, so here the plate goes the other way by the same amount.
    const Point3D P = C.plus(-offset1, 0, offset2);
    if (optionValue(PlateChoice) != 0 && width > 0 && height > 0) {
        const Point3D p0 = P.plus(-width / 2, 0, -height / 2), p1 = P.plus(width / 2, 0, -height / 2);
        const Point3D p2 = P.plus(width / 2, 0, height / 2), p3 = P.plus(-width / 2, 0, height / 2);
        model->addQuadFace(p0, p1, p2, p3, 0x0f, -1, 0, 0);
    }
    stub->buildModel(Point3D(), 1);
    // A second pass adds the shapes only; the dimensions and the connector are left to the first.
    if (secondPass)
        return;
    const Point3D E = stub->endCentre();
    model->annotateDimension(MainDiameter, Point3D(), StubWideView, 0, 0);
    model->annotateDimension(StubDiameter, E, StubView, 0, 0);
    // Where the length counts from the stub's end alone it is noted there. Otherwise it is
    // measured from the origin, so the axis is drawn and the note stands at its middle.
    if ((faceVariant && !ownerSetting()) || angledFaceVariant) {
        model->annotateDimension(StubLength, E, StubView, 0, 0);
    } else {
        model->addLine(Point3D(), E, StubLineViews, StubLineStyle);
        model->annotateDimension(StubLength, MidPoint3D(Point3D(), E), StubView, 0, 0);
    }
    model->annotateDimension(PlateWidth, P.plus(0, 0, -height / 2), StubPlateView, 0, 0);
    model->annotateDimension(PlateHeight, P.plus(width / 2, 0, 0), StubPlateView, 0, 0);
    model->annotateConnector(E, StubWideView, 0, 1, 0);
}

double ItemClass1237::costMeasure()
{
    const double L = parameterValue(StubLength);
    return patternNumber == FacePattern ? L + halfDiameterOverTan() : L;
}

// isFirst tells the caller which measure came back: 1 with length(), 0 with secondLength().
double ItemClass1237::effectiveLength(int& isFirst)
{
    if (optionValue(EffectiveMeasure) == 0) {
        isFirst = 1;
        return length();
    }
    isFirst = 0;
    return secondLength();
}

int ItemClass1237::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    int isFirst = 0;
    const double value = effectiveLength(isFirst);
    // The last value is a fixed 90 when length() was chosen; otherwise the second measure takes
    // its place.
    list.insertAt(new ConnectionPoint(1, 1, 0, costMeasure(), isFirst == 1 ? 90 : value), -1);
    return 1;
}

// Kinds 0, 2 and 3 at end 1 set diameter, angle and length through the checked setter. Kind 1, and
// any other kind or end, falls through to Item.
int ItemClass1237::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a == 1 && end == 1) {
        if (valueKind == 0)
            return setParameterChecked(StubDiameter, value);
        if (valueKind == 2)
            return setParameterChecked(Angle, value);
        if (valueKind == 3)
            return setParameterChecked(StubLength, value);
    }
    return Item::setValueByKind(valueKind, value, a, end);
}

// The same record position can mean different things by pattern. Option 1, for instance, is the
// plate choice for pattern 345, the seam count for 16 and the seam angle for the rest.
int ItemClass1237::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    takeRecordDimension(1, MainDiameter, record);
    // Pattern 345 has the two diameters in fields 1 and 2; the others read both from field 1.
    takeRecordDimension(patternNumber == OpeningPattern ? 2 : 1, StubDiameter, record);
    takeRecordDimension(5, StubLength, record);
    takeRecordDimension(patternNumber == AngledFacePattern ? 12 : 6, Angle, record);
    takeRecordDimension(8, PlateWidth, record);
    takeRecordDimension(9, PlateHeight, record);
    takeRecordDimension(10, PlateOffset2, record);
    takeRecordDimension(17, EndExtension, record);
    if (patternNumber == OpeningPattern) {
        takeRecordDimensionIntoOption(1, PlateChoice, record);
        takeRecordDimensionIntoOption(2, SeamAngle, record);
        // The value given is not looked at: its mere presence flips the state, so the result
        // depends on what the option was before.
        if (isGiven(record.optionValue(4)))
            optionValue(OpeningCalculated) = optionValue(OpeningCalculated) == 0 ? 1 : 0;
    } else if (patternNumber == FacePattern) {
        takeRecordDimensionIntoOption(1, SeamCount, record);
        takeRecordDimensionIntoOption(2, PlateChoice, record);
        takeRecordDimensionIntoOption(3, SeamAngle, record);
    } else {
        takeRecordDimensionIntoOption(1, SeamAngle, record);
    }
    takeRecordOption(1, SizeMeasure, record);
    if (patternNumber != AngledFacePattern) {
        takeRecordOption(2, OpeningValue, record);
        takeRecordOption(3, StubAllowance, record);
    }
    return 1;
}

// Rewrites the length parameter in place, 300 becoming 200 at 45 with diameter 200. A second call
// subtracts again, so calls have to alternate with radiusToCentre.
void ItemClass1237::radiusToThroat()
{
    if (patternNumber == FacePattern || patternNumber == OpeningPattern)
        parameterValue(StubLength) -= halfDiameterOverTan();
}

// Undoes radiusToThroat exactly only while angle and diameter are unchanged in between; both must
// keep the same pattern test.
void ItemClass1237::radiusToCentre()
{
    if (patternNumber == FacePattern || patternNumber == OpeningPattern)
        parameterValue(StubLength) += halfDiameterOverTan();
}

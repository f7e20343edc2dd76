/*
 * Develops and models a round or oval main run with one or two rectangular taps standing on it,
 * each tap plain, with a panel at its top, or, for pattern 904, carried on by a taper. The pattern
 * number decides which of these apply, and upgradeParameters hides or fixes the places a pattern
 * does not use. readDimensions builds the main wrap, the taps and the taper from the parameters;
 * checkDimensions calls it, and the flat pattern and the 3D model call checkDimensions before
 * touching those objects. Tap parameters come in two equal groups reached through groupStart, and
 * tapGroups records which group each built tap came from.
 */
#include "items/branches/ItemClass1260.h"

#include "items/branches/BranchConventions.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularBranchStub.h"
#include "items/components/RectangularTaperWalls.h"
#include "items/components/RunWrap.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t Allowances1260[] = {113, 114, 115, -1};
const int32_t SeamCountChoices1260[] = {1131, 990, 991, 992, -1};
const int32_t TapSeamChoices1260[] = {1132, 990, 991, 992, -1};
const int32_t CentredName1260[] = {837, -1};
const int32_t OvalSeamNames1260[] = {160, 2346, 2347, -1};
// Indices in the order they are shown, ended by IndexListEnd. The late additions sit beside their
// relatives: 24, the main's minor size, comes straight after place 0, and 22 and 23, the
// rotations, within their tap's own places.
const int32_t DisplayOrder1260[] = {0,  24, 1,  2,  3,  4,  5,  6,  7,  8,  22, 9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 23, 18, 19, 20, 21, IndexListEnd};
constexpr int RoundSection1260 = 2, OvalSection1260 = 3, RectangularSection1260 = 1;
constexpr int EndView1260 = 45, BranchView1260 = 27, MarkView1260 = 9;
constexpr int TaperPattern1260 = 904;

bool IsOneOf1260(int n, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == n)
            return true;
    return false;
}

// Choice 3 of a seam count is four pieces.
int SeamCount1260(double choice)
{
    const int n = int(choice);
    return n == 3 ? 4 : std::max(0, n);
}

} // namespace

ItemClass1260::ItemClass1260(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        double value;
        int32_t label;
    } places[] = {{300, 1087}, {500, 1089}, {50, 119}, {50, 77}, {200, 1118}, {200, 1119}, {50, 1090},
                  {100, 1048}, {0, 967},    {0, 1047}, {150, 1386}, {150, 1}, {25, 198}};
    // Places 0 to 3 belong to the main and 4 to 12 to the first tap. The second tap's nine places
    // are added by upgradeParameters.
    for (int i = 0; i < 13; ++i)
        addParameter(InDatabaseUnits(new Parameter(i, places[i].value, places[i].label, UnitKindLength)));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1260));
    addOption(new RangeOption(TapValue1, 0, 0, 100, 2307));
    addOption(new RangeOption(TapValue2, 0, 0, 100, 2306));
    addOption(new RangeOption(HiddenValue, 0, -100, 100, 1733));
    addOption(new ChoiceOption(MainPieces, 1, 1127, SeamCountChoices1260));
    addOption(new ChoiceOption(TapPieces, 1, 1126, TapSeamChoices1260));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 1692));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    this->patternNumber = patternNumber;
}

ItemClass1260::~ItemClass1260() = default;

bool ItemClass1260::isOval() const
{
    return IsOneOf1260(patternNumber, {842, 843, 385});
}

bool ItemClass1260::hasPanel() const
{
    return IsOneOf1260(patternNumber, {57, 840, 843});
}

bool ItemClass1260::isOneTap() const
{
    return IsOneOf1260(patternNumber, {55, 57, 64, TaperPattern1260});
}

// The main is left out only when its piece choice is 0 and state bit 0x2 is set; with the bit
// clear, choice 0 still shows it in the model although it develops no pieces.
bool ItemClass1260::hasMainDuct()
{
    return optionValue(MainPieces) != 0 || (stateBits & 0x2) == 0;
}

int ItemClass1260::mainSeamCount()
{
    return SeamCount1260(optionValue(MainPieces));
}

int ItemClass1260::tapSeamCount()
{
    // Pattern 904 is fixed at four because its TapPieces option is hidden.
    return patternNumber == TaperPattern1260 ? 4 : SeamCount1260(optionValue(TapPieces));
}

int ItemClass1260::category()
{
    return isOval() ? CategoryOval : CategoryRound;
}

int ItemClass1260::primaryDrawFlag()
{
    return hasMainDuct() ? 1 : 2;
}

double ItemClass1260::length()
{
    // Without a main duct the first tap's length stands for the item's.
    return parameterValue(hasMainDuct() ? MainLength : groupStart(0) + TapLength);
}

int ItemClass1260::takeDimensionRecord(const DimensionRecord& record)
{
    // Pairs of the record's entry and the item's place. Entry 8 fills both place 8, the tap
    // offset, and place 12, the panel radius: the patterns that show an offset (55, 839, 842, 904)
    // and those with a panel (57, 840, 843) do not overlap.
    static const int dimensions[][2] = {{1, 0},  {5, 1},  {17, 2}, {18, 3}, {10, 4}, {12, 5}, {11, 6},
                                        {13, 7}, {8, 8},  {14, 9}, {6, 10}, {7, 11}, {8, 12}};
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    takeRecordDimensionIntoOption(1, MainPieces, record);
    takeRecordDimensionIntoOption(2, TapPieces, record);
    // The record's centring flag centres the tap; its offset stays what the record gave.
    if (record.optionValue(3) != SpecialValueBase && record.optionValue(3) == 0)
        if (isParameterActive(groupStart(0) + TapPosition))
            parameterValue(groupStart(0) + TapPosition) = SpecialValueBase;
    takeRecordOption(4, MainAllowance, record);
    // These two patterns keep the tap values one position later in the record than the others do.
    if (patternNumber == 55 || patternNumber == 64) {
        takeRecordOption(3, TapValue1, record);
        takeRecordOption(2, TapValue2, record);
    } else {
        takeRecordOption(2, TapValue1, record);
        takeRecordOption(1, TapValue2, record);
    }
    ensureCalculated();
    return 1;
}

// Brings a parameter set of any earlier version up to date, one step at a time, then applies what
// the pattern number hides, fixes or renames. The steps must stay in ascending order and each must
// set its own version number, so that a set saved at version 4 gains only what came after it. The
// part below the steps is outside the version tests and runs on each call.
void ItemClass1260::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(FrameAcross, 0, 0, NoUpperLimit(), 2628));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        const struct {
            double value;
            int32_t label;
        } places[] = {{200, 1118}, {200, 1119}, {50, 1090}, {100, 1048}, {0, 967},
                      {0, 1047},   {150, 1386}, {150, 1},   {25, 198}};
        // Places 13 to 21 repeat the first tap's places 4 to 12, with the same starting values and
        // labels, so one group offset reaches either tap.
        for (int i = 0; i < 9; ++i)
            addParameter(InDatabaseUnits(new Parameter(13 + i, places[i].value, places[i].label, UnitKindLength)));
        // The starting rotations are half a turn apart, which puts the taps on opposite sides of
        // the main.
        addParameter(new Parameter(Rotation1, 90, 1091, UnitKindPlain));
        addParameter(new Parameter(Rotation2, 270, 1091, UnitKindPlain));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addParameter(InDatabaseUnits(new Parameter(MainMinor, 200, 2347, UnitKindLength)));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new RangeOption(ArcNotchSpacing, 0, 0, NoUpperLimit(), 3680));
        addOption(new RangeOption(ArcNotchValue, 30, 0, 180, 3681));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        // Starts at the special value, which developFlatPattern reads as "same as FrameAcross", so
        // a set from before this step gets an even frame.
        addOption(new RangeOption(FrameAlong, SpecialValueBase, 0, NoUpperLimit(), 3972));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        addOption(new RangeOption(TapValue3, 0, 0, NoUpperLimit(), 999));
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new RangeOption(TaperTapLength, 0, 0, NoUpperLimit(), 2821));
        parameterSetVersion = CurrentVersion;
    }
    setOptionSpecialValue(FrameAlong);
    // Gives the position its "centred" special value, index 0, which readDimensions tests for.
    for (int g = 0; g < 2; ++g)
        if (Parameter* p = parameter(groupStart(g) + TapPosition))
            p->setSpecialValues(CentredName1260);
    setParameterSpecialValue(MainExtension1);
    setParameterSpecialValue(MainExtension2);

    const int pattern = patternNumber;
    if (isOval()) {
        setParameterLabel(MainSize, 2346);
        if (Option* o = option(MainSeam))
            o->setSpecialValues(OvalSeamNames1260);
    } else {
        hideParameter(MainMinor);
    }
    const int second = groupStart(1);
    // With one tap, the second group is hidden and both rotations are fixed, so the first tap
    // stands at 90.
    if (isOneTap()) {
        for (int i = 0; i < 9; ++i)
            if (i != PanelWidth || pattern != TaperPattern1260)
                hideParameter(second + i);
        setCalculatedParameter(Rotation1, 90);
        setCalculatedParameter(Rotation2, 270);
    }
    hideOption(HiddenValue);
    // Pattern 904 has no panel but keeps the first group's PanelWidth, because readDimensions
    // takes it as the width of the tap below the taper.
    if (!hasPanel()) {
        for (int g = 0; g < 2; ++g) {
            const int b = groupStart(g);
            if (g == 1 || pattern != TaperPattern1260)
                hideParameter(b + PanelWidth);
            hideParameter(b + PanelHeight);
            hideParameter(b + PanelRadius);
        }
        hideOption(TapValue3);
    }
    // Elsewhere the extension is held at 0, so readDimensions can read it for any pattern without
    // asking whether it applies.
    if (!IsOneOf1260(pattern, {64, 841, 385, TaperPattern1260}))
        for (int g = 0; g < 2; ++g)
            setCalculatedParameter(groupStart(g) + TapExtension, 0);
    if (!IsOneOf1260(pattern, {55, 839, 842, TaperPattern1260}))
        for (int g = 0; g < 2; ++g)
            hideParameter(groupStart(g) + TapOffset);
    // Hiding TapPieces also means the taps are developed whatever it holds, since
    // developFlatPattern tests whether the option is active.
    if (hasPanel() || pattern == TaperPattern1260)
        hideOption(TapPieces);
    if (pattern != TaperPattern1260)
        hideOption(TaperTapLength);
    setParameterDisplayOrder(DisplayOrder1260);
}

// Rebuilds the main, the taps and the taper from the current parameters, discarding the earlier
// ones first. Pointers or references to them do not survive a call, and checkDimensions makes that
// call, so fetch them only after the check.
void ItemClass1260::readDimensions()
{
    main.reset();
    taps.deleteAllObjects();
    tapGroups.clear();
    ensureCalculated();
    double D1 = parameterValue(MainSize);
    // A round main has no active minor size, so both sizes are equal and MakeRunWrap gets the same
    // number twice.
    double D2 = isParameterActive(MainMinor) ? parameterValue(MainMinor) : D1;
    const int kind = sameConnectorKind(1, 2, 0);
    D1 = sizeWithConnectorParam(D1, 0, MainAllowance, kind);
    D2 = sizeWithConnectorParam(D2, 0, MainAllowance, kind);
    L = parameterValue(MainLength);
    const double e1 = parameterOrConnectorValue(MainExtension1, 1);
    const double e2 = parameterOrConnectorValue(MainExtension2, 2);
    main.reset(MakeRunWrap(this, D1, D2, L, e1, e2));
    taper.reset();
    const bool withTaper = patternNumber == TaperPattern1260;
    for (int g = 0; g < 2; ++g) {
        const int b = groupStart(g);
        std::unique_ptr<RectanglePanel> panel;
        if (isParameterActive(b + PanelWidth) && !withTaper)
            panel = std::make_unique<RectanglePanel>(this, parameterValue(b + PanelWidth),
                                                     parameterValue(b + PanelHeight), parameterValue(b + PanelRadius),
                                                     180, 0, 0, 0);
        const double rotation = parameterValue(g == 0 ? Rotation1 : Rotation2);
        double W = 0, H = 0, T = 0, X = 0;
        if (withTaper) {
            // In pattern 904 the tap is a neck as deep as the main's D2, and TaperTapLength is its
            // share of the tap's length. TapWidth and TapDepth then describe the taper's far end,
            // not the neck.
            W = parameterValue(b + PanelWidth);
            H = D2;
            T = optionValue(TaperTapLength);
        } else {
            W = parameterValue(b + TapWidth);
            H = parameterValue(b + TapDepth);
            T = parameterValue(b + TapLength);
            X = parameterValue(b + TapExtension);
        }
        double O = 0;
        if (isParameterActive(b + TapOffset)) {
            // Pattern 55 enters the offset differently from the rest: it is taken from half the
            // depth, so depth 200 with offset 50 gives O = 50, and offset 100 gives 0. Pattern 904
            // leaves O at 0 and passes its offset to the taper instead.
            if (patternNumber == 55)
                O = H / 2 - parameterValue(b + TapOffset);
            else if (!withTaper)
                O = parameterValue(b + TapOffset);
        }
        // A centred tap gets equal lengths on both sides: main 500 and width 200 give 150. The
        // result is stored as the place's fallback, so the special value has a number behind it.
        double P = parameterValue(b + TapPosition);
        if (parameterSpecialIndex(b + TapPosition) == 0)
            P = (L - W) / 2;
        setParameterFallback(b + TapPosition, P);
        if (g == 0 && withTaper) {
            const double bw = parameterValue(b + TapWidth), bd = parameterValue(b + TapDepth);
            Passer passer;
            passer.addInt1(0);
            passer.addInt1(3);
            passer.addInt2(2);
            // The taper covers what the neck leaves: tap length 50 with a neck of 20 gives 30. Its
            // end is centred along the main by (W - bw) / 2, which is -25 for a neck of 150 and an
            // end of 200, so a negative value means it flares outward.
            taper = std::make_unique<RectangularTaperWalls>(
                this, W, H, bw, bd, parameterValue(b + TapLength) - T, 0, parameterValue(b + TapExtension),
                (W - bw) / 2, (H - bd) / 2 + parameterValue(b + TapOffset), &passer, 0, 0, 4, 0);
        }
        // A group without a positive width and depth makes no tap. An index into taps is therefore
        // not always the group number; use tapGroups to get from one to the other.
        if (!(W > 0 && H > 0))
            continue;
        // Connectors 1 and 2 are the main's ends, so a plain tap takes 3 or 4. A panelled tap has
        // no connector at its end, and with a taper connector 3 belongs to the taper's far end.
        const int end = panel || withTaper ? 0 : g + 3;
        taps.insertAt(new RectangularBranchStub(this, D2, W, H, T, P, O, rotation, X, panel.get(),
                                                g == 0 ? taper.get() : nullptr, end),
                      -1);
        tapGroups.push_back(g);
    }
    const int n = mainSeamCount();
    // The cast holds only for a round wrap; an oval one gets its seam and piece count when it is
    // developed. The cuts are spaced evenly from the first: four pieces from 30 give 30, 120, 210
    // and 300. Angles past 360 are not reduced here.
    if (n > 0 && main->isRound()) {
        auto& round = static_cast<RoundRunWrap&>(*main);
        const double first = optionValue(MainSeam);
        round.cutAngles.push_back(first);
        for (int j = 1; j < n; ++j)
            round.cutAngles.push_back(first + j * 360.0 / n);
    }
}

// Returns the index of the first place at fault, or DimensionsValid. The range tests come before
// readDimensions, so no wrap or tap is built from a main or first-tap size they refuse; the tests
// after it need the built objects.
int ItemClass1260::checkDimensions(int)
{
    const double u = unitScale();
    for (int p = 0; p <= 12; ++p) {
        // The first tap's offset, place 8, has no range test of its own.
        if (p == TapOffset + 4)
            continue;
        // The main's extensions, the tap's position and extension and the panel's radius may be
        // zero; the other places need at least a fifth of a unit.
        const bool fromZero = p == 2 || p == 3 || p == 7 || p == 9 || p == 12;
        if (!parameterInRange(p, fromZero ? 0 : 0.2 * u, NoUpperLimit()))
            return p;
    }
    readDimensions();
    if (main->isTall())
        return 0;
    for (int i = 0; i < taps.count(); ++i) {
        const RectangularBranchStub& tap = *taps.at(i);
        const int g = tapGroups[size_t(i)];
        // A tap may end flush with the main: position 300 and width 200 fit a length of 500, while
        // position 350 reaches 550 and is refused against place 1, the main's length.
        if (tap.position + tap.width > L)
            return 1;
        // 9 * g + 10 is the group's PanelWidth: 10 for the first tap and 19 for the second.
        if (hasPanel() && !(tap.panel && tap.panel->isValid()))
            return 9 * g + 10;
        // The panel is cut out of the tap's top: larger, it would cut the walls away.
        if (tap.panel && tap.panel->width >= tap.width)
            return groupStart(g) + PanelWidth;
        if (tap.panel && tap.panel->height >= tap.depth)
            return groupStart(g) + PanelHeight;
        if (isOval()) {
            // On an oval both tap walls, turned by the tap's rotation, must fall on the same side
            // of 180. Angles of 150 and 200 are refused, and so are 350 and 10; a wall at exactly
            // 180 passes. The rotation is the place reported.
            const double a1 = NormaliseAngle(tap.wallAngle1 - 90 + tap.rotation);
            const double a2 = NormaliseAngle(tap.wallAngle2 - 90 + tap.rotation);
            if ((a1 < 180 && a2 > 180) || (a1 > 180 && a2 < 180))
                return g + Rotation1;
        }
    }
    return DimensionsValid;
}

void ItemClass1260::developFlatPattern()
{
    // The old parts are cleared before the check, so refused sizes leave an empty pattern instead
    // of the previous one.
    resetParts(1);
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int n = mainSeamCount(), m = tapSeamCount();
    const double V = optionValue(OpeningValue);
    if (n > 0) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        if (main->isRound()) {
            main->develop(&passer, 0, 0, 0);
        } else {
            // The oval's three named seam places go in as 1000, 1001 and 1002, beyond the option's
            // 0 to 360, so a name cannot be taken for an angle.
            const int special = optionSpecialIndex(MainSeam);
            const double s = special >= 0 && special <= 2 ? 1000 + special : optionValue(MainSeam);
            main->develop(&passer, s, n, 0);
        }
        // The openings go in while the main is still in its developed form; cutting along the
        // girth and copying to the owner come afterwards, so the copied pieces include them.
        for (int i = 0; i < taps.count(); ++i) {
            RectangularBranchStub& tap = *taps.at(i);
            if (std::unique_ptr<Island> outline{tap.openingOutline()}) {
                outline->setPathValue(-V / 2, false);
                main->placeOpening(outline.get(), tap.position, tap.radius * cosd(tap.wallAngle2), tap.rotation);
            }
        }
        main->cutAlongGirth();
        main->copyPiecesToOwner();
    }
    const double across = optionValue(FrameAcross);
    // A special value makes both frame widths equal: across 25 gives 25 by 25. An entered number,
    // 0 included, is used as it stands.
    const double along = optionSpecialIndex(FrameAlong) >= 0 ? across : optionValue(FrameAlong);
    for (int i = 0; i < taps.count(); ++i) {
        RectangularBranchStub& tap = *taps.at(i);
        // A piece count of 0 skips the tap's walls only when the user can set that option. The
        // collar below does not depend on the count and may be drawn alone.
        if (m > 0 || !isOptionActive(TapPieces)) {
            Passer passer;
            passer.addInt1(tap.endConnector);
            passer.addInt2(2);
            passer.addDouble(optionValue(TapValue1));
            passer.addDouble(optionValue(TapValue2));
            passer.addDouble(optionValue(TapValue3));
            tap.setArcNotches(optionValue(ArcNotchSpacing), optionValue(ArcNotchValue));
            tap.develop(&passer, m);
            tap.copyPiecesToOwner();
        }
        if (along > 0 || across > 0)
            if (std::unique_ptr<Island> outline{tap.openingOutline()}) {
                // The outline is made afresh for the collar and needs the same path value as the
                // one placed in the main, so that collar and opening agree.
                outline->setPathValue(-V / 2, false);
                drawCollarPart(outline.get(), along, across, 0, 1);
            }
    }
}

void ItemClass1260::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0), E(L, 0, 0);
    if (hasMainDuct())
        main->buildModel(O, 1, 2);
    else
        model->addConnectorSolid(O, 180, 1, 0, 0, 0, 0);
    // A tap stands on the round end its rotation faces: the oval's flat apart from the axis.
    const double half = main->isRound() ? 0 : static_cast<OvalRunWrap&>(*main).flat / 2;
    for (int i = 0; i < taps.count(); ++i) {
        RectangularBranchStub& tap = *taps.at(i);
        // Rotations up to 180 go to the upper round end and larger ones to the lower: 90 gives
        // +half, 270 gives -half.
        const Point3D at = O.plusY(tap.rotation <= 180 ? half : -half);
        tap.buildModel(at, tap.endConnector);
        // The taper was built for group 0 only, so it is drawn only if the first tap came from
        // that group. It starts where the neck ends: half the flat, plus the radius, plus the
        // neck's length.
        if (taper && i == 0 && tapGroups[0] == 0)
            taper->buildModel(Point3D(tap.position, half + tap.radius + tap.branchLength, tap.offset - tap.depth / 2),
                              90, 0, 3);
    }
    // The labels below hang on the first tap, so without one there is nothing to place them by.
    if (secondPass || taps.count() == 0)
        return;
    const RectangularBranchStub& first = *taps.at(0);
    // Taken from tapGroups because the first tap built may belong to the second group, whose
    // places must then be the ones labelled.
    const int b = groupStart(tapGroups[0]);
    const double R = first.radius;
    // foot and end are the points on the tap's centre line where it meets the main and where it
    // stops, turned to the tap's rotation; the labels follow the tap round the main.
    const Point3D foot = Point3D(first.position + first.width / 2, 0, 0).polarYZ(R + half, first.rotation);
    const Point3D end =
        Point3D(first.position + first.width / 2, 0, 0).polarYZ(R + half + first.branchLength, first.rotation);
    model->annotateDimension(MainSize, O, EndView1260, 0, 0);
    if (isOval())
        model->annotateDimension(MainMinor, O, EndView1260, 0, 0);
    model->annotateDimension(MainLength, O.plusX(L / 2), MarkView1260, 0, 0);
    model->annotateDimension(MainExtension1, O, MarkView1260, 0, 0);
    model->annotateDimension(MainExtension2, E, MarkView1260, 0, 0);
    model->annotateDimension(b + TapWidth, end, BranchView1260, 0, 0);
    model->annotateDimension(b + TapDepth, end, BranchView1260, 0, 0);
    model->annotateDimension(b + TapLength, MidPoint3D(foot, end), BranchView1260, 0, 0);
    model->annotateDimension(b + TapPosition, Point3D(first.position / 2, 0, 0).polarYZ(R + half, first.rotation),
                             MarkView1260, 0, 0);
    model->annotateDimension(b + TapExtension, end, BranchView1260, 0, 0);
    if (patternNumber == 55)
        model->annotateDimension(b + TapOffset, foot, MarkView1260, 0, 0);
    model->annotateConnector(O, EndView1260, 0, 1, 0);
    model->annotateConnector(E, EndView1260, 0, 1, 0);
    if (!hasPanel())
        model->annotateConnector(end, BranchView1260, 0, 1, 0);
    model->annotateSeam(O.plusX(L / 2), MarkView1260, 0, 1);
    model->annotateSeam(foot, BranchView1260, 0, 1);
}

void ItemClass1260::declareConnectors()
{
    // Both main ends use the same size places, so they are declared alike.
    for (int end = 0; end < 2; ++end) {
        if (isOval())
            declareConnector(MainSize, MainMinor, OvalSection1260, -1, "", 1);
        else
            declareConnector(MainSize, MainSize, RoundSection1260, -1, "", 1);
    }
    // Declared in the order of the numbers readDimensions hands out: the first tap is 3 and the
    // second 4. Panelled patterns declare neither, and 55, 64 and 904 have one tap and so only the
    // first.
    if (!hasPanel()) {
        declareConnector(groupStart(0) + TapWidth, groupStart(0) + TapDepth, RectangularSection1260, -1, "", 1);
        if (!IsOneOf1260(patternNumber, {55, 64, TaperPattern1260}))
            declareConnector(groupStart(1) + TapWidth, groupStart(1) + TapDepth, RectangularSection1260, -1, "", 1);
    }
    declareSeam(0, 1, "");
    declareSeam(2, 2, "");
}

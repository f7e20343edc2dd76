/*
 * Builds, checks, develops and models a main with an optional taper and a growing list of
 * branches, whose parameters and options follow the main's own in groups of eight. readDimensions
 * turns the stored values into a main, a taper and one tap per branch of a known style.
 * checkDimensions calls it, and developFlatPattern and fillModel start with that check, so both
 * work on freshly built parts. Entry i of branches belongs to the group numbered in
 * branchNumbers[i], and the two lists must grow together. Stored lengths and positions follow one
 * of two conventions, and convertBranch moves them between the main's centre line and its surface.
 */
#include "items/branches/ItemClass1357.h"

#include "items/branches/CollarMains.h"

#include "foundation/Dictionary.h"
#include "foundation/String.h"
#include "foundation/Trig.h"
#include "items/components/OvalTransitionBody.h"
#include "items/components/RunWrap.h"
#include "items/components/ShoeBranchTap.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/OptionChoice.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t Allowances1357[] = {113, 114, 115, -1};
const int32_t MainPieceChoices1357[] = {1131, 990, 991, 992, -1};
const int32_t BranchPieceChoices1357[] = {1132, 990, 991, 992, -1};
// The entries follow the style values 0, 1 and 2. The message list below must keep the same order,
// because the index chosen in the dialog is passed on as the style.
const int32_t StyleChoices1357[] = {2608, 2610, 2609, -1};
const int StyleMessages1357[] = {2608, 2610, 2609, EndOfOptionMessages};
const int32_t FrameShapes1357[] = {34, 2797, -1};
const int32_t OffsetModes1357a[] = {3314, 3315, 3316, 3317, -1};
const int32_t OffsetModes1357b[] = {3318, 3319, 3320, 3321, -1};
// The place in this list is the special index that mainSeamValue adds to 1000, so the fourth entry
// becomes code 1003.
const int32_t SeamNames1357[] = {160, 2346, 2347, 69, -1};
// taperOffset tells these entries apart by their place: 0 is the full size difference, 1 is no
// offset and 2 is half the difference. Both offset lists must keep that order.
const int32_t Offset1Names1357[] = {1123, 1124, 837, -1};
const int32_t Offset2Names1357[] = {1121, 1122, 837, -1};
const int32_t EqualName1357[] = {142, -1};
constexpr int32_t CommandCaption1357 = 3602, StylePrompt1357 = 2607;
constexpr int RoundSection1357 = 2, OvalSection1357 = 3;
constexpr int EndView1357 = 45, MarkView1357 = 9;

// The comparison is exact. It works for a second size set to its special value because
// readDimensions copies the first size into it.
int Section1357(double a, double b)
{
    return a == b ? RoundSection1357 : OvalSection1357;
}

// Converts a piece choice to a seam count: 0, 1 and 2 stand for themselves, while 3, the last
// choice, means 4. A negative choice gives 0, which develops nothing.
int SeamCount1357(double choice)
{
    const int n = int(choice);
    return n == 3 ? 4 : std::max(0, n);
}

} // namespace

ItemClass1357::ItemClass1357(int32_t patternNumber)
{
    classInts.assign(1, 0);
    // An item made with pattern number 0 has the stored branch count but no parameters or options.
    if (patternNumber == 0)
        return;
    const struct {
        double value;
        int32_t label;
    } places[] = {{300, 4726}, {300, 4727}, {850, 1089}, {200, 4728}, {200, 4729},
                  {300, 4730}, {0, 212},    {0, 213},    {0, 119},    {0, 77}};
    // The loop index is the parameter number, so the rows above must keep the order of the enum
    // from MainSize1 to MainExtension2.
    for (int i = 0; i < FirstBranchParameter; ++i)
        addParameter(InDatabaseUnits(new Parameter(i, places[i].value, places[i].label, UnitKindLength)));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1357));
    addOption(new ChoiceOption(TaperAllowance, 0, 4731, Allowances1357));
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1357));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 1692));
    addOption(new ChoiceOption(TaperMode1, 0, 212, OffsetModes1357a));
    addOption(new ChoiceOption(TaperMode2, 0, 213, OffsetModes1357b));
    const double u = unitScale();
    addOption(new RangeOption(EndTaper, 0, -0.4 * u, 0.4 * u, 3673));
    // The argument hides the member of the same name, so this-> is needed to reach the member.
    this->patternNumber = patternNumber;
}

// Defined here, where the main and taper types are complete, because the header only
// forward-declares what its unique_ptr members delete.
ItemClass1357::~ItemClass1357() = default;

void ItemClass1357::upgradeParameters()
{
    // The count is read from and written to the first stored int, so an item that comes without
    // one starts at 0 branches.
    if (classInts.empty())
        classInts.assign(1, 0);
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1357);
    if (Parameter* p = parameter(TaperOffset1))
        p->setSpecialValues(Offset1Names1357);
    if (Parameter* p = parameter(TaperOffset2))
        p->setSpecialValues(Offset2Names1357);
    for (int n : {MainSize2, TaperSize2})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(EqualName1357);
    setParameterSpecialValue(MainExtension1);
    setParameterSpecialValue(MainExtension2);
}

int ItemClass1357::branchCount() const
{
    const int stored = classInts.empty() ? 0 : classInts[0];
    // A damaged or crafted record must not claim groups its lists do not hold.
    const int byParameters = std::max(0, (parameters.count() - FirstBranchParameter) / BranchParameters);
    // Integer division drops an incomplete group: 28 options less the main's 7 leave 21, which is
    // 2 whole branches.
    const int byOptions = std::max(0, (options.count() - FirstBranchOption) / BranchOptions);
    return std::clamp(stored, 0, std::min(byParameters, byOptions));
}

double ItemClass1357::length()
{
    return parameterValue(MainLength);
}

int ItemClass1357::valueFor(String& text)
{
    text.assign(TheDictionary().text(CommandCaption1357));
    return 1;
}

void ItemClass1357::optionDialog()
{
    ensureCalculated();
    int chosen = 0;
    if (ChooseOption(TheDictionary().text(CommandCaption1357), TheDictionary().text(StylePrompt1357),
                     StyleMessages1357, chosen)) {
        addBranch(chosen);
        rebuildParameterOrder(0);
    }
}

// The defaults depend on the main's size, so the main is built before anything is added. The
// main's connectors must also be declared before this branch's, since connector numbers follow the
// order of declaration.
void ItemClass1357::addBranch(int style)
{
    ensureCalculated();
    readDimensions();
    declareMainEnds();
    const int a = branchCount() + 1;
    if (classInts.empty())
        classInts.assign(1, 0);
    // Parameters or options past the counted groups (a damaged record) are dropped first.
    while (parameters.count() > branchParameter(a))
        parameters.removeAt(parameters.count() - 1, true);
    while (options.count() > branchOption(a))
        options.removeAt(options.count() - 1, true);
    classInts[0] = a;
    // A round main of diameter 300 and length 850 gives a branch of 75 by 75, 450 long, at
    // position 637.5 for a shoe and 212.5 for the other styles.
    const double D = main ? 2 * main->roundRadius() : parameterValue(MainSize1);
    const double Lm = main ? main->length : parameterValue(MainLength);
    const double rotations[] = {90, 270, 0, 180};
    // The first four branches take the quarter positions; later ones fall between them, so branch
    // 5 gets 495 degrees, normalised to 135.
    const double rotation = a <= 4 ? rotations[a - 1] : NormaliseAngle(a * 90.0 + 45);
    const struct {
        double value;
        int32_t label, unitKind;
    } places[] = {{D / 4, 1118, UnitKindLength},
                  {D / 4, 1119, UnitKindLength},
                  {D * 1.5, 1090, UnitKindLength},
                  {45, 3, UnitKindPlain},
                  {Lm * (style == StyleShoe ? 0.75 : 0.25), 1048, UnitKindLength},
                  {0, 967, UnitKindLength},
                  {rotation, 1091, UnitKindPlain},
                  {0, 1047, UnitKindLength}};
    // The rows above must follow the order BranchSize1 to BranchExtension, as each row's place is
    // added to this base.
    const int b = branchParameter(a);
    for (int i = 0; i < BranchParameters; ++i)
        addParameter(new Parameter(b + i, places[i].value, places[i].label, places[i].unitKind), a);
    const int c = branchOption(a);
    Option* added[] = {new ChoiceOption(c + BranchStyle, style, 2607, StyleChoices1357),
                       new ChoiceOption(c + BranchAllowance, 0, 1507, Allowances1357),
                       new ChoiceOption(c + BranchPieces, 2, 1126, BranchPieceChoices1357),
                       new RangeOption(c + CollarValue, 0, 0, 100, 1700),
                       new RangeOption(c + OpeningValue, 0, -100, 100, 1733),
                       new RangeOption(c + FrameAlong, 0, 0, NoUpperLimit(), 3972),
                       new RangeOption(c + FrameAcross, 0, 0, NoUpperLimit(), 4737),
                       new ChoiceOption(c + FrameShape, 0, 2798, FrameShapes1357)};
    for (Option* o : added)
        addOption(o, a);
    // The defaults are given on the centre line; the conversion reads the style just added.
    if (ownerSetting() == 0)
        convertBranch(a, true, parameterValue(MainSize1) / 2, parameterValue(b + BranchLength),
                      parameterValue(b + BranchPosition));
    String label;
    label.format("#%i", a);
    // The main takes the first three connectors, so this one is number a + 3, which the sizing,
    // development and model code pass for branch a.
    declareConnector(b + BranchSize1, b + BranchSize2, RoundSection1357, -1, label.c_str(), 1);
    declareSeam(a + 2, a + 2, label.c_str());
    rebuildParameterOrder(0);
}

void ItemClass1357::declareMainEnds()
{
    // The job item never asks an item that keeps its references to declare: the first build or branch
    // declares the main's ends, ahead of every branch's.
    if (owner && connectorPairs.empty())
        declareConnectors();
}

// Three ends are declared even when there is no taper. readDimensions later gives the ones in use
// their real sizes and sections.
void ItemClass1357::declareConnectors()
{
    for (int end = 0; end < 3; ++end)
        declareConnector(MainSize1, MainSize2, OvalSection1357, -1, "", 1);
    declareSeam(0, 1, "");
}

// Finds the taper's offset from the main's size D and the taper's size E. A special value wins
// over the mode: with D 300 and E 200 the specials 0, 1 and 2 give 100, 0 and 50.
double ItemClass1357::taperOffset(double value, int special, int mode, bool centreLine, double D, double E)
{
    if (special == 0)
        return D - E;
    if (special == 1)
        return 0;
    if (special == 2)
        return (D - E) / 2;
    // On the centre line the mode is ignored and the value is the shift between centres: with D
    // 300 and E 200, a value of 20 gives 70.
    if (centreLine)
        return value + (D - E) / 2;
    // With the same sizes and a value of 20, modes 0 to 3 give 20, -20, 120 and 80.
    switch (mode) {
    case 1:
        return -value;
    case 2:
        return value + D - E;
    case 3:
        return D - E - value;
    default:
        return value;
    }
}

// Changes the length and position in place, so the caller decides whether stored parameters or
// local copies are converted. The style, size 1 and angle are read from the branch's stored
// values.
void ItemClass1357::convertBranch(int a, bool toSurface, double R, double& len, double& position)
{
    const int b = branchParameter(a), c = branchOption(a);
    const int style = int(optionValue(c + BranchStyle));
    const double r = parameterValue(b + BranchSize1) / 2, angle = parameterValue(b + BranchAngle);
    // A position holding a special value is a code rather than a distance, so only the length is
    // converted then.
    const bool plain = position < SpecialValueBase;
    const double sign = toSurface ? -1 : 1;
    if (style == StyleStraight) {
        double o1 = 0, o2 = 0, o3 = 0, o4 = 0;
        LengthsAtAngle(r, R, angle, o1, o2, o3, o4);
        len += sign * (o2 + o4);
        if (plain)
            position += sign * (o1 - o3);
        return;
    }
    if (style != StyleShoe && style != StyleShoeReversed)
        return;
    // Taken before the length changes, so both directions use the same surface length and the
    // position shift cancels on the way back. With R 150, a centre length of 450 gives 300 here,
    // and so does a surface length of 300.
    const double surfaceLength = toSurface ? len - R : len;
    len += sign * R;
    if (!plain)
        return;
    // A reversed shoe shifts by half its size 1. For a shoe, OffsetByTangent works on this amount
    // from the angle and the surface length.
    double change = r;
    if (style == StyleShoe)
        OffsetByTangent(r, angle, surfaceLength, change);
    position += sign * change;
}

// Rewrites the stored lengths and positions from the centre line to the surface. A second call
// without radiusToCentre between would subtract the distances again.
void ItemClass1357::radiusToThroat()
{
    const double R = parameterValue(MainSize1) / 2;
    for (int a = 1; a <= branchCount(); ++a)
        convertBranch(a, true, R, parameterValue(branchParameter(a) + BranchLength),
                      parameterValue(branchParameter(a) + BranchPosition));
}

// The inverse of radiusToThroat. Both use half the entered main size, not the size adjusted for
// the connector, so that one undoes the other.
void ItemClass1357::radiusToCentre()
{
    const double R = parameterValue(MainSize1) / 2;
    for (int a = 1; a <= branchCount(); ++a)
        convertBranch(a, false, R, parameterValue(branchParameter(a) + BranchLength),
                      parameterValue(branchParameter(a) + BranchPosition));
}

void ItemClass1357::readDimensions()
{
    // The taps go before the main because they may point to it through mainLink.
    branches.deleteAllObjects();
    branchNumbers.clear();
    main.reset();
    taper.reset();
    ensureCalculated();
    D1 = parameterValue(MainSize1);
    D2 = parameterValue(MainSize2) == SpecialValueBase ? D1 : parameterValue(MainSize2);
    L = parameterValue(MainLength);
    double E1 = parameterValue(TaperSize1);
    double E2 = parameterValue(TaperSize2) == SpecialValueBase ? E1 : parameterValue(TaperSize2);
    const double T = parameterValue(TaperLength);
    const double e1 = parameterOrConnectorValue(MainExtension1, 1);
    const double e2 = parameterOrConnectorValue(MainExtension2, 2);
    // One zero among the taper's two sizes and its length is enough to leave the taper out.
    hasTaper = E1 != 0 && E2 != 0 && T != 0;
    farEnd = hasTaper ? 3 : 2;
    declareMainEnds();
    changeConnector(1, MainSize1, MainSize2, Section1357(D1, D2), -1, "", 0);
    if (hasTaper) {
        // With a taper, connector 2 is the taper's free end and connector 3 the joint between main
        // and taper. Without one, connector 2 is the main's own second end.
        changeConnector(2, TaperSize1, TaperSize2, Section1357(E1, E2), -1, "", 1);
        changeConnector(3, MainSize1, MainSize2, Section1357(D1, D2), -1, "", 0);
    } else {
        changeConnector(2, MainSize1, MainSize2, Section1357(D1, D2), -1, "", 1);
    }
    // Kept before the connector allowances change the sizes, so the fallbacks set at the end show
    // the sizes as entered.
    const double shownD2 = D2, shownE2 = E2;
    const int kind = sameConnectorKind(1, farEnd, 0);
    D1 = sizeWithConnectorParam(D1, 0, MainAllowance, kind);
    D2 = sizeWithConnectorParam(D2, 0, MainAllowance, kind);
    // With a taper the second extension belongs to the taper's free end, so the main gets none
    // there.
    main.reset(MakeRunWrap(this, D1, D2, L, e1, hasTaper ? 0 : e2));
    const bool centreLine = ownerSetting() != 0;
    if (hasTaper) {
        E1 = sizeWithConnectorParam(E1, 2, TaperAllowance, 2);
        E2 = sizeWithConnectorParam(E2, 2, TaperAllowance, 2);
        // The offsets use the adjusted sizes of both sections, so the taper's sizes must be
        // adjusted first.
        const double O1 = taperOffset(parameterValue(TaperOffset1), parameterSpecialIndex(TaperOffset1),
                                      int(optionValue(TaperMode1)), centreLine, D1, E1);
        const double O2 = taperOffset(parameterValue(TaperOffset2), parameterSpecialIndex(TaperOffset2),
                                      int(optionValue(TaperMode2)), centreLine, D2, E2);
        setParameterFallback(TaperOffset1, O1);
        setParameterFallback(TaperOffset2, O2);
        // The body's length includes the extension: a length of 300 with an extension of 50 is
        // passed as 350.
        taper = std::make_unique<OvalTransitionBody>(this, D1, D2, E1, E2, T + e2, O1, O2, 0, 0, 0, e2, 0, 0, 0);
    }
    const double Dm = 2 * main->roundRadius(), R = parameterValue(MainSize1) / 2;
    OvalRunWrap* ovalMain = main->isRound() ? nullptr : static_cast<OvalRunWrap*>(main.get());
    for (int a = 1; a <= branchCount(); ++a) {
        const int b = branchParameter(a), c = branchOption(a);
        const int style = int(optionValue(c + BranchStyle));
        // A group with an unknown style gets no tap, so from there on list places and branch
        // numbers no longer match.
        if (style < StyleStraight || style > StyleShoeReversed)
            continue;
        const double w = sizeWithConnectorParam(parameterValue(b + BranchSize1), 0, c + BranchAllowance, a + 3);
        const double d = sizeWithConnectorParam(parameterValue(b + BranchSize2), 0, c + BranchAllowance, a + 3);
        // Local copies keep the conversion below from changing the stored parameters, which would
        // shift again on each read.
        double len = parameterValue(b + BranchLength), position = parameterValue(b + BranchPosition);
        if (centreLine)
            convertBranch(a, true, R, len, position);
        const double angle = parameterValue(b + BranchAngle), offset = parameterValue(b + BranchOffset);
        const double rotation = parameterValue(b + BranchRotation), extension = parameterValue(b + BranchExtension);
        BranchTap* tap = nullptr;
        if (style == StyleStraight)
            tap = new StraightBranchTap(this, Dm, w, d, -1, len, angle, position, offset, rotation, extension, 0, 0, 0);
        else
            tap = new ShoeBranchTap(this, Dm, w, d, -1, len, angle, position, offset, rotation, extension,
                                    style == StyleShoeReversed ? 1 : 0, 90, 0, 0, 0);
        // Null on a round main; an oval main must stay alive as long as the tap.
        tap->mainLink = ovalMain;
        branches.insertAt(tap, -1);
        branchNumbers.push_back(a);
    }
    setParameterFallback(MainSize2, shownD2);
    setParameterFallback(TaperSize2, shownE2);
}

// Returns the number of the first parameter found wrong, or DimensionsValid. The main's ranges are
// tested before anything is built; the branch tests need the taps from readDimensions.
int ItemClass1357::checkDimensions(int)
{
    const double u = unitScale();
    for (int p : {MainSize1, MainSize2, MainLength})
        if (!parameterInRange(p, u, NoUpperLimit()))
            return p;
    // Zero is allowed here because it means no taper or no extension.
    for (int p : {TaperSize1, TaperSize2, TaperLength, MainExtension1, MainExtension2})
        if (!parameterInRange(p, 0, NoUpperLimit()))
            return p;
    readDimensions();
    if (main->isTall())
        return MainSize2;
    const double half = main->roundRadius();
    for (int i = 0; i < branches.count(); ++i) {
        const int b = branchParameter(branchNumbers[size_t(i)]);
        for (int p : {b + BranchSize1, b + BranchSize2})
            if (!parameterInRange(p, 0.2 * u, NoUpperLimit()))
                return p;
        if (!parameterInRange(b + BranchLength, 0, NoUpperLimit()))
            return b + BranchLength;
        const double angle = parameterValue(b + BranchAngle);
        // Written as a negation so that a value that is not a number is refused too.
        if (!(angle > 0 && angle < 180))
            return b + BranchAngle;
        BranchTap& tap = *branches.at(i);
        // The branch must stay within the main's round radius: with radius 150 and depth 75 the
        // offset may reach 112.5 either way.
        if (std::fabs(tap.offset) + tap.depth / 2 > half)
            return b + BranchSize2;
        if (!tap.fitsOnMain(*main))
            return b + BranchPosition;
    }
    return DimensionsValid;
}

double ItemClass1357::mainSeamValue()
{
    const int special = optionSpecialIndex(MainSeam);
    // The seam angle's range ends at 360, so codes from 1000 up cannot be mistaken for angles.
    return special >= 0 && special <= 3 ? 1000 + special : optionValue(MainSeam);
}

void ItemClass1357::developFlatPattern()
{
    resetParts(1);
    // The check rebuilds the main, so the cut angles added below start from an empty list on each
    // run.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int n = SeamCount1357(optionValue(MainPieces));
    if (n > 0) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(farEnd);
        passer.addInt2(1);
        const double s = mainSeamValue();
        if (main->isRound()) {
            auto& round = static_cast<RoundRunWrap&>(*main);
            // A seam code names places of an oval: on a round main the seam stands at 0.
            const double first = s >= 1000 ? 0 : s;
            // The seams are spread evenly from the first: 30 degrees with four seams gives 30,
            // 120, 210 and 300.
            for (int j = 0; j < n; ++j)
                round.cutAngles.push_back(first + j * 360.0 / n);
            round.setLapShift(optionValue(EndTaper));
            main->develop(&passer, 0, 0, 0);
        } else {
            // The oval run knows the codes 1000 to 1002; 1003, the eighths of the girth, stands on a round
            // end at 45 degrees (read as an angle it would lie past the round end).
            main->develop(&passer, s == 1003 ? 45 : s, n, 0);
        }
        // The openings need the developed main, and must be cut before its pieces are copied to
        // the item, or the copies would lack them.
        for (int i = 0; i < branches.count(); ++i)
            branches.at(i)->cutOpening(*main, optionValue(branchOption(branchNumbers[size_t(i)]) + OpeningValue));
        main->cutAlongGirth();
        main->copyPiecesToOwner();
    }
    for (int i = 0; i < branches.count(); ++i) {
        const int a = branchNumbers[size_t(i)], c = branchOption(a);
        BranchTap& tap = *branches.at(i);
        // Collars are developed independently of the main, so a main set to no pieces can still
        // have them.
        const int m = SeamCount1357(optionValue(c + BranchPieces));
        if (m > 0) {
            tap.setSplitAngles(0, m);
            DevelopCollar(tap, a + 3, a + 1, optionValue(c + CollarValue));
        }
        // Outside the test on the seam count, so a frame is handled even for a branch whose collar
        // is not developed.
        DrawOpeningFrame(*this, tap, optionValue(c + FrameAlong), optionValue(c + FrameAcross),
                         optionValue(c + OpeningValue), optionValue(c + FrameShape) == 0);
    }
}

// The main runs along x from O to E, and the taper starts at E with its joint as connector 3 and
// its free end as connector 2.
void ItemClass1357::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0), E(L, 0, 0);
    main->buildModel(O, 1, farEnd);
    if (taper)
        taper->buildModel(E, 3, 2, 0);
    OvalRunWrap* ovalMain = main->isRound() ? nullptr : static_cast<OvalRunWrap*>(main.get());
    for (int i = 0; i < branches.count(); ++i) {
        const int a = branchNumbers[size_t(i)];
        if (ovalMain)
            branches.at(i)->buildModelOnMain(O, a + 3, a, ovalMain);
        else
            branches.at(i)->buildModel(O, a + 3, a);
    }
    // Dimensions, connector and seam labels are left out on the second pass, which adds only the
    // bodies.
    if (secondPass)
        return;
    model->annotateDimension(MainSize1, O, EndView1357, 0, 0);
    model->annotateDimension(MainLength, O.plusX(L / 2), MarkView1357, 0, 0);
    model->annotateConnector(O, EndView1357, 0, 1, 0);
    model->annotateConnector(E, EndView1357, 0, 1, 0);
    model->annotateSeam(O.plusX(L / 2), MarkView1357, 0, 1);
}

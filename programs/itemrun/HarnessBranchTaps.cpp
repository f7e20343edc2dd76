/*
 * Builds a round main with one branch on it, the kind of branch being picked by an option, and
 * gives its flat pattern and its 3D model. The constructor registers the parameters and options;
 * checking, developing and modelling each read them again through makeMain and makeTap and build
 * short-lived components, so no geometry is kept between calls. The rectangular stub is not a
 * BranchTap and takes a path of its own in each of the three. When developing, the main must be
 * unrolled before the opening is placed in it, and its pieces are copied out last.
 */
#include "programs/itemrun/HarnessBranchTaps.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/ConicalBranchTap.h"
#include "items/components/FlaredBranchTap.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularBranchStub.h"
#include "items/components/RectangularSaddleTap.h"
#include "items/components/RunWrap.h"
#include "items/components/ShoeBranchTap.h"
#include "items/components/StraightBranchTap.h"
#include "items/components/TaperedBranchTap.h"
#include "items/components/TwinFlaredBranchTap.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

// Parameter numbers, in the same order as TapDefaults below. checkDimensions returns one of them
// to point at a bad value, so they are more than storage slots.
enum : int {
    MainDiameter, MainLength, BranchWidth, BranchDepth, BranchLength, BranchAngle, Position, Offset, Extension,
    FrontAngle, Flare, SecondFlare, BaseDiameter, BaseOffset, BaseFootprint, ExtraDrop, Neck, TapParameterCount
};
// Option numbers, some of which change meaning with the tap. Reversed turns the shoe round but
// centres the saddle; TapForm picks a cross-section, but on the stub anything other than 0 adds a
// panel; Pieces equal to 4 also clears the saddle's onePiece.
enum : int { TapChoice, TapForm, Pieces, SplitStart, Rotation, Reversed, OpeningValue, MissMode };
// Values of TapChoice. TapCount must stay last, because the option's upper limit is TapCount - 1,
// now 7.
enum : int { StraightTap, ShoeTap, TaperedTap, SaddleTap, FlaredTap, ConicalTap, TwinFlaredTap, BranchStub, TapCount };
enum : int { MemberForm, RoundForm, OvalForm };
// Ends and seams of the fitting.
constexpr int MainEndA = 1, MainEndB = 2, BranchEnd = 3;
// Seam numbers may repeat the end numbers above: ends go into a Passer with addInt1 and seams with
// addInt2.
constexpr int MainSeam = 1, BranchSeam = 2;
constexpr int TapRoundSection = 2, TapRectangularSection = 1;
constexpr double TapNoLimit = 2147483647.0;
// The branch's number label in the model.
constexpr int TapBranchNumber = 1;

// The length flag marks values that are converted for inch databases. Angles leave it false, so 90
// degrees stays 90.
struct TapDefault {
    int index;
    double value;
    bool length;
};
const TapDefault TapDefaults[] = {
    {MainDiameter, 400, true}, {MainLength, 1000, true}, {BranchWidth, 200, true}, {BranchDepth, 200, true},
    {BranchLength, 150, true}, {BranchAngle, 90, false},  {Position, 300, true},    {Offset, 0, true},
    {Extension, 50, true},     {FrontAngle, 90, false},   {Flare, 15, false},      {SecondFlare, -1, false},
    {BaseDiameter, 260, true}, {BaseOffset, 0, true},     {BaseFootprint, 0, true}, {ExtraDrop, 0, true},
    {Neck, 0, true},
};

} // namespace

// Pattern number 0 leaves the object without parameters or options, so the methods that read them
// need one built with another number.
HarnessBranchTaps::HarnessBranchTaps(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    for (const TapDefault& d : TapDefaults)
        addParameter(new Parameter(d.index, d.value));
    addOption(new RangeOption(TapChoice, StraightTap, 0, TapCount - 1));
    addOption(new RangeOption(TapForm, MemberForm, 0, 2));
    addOption(new RangeOption(Pieces, 1, 1, 4));
    addOption(new RangeOption(SplitStart, 0, 0, 1003));
    addOption(new RangeOption(Rotation, 90, 0, 360));
    addOption(new RangeOption(Reversed, 0, 0, 1));
    addOption(new RangeOption(OpeningValue, 0, 0, 100));
    addOption(new RangeOption(MissMode, 1, 0, 2));
    // Has to follow the loop that adds the parameters, since parameter() looks up the ones just
    // registered.
    if (GetDatabase().setup().unitSystem != 0)
        for (const TapDefault& d : TapDefaults)
            if (d.length)
                parameter(d.index)->convertDefaultToInches();
    this->patternNumber = patternNumber;
}

// The order of the three connectors matches the end numbers: Main A is 1, Main B is 2 and Branch
// is 3.
void HarnessBranchTaps::declareConnectors()
{
    declareConnector(MainDiameter, MainDiameter, TapRoundSection, -1, "Main A", 1);
    declareConnector(MainDiameter, MainDiameter, TapRoundSection, -1, "Main B", 1);
    // The saddle and the stub end in a rectangle. The other taps declare a round section, still
    // with both width and depth, so an oval end keeps its two sizes.
    const bool rectangular = int(optionValue(TapChoice)) == SaddleTap || int(optionValue(TapChoice)) == BranchStub;
    declareConnector(BranchWidth, BranchDepth, rectangular ? TapRectangularSection : TapRoundSection, -1, "Branch", 1);
    declareSeam(0, MainSeam, "Main");
    declareSeam(0, BranchSeam, "Branch");
}

// Returns a new main owned by the caller. An opening cut into one therefore does not show up in
// the next. The two ends go into the passer in the order A, B.
std::unique_ptr<RunWrap> HarnessBranchTaps::makeMain()
{
    Passer passer;
    passer.addInt1(MainEndA);
    passer.addInt1(MainEndB);
    passer.addInt2(MainSeam);
    return std::make_unique<RoundRunWrap>(this, parameterValue(MainDiameter), parameterValue(MainLength), 0, 0,
                                          &passer);
}

// Builds the chosen tap from the current values and hands it to the caller. The result is null for
// BranchStub and for an unknown choice, so callers test it. Parameters that a kind of tap does not
// take are simply left unread by its case.
std::unique_ptr<BranchTap> HarnessBranchTaps::makeTap()
{
    const double D = parameterValue(MainDiameter), w = parameterValue(BranchWidth), d = parameterValue(BranchDepth);
    const double L = parameterValue(BranchLength), angle = parameterValue(BranchAngle);
    const double position = parameterValue(Position), offset = parameterValue(Offset);
    const double rotation = optionValue(Rotation), extension = parameterValue(Extension);
    const double neck = parameterValue(Neck);
    const int form = int(optionValue(TapForm));
    std::unique_ptr<BranchTap> tap;
    switch (int(optionValue(TapChoice))) {
    case StraightTap:
        if (form == RoundForm)
            tap = RoundStraightBranchTap(this, D, w, L, angle, position, offset, rotation, extension, 0, 0);
        else if (form == OvalForm)
            tap = OvalStraightBranchTap(this, D, w, d, L, angle, position, offset, rotation, extension, 0, 0);
        else
            tap = std::make_unique<StraightBranchTap>(this, D, w, d, -1, L, angle, position, offset, rotation, extension,
                                                      0, 0, 0);
        break;
    case ShoeTap: {
        const int reversed = int(optionValue(Reversed));
        if (form == RoundForm) {
            tap = RoundShoeBranchTap(this, D, w, L, angle, position, offset, rotation, extension, reversed,
                                     parameterValue(FrontAngle));
        } else if (form == OvalForm) {
            // The oval shoe takes the neck but no front angle, whereas the round one takes the
            // front angle but no neck. The seam layout is set while the pointer still has the type
            // the helper returned, before it moves into the general one.
            auto oval = OvalShoeBranchTap(this, D, w, d, L, angle, position, offset, rotation, extension, reversed,
                                          neck, 0, 0);
            oval->setOvalSeamLayout();
            tap = std::move(oval);
        } else {
            tap = std::make_unique<ShoeBranchTap>(this, D, w, d, -1, L, angle, position, offset, rotation, extension,
                                                  reversed, parameterValue(FrontAngle), neck, 0, 0);
        }
        break;
    }
    case TaperedTap:
        if (form == RoundForm)
            tap = RoundTaperedBranchTap(this, D, w, L, angle, position, offset, rotation, extension);
        else if (form == OvalForm)
            tap = OvalTaperedBranchTap(this, D, w, d, L, angle, position, offset, rotation, extension, neck, 0, 0);
        else
            tap = std::make_unique<TaperedBranchTap>(this, D, w, d, -1, L, angle, position, offset, rotation, extension,
                                                     neck, 0, 0);
        break;
    case SaddleTap: {
        // For the saddle, Reversed means centred: the position parameter is then replaced by
        // NotGiven.
        const bool centred = optionValue(Reversed) != 0;
        auto saddle = std::make_unique<RectangularSaddleTap>(
            this, D, w, d, L, angle, centred ? RectangularSaddleTap::NotGiven : position, offset, rotation, extension,
            parameterValue(ExtraDrop), form, parameterValue(MainLength), BranchEnd, int(optionValue(MissMode)));
        // Only 4 pieces clears onePiece; 1, 2 and 3 leave it set, although the count itself still
        // reaches setSplitAngles below.
        saddle->onePiece = int(optionValue(Pieces)) == 4 ? 0 : 1;
        tap = std::move(saddle);
        break;
    }
    // BranchAngle is not used here, and there is no separate oval build: OvalForm gives the same
    // tap as MemberForm.
    case FlaredTap:
        if (form == RoundForm)
            tap = RoundFlaredBranchTap(this, D, w, L, parameterValue(Flare), 0, position, offset, rotation, extension,
                                       TapNoLimit, TapNoLimit);
        else
            tap = std::make_unique<FlaredBranchTap>(this, D, w, d, -1, L, parameterValue(Flare), 0, position, offset,
                                                    rotation, extension, TapNoLimit, TapNoLimit);
        break;
    case ConicalTap: {
        // Without a footprint of its own, the base is as long as the slanted cut through the
        // branch: a width of 200 gives 200 at 90 degrees and 400 at 30 degrees.
        const double footprint = parameterValue(BaseFootprint) > 0 ? parameterValue(BaseFootprint) : w / sind(angle);
        tap = std::make_unique<ConicalBranchTap>(this, D, w, L, angle, position, offset, rotation, extension, footprint,
                                                 parameterValue(BaseDiameter), parameterValue(BaseOffset));
        break;
    }
    // Any form but round is built as an oval, and SecondFlare counts only there. Offset comes
    // after rotation and extension in these calls, unlike in the other taps.
    case TwinFlaredTap:
        if (form == RoundForm)
            tap = RoundTwinFlaredBranchTap(this, D, w, L, parameterValue(Flare), position, rotation, extension, offset);
        else
            tap = OvalTwinFlaredBranchTap(this, D, w, d, L, parameterValue(Flare), position, rotation, extension,
                                          offset, parameterValue(SecondFlare));
        break;
    default:
        return nullptr;
    }
    // Applies to all the taps built above; the stub gets its piece count in developStub and
    // ignores SplitStart.
    tap->setSplitAngles(optionValue(SplitStart), int(optionValue(Pieces)));
    return tap;
}

// Returns the number of the first size that is not above zero, or else whether the tap fits the
// main. The stub gets no fit test and is valid once the five sizes are positive.
int HarnessBranchTaps::checkDimensions(int)
{
    for (int n : {MainDiameter, MainLength, BranchWidth, BranchDepth, BranchLength})
        if (!(parameterValue(n) > 0))
            return n;
    std::unique_ptr<RunWrap> main = makeMain();
    if (int(optionValue(TapChoice)) == BranchStub)
        return DimensionsValid;
    std::unique_ptr<BranchTap> tap = makeTap();
    return tap && tap->fitsOnMain(*main) ? DimensionsValid : DimensionsDoNotFit;
}

// The main is unrolled first, the tap then cuts its opening into it, and the main's pieces are
// copied to this item at the end. Copied earlier, they would lack the opening.
void HarnessBranchTaps::developFlatPattern()
{
    resetParts(1);
    std::unique_ptr<RunWrap> main = makeMain();
    main->develop(nullptr, 0, 0, 0);
    if (int(optionValue(TapChoice)) == BranchStub) {
        developStub(*main);
    } else if (std::unique_ptr<BranchTap> tap = makeTap()) {
        tap->cutOpening(*main, optionValue(OpeningValue));
        Passer passer;
        passer.addInt1(BranchEnd);
        passer.addInt2(BranchSeam);
        tap->developStub(&passer);
        tap->copyPiecesToOwner();
    }
    main->copyPiecesToOwner();
}

void HarnessBranchTaps::developStub(RunWrap& main)
{
    const double D = parameterValue(MainDiameter), w = parameterValue(BranchWidth), d = parameterValue(BranchDepth);
    const int withPanel = int(optionValue(TapForm)) != 0;
    // A panel a fifth smaller than the branch's top, in its middle.
    RectanglePanel panel(this, 0.8 * w, 0.8 * d, 0);
    // With a panel the stub's end gets number 0 instead of BranchEnd; the passer below and
    // fillModel must make the same choice.
    RectangularBranchStub stub(this, D, w, d, parameterValue(BranchLength), parameterValue(Position),
                               parameterValue(Offset), optionValue(Rotation), parameterValue(Extension),
                               withPanel ? &panel : nullptr, nullptr, withPanel ? 0 : BranchEnd);
    // The outline is owned here and may be null, in which case the main gets no opening.
    if (std::unique_ptr<Island> outline{stub.openingOutline()}) {
        // Half of the option's value is applied, with its sign turned: 10 gives -5.
        outline->setPathValue(-optionValue(OpeningValue) / 2, false);
        // Needs a main that has already been developed, as developFlatPattern does before calling
        // this method. The sideways place is the cosine of the wall angle times the radius, so a
        // wall angle of 90 degrees puts it at 0.
        main.placeOpening(outline.get(), stub.position, cosd(stub.wallAngle2) * stub.radius, stub.rotation);
    }
    Passer passer;
    passer.addInt1(withPanel ? 0 : BranchEnd);
    passer.addInt2(BranchSeam);
    stub.develop(&passer, int(optionValue(Pieces)));
    stub.copyPiecesToOwner();
}

// Builds new components instead of using those of the flat pattern, so it does not depend on
// developFlatPattern having run. No opening is cut here, and OpeningValue has no effect on the
// model.
void HarnessBranchTaps::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    const Point3D origin(0, 0, 0);
    std::unique_ptr<RunWrap> main = makeMain();
    main->buildModel(origin, MainEndA, MainEndB);
    if (int(optionValue(TapChoice)) == BranchStub) {
        const double w = parameterValue(BranchWidth), d = parameterValue(BranchDepth);
        const int withPanel = int(optionValue(TapForm)) != 0;
        // Panel and stub repeat the sizes and arguments of developStub; a change to one must be
        // made in the other, or model and pattern will differ.
        RectanglePanel panel(this, 0.8 * w, 0.8 * d, 0);
        RectangularBranchStub stub(this, parameterValue(MainDiameter), w, d, parameterValue(BranchLength),
                                   parameterValue(Position), parameterValue(Offset), optionValue(Rotation),
                                   parameterValue(Extension), withPanel ? &panel : nullptr, nullptr,
                                   withPanel ? 0 : BranchEnd);
        stub.buildModel(origin, withPanel ? 0 : BranchEnd);
    } else if (std::unique_ptr<BranchTap> tap = makeTap()) {
        tap->buildModel(origin, BranchEnd, TapBranchNumber);
    }
}

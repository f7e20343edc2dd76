/*
 * Builds an upright vessel: a round shell, a domed or flat end on each side, and a list of round
 * connections that grows by one with each call of optionDialog. A connection is a block of
 * consecutive parameters after the fixed ones, and classInts[0] stores how many there are; loops
 * go through connectionCount, which holds that number to the blocks present. readDimensions must
 * run before D, S, H1 and H2 are used, as the check and the model both do. The model is laid out
 * along x and stood up at the very end.
 */
#include "items/further/ItemClass1358.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/RunWrap.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemOwner.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int32_t VesselCommandLabel = 1945;
constexpr int32_t VesselInletLabel = 4606, VesselOutletLabel = 4607, VesselCategoryLabel = 4451;
const int32_t VesselCategories[] = {65, 66, -1};
const int32_t VesselEndPlaces[] = {1353, 1352, -1};
// This table and the next are indexed by a parameter's place within its block, so their order must
// match the block's. The default for the rotation is replaced in addConnection.
const int32_t ConnectionLabels[] = {76, 120, 1048, 1091, 967};
const double ConnectionDefaults[] = {50, 50, 1000, 0, 0};
constexpr int VesselSizeView = 63, VesselHeightView = 54;

} // namespace

ItemClass1358::ItemClass1358(int32_t patternNumber)
{
    classInts.assign(1, 0);
    if (patternNumber == 0)
        return;
    addLength(Diameter, 1000, 76);
    addLength(Length, 2000, 197);
    addLength(FarHeight, 250, 3644);
    addLength(StartHeight, 250, 3645);
    addOption(new IntegerOption(InletConnection, 1, 1, 1, VesselInletLabel));
    addOption(new IntegerOption(OutletConnection, 1, 1, 1, VesselOutletLabel));
    addOption(new ChoiceOption(CategoryChoice, 0, VesselCategoryLabel, VesselCategories));
    this->patternNumber = patternNumber;
}

void ItemClass1358::upgradeParameters()
{
    // The layout (first connection parameter, five each) is this class's constants; a stored count beyond
    // the connections present is held to them where it is read.
    if (classInts.empty())
        classInts.assign(1, 0);
}

int ItemClass1358::connectionCount() const
{
    // With fewer parameters than the fixed ones the quotient could be negative, and clamp needs an
    // upper bound of at least 0. A stored 4 with blocks for only 3 connections gives 3.
    const int present = std::max(0, (parameters.count() - FirstConnection) / ConnectionParameters);
    const int stored = classInts.empty() ? 0 : classInts[0];
    return std::clamp(stored, 0, present);
}

int ItemClass1358::valueFor(String& text)
{
    text.assign(TheDictionary().text(VesselCommandLabel));
    return 1;
}

void ItemClass1358::optionDialog()
{
    addConnection();
    rebuildParameterOrder(0);
}

void ItemClass1358::addConnection()
{
    ensureCalculated();
    const int n = connectionCount() + 1;
    const int b = FirstConnection + ConnectionParameters * (n - 1);
    for (int i = 0; i < ConnectionParameters; ++i) {
        double value = ConnectionDefaults[i];
        if (i == Rotation) {
            // The first four connections go to the quarter points. Later ones fall halfway
            // between: n = 5 gives 495 mod 360 = 135, n = 6 gives 225, and from n = 9 the angles
            // repeat.
            const double first[] = {90, 270, 0, 180};
            value = n <= 4 ? first[n - 1] : std::fmod(n * 90.0 + 45, 360);
        }
        if (i == Rotation)
            addAngle(b + i, value, ConnectionLabels[i], n);
        else
            addLength(b + i, value, ConnectionLabels[i], n);
    }
    if (Parameter* position = parameter(b + Position))
        position->setSpecialValues(VesselEndPlaces);
    if (classInts.empty())
        classInts.assign(1, 0);
    // The count is raised only once the block's parameters exist, because connectionCount would
    // otherwise cut it back.
    classInts[0] = n;
    String label;
    label.format("#%i", n);
    declareConnector(b + ConnectionDiameter, b + ConnectionDiameter, 2, -1, label.c_str(), 1);
    // The inlet and outlet options select a connection by number, so their upper limit grows with
    // the list.
    for (int k : {InletConnection, OutletConnection})
        if (auto* range = dynamic_cast<RangeOption*>(option(k)))
            range->setMaximum(n);
}

int ItemClass1358::connectionPlace(int n)
{
    const int special = parameterSpecialIndex(FirstConnection + ConnectionParameters * (n - 1) + Position);
    return special == OnStartEnd || special == OnFarEnd ? special : OnShell;
}

void ItemClass1358::readDimensions()
{
    ensureCalculated();
    // Option 2 changes the category: the job item's record follows, which lists and costing read.
    if (owner)
        owner->recordCategory(category());
    D = parameterValue(Diameter);
    L = parameterValue(Length);
    H2 = parameterValue(FarHeight);
    H1 = parameterValue(StartHeight);
    // The shell is what the two ends leave of the length: 2000 - 250 - 250 = 1500. It turns
    // negative when the ends are longer than the vessel, which checkDimensions reports as a wrong
    // length.
    S = L - H2 - H1;
}

int ItemClass1358::checkDimensions(int)
{
    readDimensions();
    // Written as a negated comparison so that a value that is not a number fails too.
    if (!(D > 0))
        return Diameter;
    for (int n : {FarHeight, StartHeight})
        if (parameterValue(n) < 0)
            return n;
    if (!(S > 0))
        return Length;
    for (int n = 1; n <= connectionCount(); ++n) {
        const int b = FirstConnection + ConnectionParameters * (n - 1);
        if (!(parameterValue(b + ConnectionDiameter) > 0) || !(parameterValue(b + ConnectionDiameter) < D))
            return b + ConnectionDiameter;
    }
    return DimensionsValid;
}

void ItemClass1358::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // A vessel of no size or with its ends past each other has no shell; the check reports it.
    if (!(D > 0) || !(S > 0) || H1 < 0 || H2 < 0)
        return;
    const int N = segmentSetting();
    // The start end's crown is at x = 0, so the shell begins at H1 and ends at H1 + S.
    const Point3D P0(H1, 0, 0), P1 = P0.plusX(S);
    RoundRunWrap shell(this, D, S, 0, 0, nullptr);
    shell.buildModel(P0, 0, 0);
    // The ends: a dome bulging outwards, or a flat disc across the axis.
    for (const auto& [at, height, outwards] : {std::tuple{P0, H1, 1.0}, std::tuple{P1, H2, -1.0}}) {
        if (height > 0) {
            // The height is doubled because the dome is given by full axes, like the two diameters
            // beside it.
            model->addOvalDomeSegment(at, outwards * 2 * height, D, D, N, N / 2);
        } else {
            Def3DCircle disc(at, D / 2, 0, AllViews, N, 1);
            disc.rotateAbout(at, 0, 90, 0);
            model->addFanToPoint(disc, at, 0, 0);
        }
    }
    if (!secondPass) {
        model->annotateDimension(Diameter, P0, VesselSizeView, 0, 0);
        model->annotateDimension(FarHeight, P1.plusX(H2 / 2), VesselHeightView, 0, 0);
        model->annotateDimension(StartHeight, P0.minusX(H1 / 2), VesselHeightView, 0, 0);
    }
    const int count = connectionCount();
    // The connection's own number n is passed on, not a count of those drawn, so a skipped one
    // does not renumber the rest.
    for (int n = 1; n <= count; ++n) {
        const int b = FirstConnection + ConnectionParameters * (n - 1);
        const double d = parameterValue(b + ConnectionDiameter), length = parameterValue(b + ConnectionLength);
        const double rotation = parameterValue(b + Rotation), offset = parameterValue(b + Offset);
        // A connection of no size, or as wide as the vessel, has no place on it.
        if (!(d > 0) || !(d < D))
            continue;
        const int place = connectionPlace(n);
        if (place == OnShell) {
            // Position is measured from the start end's crown but the tap from the start of the
            // shell, so H1 comes off: 1000 - 250 = 750.
            auto collar = RoundStraightBranchTap(this, D, d, length, 90, parameterValue(b + Position) - H1, offset,
                                                 rotation, 0, 0, 0);
            collar->buildModel(P0, n, n);
            continue;
        }
        const bool start = place == OnStartEnd;
        const Point3D centre = start ? P0 : P1;
        const double height = start ? H1 : H2;
        Point3D base = centre.plusY(offset);
        // The offset point starts on the +y side and turns about the vessel's axis; a rotation of
        // 270 leaves it there and 90 takes it to the opposite side.
        base.rotateAbout(centre, 270 - rotation, 0, 0);
        // On a dished end the connection starts where its axis meets the dome, so that it stands on it.
        const double rho = std::min(std::fabs(offset), D / 2);
        // Height of the ellipse at distance rho from the axis. With D = 1000, height 250 and
        // offset 300 it is 250 * sqrt(1 - 0.36) = 200. Holding rho to D / 2 makes the rise 0 at
        // the rim and beyond.
        const double rise = height > 0 ? height * std::sqrt(std::max(0.0, 1 - (rho * rho) / (D * D / 4))) : 0;
        base = base.plusX(start ? -rise : rise);
        model->addRoundRunSimple(length, base, d, start ? 90 : 270, N, n);
    }
    // Upright: the vessel's axis along +z from the start end's crown at the origin.
    const Point3D origin(0, 0, 0);
    // This must stay the last step, since everything above is placed along x.
    model->rotateAll(0, 270, 0, &origin);
}

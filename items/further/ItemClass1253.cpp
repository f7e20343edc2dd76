/*
 * Turns the sizes, offsets and straight parts of two flat-oval ends into a flat pattern and a 3D
 * model. Both outputs begin with readDimensions, which computes the working values and builds a
 * fresh body from them; the body develops or models the surface, and this class supplies the
 * connector flags, seam choice and labels. upgradeParameters has to come before that, since
 * readDimensions asks for options that only it adds.
 */
#include "items/further/ItemClass1253.h"

#include "items/components/OvalTransitionBody.h"
#include "items/further/OvalFittings.h"
#include "items/model/Option.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

constexpr int OvalPairHalfRounds = 122, OvalPairStraights = 132, OvalPairChosenSeam = 163;
const int32_t OvalPairSeamLayouts[] = {2346, 2347, 160, -1};
// Option 3's choices in order give these layout codes.
constexpr int OvalPairLayoutByChoice[] = {1001, 1002, 1000};
constexpr int OvalPairStandardLayout = 1000, OvalPairMiddleLayout = 1001;
constexpr int OvalPairOvalSection = 3;
constexpr int OvalPairAcross = 9, OvalPairDeep = 18, OvalPairAlong = 27, OvalPairWidthView = 45,
              OvalPairDepthView = 54, OvalPairLineStyle = 2;

const ParameterPlace OvalPairPlaces[] = {
    {ItemClass1253::Width1, 400, 2346},      {ItemClass1253::Depth1, 200, 2347},
    {ItemClass1253::Width2, 400, 2346},      {ItemClass1253::Depth2, 200, 2347},
    {ItemClass1253::Length, 600, 120},       {ItemClass1253::OffsetWidth, 200, 212},
    {ItemClass1253::OffsetDepth, 200, 213},  {ItemClass1253::Straight1, 50, 119},
    {ItemClass1253::Straight2, 50, 77},      {ItemClass1253::Extension1, 50, 1380},
    {ItemClass1253::Extension2, 50, 1380},
};

} // namespace

ItemClass1253::ItemClass1253(int32_t patternNumber)
{
    // Pattern 0 leaves the item without dimensions or options.
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    AddParameterPlaces(*this, OvalPairPlaces);
    addOption(new ChoiceOption(Pieces, 0, 99, OvalPieceChoices));
    addOption(new ChoiceOption(MeasureLarger, 0, 1504, OvalEndMeasures));
    addOption(new ChoiceOption(MeasureSmaller, 0, 1505, OvalEndMeasures));
}

// Defined here because the header only forward-declares OvalTransitionBody, and unique_ptr needs
// the complete type to delete it.
ItemClass1253::~ItemClass1253() = default;

void ItemClass1253::upgradeParameters()
{
    // The version steps are separate tests, not alternatives: a set at version 1 passes through
    // both, one at version 2 gets only the strip values.
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addOption(new ChoiceOption(SeamLayout, 0, 98, OvalPairSeamLayouts));
    }
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addOption(new RangeOption(StripValueA, 0, 0, 2147483647.0, 4812));
        addOption(new RangeOption(StripValueB, 0, 0, 2147483647.0, 4813));
    }
    if (patternNumber != OvalPairStraights) {
        hideParameter(Straight1);
        hideParameter(Straight2);
        hideOption(StripValueA);
        hideOption(StripValueB);
    }
    setParameterSpecialValues(OffsetWidth, OvalOffsetWidthNames);
    setParameterSpecialValues(OffsetDepth, OvalOffsetDepthNames);
    if (patternNumber != OvalPairChosenSeam)
        hideOption(SeamLayout);
    if (patternNumber == OvalPairStraights || patternNumber == OvalPairChosenSeam)
        setOptionState(Pieces, 2);
    else
        hideOption(Pieces);
    setParameterLabel(Straight1, 1497);
    setParameterLabel(Straight2, 1498);
}

void ItemClass1253::readDimensions()
{
    body.reset();
    ensureCalculated();
    W1 = parameterValue(Width1);
    D1 = parameterValue(Depth1);
    W2 = parameterValue(Width2);
    D2 = parameterValue(Depth2);
    // The larger end takes the first measuring choice: end 2 when it is the wider.
    end1Measure = W2 > W1 ? MeasureSmaller : MeasureLarger;
    // Equal widths count end 1 as the larger. The comparison uses the widths as entered, before
    // the two calls below: with W1 400 and W2 500, option 2 measures end 1 and option 1 measures
    // end 2.
    const int end2Measure = W2 > W1 ? MeasureLarger : MeasureSmaller;
    growWithConnector(W1, D1, end1Measure == MeasureLarger ? 1 : 2, end1Measure, 1);
    growWithConnector(W2, D2, end2Measure == MeasureLarger ? 1 : 2, end2Measure, 2);
    L = parameterValue(Length);
    O1 = OvalFlushOffset(*this, OffsetWidth, W1 - W2);
    O2 = OvalFlushOffset(*this, OffsetDepth, D1 - D2);
    X7 = parameterValue(Straight1);
    X8 = parameterValue(Straight2);
    X9 = parameterValue(Extension1);
    X10 = parameterValue(Extension2);
    // What is left of end 1 on the side opposite the offset: W1 400, O1 20 and W2 300 give C1 =
    // 80. It goes negative when end 2 reaches past end 1 there.
    C1 = W1 - O1 - W2;
    C2 = D1 - O2 - D2;
    body = std::make_unique<OvalTransitionBody>(this, W1, D1, W2, D2, L, O1, O2, X9, X10, X7, X8, 0,
                                                optionValue(StripValueA), optionValue(StripValueB));
    pieces = OvalPieceCount(*this, Pieces);
}

int ItemClass1253::seamLayout()
{
    if (patternNumber == OvalPairHalfRounds)
        return OvalPairMiddleLayout;
    if (patternNumber == OvalPairChosenSeam) {
        // Choices 0, 1 and 2 give 1001, 1002 and 1000; a value outside them falls back to 1000
        // instead of indexing past the table.
        const int choice = int(optionValue(SeamLayout));
        return choice >= 0 && choice <= 2 ? OvalPairLayoutByChoice[choice] : OvalPairStandardLayout;
    }
    return OvalPairStandardLayout;
}

void ItemClass1253::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    Passer passer;
    // An end's number is passed only when that end has no straight part, otherwise 0: X7 = 50 with
    // X8 = 0 passes 0, then 2.
    passer.addInt1(X7 > 0 ? 0 : 1);
    passer.addInt1(X8 > 0 ? 0 : 2);
    passer.addInt2(1);
    body->develop(&passer, pieces, seamLayout(), nullptr);
    body->copyPiecesToOwner();
}

void ItemClass1253::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D A;
    body->buildModel(A, 1, 2, 0);
    // A is where the transition proper starts, so straight 1 lies at negative x. With L 600 and
    // both straights 50, Lb is 500 and the length line runs from -50 to 550.
    const double Lb = patternNumber == OvalPairStraights ? L - X7 - X8 : L;
    // The centre of end 2. Its y reduces to W1 / 2 - O1 - W2 / 2, so the width offset counts from
    // the +y edge, whereas the depth offset counts from the -z edge.
    const Point3D B = A.plus(Lb, W2 / 2 - W1 / 2 + C1, D2 / 2 - D1 / 2 + O2);
    const Point3D q = A.plusX(L - X7);
    model->annotateDimension(Width1, A, OvalPairAcross, 0, 0);
    model->annotateDimension(Depth1, A, OvalPairDeep, 0, 0);
    model->annotateDimension(Width2, B, OvalPairAcross, 0, 0);
    model->annotateDimension(Depth2, B, OvalPairDeep, 0, 0);
    model->addLine(A.minusX(X7), q, OvalPairAlong, OvalPairLineStyle);
    model->annotateDimension(Length, A.plusX(L / 2 - X7), OvalPairAlong, 0, 0);
    model->addLine(q.plus(0, W1 / 2 - O1, 0), q.plus(0, W1 / 2, 0), OvalPairWidthView, OvalPairLineStyle);
    model->annotateDimension(OffsetWidth, q.plus(0, W1 / 2 - O1 / 2, 0), OvalPairWidthView, 0, 0);
    model->addLine(q.minusZ(D1 / 2 - O2), q.minusZ(D1 / 2), OvalPairDepthView, OvalPairLineStyle);
    model->annotateDimension(OffsetDepth, q.minusZ(D1 / 2 - O2 / 2), OvalPairDepthView, 0, 0);
    const double h = std::max(W2, D2) / 2;
    model->annotateDimension(Straight1, A.plus(-X7 / 2, -W1 / 2, 0), OvalPairAcross, 0, 0);
    model->annotateDimension(Straight2, B.plus(X8 / 2, -h, 0), OvalPairAcross, 0, 0);
    model->annotateDimension(Extension1, A.plus(-(X7 + X9 / 2), W1 / 2, 0), OvalPairAcross, 0, 0);
    model->annotateDimension(Extension2, B.plus(X8 + X10 / 2, h, 0), OvalPairAcross, 0, 0);
    model->annotateConnector(A, OvalPairAcross, 0, 1, 0);
    model->annotateConnector(B, OvalPairAcross, 0, -1, 0);
    model->annotateSeam(A.plus(Lb / 2, (W2 / 2 - W1 / 2 + C1 + O1) / 2, 0), OvalPairAcross, 0, 0);
    // Everything above is placed with the length along x, so this turn comes last; an item added
    // after it would stay unturned.
    model->rotateAll(0, 0, 90, &A);
}

void ItemClass1253::declareConnectors()
{
    declareConnector(Width1, Depth1, OvalPairOvalSection, -1, "", 1);
    declareConnector(Width2, Depth2, OvalPairOvalSection, -1, "", 1);
    declareSeam(0, 1, "");
}

int ItemClass1253::takeDimensionRecord(const DimensionRecord& record)
{
    for (int i = 1; i <= 5; ++i)
        takeRecordDimension(i, i - 1, record);
    // Record fields for dimensions 5 to 10 in enum order: offsets from 8 and 9, straights from 6
    // and 7, extensions from 17 and 18. Reordering the enum would misplace them.
    const int from[] = {8, 9, 6, 7, 17, 18};
    for (int i = 0; i < 6; ++i)
        takeRecordDimension(from[i], OffsetWidth + i, record);
    takeRecordOption(1, MeasureLarger, record);
    takeRecordOption(2, MeasureSmaller, record);
    ensureCalculated();
    return 1;
}

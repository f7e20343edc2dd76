/*
 * Turns a rectangular duct with up to five openings into a flat pattern, a 3D model and a set of
 * connectors. readDimensions converts the parameters into the working width, depth and run length
 * and a list of openings; the check, the development and the model each call it before they touch
 * those fields. faceOf decides by pattern which face a group lands on, and that face then steers
 * the placing in both the flat pattern and the model. Development shortens the width and may
 * override the notch size for its own run: the next reading restores the width, and the method
 * itself clears the override.
 */
#include "items/round/ItemClass1231.h"

#include "foundation/Dictionary.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/components/RectangularPlate.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/round/SpigotOpenings.h"

#include <cmath>
#include <memory>

namespace {

// Five groups of four numbers from 3 on fill 3 to 22, so the height and radius follow at 23 and
// 24. A larger group or a sixth one would run into them.
enum : int { Width1231, Depth1231, Length1231, FirstGroup1231 = 3, OpeningHeight1231 = 23, OpeningRadius1231 };
// Offsets inside a group: group 2's position across is parameter 3 + 4 * 2 + 2 = 13.
enum : int { Group1231Size, Group1231Along, Group1231Across, Group1231Spigot };
constexpr int GroupParameters1231 = 4, GroupCount1231 = 5;
enum : int {
    Construction1231,
    NotchAngle1231,
    MarkerValue1231,
    Rim1231,
    FourWalls1231,
    Measure1231,
    Allowance1231,
    Face1231,
    NoBody1231,
    BodyMark1231,
    NotchSize1231,
};
constexpr int EndHolePattern1231 = 19, SidePattern1231 = 21, SpreadPattern1231 = 26, EndCapPattern1231 = 31, SinglePattern1231 = 382;
// Faces 0 to 3 are the body's sides, 4 and 5 its ends. readDimensions tells them apart with face <
// EndFace1231, so a side must stay below 4.
constexpr int EndFace1231 = 4, NearEndFace1231 = 5;
constexpr int RectSection1231 = 1, RoundSection1231 = 2;
constexpr int MessageSpigot1231 = 1380;

// In these lists -1 marks the end, so it cannot serve as an entry.
const int32_t Constructions1231[] = {1055, 1051, 1052, 1053, 1054, -1};
const int32_t YesNo1231[] = {66, 65, -1};
const int32_t Measures1231[] = {113, 114, 115, -1};
const int32_t Faces1231[] = {1709, 193, 1352, -1};
const int32_t MarkChoices1231[] = {1604, 553, -1};
const int32_t NotGiven1231[] = {553, -1};
const int32_t Centred1231[] = {837, -1};
const int32_t Round1231[] = {142, -1};
const int32_t Radii1231[] = {34, 385, -1};
const int32_t OwnNotch1231[] = {1604, -1};
// Size, position along and position across by group; the spigot length has no column here and
// starts at 0.
const double GroupDefaults1231[GroupCount1231][3] = {
    {300, 200, 300}, {200, 200, 200}, {200, 600, 400}, {300, 400, 175}, {100, 400, 475}};
// Those defaults put the first two openings on one another, and the first on the fourth: five openings on
// one face start with the first at 175, 425 and the second at 125, 150; the side face's two with the second
// at 475 along.
const double FaceGroups1231[2][3] = {{300, 175, 425}, {200, 125, 150}};
constexpr double SideSecondAlong1231 = 475;
const int32_t GroupLabels1231[GroupParameters1231] = {194, 195, 196, 1380};

} // namespace

// Adds the parameters of all five groups whatever the pattern and then hides the groups the
// pattern has no use for, so a group keeps its numbers from pattern to pattern. Pattern 0 leaves
// the item bare, with no parameters or options.
ItemClass1231::ItemClass1231(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Width1231, 600, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Depth1231, 400, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length1231, 800, 120, UnitKindLength)));
    const bool oneFace = !IsOneOf(patternNumber, EndHolePattern1231, SidePattern1231, SpreadPattern1231,
                                  EndCapPattern1231, SinglePattern1231);
    for (int k = 0; k < GroupCount1231; ++k)
        for (int i = 0; i < GroupParameters1231; ++i) {
            // The test i < 3 keeps the lookup inside the three columns of the tables, and k < 2
            // inside the two rows of FaceGroups1231.
            double value = i < 3 ? (oneFace && k < 2 ? FaceGroups1231[k][i] : GroupDefaults1231[k][i]) : 0;
            if (patternNumber == SidePattern1231 && k == 1 && i == Group1231Along)
                value = SideSecondAlong1231;
            addParameter(InDatabaseUnits(new Parameter(FirstGroup1231 + GroupParameters1231 * k + i, value,
                                                       GroupLabels1231[i], UnitKindLength)));
        }
    addOption(new ChoiceOption(Construction1231, 0, 1050, Constructions1231));
    addOption(new RangeOption(NotchAngle1231, 45, 30, 90, 1381));
    this->patternNumber = patternNumber;
    // The spigot lengths of groups 1 to 4. upgradeParameters settles their state later, by whether
    // the size of their group is active.
    for (int n : {10, 14, 18, 22})
        hideParameter(n);
    if (IsOneOf(patternNumber, SpreadPattern1231, SinglePattern1231, EndCapPattern1231))
        hideParameter(6);
    // This run takes in groups 1 to 4 except 22, the last spigot length, which is hidden above.
    // Group 0 alone is left.
    if (IsOneOf(patternNumber, EndHolePattern1231, EndCapPattern1231, SinglePattern1231))
        for (int n = 7; n <= 21; ++n)
            hideParameter(n);
    // Groups 2 to 4 begin at 11, so groups 0 and 1 stay, both on the side face.
    if (patternNumber == SidePattern1231)
        for (int n = 11; n <= 21; ++n)
            hideParameter(n);
}

ItemClass1231::~ItemClass1231()
{
    clearOpenings();
}

// Empties both lists together, because openingGroups[i] belongs to openings[i] and checkDimensions
// uses it to name a parameter. The openings are owned, so they are deleted and not merely dropped.
void ItemClass1231::clearOpenings()
{
    openings.deleteAllObjects();
    openingGroups.clear();
}

// Group 0 is the one group in use that can land on an end: the patterns that answer 4 have their
// other groups hidden, and pattern 26 sends just group 0 to face 5. developFlatPattern relies on
// this when it looks at the first opening alone.
int ItemClass1231::faceOf(int k)
{
    switch (patternNumber) {
    case EndHolePattern1231:
    case EndCapPattern1231:
        return EndFace1231;
    case SidePattern1231:
        return 1;
    case SpreadPattern1231:
        return k == 0 ? NearEndFace1231 : k <= 2 ? 0 : 2;
    case SinglePattern1231: {
        const int q = int(optionValue(Face1231));
        return q == 1 ? NearEndFace1231 : q == 2 ? 1 : 0;
    }
    default:
        return 0;
    }
}

// Two kinds of steps are mixed here. A version step adds what its version brought and raises the
// number, so an item at version 5 runs the steps to 6 through 11 and none before; they must stay
// in rising order. The hiding, labels and special values are set again on every call, and each
// comes after the step that adds its option or parameter.
void ItemClass1231::upgradeParameters()
{
    // Hides but never shows, so a second call for the same option can add a case and not take one
    // back. The two calls for the construction work that way.
    const auto hideUnless = [this](int k, bool live) {
        if (!live)
            hideOption(k);
    };
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(MarkerValue1231, 0, 0, 100, 1160));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(Rim1231, 0, -100, 100, 2991));
        parameterSetVersion = 3;
    }
    if (IsOneOf(patternNumber, EndHolePattern1231, SidePattern1231, SpreadPattern1231))
        setOptionState(Rim1231, OptionKindNumber);
    else
        hideOption(Rim1231);
    if (parameterSetVersion < 4) {
        addOption(new ChoiceOption(FourWalls1231, 0, 1055, YesNo1231));
        parameterSetVersion = 4;
    }
    hideUnless(Construction1231, patternNumber != SidePattern1231);
    hideUnless(FourWalls1231, patternNumber == SidePattern1231);
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(Measure1231, 0, 112, Measures1231));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        addOption(new RangeOption(Allowance1231, 0, -100, 100, 1733));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        addOption(new ChoiceOption(Face1231, 0, 1730, Faces1231));
        parameterSetVersion = 7;
    }
    hideUnless(Construction1231, patternNumber != SinglePattern1231 && patternNumber != SidePattern1231);
    hideUnless(Face1231, patternNumber == SinglePattern1231);
    if (parameterSetVersion < 8) {
        addOption(new ChoiceOption(NoBody1231, 0, 587, YesNo1231));
        parameterSetVersion = 8;
    }
    if (parameterSetVersion < 9) {
        addOption(new ChoiceOption(BodyMark1231, 0, 108, MarkChoices1231));
        parameterSetVersion = 9;
    }
    hideUnless(BodyMark1231, patternNumber == EndHolePattern1231);
    if (parameterSetVersion < 10) {
        addParameter(InDatabaseUnits(new Parameter(OpeningHeight1231, SpecialValueBase, 3856, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(OpeningRadius1231, SpecialValueBase, 198, UnitKindLength)));
        parameterSetVersion = 10;
    }
    if (Parameter* p = parameter(OpeningHeight1231))
        p->setSpecialValues(Round1231);
    if (Parameter* p = parameter(OpeningRadius1231))
        p->setSpecialValues(Radii1231);
    if (IsOneOf(patternNumber, EndCapPattern1231, SinglePattern1231)) {
        setParameterLabel(FirstGroup1231, 1386);
    } else {
        hideParameter(OpeningHeight1231);
        hideParameter(OpeningRadius1231);
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new RangeOption(NotchSize1231, SpecialValueBase, 0, 2147483647, 106));
        parameterSetVersion = CurrentVersion;
    }
    if (Option* notch = option(NotchSize1231))
        notch->setSpecialValues(OwnNotch1231);
    hideUnless(NotchSize1231, patternNumber == SinglePattern1231);
    // The positions of group 0 along and across. A position that is not given is centred by
    // readDimensions.
    for (int n : {4, 5})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(Centred1231);
    hideUnless(MarkerValue1231, patternNumber != SpreadPattern1231);
    hideUnless(NoBody1231, patternNumber == SpreadPattern1231);
    // Height and radius go together: when the height is not active, both return to the special
    // value they start with.
    if (patternNumber == SinglePattern1231 && !isParameterActive(OpeningHeight1231)) {
        setParameterValueAndState(OpeningHeight1231, SpecialValueBase, 0);
        setParameterValueAndState(OpeningRadius1231, SpecialValueBase, 0);
    }
    // A spigot length follows the size of its group, so a hidden group cannot leave its length
    // behind as an input.
    for (int k = 0; k < GroupCount1231; ++k) {
        const int spigot = FirstGroup1231 + GroupParameters1231 * k + Group1231Spigot;
        if (isParameterActive(FirstGroup1231 + GroupParameters1231 * k))
            setParameterPrimary(spigot);
        else
            hideParameter(spigot);
        if (Parameter* p = parameter(spigot))
            p->setSpecialValues(NotGiven1231);
    }
}

// In these calls the first number is the position in the record and the second the parameter it
// fills. Pattern 26 has its length at 3 and group 0 at 4 to 6 in order; the other patterns have
// the length at 5 and gather group 0 from scattered positions.
int ItemClass1231::takeDimensionRecord(const DimensionRecord& record)
{
    takeRecordDimension(1, 0, record);
    takeRecordDimension(2, 1, record);
    const bool spread = patternNumber == SpreadPattern1231;
    takeRecordDimension(spread ? 3 : 5, 2, record);
    if (spread) {
        takeRecordDimension(4, 3, record);
        takeRecordDimension(5, 4, record);
        takeRecordDimension(6, 5, record);
    } else {
        takeRecordDimension(3, 3, record);
        takeRecordDimension(9, 4, record);
        takeRecordDimension(8, 5, record);
        takeRecordDimension(17, 6, record);
    }
    // No position feeds the spigot lengths of groups 1 to 4, so the parameter numbers skip 10, 14
    // and 18 while the record positions run on without a gap.
    const int pairs[][2] = {{7, 7}, {8, 8}, {9, 9}, {10, 11}, {11, 12}, {12, 13},
                            {13, 15}, {14, 16}, {15, 17}, {16, 19}, {17, 20}, {18, 21}};
    for (const auto& pair : pairs)
        takeRecordDimension(pair[0], pair[1], record);
    // Whatever value is given other than 0 becomes construction 3; a missing one counts as 0.
    if (spread)
        optionValue(Construction1231) = isGiven(record.optionValue(1)) && record.optionValue(1) != 0 ? 3 : 0;
    else
        takeRecordDimensionIntoOption(1, Construction1231, record);
    takeRecordOption(3, NotchAngle1231, record);
    ensureCalculated();
    return 1;
}

// Rebuilds the working fields from scratch, so it can be called again and again. Clearing the
// openings first keeps a second call from doubling them, and it also means that a pointer to an
// opening taken before the call is dead after it.
void ItemClass1231::readDimensions()
{
    // This code picks what developFlatPattern puts into the body's passer, and fillModel hands it
    // to the section piece.
    construction = IsOneOf(patternNumber, EndHolePattern1231, EndCapPattern1231) ? 5
                   : IsOneOf(patternNumber, SidePattern1231, SinglePattern1231) ? 3
                   : patternNumber == SpreadPattern1231                       ? 4
                                                                          : 2;
    clearOpenings();
    ensureCalculated();
    width = parameterValue(Width1231);
    depth = parameterValue(Depth1231);
    runLength = parameterValue(Length1231);
    // In pattern 382 parameter 0 is the run length: 600 x 400 x 800 is worked as width 800, depth
    // 400 and run length 600.
    if (patternNumber == SinglePattern1231)
        std::swap(width, runLength);
    for (int k = 0; k < GroupCount1231; ++k) {
        const int first = FirstGroup1231 + GroupParameters1231 * k;
        if (!isParameterActive(first))
            continue;
        const int face = faceOf(k);
        double A = 0, B = 0, R = 0, s = 0;
        const bool shaped = IsOneOf(patternNumber, EndCapPattern1231, SinglePattern1231);
        if (shaped) {
            A = parameterValue(first);
            B = parameterValue(OpeningHeight1231);
            R = parameterValue(OpeningRadius1231);
            const int shape = ResolveSpigotShape(*this, A, B, R, Measure1231, 2);
            // A round opening has a single size, so connector 2 then takes the size parameter for
            // both of its dimensions.
            const int second = shape == SpigotRound ? first : OpeningHeight1231;
            changeConnector(2, first, second, shape, -1, "", 0);
        } else {
            s = sizeWithConnectorParam(parameterValue(first), 0, Measure1231, 2);
        }
        // A missing position is centred on its face: along the run on a side or the depth on an
        // end, and across the depth on faces 1 and 3 or the width elsewhere. For 600 x 400 x 800,
        // face 0 gives 400 along and 300 across, an end face 200 and 300.
        double a = parameterValue(first + Group1231Along);
        if (!isGiven(a))
            a = face < EndFace1231 ? runLength / 2 : depth / 2;
        setParameterFallback(first + Group1231Along, a);
        double b = parameterValue(first + Group1231Across);
        if (!isGiven(b))
            b = face == 1 || face == 3 ? depth / 2 : width / 2;
        setParameterFallback(first + Group1231Across, b);
        // Pattern 21 works from the opposite edge: 300 across on a depth of 400 becomes 100. The
        // fallback is stored before this turn, so it keeps the sense in which the value is
        // entered.
        if (patternNumber == SidePattern1231)
            b = depth - b;
        const double e = parameterOrConnectorValue(first + Group1231Spigot, 2);
        if (shaped) {
            if (A > 0 && B > 0)
                openings.insertAt(new SlotOpening(this, A, B, R, a, b, face, e, 0, 0));
        } else if (s > 0) {
            openings.insertAt(new SlotOpening(this, s, a, b, face, e, 0, 0));
        }
        // resize appends k only if this round added an opening. With group 1 at size 0, groups 0
        // and 2 leave the list as 0, 2, and the second opening is still known as group 2's.
        openingGroups.resize(size_t(openings.count()), k);
    }
}

// Compares the openings in pairs only after the base check has passed. The answer is
// DimensionsValid or the number of the parameter to change.
int ItemClass1231::checkDimensions(int showMessages)
{
    const int answer = Item::checkDimensions(showMessages);
    if (answer != DimensionsValid)
        return answer;
    readDimensions();
    for (int j = 1; j < openings.count(); ++j)
        for (int e = 0; e < j; ++e) {
            const SlotOpening &later = *openings.at(j), &earlier = *openings.at(e);
            const double da = std::fabs(later.along - earlier.along), db = std::fabs(later.across - earlier.across);
            // Circles meet when their centres are no further apart than the sum of the radii;
            // other shapes are compared by their bounding boxes. Circles of 300 at 175, 425 and
            // 200 at 125, 150 are about 279.5 apart, more than 250, and pass; at 200, 300 and 200,
            // 200 they are 100 apart and are refused.
            const bool round = later.length == later.width && earlier.length == earlier.width;
            const bool meet = round ? std::hypot(da, db) <= (later.length + earlier.length) / 2
                                    : da <= (later.length + earlier.length) / 2 && db <= (later.width + earlier.width) / 2;
            // If the later opening belongs to group 1, the answer is 3 + 4 * 1 + 1 = 8.
            if (later.code == earlier.code && meet)
                return FirstGroup1231 + GroupParameters1231 * openingGroups[size_t(j)] + Group1231Along;
        }
    return DimensionsValid;
}

void ItemClass1231::developFlatPattern()
{
    readDimensions();
    // Comes after readDimensions, which would overwrite it, and before the body and the panel,
    // which share the shortened width. fillModel reads the dimensions afresh and so draws the full
    // width.
    if (IsOneOf(patternNumber, SidePattern1231, SinglePattern1231))
        width -= connectorAllowance(1);
    allowance = optionValue(Allowance1231);
    resetParts(1);
    // Once set, the override has to be cleared on both ways out of this method; a further return
    // needs the same call.
    const bool notchGiven = isOptionActive(NotchSize1231) && optionValue(NotchSize1231) != SpecialValueBase;
    if (notchGiven)
        setNotchSizeOverride(optionValue(NotchSize1231));
    // The cap has no wrapped body. The true passed to addSpigotMarkers still gives its opening a
    // collar.
    if (patternNumber == EndCapPattern1231) {
        drawEndCap();
        addSpigotMarkers(true, false);
        clearNotchSizeOverride();
        return;
    }
    Passer bodyPasser;
    // Construction 2 adds nothing here, so its wrap gets an empty passer.
    switch (construction) {
    case 3:
        for (int v : {0, 0, 1})
            bodyPasser.addInt1(v);
        for (int v : patternNumber == SinglePattern1231 ? std::vector<int>{0, 1, 1} : std::vector<int>{1, 2, 2})
            bodyPasser.addInt2(v);
        break;
    case 4:
        bodyPasser.addInt1(0);
        bodyPasser.addInt1(1);
        bodyPasser.addInt2(1);
        bodyPasser.addInt2(2);
        break;
    case 5:
        bodyPasser.addInt1(1);
        for (int v : {1, 0, 2})
            bodyPasser.addInt2(v);
        if (optionValue(BodyMark1231) == 1)
            bodyPasser.setDouble(2, 1.0);
        break;
    default:
        break;
    }
    const bool sideOnly = IsOneOf(patternNumber, SidePattern1231, SinglePattern1231);
    int bodyConstruction = 0, flag = 1;
    if (sideOnly) {
        bodyConstruction = patternNumber == SidePattern1231 && optionValue(FourWalls1231) > 0 ? 3 : 0;
        flag = 0;
    } else {
        const int q0 = int(optionValue(Construction1231));
        // Values 0 to 3 pass unchanged and everything else becomes 4, so the fifth choice and a
        // number out of range end up alike.
        bodyConstruction = q0 >= 0 && q0 <= 3 ? q0 : 4;
    }
    SlotOpening* first = openings.at(0);
    // If group 0 of pattern 26 has no size, the first opening is one on a side: endOpening is then
    // false and the loop below starts with that opening instead of skipping it.
    const bool endOpening = first && (first->code == EndFace1231 || first->code == NearEndFace1231);
    if (optionValue(NoBody1231) != 1) {
        RectangularDuctWrap run(this, width, depth, runLength, &bodyPasser, bodyConstruction, flag, -1);
        if (sideOnly)
            run.open = 1;
        run.developFlatPattern();
        for (int i = endOpening ? 1 : 0; i < openings.count(); ++i) {
            SlotOpening* o = openings.at(i);
            // Face 0 is laid out from the opposite edge: on a width of 600 an opening at 425
            // across goes in at 175.
            const double u = o->code == 0 ? width - o->across : o->across;
            std::unique_ptr<Island> outline{o->drawPart()};
            if (!outline)
                continue;
            outline->setPathValue(-allowance / 2, true);
            run.placeIslandOnSide(outline.get(), o->code, o->along, u);
        }
        // The copy comes after the loop so that the pieces handed over have their openings.
        run.copyPiecesToOwner();
    }
    Passer panelPasser;
    panelPasser.addInt2(patternNumber == SinglePattern1231 ? 1 : 2);
    if (sideOnly)
        panelPasser.addInt1(1);
    // The second value is 270 less twice the option: 45 gives 180, 30 gives 210 and 90 gives 90.
    const NotchElement corner(-1, 270 - 2 * optionValue(NotchAngle1231), 1, 1);
    panelPasser.addObject(&corner);
    // Width by depth for patterns 21 and 382, depth by width for the others. The coordinates of
    // the end opening below follow the same order, so the two must change together.
    RectangularPlate panel(this, sideOnly ? width : depth, sideOnly ? depth : width, &panelPasser,
                           optionValue(Rim1231) / 2, 0, 1, nullptr);
    panel.developFlatPattern();
    // Pattern 382 hands over the panel while it is still whole. If its opening lies in the near
    // end, the panel is then cut and handed over again under another name; copying after the cut
    // would put the hole in both.
    if (patternNumber == SinglePattern1231) {
        panel.copyPiecesToOwner();
        setCurrentPartName(1115);
    }
    if (endOpening) {
        std::unique_ptr<Island> outline{first->drawPart()};
        if (outline) {
            outline->setPathValue(-allowance / 2, true);
            // The far end takes the position along as it is, while the near end of pattern 26
            // mirrors it: on a depth of 400 an opening at 120 goes in at 120 on the far end and at
            // 280 on the near one.
            if (first->code == EndFace1231)
                panel.placeIsland(outline.get(), first->along, -first->across);
            else if (patternNumber == SinglePattern1231)
                panel.placeIsland(outline.get(), width - first->across, -first->along);
            else
                panel.placeIsland(outline.get(), depth - first->along, -first->across);
        }
    }
    // Without an end opening, pattern 382 already has its one panel and gets no second.
    if (patternNumber != SinglePattern1231 || endOpening) {
        panel.copyPiecesToOwner();
        if (patternNumber == SinglePattern1231)
            setCurrentPartName(1114);
    }
    if (patternNumber == SidePattern1231)
        panel.copyPiecesToOwner();
    addSpigotMarkers(optionValue(NoBody1231) != 1, endOpening);
    clearNotchSizeOverride();
}

// The spigot collars go to the job as strips: every opening's when a body was developed, else only the end
// opening's, which sits in the panel. A sharp rectangle (no corner radius) or no spigot length gives none.
void ItemClass1231::addSpigotMarkers(bool bodyDeveloped, bool endOpening)
{
    const char* label = DictionaryText(MessageSpigot1231);
    for (int i = 0; i < openings.count(); ++i)
        if (bodyDeveloped || (i == 0 && endOpening)) {
            const SlotOpening* o = openings.at(i);
            addConnectorStrip(o->size, o->value1, 0, label, optionValue(MarkerValue1231), 2);
        }
}

// Works from the dimensions and the allowance that developFlatPattern has set just before, so it
// cannot be called on its own.
void ItemClass1231::drawEndCap()
{
    // The cap is the plate's cross-shaped blank: the W x D face with a flap as deep as the rim on each side
    // and the corner squares cut away; a rim no deeper than end 1's connector takes the connector's depth.
    const double allowance1 = connectorAllowance(1);
    // A run length of 25 less an allowance of 10 leaves 15; less 30 it would be -5, and the rim
    // becomes 30 instead.
    double h = runLength - allowance1;
    if (h <= 0)
        h = allowance1;
    Passer passer;
    passer.addInt1(1);
    RectangularPlate cap(this, width, depth, &passer, h, 0, 0, nullptr);
    cap.developFlatPattern();
    if (SlotOpening* first = openings.at(0)) {
        std::unique_ptr<Island> outline{first->drawPart()};
        if (outline) {
            outline->setPathValue(-allowance / 2, true);
            // Both positions are taken from the opposite edges: on 600 x 400 an opening at 150
            // along and 200 across goes in at 400, -250.
            cap.placeIsland(outline.get(), width - first->across, -(depth - first->along));
        }
    }
    cap.copyPiecesToOwner();
}

void ItemClass1231::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double W = width, D = depth, L = runLength;
    const Point3D o(0, 0, 0);
    model->addSectionPiece(o, W, D, L, 0, construction, 0, 0, 0, 90, 90, 1);
    for (int i = 0; i < openings.count(); ++i) {
        SlotOpening* opening = openings.at(i);
        // The near end measures its along position up from -D/2.
        const double a = opening->code == NearEndFace1231 ? D - opening->along : opening->along;
        // The duct's own end counts as 1, so opening i gets i + 2, in line with the 2 that
        // readDimensions gives to changeConnector.
        AddOpeningSpigot(*this, *model, *opening, PlaceSpigot(opening->code, a, opening->across, W, D, L), i + 2);
    }
    // A second pass ends with the solid pieces: it adds no marks and does not turn the model
    // either.
    if (secondPass)
        return;
    const Point3D a4(L / 2, W / 2, 0), f(L, 0, 0);
    // readDimensions has swapped the two values for pattern 382, so their labels swap places as
    // well and stay on the edges they measure.
    if (patternNumber == SinglePattern1231) {
        model->annotateDimension(Length1231, o, 9, 0, 0);
        model->annotateDimension(Width1231, a4, 9, 0, 0);
    } else {
        model->annotateDimension(Width1231, o, 9, 0, 0);
        model->annotateDimension(Length1231, a4, 9, 0, 0);
    }
    model->annotateDimension(Depth1231, o, 36, 0, 0);
    model->annotateSeam(a4, 9, 0, 0);
    if (!IsOneOf(patternNumber, EndCapPattern1231, SinglePattern1231))
        model->annotateSeam(construction == 4 ? o : f, 9, 0, -1);
    // The turn comes last so that it takes in the pieces and marks added above.
    if (variantBit()) {
        if (patternNumber == SpreadPattern1231)
            model->rotateAll(0, 90, 0);
        else if (patternNumber == SinglePattern1231)
            model->rotateAll(90, 0, 0);
        else
            model->rotateAll(0, -90, 0);
    }
}

// The duct's end is declared first and the openings after it, the order in which fillModel numbers
// them.
void ItemClass1231::declareConnectors()
{
    if (patternNumber == SidePattern1231)
        declareConnector(2, 1, RectSection1231, -1, "", 1);
    else
        declareConnector(0, 1, RectSection1231, -1, "", 1);
    declareConnector(3, 3, RoundSection1231, -1, "", 1);
    if (patternNumber == SidePattern1231)
        declareConnector(11, 11, RoundSection1231, -1, "", 1);
    // The sizes of groups 1 to 4. A size of 0 declares nothing, just as readDimensions makes no
    // opening for it.
    if (patternNumber == SpreadPattern1231)
        for (int n : {7, 11, 15, 19})
            if (parameterValue(n) > 0)
                declareConnector(n, n, RoundSection1231, -1, "", 1);
    // Two seams, or one for patterns 31 and 382: as many as fillModel marks.
    declareSeam(0, 0, "");
    if (!IsOneOf(patternNumber, EndCapPattern1231, SinglePattern1231))
        declareSeam(0, 0, "");
}

// length() reads parameter 2 itself, so the point depends neither on an earlier readDimensions nor
// on the swap in pattern 382.
int ItemClass1231::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 0, length(), 0), -1);
    return 1;
}

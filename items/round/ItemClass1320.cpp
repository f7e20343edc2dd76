/*
 * Handles a rectangular duct body with an end panel and any number of openings, each stored as a
 * block of parameters and a block of options behind the fixed ones. addOpening appends these
 * blocks, openingCount finds them again, and readDimensions turns them into the SlotOpening
 * objects that the development and the model place. ListPattern develops flat parts with a
 * connector and seams for the body; ModelPattern develops none and gives each opening its own
 * connector. An opening's number is its position in the list counted from 1, and its blocks,
 * connector and label all depend on that order.
 */
#include "items/round/ItemClass1320.h"

#include "foundation/Dictionary.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/components/RectangularPlate.h"
#include "items/model/Option.h"
#include "items/model/OptionChoice.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/round/SpigotOpenings.h"

#include <algorithm>
#include <memory>

namespace {

enum : int { Width1320, Depth1320, Length1320 };
enum : int { Construction1320, NotchAngle1320, PanelGrowth1320 };
// Offsets inside one opening's parameter block, added to the block's first index.
// OpeningLabels1320 and OpeningDefaults1320 follow the same order and need an entry for each.
enum : int { OpeningWidth1320, OpeningHeight1320, OpeningRadius1320, OpeningAlong1320, OpeningAcross1320, Spigot1320 };
enum : int { FaceChoice1320, Measure1320, Allowance1320, Fourth1320 };
// The face choices, in the chooser's order: bottom, top, front, back, far end, and (model only) near end.
constexpr int FaceChoiceFarEnd1320 = 4;
// A face code, while FaceChoiceFarEnd1320 is a place in the chooser. The two are equal only
// because FacesOfChoices1320 maps 4 to 4.
constexpr int FarEndFace1320 = 4;
constexpr int RectSection1320 = 1;
constexpr int MessageAddOpening1320 = 1945, MessageOpeningCaption1320 = 2797, MessageOpeningPrompt1320 = 2438;

const int32_t Constructions1320[] = {1055, 1051, 1052, 1053, 1054, 38, -1};
const int32_t FaceChoices1320[] = {1353, 1352, 1709, 1710, 1191, -1};
const int32_t ModelFaceChoices1320[] = {1353, 1352, 1709, 1710, 1191, 1189, -1};
const int32_t Measures1320[] = {113, 114, 115, -1};
const int32_t Round1320[] = {142, -1};
const int32_t Radii1320[] = {34, 385, -1};
const int32_t OpeningLabels1320[] = {1386, 3856, 198, 1048, 967, 1380};
const double OpeningDefaults1320[] = {100, 100, 0, 0, 0, 0};
// Indexed by the choice, giving the face code: the first choice is face 2, the second face 0. A
// new choice needs its entry here and a wider range in FaceOfChoice.
const int FacesOfChoices1320[] = {2, 0, 3, 1, 4, 5};

} // namespace

ItemClass1320::ItemClass1320(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Width1320, 600, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Depth1320, 400, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length1320, 800, 120, UnitKindLength)));
    addOption(new ChoiceOption(Construction1320, 0, 16, Constructions1320));
    addOption(new RangeOption(NotchAngle1320, 45, 30, 90, 1381));
    addOption(new RangeOption(PanelGrowth1320, 0, -100, 100, 2991));
    classInts.assign(1, 0);
    this->patternNumber = patternNumber;
}

ItemClass1320::~ItemClass1320()
{
    // The openings are made with new in readDimensions and held as pointers, so they have to be
    // deleted here.
    clearOpenings();
}

void ItemClass1320::clearOpenings()
{
    openings.deleteAllObjects();
}

int ItemClass1320::FaceOfChoice(int choice)
{
    // A stored choice outside the table reads as the first one, face 2.
    return choice >= 0 && choice < 6 ? FacesOfChoices1320[choice] : FacesOfChoices1320[0];
}

int ItemClass1320::openingCount() const
{
    // Integer division drops an incomplete block, and the smaller of the two counts is taken, so
    // an opening with parameters but no options is not read. An item with fewer than the fixed
    // entries counts as having none.
    const int byParameters = (parameters.count() - FirstOpeningParameter) / OpeningParameters;
    const int byOptions = (options.count() - FirstOpeningOption) / OpeningOptions;
    return std::max(0, std::min(byParameters, byOptions));
}

void ItemClass1320::upgradeParameters()
{
    // Older list items read as the list; an item of no pattern has no body to list and stays refused.
    if (patternNumber != 0 && patternNumber != ListPattern && patternNumber != ModelPattern)
        patternNumber = ListPattern;
    if (patternNumber == ModelPattern)
        for (int k : {Construction1320, NotchAngle1320, PanelGrowth1320})
            hideOption(k);
    // The stored count is only a copy: the dimensions say how many openings there are.
    classInts.assign(1, std::max(0, (parameters.count() - FirstOpeningParameter) / OpeningParameters));
    setOptionChoices(Construction1320, Constructions1320);
}

void ItemClass1320::addOpening(int faceChoice)
{
    ensureCalculated();
    // The count is read before anything is added. The new blocks must follow the last ones without
    // a gap, because openingCount and readDimensions find them by position alone.
    const int n = openingCount() + 1;
    const int firstParameter = FirstOpeningParameter + OpeningParameters * (n - 1);
    for (int i = 0; i < OpeningParameters; ++i)
        addParameter(InDatabaseUnits(new Parameter(firstParameter + i, OpeningDefaults1320[i], OpeningLabels1320[i],
                                                   UnitKindLength)),
                     n);
    if (Parameter* height = parameter(firstParameter + OpeningHeight1320))
        height->setSpecialValues(Round1320);
    if (Parameter* radius = parameter(firstParameter + OpeningRadius1320))
        radius->setSpecialValues(Radii1320);
    const int firstOption = FirstOpeningOption + OpeningOptions * (n - 1);
    addOption(new ChoiceOption(firstOption + FaceChoice1320, faceChoice, MessageOpeningPrompt1320,
                               patternNumber == ModelPattern ? ModelFaceChoices1320 : FaceChoices1320),
              n);
    addOption(new ChoiceOption(firstOption + Measure1320, 0, 112, Measures1320), n);
    addOption(new RangeOption(firstOption + Allowance1320, 0, -100, 100, 1733), n);
    addOption(new RangeOption(firstOption + Fourth1320, 0, 0, 100, 1160), n);
    classInts.assign(1, n);
    // declareConnectors declares nothing for this pattern, so the connectors come from here, one
    // for each opening, in the order that lets readDimensions change connector n for opening n.
    if (patternNumber == ModelPattern) {
        String label;
        label.format("#%i", n);
        declareConnector(firstParameter, firstParameter + 1, RectSection1320, -1, label.c_str(), 1);
    }
    rebuildParameterOrder(0);
}

int ItemClass1320::valueFor(String& text)
{
    text.assign(TheDictionary().text(MessageAddOpening1320));
    return 1;
}

void ItemClass1320::optionDialog()
{
    ensureCalculated();
    // With the end panel alone there are no sides to choose from, so the opening goes straight to
    // the far end.
    if (optionValue(Construction1320) == EndPanelOnly) {
        addOpening(FaceChoiceFarEnd1320);
        return;
    }
    // Room for the six model choices and the end mark, and no more: a longer choice list needs a
    // larger array.
    int messages[7];
    int count = 0;
    for (const int32_t* m = patternNumber == ModelPattern ? ModelFaceChoices1320 : FaceChoices1320; *m != -1; ++m)
        messages[count++] = *m;
    messages[count] = EndOfOptionMessages;
    int chosen = 0;
    if (ChooseOption(TheDictionary().text(MessageOpeningCaption1320), TheDictionary().text(MessageOpeningPrompt1320), messages,
                     chosen))
        addOpening(chosen);
}

void ItemClass1320::readDimensions()
{
    // Each call rebuilds the list, so the old openings go first; otherwise repeated calls would
    // pile them up.
    clearOpenings();
    ensureCalculated();
    width = parameterValue(Width1320);
    depth = parameterValue(Depth1320);
    runLength = parameterValue(Length1320);
    blockCode = patternNumber == ModelPattern ? -1 : 5;
    const int count = openingCount();
    for (int n = 1; n <= count; ++n) {
        const int p0 = FirstOpeningParameter + OpeningParameters * (n - 1);
        const int o0 = FirstOpeningOption + OpeningOptions * (n - 1);
        double w = parameterValue(p0 + OpeningWidth1320);
        double h = parameterValue(p0 + OpeningHeight1320);
        double r = parameterValue(p0 + OpeningRadius1320);
        const double a0 = parameterValue(p0 + OpeningAlong1320), b0 = parameterValue(p0 + OpeningAcross1320);
        const int face = FaceOfChoice(int(optionValue(o0 + FaceChoice1320)));
        // The fallbacks keep the height and radius as they were read, before ResolveSpigotShape is
        // given the variables.
        setParameterFallback(p0 + OpeningHeight1320, h);
        setParameterFallback(p0 + OpeningRadius1320, r);
        const int shape = ResolveSpigotShape(*this, w, h, r, o0 + Measure1320, n);
        // A round opening has one size, so its connector takes the width's parameter for both
        // dimensions. Other shapes take width and height.
        if (patternNumber == ModelPattern)
            changeConnector(n, p0, shape == SpigotRound ? p0 : p0 + 1, shape, -1, "", 0);
        if (patternNumber == ModelPattern)
            setParameterPrimary(p0 + Spigot1320);
        else
            hideParameter(p0 + Spigot1320);
        const double e = parameterValue(p0 + Spigot1320);
        double a = 0, b = 0;
        // On a side the offsets count from its middle: with a length of 800 and a width of 600,
        // offsets of 50 and 20 on face 0 give along 450 and across 280. Faces 0 and 2 span the
        // width, 1 and 3 the depth.
        if (face <= 3) {
            a = runLength / 2 + a0;
            b = (face == 0 || face == 2 ? width : depth) / 2 - b0;
        } else {
            // On an end the two offsets change roles: the first runs across the width, the second
            // over the depth. In a 600 by 400 end, 50 and 20 give across 250 and along 180.
            b = width / 2 - a0;
            a = depth / 2 - b0;
        }
        hideOption(o0 + Fourth1320);
        // An opening without size is inserted too, so that list positions keep matching the
        // opening numbers. The drawing loops skip it.
        openings.insertAt(new SlotOpening(this, w, h, r, a, b, face, e, optionValue(o0 + Allowance1320), 0));
    }
    hasBody = optionValue(Construction1320) != EndPanelOnly;
}

void ItemClass1320::developFlatPattern()
{
    resetParts(1);
    if (patternNumber == ModelPattern)
        return;
    readDimensions();
    const int q0 = int(optionValue(Construction1320));
    // Only 1 to 4 are passed on; every other choice is wrapped as construction 0.
    const int construction = q0 >= 1 && q0 <= 4 ? q0 : 0;
    if (hasBody) {
        Passer passer;
        passer.addInt1(1);
        for (int v : {1, 0, 2})
            passer.addInt2(v);
        RectangularDuctWrap run(this, width, depth, runLength, &passer, construction, 0, -1);
        run.developFlatPattern();
        for (SlotOpening* o : openings) {
            // Openings in the far end belong to the panel and are left to the second loop below.
            if (!o || o->code == FarEndFace1320 || o->length <= 0 || o->width <= 0)
                continue;
            // Faces 0 and 3 are laid out from their opposite edge, so the position is mirrored:
            // across 280 on a width of 600 becomes 320.
            const double u = o->code == 0 ? width - o->across : o->code == 3 ? depth - o->across : o->across;
            // The unique_ptr frees the outline at the end of each turn; the wrap is handed the
            // bare pointer without ownership.
            std::unique_ptr<Island> outline{o->drawPart()};
            if (!outline)
                continue;
            outline->setPathValue(-o->value2 / 2, true);
            run.placeIslandOnSide(outline.get(), o->code, o->along, u);
        }
        // Copied only after the loop, so that the pieces already carry their openings.
        run.copyPiecesToOwner();
    }
    Passer panelPasser;
    if (hasBody)
        panelPasser.addInt2(2);
    // The corner angle falls by two degrees for each degree of the option: 45 gives 180, 30 gives
    // 210 and 90 gives 90.
    const NotchElement corner(hasBody ? -1 : runLength, 270 - 2 * optionValue(NotchAngle1320), 1, 1);
    panelPasser.addObject(&corner);
    const double grow = optionValue(PanelGrowth1320);
    // With a body the panel keeps the duct's size and the growth is passed in place of the length.
    // Without one the growth enlarges the panel itself: 5 on 600 by 400 gives 605 by 405, with the
    // length passed as its fourth size.
    RectangularPlate panel(this, hasBody ? width : grow + width, hasBody ? depth : grow + depth, &panelPasser,
                           hasBody ? grow : runLength, 0, 1, nullptr);
    panel.developFlatPattern();
    for (SlotOpening* o : openings) {
        if (!o || o->code != FarEndFace1320 || o->length <= 0 || o->width <= 0)
            continue;
        std::unique_ptr<Island> outline{o->drawPart()};
        if (!outline)
            continue;
        outline->setPathValue(-o->value2 / 2, true);
        // Shifted by the whole depth, so positions on the panel run from -depth to 0: along 180 at
        // a depth of 400 goes in at -220.
        panel.placeIsland(outline.get(), o->across, o->along - depth);
    }
    panel.copyPiecesToOwner();
}

void ItemClass1320::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double W = width, D = depth, L = runLength;
    const Point3D o(0, 0, 0), f(L, 0, 0);
    model->addSectionPiece(o, W, D, L, 0, blockCode, 0, 0, 0, 90, 90, 1);
    // Adds the eight corners of the duct, four at each end, to the item's points.
    if (patternNumber == ModelPattern && variantBit())
        for (const Point3D& end : {o, f})
            for (const auto& [y, z] : {std::pair{-W / 2, -D / 2}, {W / 2, -D / 2}, {W / 2, D / 2}, {-W / 2, D / 2}})
                points.insertAt(Point3D(end.x, end.y + y, end.z + z), -1);
    for (int i = 0; i < openings.count(); ++i) {
        const SlotOpening* opening = openings.at(i);
        if (opening->length <= 0 || opening->width <= 0)
            continue;
        const SpigotPlace place = PlaceSpigot(opening->code, opening->along, opening->across, W, D, L);
        // The model pattern passes the opening's number, which is also its connector's. For the
        // list pattern 0 is passed, as its one connector belongs to the body.
        AddOpeningSpigot(*this, *model, *opening, place, patternNumber == ModelPattern ? i + 1 : 0);
        model->addNumberLabel(place.anchor, i + 1);
    }
    // Dimensions, connectors and seams are annotated in the first pass only.
    if (secondPass)
        return;
    model->annotateDimension(Width1320, Point3D(0, 0, D / 2), 27, 0, 0);
    model->annotateDimension(Depth1320, Point3D(0, W / 2, 0), 54, 0, 0);
    model->annotateDimension(Length1320, Point3D(L / 2, -W / 2, 0), 45, 0, 0);
    if (patternNumber != ModelPattern) {
        model->annotateConnector(o, 9, 0, 1, 1);
        model->annotateSeam(Point3D(L / 2, W / 2, 0), 9, 0, 0);
        model->annotateSeam(f, 9, 0, 0);
    }
}

void ItemClass1320::declareConnectors()
{
    // This pattern's connectors are declared in addOpening, one for each opening. Declaring the
    // body's here would shift their numbers.
    if (patternNumber == ModelPattern)
        return;
    declareConnector(Width1320, Depth1320, RectSection1320, -1, "", 1);
    declareSeam(0, 0, "");
    declareSeam(0, 0, "");
}

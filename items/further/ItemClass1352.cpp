/*
 * Keeps a list of free-standing duct ends as consecutive blocks of nine dimensions and draws each
 * one as a stub with an arrow. optionDialog asks for a shape and addSection appends the block,
 * declares its connector and widens the inlet and outlet options to reach it. The count and the
 * shapes are not held separately but read back from the dimensions, so fillModel can walk the
 * sections from the parameters alone.
 */
#include "items/further/ItemClass1352.h"

#include "foundation/Dictionary.h"
#include "items/model/ItemOwner.h"
#include "items/model/Option.h"
#include "items/model/OptionChoice.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

constexpr int32_t SetCommandLabel = 1945, SetCaption = 132, SetPrompt = 16;
// A choice's position plus one is the section type passed to addSection, so this order must follow
// RectangularSection, RoundSection, OvalSection.
const int SetShapeChoices[] = {34, 142, 385, EndOfOptionMessages};
constexpr int32_t InletLabel = 4606, OutletLabel = 4607, CategoryLabel = 4451;
const int32_t SetCategoryChoices[] = {65, 66, -1};
// Labels of a section's nine dimensions; the size and depth are relabelled by the section's shape.
const int32_t SectionLabels[] = {50, 1, 1047, 2162, 2163, 4602, 4603, 4604, 4605};
// The round and oval size labels also record a section's shape: sectionType compares against them,
// and a section carrying any other number reads as rectangular.
constexpr int32_t RoundSizeLabel = 76, OvalSizeLabel = 3977, OvalDepthLabel = 3978;
const double SectionDefaults[] = {100, 100, 0, 0, 0, 0, 0, 0, 0};
// The fixed directions' messages (none, back, up, down, right, left) and their turns about x, y and z.
const int32_t DirectionMessages[] = {1191, 1189, 1352, 1353, 1709, 1710, -1};
// Rows are picked by the index of the chosen message, so both tables must keep the same order.
// Stubs are built along +x, which makes back a half turn about z.
const double DirectionTurns[ItemClass1352::FixedDirections][3] = {{0, 0, 0},   {0, 0, 180}, {0, 270, 0},
                                                                   {0, 90, 0},  {0, 0, 270}, {0, 0, 90}};
constexpr int SetLineStyle = 63, SetLineView = 2;

} // namespace

ItemClass1352::ItemClass1352(int32_t patternNumber)
{
    if (patternNumber != 0)
        this->patternNumber = patternNumber;
}

void ItemClass1352::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addOption(new IntegerOption(InletSection, 1, 1, 1, InletLabel));
        addOption(new IntegerOption(OutletSection, 1, 1, 1, OutletLabel));
    }
    // An item just raised to 2 above passes through here as well, so new and old items end with
    // the same three options in the same positions.
    if (parameterSetVersion <= 2) {
        parameterSetVersion = CurrentVersion;
        addOption(new ChoiceOption(CategoryChoice, 0, CategoryLabel, SetCategoryChoices));
    }
}

int ItemClass1352::category()
{
    // Rectangular and oval are in both sets; the option only swaps which of the two round
    // categories goes with them.
    return optionValue(CategoryChoice) == 1 ? CategoryRectangular | CategoryOval | CategoryRoundAlternative
                                            : CategoryRectangular | CategoryRound | CategoryOval;
}

void ItemClass1352::readDimensions()
{
    ensureCalculated();
    // Option 2 changes the category: the job item's record follows, which lists and costing read.
    if (owner)
        owner->recordCategory(category());
}

int ItemClass1352::valueFor(String& text)
{
    text.assign(TheDictionary().text(SetCommandLabel));
    return 1;
}

void ItemClass1352::optionDialog()
{
    ensureCalculated();
    int chosen = 1;
    if (ChooseOption(TheDictionary().text(SetCaption), TheDictionary().text(SetPrompt), SetShapeChoices, chosen)) {
        addSection(chosen + 1);
        rebuildParameterOrder(0);
    }
}

void ItemClass1352::addSection(int type)
{
    ensureCalculated();
    // Taken before anything is added, because sectionCount follows the number of parameters. With
    // two sections there are 18, so s is 3 and the new block fills 18 to 26.
    const int s = sectionCount() + 1;
    const int c = SectionParameters * (s - 1);
    for (int i = 0; i < SectionParameters; ++i) {
        // The turns are angles; the sizes, stub and point are lengths.
        if (i >= TurnX)
            addAngle(c + i, SectionDefaults[i], SectionLabels[i], s);
        else
            addLength(c + i, SectionDefaults[i], SectionLabels[i], s);
    }
    // A round section hides its depth but still has it; dropping the parameter would break the
    // stride of nine that finds every later section.
    if (type == RoundSection) {
        setParameterLabel(c + Size, RoundSizeLabel);
        hideParameter(c + Depth);
    } else if (type == OvalSection) {
        setParameterLabel(c + Size, OvalSizeLabel);
        setParameterLabel(c + Depth, OvalDepthLabel);
    }
    if (Parameter* direction = parameter(c + TurnX))
        direction->setSpecialValues(DirectionMessages);
    String label;
    label.format("#%i", s);
    // A round end names its size for both measures, since its hidden depth does not follow the
    // diameter.
    declareConnector(c + Size, type == RoundSection ? c + Size : c + Depth, type, -1, label.c_str(), 1);
    // The inlet and outlet can name any section up to the new one. The cast gives null for a
    // missing option or one of another type, which is then passed over.
    for (int k : {InletSection, OutletSection})
        if (auto* range = dynamic_cast<RangeOption*>(option(k)))
            range->setMaximum(s);
}

int ItemClass1352::sectionType(int s) const
{
    const Parameter* size = parameter(SectionParameters * (s - 1) + Size);
    // Zero stands for a section that does not exist.
    if (!size)
        return 0;
    return size->label == RoundSizeLabel ? RoundSection : size->label == OvalSizeLabel ? OvalSection
                                                                                       : RectangularSection;
}

void ItemClass1352::sectionTurns(int s, double& ax, double& ay, double& az)
{
    const int c = SectionParameters * (s - 1);
    const int fixed = parameterSpecialIndex(c + TurnX);
    // A negative index means the first turn holds an angle of its own; the upper bound keeps the
    // lookup inside the table. With a fixed direction the stored y and z turns are ignored.
    if (fixed >= 0 && fixed < FixedDirections) {
        ax = DirectionTurns[fixed][0];
        ay = DirectionTurns[fixed][1];
        az = DirectionTurns[fixed][2];
        return;
    }
    ax = parameterValue(c + TurnX);
    ay = parameterValue(c + TurnY);
    az = parameterValue(c + TurnZ);
}

void ItemClass1352::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    const int count = sectionCount();
    for (int s = 1; s <= count; ++s) {
        const int c = SectionParameters * (s - 1);
        const int type = sectionType(s);
        const double width = parameterValue(c + Size);
        const double depth = type == RoundSection ? width : parameterValue(c + Depth);
        // Half the mean of width and depth sets the arrow's scale: 300 x 100 gives 100, so the tip
        // lies 100 beyond the stub and the number 200 beyond it.
        const double r = (width + depth) / 4;
        // A negative stub length counts as zero, so the arrow never starts behind the point.
        const double l = std::max(0.0, parameterValue(c + StubLength));
        const Point3D P(parameterValue(c + PointX), parameterValue(c + PointY), parameterValue(c + PointZ));
        double ax = 0, ay = 0, az = 0;
        sectionTurns(s, ax, ay, az);
        // Stub, arrow and number are built unturned along +x from P and then turned together about
        // P. The line to the origin is added after the group has been closed and turned, so it
        // keeps joining the two points.
        model->beginGroup();
        // A stub of no size has no surface; one of no length is only its end mark.
        if (width > 0 && depth > 0 && (l > 0 || model->connectorsWanted())) {
            if (type == RoundSection)
                model->addRoundRunSimple(l, P, width, 270, n, s);
            else if (type == OvalSection)
                model->addOvalRun(l, P, std::max(width, depth), std::min(width, depth), width > depth ? 1 : 0, 270, n,
                                  3, 0, s);
            else
                model->addRectangularRun(l, P, width, depth, 270, 3, 0, 0, s, 0);
        }
        const Point3D Q = P.plusX(l + r);
        model->addLine(P.plusX(l), Q, SetLineView, SetLineStyle);
        for (double angle : {225.0, 135.0}) {
            model->addLine(Q, Q.polarXY(r, angle), SetLineView, SetLineStyle);
            model->addLine(Q, Q.polarXZ(r, angle), SetLineView, SetLineStyle);
        }
        model->addNumberLabel(P.plusX(l + 2 * r), s);
        model->endGroup();
        model->rotateGroup(P, ax, ay, az);
        model->addLine(Point3D(0, 0, 0), P, SetLineView, SetLineStyle);
    }
}

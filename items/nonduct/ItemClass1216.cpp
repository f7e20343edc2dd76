/*
 * Draws a flat rectangular plate, with an optional opening and a row of bolt holes along its four
 * sides, both as a cutting pattern and as a model drawing. The check, the flat pattern and the
 * model all start with readDimensions, which reloads the members from parameters and options and
 * lets readRows settle hole counts and pitches. The reload matters because readRows overwrites the
 * end pitches passed to it. Coordinates start at the plate's top-left corner with y pointing up,
 * so points on the plate have negative y. Splitting runs last because it replaces the finished
 * plate with two parts.
 */
#include "items/nonduct/ItemClass1216.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

// Both lists hold the same two entries in opposite order, so exchanging them changes which entry a
// stored option value of 0 or 1 stands for.
const int32_t FrameChoicesNoYes[] = {66, 65, -1};
const int32_t FrameChoicesYesNo[] = {65, 66, -1};
// Times unitScale(), this is how far the split knife reaches past the plate's left and right
// edges.
constexpr double FrameKnifeReach = 0.2;

} // namespace

ItemClass1216::ItemClass1216(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // These rows carry no index, so their order has to match the enum from Length to CornerRadius.
    addDimensions({{600, 120, UnitKindLength}, {400, 197, UnitKindLength}, {400, 120, UnitKindLength},
                   {200, 197, UnitKindLength}, {100, 195, UnitKindLength}, {100, 196, UnitKindLength},
                   {100, 204, UnitKindLength}, {100, 205, UnitKindLength}, {50, 195, UnitKindLength},
                   {50, 196, UnitKindLength},  {0, 922, UnitKindLength}});
    addOption(new IntegerOption(HolesL, 6, 0, MostHoles, 206));
    addOption(new IntegerOption(HolesW, 6, 0, MostHoles, 207));
    addOption(new RangeOption(HoleDiameter, optionLength(12), 0, optionLength(10000), 194),
              1);
    addOption(new ChoiceOption(CornerHoles, 0, 923, FrameChoicesNoYes));
    this->patternNumber = patternNumber;
    // With both counts hidden, readRows takes its second path and works the counts out from the
    // end pitches.
    if (patternNumber == PitchTablePattern) {
        hideOption(HolesL);
        hideOption(HolesW);
    }
}

int ItemClass1216::takeDimensionRecord(const DimensionRecord& record)
{
    // Record positions 7 and 10 have no row, so the offset between the columns changes along the
    // table: 6 goes to OpeningY but 8 to EndPitchL. CornerRadius is not filled from here.
    static const struct {
        int record, parameter;
    } places[] = {{1, Length},    {2, Width},     {3, OpeningLength}, {4, OpeningWidth}, {5, OpeningX},
                  {6, OpeningY},  {8, EndPitchL}, {9, EndPitchW},     {11, CornerX},     {12, CornerY}};
    for (const auto& place : places)
        takeRecordDimension(place.record, place.parameter, record);
    ensureCalculated();
    return 1;
}

void ItemClass1216::upgradeParameters()
{
    // The steps build on each other: a set below version 2 first gains the Split option, then
    // falls through to the next step, which reverses its choices. The stored value itself is left
    // alone.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(Split, 0, 970, FrameChoicesNoYes));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < CurrentVersion) {
        if (auto* split = dynamic_cast<ChoiceOption*>(option(Split)))
            split->setChoices(FrameChoicesYesNo);
        parameterSetVersion = CurrentVersion;
    }
}

// On entry end holds the entered end pitch; on return it holds the pitch to draw with, which may
// differ. A row of count holes has count - 1 gaps: one end gap at either end and count - 3 inner
// ones.
void ItemClass1216::readRows(int side, double length, double corner, double& end, double& inner, int& count)
{
    const int option = side == 0 ? HolesL : HolesW;
    inner = 0;
    if (isOptionActive(option)) {
        const double whole = std::trunc(optionValue(option));
        // The limits are applied while the value is still a double, because converting one outside
        // the int range is undefined. Negative counts collapse to -1, which checkDimensions
        // refuses.
        count = whole > MostHoles ? MostHoles + 1 : whole < -1 ? -1 : int(whole);
        // Length 600, corner 50, end pitch 100 and 6 holes give (600 - 100 - 200) / 3 = 100 for
        // the inner pitch. Two or three holes have no inner gaps, so the entered end pitch is
        // replaced by an equal share: 3 holes over 500 sit 250 apart.
        if (count > 3)
            inner = (length - 2 * corner - 2 * end) / (count - 3);
        else if (count == 2 || count == 3)
            end = (length - 2 * corner) / (count - 1);
        return;
    }
    const double b = length - 2 * corner;
    // The entered pitch is a lower bound. Over b = 500, a pitch of 120 gives trunc(4.17) = 4 gaps,
    // hence 5 holes at 125.
    const double gaps = end > 0 ? std::trunc(b / end) : -1;
    // Written as negated comparisons so that a NaN is refused too. 9999 gaps still pass, as they
    // make exactly MostHoles holes.
    if (!(end > 0) || !(gaps < MostHoles)) {
        // Refused by the check; no holes meanwhile.
        badPitch = side == 0 ? EndPitchL : EndPitchW;
        count = 0;
        return;
    }
    // A pitch longer than the row still leaves the two corner holes, with the whole of b between
    // them.
    count = gaps <= 0 ? 2 : int(gaps) + 1;
    end = inner = b / (count - 1);
}

void ItemClass1216::readDimensions()
{
    ensureCalculated();
    L = parameterValue(Length);
    W = parameterValue(Width);
    l = parameterValue(OpeningLength);
    w = parameterValue(OpeningWidth);
    // An opening lacking either size is dropped entirely, so later code need only test l > 0.
    if (!(l > 0) || !(w > 0))
        l = w = 0;
    ox = parameterValue(OpeningX);
    oy = parameterValue(OpeningY);
    e1 = parameterValue(EndPitchL);
    e2 = parameterValue(EndPitchW);
    c1 = parameterValue(CornerX);
    c2 = parameterValue(CornerY);
    // Must be cleared before the two readRows calls. If both directions fail, the second
    // overwrites the first and EndPitchW is reported.
    badPitch = -1;
    readRows(0, L, c1, e1, g1, N1);
    readRows(1, W, c2, e2, g2, N2);
    h = optionValue(HoleDiameter) / 2;
    rc = isParameterActive(CornerRadius) ? parameterValue(CornerRadius) : 0;
    cornerHoles = !isOptionActive(CornerHoles) || int(optionValue(CornerHoles)) != 1;
}

int ItemClass1216::checkDimensions(int)
{
    readDimensions();
    // badPitch is itself a parameter index, so returning it names the dimension at fault.
    if (badPitch >= 0)
        return badPitch;
    if (N1 < 0 || N2 < 0)
        return DimensionsRefused;
    return DimensionsValid;
}

void ItemClass1216::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    if (l > 0) {
        moveBy(ox, -oy);
        drawRoundedRectangle(w, l, 0, 0, 0, 0, 0, 0);
        resetCurrentPoint();
    }
    if (h > 0) {
        // Each row starts at its own corner hole, so that a row of fewer than two holes (which draws
        // nothing and moves nowhere) leaves the next row where it belongs.
        const struct {
            // The rows run clockwise from the top-left corner hole. With L 600, W 400 and corners
            // 50 they start at (50, -50), (550, -50), (550, -350) and (50, -350). fillModel
            // repeats this table and has to stay in step with it.
            double x, y;
            int count;
            double end, inner, angle;
        } rows[] = {{c1, -c2, N1, e1, g1, 0},
                    {L - c1, -c2, N2, e2, g2, 270},
                    {L - c1, c2 - W, N1, e1, g1, 180},
                    {c1, c2 - W, N2, e2, g2, 90}};
        for (const auto& row : rows) {
            setPenPosition(row.x, row.y);
            if (cornerHoles) {
                drawHoleRow(h, row.count, row.end, row.inner, row.angle, 0, 0);
            } else {
                // Without corner holes the row starts one end pitch in and loses two holes, which
                // leaves inner gaps alone: 6 holes at 0, 100 to 500 become 4 at 100 to 400.
                moveByPolar(row.end, row.angle);
                drawHoleRow(h, row.count - 2, row.inner, row.inner, row.angle, 1, 0);
            }
        }
        resetCurrentPoint();
    }
    drawRoundedRectangle(W, L, 1, rc, 0, 0, 0, 0);
    finishPlate();
    if (isOptionActive(Split) && int(optionValue(Split)) == 1)
        splitPlate();
}

// Any early return leaves the unsplit plate in place, as the cutting is done on a clone and the
// plate is removed once both halves exist.
void ItemClass1216::splitPlate()
{
    Part* plate = parts.at(0);
    if (!plate)
        return;
    // yb and yt are the opening's bottom and top edges. With no opening w is 0, so they coincide
    // and the knife is level at oy below the top.
    const double u = FrameKnifeReach * unitScale(), yb = -oy - w, yt = -oy;
    IslandPath knife("", 0);
    knife.append(new LineElement(-u, yb, ox, yb));
    // Without an opening the knife runs straight across.
    if (l > 0)
        knife.append(new LineElement(ox, yb, ox + l, yt));
    knife.append(new LineElement(ox + l, yt, L + u, yt));
    std::unique_ptr<Part> whole(plate->clone());
    ProfileSplitter splitter;
    if (!splitter.buildFromProfile(*whole, knife, 0, 0) || splitter.build(true, true) <= 0)
        return;
    std::unique_ptr<Part> first(splitter.firstGroup(0, true));
    std::unique_ptr<Part> second(splitter.secondGroup(0, true));
    if (!first || !second)
        return;
    // release() hands both halves over to parts; plate must not be used from here on.
    removePart(0);
    parts.insertAt(second.release(), -1);
    parts.insertAt(first.release(), -1);
}

void ItemClass1216::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    // P and Q list the corners of plate and opening clockwise from the top left.
    const Point3D P0(0, 0, 0), P1(L, 0, 0), P2(L, -W, 0), P3(0, -W, 0);
    const Point3D Q0(ox, -oy, 0), Q1 = Q0.plusX(l), Q2 = Q1.minusY(w), Q3 = Q0.minusY(w);
    model->addLine(P0.plusX(rc), P1.minusX(rc), ModelViews, StyleModelLine);
    model->addLine(P1.minusY(rc), P2.plusY(rc), ModelViews, StyleModelLine);
    model->addLine(P2.minusX(rc), P3.plusX(rc), ModelViews, StyleModelLine);
    model->addLine(P3.plusY(rc), P0.minusY(rc), ModelViews, StyleModelLine);
    if (l > 0) {
        model->addLine(Q0, Q1, ModelViews, StyleModelLine);
        model->addLine(Q1, Q2, ModelViews, StyleModelLine);
        model->addLine(Q2, Q3, ModelViews, StyleModelLine);
        model->addLine(Q3, Q0, ModelViews, StyleModelLine);
        model->addLine(Q0, Q0.minusX(ox), NoteViews, StyleAnnotationLine);
        model->addLine(Q0, Q0.plusY(oy), NoteViews, StyleAnnotationLine);
    }
    if (rc > 0) {
        model->addArc(P0.plus(rc, -rc, 0), rc, 90, 180, ModelViews, s, StyleModelLine);
        model->addArc(P1.plus(-rc, -rc, 0), rc, 0, 90, ModelViews, s, StyleModelLine);
        model->addArc(P2.plus(-rc, rc, 0), rc, 270, 360, ModelViews, s, StyleModelLine);
        model->addArc(P3.plus(rc, rc, 0), rc, 180, 270, ModelViews, s, StyleModelLine);
    }
    const Point3D Hb = P3.plus(c1, c2, 0), Ht = P0.plus(c1, -c2, 0);
    // With three holes or fewer taken from the options, readRows has replaced the entered end
    // pitch, so a dimension for it would mislead and is left out.
    const bool endNoteL = !isOptionActive(HolesL) || N1 > 3, endNoteW = !isOptionActive(HolesW) || N2 > 3;
    if (endNoteL)
        model->addLine(Hb, Hb.plusX(e1), NoteViews, StyleAnnotationLine);
    if (endNoteW)
        model->addLine(Hb, Hb.plusY(e2), NoteViews, StyleAnnotationLine);
    model->addLine(Ht, Ht.minusX(c1), NoteViews, StyleAnnotationLine);
    model->addLine(Ht, Ht.plusY(c2), NoteViews, StyleAnnotationLine);
    if (h > 0) {
        const struct {
            Point3D from;
            int count;
            double end, inner, angle;
        } rows[] = {{Ht, N1, e1, g1, 0},
                    {Point3D(L - c1, -c2, 0), N2, e2, g2, 270},
                    {Point3D(L - c1, c2 - W, 0), N1, e1, g1, 180},
                    {Hb, N2, e2, g2, 90}};
        for (const auto& row : rows) {
            if (cornerHoles)
                model->addCircleRow(row.from, h, row.count, row.end, row.inner, row.angle, NoteViews, s, 0);
            else
                model->addCircleRow(row.from.polarXY(row.end, row.angle), h, row.count - 2, row.inner, row.inner,
                                    row.angle, NoteViews, s, 1);
        }
    }
    model->annotateDimension(Length, midpoint(P2, P3), 45, 0, 0);
    model->annotateDimension(Width, midpoint(P0, P3), 27, 0, 0);
    if (l > 0) {
        model->annotateDimension(OpeningLength, midpoint(Q2, Q3), NoteViews, 0, 0);
        model->annotateDimension(OpeningWidth, midpoint(Q3, Q0), NoteViews, 0, 0);
        model->annotateDimension(OpeningX, Q0.minusX(ox / 2), NoteViews, 0, 0);
        model->annotateDimension(OpeningY, Q0.plusY(oy / 2), NoteViews, 0, 0);
    }
    if (endNoteL)
        model->annotateDimension(EndPitchL, Hb.plusX(e1 / 2), NoteViews, 0, 0);
    if (endNoteW)
        model->annotateDimension(EndPitchW, Hb.plusY(e2 / 2), NoteViews, 0, 0);
    model->annotateDimension(CornerX, Ht.minusX(c1 / 2), NoteViews, 0, 0);
    model->annotateDimension(CornerY, Ht.plusY(c2 / 2), NoteViews, 0, 0);
    if (isParameterActive(CornerRadius))
        model->annotateDimension(CornerRadius, P1.minusX(rc / 2), NoteViews, 0, 0);
}

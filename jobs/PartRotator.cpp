/*
 * Turns a part to suit a sheet and cuts one that is too large. prepare makes or resets the working
 * part at angle 0 and sets the pivot, which fitting and planning rely on. optimise looks for a
 * better angle by halving steps, and fitToSheet tries it with several goals. planOversize leads
 * through planSections, makeCutLines and planCuts to the cut lines, which splitPart applies;
 * splitOversize puts the sections in the job, while computeSections hands them to its caller.
 */
#include "jobs/PartRotator.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartAttribute.h"
#include "geometry/ProfileSplitter.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/components/SeamTable.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const RotatorGoalNames[] = {"Minimum Area", "ShortSideOptimal", "LongSideOptimal"};
constexpr int AllFitStrategies[] = {0, 1, 2, 3, -1};
// The search halves its step from a right angle's half until the next would be below a degree.
constexpr double FirstRotatorStep = 45;
constexpr double SmallestRotatorStep = 1;
// Fitting keeps 1.1 gaps clear of each sheet edge; the goals aim at 1.75 gaps, so a part turned for them
// still fits; planned sections keep 1.5 gaps.
constexpr double FitGapShare = 1.1;
constexpr double AimGapShare = 1.75;
// Counts both edges together, while the two shares above are per edge and doubled where they are
// used.
constexpr double SectionGapShare = 3;
// Prepared copy of a job part for the search: contours finished, no tools, caches refreshed.
constexpr uint32_t RotatorOutputMode = 2;
constexpr int RadialAttempts = 99;
constexpr int TextSplitFailed = 1689;
constexpr int PartKindFullHeight = 5;

Extent ContourBox(Part& part)
{
    Extent box;
    part.extents(box, MaskContour);
    return box;
}

void TurnLines(DynPtrArray<LineElement>& lines, const Point3& about, double angle)
{
    for (LineElement* line : lines)
        if (line)
            line->rotate(about, angle);
}

} // namespace

PartRotator::PartRotator(JobPart* source, double minimum, double maximum)
    : jobPart(source), minimumRotation(minimum), maximumRotation(maximum)
{
}

PartRotator::PartRotator(Part* given, double minimum, double maximum)
    : part(given), minimumRotation(minimum), maximumRotation(maximum)
{
}

// Only the copy made by prepare is deleted; a part given to the constructor stays the caller's.
PartRotator::~PartRotator()
{
    if (ownsPart)
        delete part;
}

const char* PartRotator::goalName(int goalOf)
{
    return goalOf >= 0 && goalOf <= GoalLongSide ? RotatorGoalNames[goalOf] : "";
}

void PartRotator::setJobPart(JobPart* source)
{
    jobPart = source;
}

bool PartRotator::rotationFree() const
{
    return !jobPart || jobPart->isRotationFree();
}

// A step of 360 or 90 allows the quarter turn; 0 and 45 do not.
bool PartRotator::allowsQuarterTurns() const
{
    return !jobPart || jobPart->rotationStep >= 90;
}

// The angle is absolute: a part at 30 asked for 90 turns by 60.
void PartRotator::turnTo(Part& target, const Point3& about, double angle)
{
    const double delta = angle - target.angle;
    if (delta != 0)
        target.rotate(about, delta, true);
}

// Must succeed before part or pivot is used. A second call reuses the working part and brings it
// back to 0, so turns of an earlier search do not add up.
int PartRotator::prepare()
{
    if (part) {
        // Back to angle 0 about the box centre it stands on; the pivot is the box centre there.
        turnTo(*part, ContourBox(*part).centre(), 0);
    } else {
        if (!jobPart || !jobPart->geometry)
            return 0;
        part = jobPart->makeOutputPart(RotatorOutputMode);
        if (!part)
            return 0;
        ownsPart = true;
        turnTo(*part, ContourBox(*part).centre(), 0);
    }
    // Taken after the turn, since the centre of the turned shape's box can lie elsewhere.
    pivot = ContourBox(*part).centre();
    return 1;
}

// Lower is better, and the target is left at the tried angle. A box of 300 x 500 scores 150000 for
// area and, with an aim of 280, 20 for the short side.
double PartRotator::evaluate(Part& target, double angle, double aim)
{
    turnTo(target, &target == part ? pivot : ContourBox(target).centre(), angle);
    const Extent box = ContourBox(target);
    const double w = box.width();
    const double h = box.height();
    switch (goal) {
    case GoalMinimumArea: return w * h;
    case GoalShortSide: return std::fabs(std::min(w, h) - aim);
    case GoalLongSide: return std::fabs(std::max(w, h) - aim);
    default: return 2147483647.0;
    }
}

// Both limits are exclusive, so with a minimum of 0 an offset of 0 counts as no turn.
bool PartRotator::withinRotationLimits(double offset) const
{
    return minimumRotation < std::fabs(offset) && std::fabs(offset) < maximumRotation;
}

// Each round tries one step to both sides of the best offset so far and moves only if that lowers
// the score, so the search can settle on a near optimum and miss a better one further off. Answers
// 1 with the target at the angle found.
int PartRotator::optimise(Part& target, int goalOf, double aim)
{
    goal = goalOf;
    // A side goal must score below the aim itself, so an aim of 0 cannot be beaten. The area goal
    // ignores the aim and starts from the box as it stands.
    double reference = aim;
    if (goal == GoalMinimumArea) {
        Extent box;
        target.extents(box, MaskSelectableAll);
        reference = box.width() * box.height();
    }
    // Evaluations turn the part about one centre, so the search measures turns, not drifts.
    const Point3 about = &target == part ? pivot : ContourBox(target).centre();
    const double start = target.angle;
    double offset = 0;
    double best = reference;
    for (double step = FirstRotatorStep; step >= SmallestRotatorStep; step /= 2) {
        const double plus = evaluate(target, start + offset + step, aim);
        const double minus = evaluate(target, start + offset - step, aim);
        if (plus < best || minus < best) {
            if (minus <= plus) {
                best = minus;
                offset -= step;
            } else {
                best = plus;
                offset += step;
            }
        }
    }
    if (best < reference && withinRotationLimits(offset)) {
        turnTo(target, about, start + offset);
        ContourBox(target);
        return 1;
    }
    // The target stays at the last angle tried; fitToSheet turns it to 0 before each strategy and
    // back at the end.
    return 0;
}

int PartRotator::optimiseGoal(int goalOf, double aim)
{
    if (!prepare())
        return 0;
    return optimise(*part, goalOf, aim);
}

// Only angle changes: a fit by quarter turn adds 90 and the part itself is not turned. With a
// margin above the tolerance the part must also fill the height: for a sheet 2000 high and a
// margin of 20, from about 1980 to 2000.
int PartRotator::fits(const Extent& box, const Size& sheet, double& angle, double margin) const
{
    const double tolerance = CurrentUnits().tolerance();
    const double W = sheet.width() + tolerance;
    const double H = sheet.height() + tolerance;
    const double w = box.width();
    const double h = box.height();
    const bool fillsHeight = margin <= tolerance;
    if (w <= W && h <= H && (fillsHeight || h >= H - margin))
        return 1;
    if (allowsQuarterTurns() && h <= W && w <= H && (fillsHeight || w >= H - margin)) {
        angle += 90;
        return 1;
    }
    return 0;
}

// Answers 0 for a fit and 1 for none, the reverse of fits and optimise. The first strategy that
// fits wins: 0 is the part as drawn, 1 the smallest box, 2 the long side and 3 the short side; the
// last three need a part free to turn.
int PartRotator::fitToSheet(const Size& sheet, const int* strategies, int noStore)
{
    Database& database = GetDatabase();
    const double spacing = database.nestPartGap();
    if (sheet.width() < 2 * spacing || sheet.height() < 2 * spacing || !prepare())
        return 1;
    const bool fullHeight = database.nestFullHeightFit() != 0 || (jobPart && jobPart->partKind == PartKindSeparate);
    const double remembered = part->angle;
    fittedAngle = 360;
    // With a gap of 10, a sheet of 1000 x 2000 leaves 978 x 1978 to fit in and 965 x 1965 to aim
    // at.
    const Size normal(sheet.width() - 2 * FitGapShare * spacing, sheet.height() - 2 * FitGapShare * spacing);
    const Size aimed(sheet.width() - 2 * AimGapShare * spacing, sheet.height() - 2 * AimGapShare * spacing);

    bool fitted = false;
    for (const int* s = strategies ? strategies : AllFitStrategies; *s >= 0 && !fitted; ++s) {
        turnTo(*part, pivot, 0);
        bool turned = *s != 0;
        bool produced = true;
        switch (*s) {
        case 0: break;
        case 1: produced = rotationFree() && optimise(*part, GoalMinimumArea, 0); break;
        case 2:
            produced = rotationFree() && optimise(*part, GoalLongSide, std::max(aimed.width(), aimed.height()));
            break;
        case 3:
            produced = rotationFree() && optimise(*part, GoalShortSide, std::min(aimed.width(), aimed.height()));
            break;
        default: produced = false; break;
        }
        if (!produced)
            continue;
        const Extent box = ContourBox(*part);
        double angle = part->angle;
        if (fits(box, normal, angle, 0)) {
            fitted = true;
        } else if (jobPart && fullHeight && fits(box, sheet, angle, 2 * spacing)) {
            // The whole sheet was allowed here, gaps included, because the part fills the height
            // to within two gaps. A separate part keeps its kind.
            if (jobPart->partKind != PartKindSeparate)
                jobPart->partKind = PartKindFullHeight;
            fitted = turned = true;
        }
        if (!fitted)
            continue;
        fittedAngle = angle;
        // The set angle has the opposite sign to the working part's turn: a fit at 30 is stored as
        // the normalised -30.
        if (turned && !noStore && jobPart)
            jobPart->setSetAngle(NormaliseAngle(-angle));
    }
    turnTo(*part, pivot, remembered);
    return fitted ? 0 : 1;
}

// Passes noStore, so no set angle is written. A 0 can mean no fit as well as a fit as drawn.
double PartRotator::fitAngle(const Size& sheet, const int* strategies)
{
    if (fitToSheet(sheet, strategies, 1) != 0 || fittedAngle == 360)
        return 0;
    return fittedAngle;
}

// ------------------------------------------------------------------------------------------------
// Oversize splitting

int PartRotator::planCuts(bool equal, double overlap, double allowance, double sectionLength, double length,
                          double start, double minimum, std::vector<double>& out)
{
    // Walks from start and sets a cut wherever the rest is too long for one section. out grows
    // only on success; 0 comes back for a refusal and also when no cut is needed. The negated
    // tests turn NaN away as well.
    if (!(sectionLength > 0) || !(length > 0))
        return 0;
    // Equal sections of a length of 2500 on 1000 are three of 833.33.
    const double nominal = equal ? length / std::ceil(length / sectionLength) : sectionLength;
    if (nominal < minimum || !(nominal > 0))
        return 0;
    std::vector<double> cuts;
    const double end = start + length;
    double u = start;
    bool first = true;
    for (;;) {
        // v is where the section length ends, w where the section would end with its allowances;
        // the excess pulls the cut back. For unequal sections of 1000 from 0 to 2500, with
        // allowance 10 and overlap 20, the cuts are 1000 - 10 = 990 and 1990 - 30 = 1960, and the
        // remaining 540 fits.
        const double v = u + sectionLength;
        const double w = u + allowance + nominal + (first ? 0 : overlap);
        const double next = u + nominal;
        if (!(end > (first ? v : v - overlap)))
            break;
        const double cut = v < w ? next - (w - v) : next;
        // The allowance and overlap may eat the whole section: a cut that does not move on would be
        // planned for ever.
        if (!(cut > u))
            return 0;
        cuts.push_back(cut);
        u = cut;
        first = false;
    }
    // A last section below the minimum takes from the one before it. With cuts at 990 and 1960, an
    // end of 2500 and a minimum of 600, the last cut moves to 1900. If both sections together held
    // less than 1200, the plan would be refused.
    if (!cuts.empty() && end - cuts.back() < minimum) {
        const double before = cuts.size() >= 2 ? cuts[cuts.size() - 2] : start;
        if (2 * minimum > end - before)
            return 0;
        cuts.back() = end - minimum;
    }
    out.insert(out.end(), cuts.begin(), cuts.end());
    return int(cuts.size());
}

// Too wide a box gets upright lines, too high a box level ones, and the two allowances change
// roles between the directions. Lines run past the box by extension at both ends, so they cross
// the whole part. A direction that planCuts refuses adds no lines and does not stop the other.
int PartRotator::makeCutLines(bool equal, const Extent& box, const Size& sheet, double extension, double allowance1,
                              double allowance2, double minimum, DynPtrArray<LineElement>& out)
{
    const double tolerance = CurrentUnits().tolerance();
    int added = 0;
    std::vector<double> cuts;
    if (box.width() > sheet.width() + tolerance) {
        planCuts(equal, allowance2, allowance1, sheet.width(), box.width(), box.min.x, minimum, cuts);
        for (double x : cuts) {
            out.insertAt(new LineElement(x, box.min.y - extension, x, box.max.y + extension));
            ++added;
        }
    }
    // planCuts appends, so the positions for the width must go first.
    cuts.clear();
    if (box.height() > sheet.height() + tolerance) {
        planCuts(equal, allowance1, allowance2, sheet.height(), box.height(), box.min.y, minimum, cuts);
        for (double y : cuts) {
            out.insertAt(new LineElement(box.min.x - extension, y, box.max.x + extension, y));
            ++added;
        }
    }
    return added;
}

namespace {

// The sections a plan makes: (horizontal cuts + 1) x (vertical cuts + 1).
int PlannedSections(const DynPtrArray<LineElement>& lines)
{
    // The lines must still be parallel to the axes, so planSections asks before it turns them
    // back. Two level lines and one upright give 3 x 2 = 6.
    const double tolerance = CurrentUnits().tolerance();
    int across = 0;
    int along = 0;
    for (const LineElement* line : lines) {
        if (!line)
            continue;
        if (std::fabs(line->endPoint().x - line->startPoint().x) >= tolerance)
            ++across;
        else
            ++along;
    }
    return (across + 1) * (along + 1);
}

} // namespace

// Answers -1 for a split by the part's attribute, else the number of cut lines, 0 for none. The
// caller owns what is put in lines.
int PartRotator::planSections(const Size& sheet, double spacing, double allowance1, double allowance2, int equal,
                              double minimum, DynPtrArray<LineElement>& lines, bool store)
{
    const Size reduced(sheet.width() - SectionGapShare * spacing, sheet.height() - SectionGapShare * spacing);
    const Size turnedSheet(reduced.height(), reduced.width());
    const auto* attributes = dynamic_cast<const PartAttributeList*>(part->attributes);
    if (attributes && attributes->count() > 0 && allowsQuarterTurns() &&
        trySplitByAttribute(reduced, minimum, lines))
        return -1;

    const JobItem* owner = jobPart ? jobPart->owner : nullptr;
    if (jobPart && allowsQuarterTurns() && owner && owner->item) {
        const Point3 about = ContourBox(*part).centre();
        // The plan is made with the part turned by its fixed angle less 90, once for the sheet as
        // it is and once with the sheet's sides swapped, which stands for a further quarter turn.
        const double base = NormaliseAngle(jobPart->fixedAngle - 90);
        part->rotate(about, base, true);
        const Extent box = ContourBox(*part);
        DynPtrArray<LineElement> upright;
        DynPtrArray<LineElement> turned;
        const int uprightCount = makeCutLines(equal, box, reduced, spacing, allowance1, allowance2, minimum, upright);
        const int turnedCount = makeCutLines(equal, box, turnedSheet, spacing, allowance1, allowance2, minimum, turned);
        // The swapped sheet must make fewer sections to win: 2 against 3 does, 3 against 3 does
        // not.
        const bool useUpright = (uprightCount > 0 && turnedCount == 0) ||
                                (turnedCount > 0 && PlannedSections(turned) >= PlannedSections(upright));
        DynPtrArray<LineElement>& chosen = useUpright ? upright : turned;
        const double turn = useUpright ? base : base + 90;
        // Back to where the part lay: the lines in its own frame, the turn kept for the nest.
        part->rotate(about, -base, true);
        TurnLines(chosen, about, -base);
        const int n = chosen.count();
        lines.appendAll(chosen);
        // The lines are in the caller's list now, so chosen is emptied without deleting them and
        // the clean-up below frees only the other plan.
        chosen.setSize(0);
        upright.deleteAllObjects();
        turned.deleteAllObjects();
        plannedTurnKnown = 1;
        // 360 marks a plan without a turn, for which OversizeSplit::apply clears the set angle.
        plannedTurn = n > 0 ? NormaliseAngle(turn) : 360;
        if (store) {
            if (n > 0)
                jobPart->setSetAngle(NormaliseAngle(turn));
            else
                jobPart->clearSetAngle();
        }
        return n;
    }

    const Extent box = ContourBox(*part);
    DynPtrArray<LineElement> upright;
    int n = makeCutLines(equal, box, reduced, spacing, allowance1, allowance2, minimum, upright);
    if (n > 0 && !equal && allowsQuarterTurns()) {
        DynPtrArray<LineElement> turned;
        const int turnedCount = makeCutLines(equal, box, turnedSheet, spacing, allowance1, allowance2, minimum, turned);
        // Here the swapped sheet must save at least one cut; otherwise no turn is recorded or
        // stored.
        if (turnedCount > 0 && turnedCount < n) {
            upright.deleteAllObjects();
            upright.appendAll(turned);
            turned.setSize(0);
            n = turnedCount;
            plannedTurnKnown = 1;
            plannedTurn = 90;
            if (store && jobPart)
                jobPart->setSetAngle(90);
        }
        turned.deleteAllObjects();
    }
    lines.appendAll(upright);
    upright.setSize(0);
    return n;
}

static void CopyCutLines(const DynPtrArray<LineElement>& lines, DynPtrArray<Persistent>& out)
{
    for (const LineElement* line : lines)
        if (line)
            out.insertAt(line->clone(), -1);
}

// Cuts a clone of source, passing each line through all pieces made so far. With replaceInJob 0
// the pieces go to out; otherwise they take the job part's place in its item. Answers 0 with out
// unchanged when no line divided anything.
int PartRotator::splitPart(Part& source, DynPtrArray<LineElement>& lines, int seamIndex, DynPtrArray<Part>& out,
                           int replaceInJob, int flag)
{
    DynPtrArray<Part> pieces;
    pieces.insertAt(source.clone());
    const int seam = seamIndex > 0 ? seamIndex : 0;
    for (LineElement* line : lines) {
        if (!line)
            continue;
        for (int i = 0; i < pieces.count(); ++i) {
            Part* piece = pieces.at(i);
            ProfileSplitter splitter;
            if (!splitter.buildFromElement(*piece, line, seam, 0, -1, 0, 0))
                continue;
            splitter.build(true, true);
            const int firsts = splitter.firstCount();
            const int seconds = splitter.secondCount();
            if (firsts <= 0 || seconds <= 0)
                continue;
            pieces.removeAt(i, true);
            int at = i;
            for (int k = 0; k < firsts; ++k)
                if (Part* made = splitter.firstGroup(k, true))
                    pieces.insertAt(made, at++);
            for (int k = 0; k < seconds; ++k)
                if (Part* made = splitter.secondGroup(k, true))
                    pieces.insertAt(made, at++);
            // Steps past the new pieces so this line is not tried on them again: a piece at 1 that
            // becomes three fills 1 to 3, and the loop goes on at 4.
            i = at - 1;
        }
    }
    if (pieces.count() <= 1) {
        pieces.deleteAllObjects();
        return 0;
    }
    // The seam's allowances stand on the new edges from here on.
    for (Part* piece : pieces)
        if (piece)
            piece->applySeamAllowances();
    if (!replaceInJob) {
        out.appendAll(pieces);
        pieces.setSize(0);
        return 1;
    }
    JobItem* owner = jobPart ? jobPart->owner : nullptr;
    const int index = owner ? owner->parts.indexOf(jobPart) : -1;
    // The cut lines go with the sections: they make the part reference a split that labels and report
    // groups find (a reference without them is no split root).
    DynPtrArray<Persistent> cuts;
    CopyCutLines(lines, cuts);
    // When the part is not in its item or the item refuses, the pieces and line copies still
    // belong here and are deleted.
    if (!owner || index < 0 || !owner->replacePartWithSections(index, pieces, &cuts, flag)) {
        pieces.deleteAllObjects();
        cuts.deleteAllObjects();
        return 0;
    }
    // The job part gave way to its sections (and may be gone with them).
    jobPart = nullptr;
    return 1;
}

// Works for exactly one attribute. Each attempt draws its rays afresh and makes trial sections,
// until all of them lie on the sheet. On success lines keeps the rays of that attempt; when the
// attempts give out it is emptied.
int PartRotator::trySplitByAttribute(const Size& sheet, double minimum, DynPtrArray<LineElement>& lines)
{
    const auto* attributes = dynamic_cast<const PartAttributeList*>(part->attributes);
    PartAttribute* range = attributes && attributes->count() == 1 ? attributes->at(0) : nullptr;
    if (!range)
        return 0;
    const double tolerance = CurrentUnits().tolerance();
    auto liesOnSheet = [&](const Extent& box) {
        const double w = box.width();
        const double h = box.height();
        return (w < sheet.width() + tolerance && h < sheet.height() + tolerance) ||
               (w < sheet.height() + tolerance && h < sheet.width() + tolerance);
    };
    for (int attempt = 1; attempt <= RadialAttempts; ++attempt) {
        lines.deleteAllObjects();
        if (range->addRays(*part, lines, attempt) == 0)
            break;
        DynPtrArray<Part> sections;
        if (!splitPart(*part, lines, 0, sections, 0, 0))
            break;
        bool allFit = true;
        bool tooNarrow = false;
        for (Part* section : sections) {
            if (!section)
                continue;
            Extent box = ContourBox(*section);
            bool fit = liesOnSheet(box);
            if (!fit) {
                PartRotator turner(section, 0, 360);
                turner.optimise(*section, GoalMinimumArea, 0);
                box = ContourBox(*section);
                fit = liesOnSheet(box);
            }
            if (!fit) {
                allFit = false;
                break;
            }
            // A section below the minimum ends the whole search, while one that is too large ends
            // only this attempt.
            if (box.width() < minimum || box.height() < minimum) {
                tooNarrow = true;
                break;
            }
        }
        sections.deleteAllObjects();
        if (tooNarrow)
            break;
        if (allFit)
            return 1;
    }
    lines.deleteAllObjects();
    return 0;
}

int PartRotator::planOversize(const Size& sheet, DynPtrArray<LineElement>& lines, int& seamIndex, bool store)
{
    Database& database = GetDatabase();
    const double spacing = database.nestPartGap();
    const double margin = 2 * (spacing + database.nestEdgeMargin());
    seamIndex = 0;
    if (sheet.width() < margin || sheet.height() < margin || !prepare())
        return 0;
    TakeoffSettings& takeoff = database.takeoff();
    const JobItem* owner = jobPart ? jobPart->owner : nullptr;
    // Without an owning item the value for category 0 is used; without a seam record both
    // allowances stay 0.
    seamIndex = takeoff.valueFor(owner ? owner->mainCategory() : 0);
    double allowance1 = 0;
    double allowance2 = 0;
    const SeamTable* seams = SeamsOf(database);
    if (const Seam* seam = seams && seamIndex > 0 ? seams->recordOrNull(seamIndex) : nullptr) {
        allowance1 = seam->allowance(0);
        allowance2 = seam->allowance(1);
    }
    return planSections(sheet, spacing, allowance1, allowance2, takeoff.rotationMode, takeoff.rotationValue, lines,
                        store);
}

// Plans and replaces in one go. After a 1 the rotator has let go of its job part, and the caller's
// own pointer to it must not be used either.
int PartRotator::splitOversize(const Size& sheet, Window* window)
{
    int done = 0;
    DynPtrArray<LineElement> lines;
    int seamIndex = 0;
    const int planned = planOversize(sheet, lines, seamIndex, true);
    DynPtrArray<Part> unused;
    if (planned != 0)
        done = splitPart(*part, lines, seamIndex, unused, 1, planned < 0 ? 1 : 0);
    lines.deleteAllObjects();
    if (!done && window) {
        Dictionary& dictionary = TheDictionary();
        FoundationMessage(dictionary.text(TextSplitFailed), dictionary.text(TextErrorCaption), HookOk | HookIconError);
    }
    return done;
}

// Plans and cuts as splitOversize does, but with store and replaceInJob off, so the item keeps its
// part. The sections in out and the line copies in cuts are the caller's; radial is 1 for a split
// by attribute.
int PartRotator::computeSections(const Size& sheet, DynPtrArray<Part>& out, int& radial, DynPtrArray<Persistent>* cuts)
{
    DynPtrArray<LineElement> lines;
    int seamIndex = 0;
    // Cleared so that a turn from an earlier plan is not taken for this one.
    plannedTurnKnown = 0;
    const int planned = planOversize(sheet, lines, seamIndex, false);
    radial = planned < 0 ? 1 : 0;
    const int done = planned != 0 ? splitPart(*part, lines, seamIndex, out, 0, radial) : 0;
    if (done && cuts)
        CopyCutLines(lines, *cuts);
    lines.deleteAllObjects();
    return done;
}

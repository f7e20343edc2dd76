#pragma once
// Turns one flat part for a goal, fits it to a sheet and cuts an oversize part into sections that fit.
//
// The goals: 0 the smallest box ("Minimum Area"), 1 the short side nearest a target ("ShortSideOptimal"),
// 2 the long side nearest a target ("LongSideOptimal"). The rotator works on a part of its own making
// (a prepared copy of a job part, which it owns) or on a part it is given; every turn goes through
// Part::rotate with the turn recorded, so the part's angle always tells where it stands, and every turn is
// about the pivot: the centre of the part's contour box at angle 0.
//
// The nesting options it reads (the gap between parts, the edge margin, the full-height switch) are the
// database's answers; the seam that joins sections, the equal-sections switch and the shortest section
// are the takeoff settings'.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

#include <cstdint>
#include <vector>

class Persistent;
class JobPart;
class LineElement;
class Part;
class Window;

class PartRotator {
public:
    enum : int { GoalMinimumArea = 0, GoalShortSide = 1, GoalLongSide = 2 };
    // An optimised angle is kept only strictly between the two limits.
    PartRotator(JobPart* jobPart, double minimum, double maximum);
    PartRotator(Part* part, double minimum, double maximum);
    ~PartRotator();
    PartRotator(const PartRotator&) = delete;
    PartRotator& operator=(const PartRotator&) = delete;

    static const char* goalName(int goal);
    void setJobPart(JobPart* source);

    // The given part turned back to angle 0, or a prepared copy of the job part made (0 without one or
    // without geometry); the pivot set. 1 on success.
    int prepare();
    // 1 when the part was left turned to a better angle for the goal.
    int optimise(Part& target, int goalOf, double aim);
    int optimiseGoal(int goalOf, double aim);
    // The part turned to the angle; the box's area, or how far its short (long) side lies from the aim.
    double evaluate(Part& target, double angle, double aim);
    bool withinRotationLimits(double offset) const;

    // 0 when the part fits the sheet (fittedAngle holds its angle), 1 when it does not. strategies: the
    // ones to try, ended by -1; null tries all four (as it is, minimum area, long side, short side). With
    // noStore the job part's set angle stays. The part ends at the angle it had.
    int fitToSheet(const Size& sheet, const int* strategies = nullptr, int noStore = 0);
    // fitToSheet without storing: the fitted angle, 0 when nothing fits or no turn was needed.
    double fitAngle(const Size& sheet, const int* strategies = nullptr);
    // Whether the box fits the sheet as it lies or, when the job part may turn a right angle, turned (then
    // the angle grows by 90). A margin above the tolerance asks the box to fill the sheet's height to it.
    int fits(const Extent& box, const Size& sheet, double& angle, double margin) const;

    // Cuts the job part into sections that fit the sheet, joined by the takeoff settings' seam for the
    // item's kind, and puts them in its place in the job item. With a window a failure is told. 1 on success.
    int splitOversize(const Size& sheet, Window* window);
    // The sections of splitOversize into out (the caller's), the job and the job part left as they were and
    // nothing shown: the unattended split computes them on its worker. radial: the sections of an angle
    // range, passed on to the replacement. 1 when the part divided.
    int computeSections(const Size& sheet, DynPtrArray<Part>& out, int& radial, DynPtrArray<Persistent>* cuts = nullptr);
    // The cut lines for the sheet (each side less three gaps); answers their number, -1 for the radial
    // sections of an angle range. With store the job part's set angle follows the plan.
    int planSections(const Size& sheet, double spacing, double allowance1, double allowance2, int equal,
                     double minimum, DynPtrArray<LineElement>& lines, bool store);
    // Cut positions along one axis, appended to out; answers how many (0: no plan). A step that does not
    // carry the cut forward plans nothing.
    static int planCuts(bool equal, double overlap, double allowance, double sectionLength, double length,
                        double start, double minimum, std::vector<double>& out);
    // Vertical cuts where the box is wider than the sheet, horizontal ones where it is taller, each line
    // reaching the extension past the box. Answers the lines added.
    static int makeCutLines(bool equal, const Extent& box, const Size& sheet, double extension, double allowance1,
                            double allowance2, double minimum, DynPtrArray<LineElement>& out);
    // Cuts a copy of the part at every line (the new edges on the seam when seamIndex > 0, their allowances
    // raised). Into out, or with replaceInJob in place of the job part in its item (flag passed on). 1 when
    // the part divided.
    int splitPart(Part& source, DynPtrArray<LineElement>& lines, int seamIndex, DynPtrArray<Part>& out,
                  int replaceInJob, int flag);
    // The radial split of a part with one angle range: the first attempt whose sections all fit the sheet
    // (as they lie or turned for the smallest box) leaves its rays in lines; 1 then.
    int trySplitByAttribute(const Size& sheet, double minimum, DynPtrArray<LineElement>& lines);

    int32_t goal = GoalMinimumArea;
    Part* part = nullptr;           // owned when ownsPart
    bool ownsPart = false;
    JobPart* jobPart = nullptr;     // not owned; gone (null) once its split replaced it
    Point3 pivot;
    double fittedAngle = 360;       // 360: none
    double minimumRotation = 0;
    double maximumRotation = 90;
    // The set angle a plan made without storing would have given the job part (360: cleared); known only
    // when the plan turned the part for the sheet.
    int plannedTurnKnown = 0;
    double plannedTurn = 360;

private:
    // The cut lines of an oversize split for the sheet and the seam that joins the sections; answers the
    // plan's count (0 none, -1 radial).
    int planOversize(const Size& sheet, DynPtrArray<LineElement>& lines, int& seamIndex, bool store);
    void turnTo(Part& target, const Point3& about, double angle);
    bool allowsQuarterTurns() const;
    bool rotationFree() const;
};

// Fills the item model's PartPreviewHooks::fitPartOnSheet (the sheet-fitting preview) with the part
// rotation. Called once at start-up.
void InstallSheetFitting();

#pragma once
// Turns a Lead into path elements of an island: the lead-in before the point where a cut starts, the
// lead-out after the point where it ends, the overcut piece, and the loops cut at sharp corners. What it
// makes goes into the island as paths marked with their process kind (1 lead-in, 2 lead-out, 3 overcut,
// 7 loop), so the cut path model and the NC output know leads from contour.
//
// Pure geometry on the island, so it sits with the island: the island's lead preparation, the gap lead
// templates, the part outline import and the NC output all call it. The lead tables only hold settings.

#include "geometry/ElementIterator.h"
#include "geometry/Lead.h"

class Island;
class IslandPath;
class PathElement;

class LeadBuilder {
public:
    // For LeadBuilder::applyNegativeOvercut and for builds started later.
    LeadBuilder() = default;
    // Runs buildAtPathStart at once.
    LeadBuilder(ElementIterator& position, const Lead& lead, bool insert, bool side, bool keepKinds);
    ~LeadBuilder();
    LeadBuilder(const LeadBuilder&) = delete;
    LeadBuilder& operator=(const LeadBuilder&) = delete;

    // The lead-in, lead-out and overcut of a cut that starts at the position's element. side set: the
    // leads lie right of the travel (the island is cut against its present direction). keepKinds leaves
    // the kinds as given (the gap lead templates); otherwise they are fitted to the corner and the leads
    // are shortened where they would cross the island. With insert the pieces go into the island and the
    // position moves onto the contour element where the cut starts.
    void buildAtPathStart(ElementIterator& position, const Lead& lead, bool insert, bool side, bool keepKinds);
    // A loop at the corner in front of the position's element; same insert and position rules.
    void buildCornerLoop(ElementIterator& position, const Lead& lead, bool insert, bool side);

    bool isBuilt() const { return built; }
    // The settings as the last build adjusted them (custom kinds carry their shapes' lengths).
    const Lead& lead() const { return settings; }

    // At NC output: a negative overcut is cut off the contour instead of being drawn over it. Answers how
    // many contour elements were shortened.
    static int applyNegativeOvercut(Island& island);

    // The island's lead preparation: a cut starts at the first element and at every change of path name
    // (a new tool), and every corner inside a path is offered a loop. reversed: the island is cut against
    // its present direction. The settings of the first lead built go into the island's lead record.
    // Answers whether any lead was built.
    static bool shapeIsland(Island& island, Lead& settings, bool reversed);
    // The same walk with this builder, so that its switches and counts apply.
    bool shape(Island& island, Lead& settings, bool reversed);

    // Clipping asks only the contour elements whose box meets the lead's (off: every element, for the
    // benchmark's comparison); intersectionTests counts the element pairs asked.
    bool boxPrefilter = true;
    long long intersectionTests = 0;

    // Read by the tests and the part preview.
    PathElement* leadIn = nullptr;    // owned until inserted
    PathElement* leadOut = nullptr;   // owned until inserted
    PathElement* extra = nullptr;     // owned: the overcut piece, or a loop's connection
    double outDirection = 0;          // β: the start angle of the current element
    double backDirection = 0;         // α: the previous element's end angle turned round
    double cornerAngle = 0;           // V: 180 straight on; V - 180 the turn to the right

private:
    void clear();
    // Sets current and previous, and measures the corner between them.
    bool begin(ElementIterator& position, const Lead& lead, bool side);
    bool adjustKinds();
    void makeLeadElements(bool withoutOvercut);
    void clipLeadsToIsland();
    void insertLeads();
    bool cornerNeedsLoop() const;
    bool makeLoopElements();
    void insertLoop();
    // A placed copy of a custom shape (at the start of the cut, or at its end).
    IslandPath* placeCustomShape(const IslandPath& shape, bool atStart) const;
    // A new path of the process kind that takes the name and tags of the path it serves.
    IslandPath* servingPath(const IslandPath* served, int processKind) const;

    ElementIterator current;
    ElementIterator previous;
    Lead settings;
    bool built = false;
    bool side = false;
    bool closed = false;
};

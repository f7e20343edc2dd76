#pragma once
// The part checker: a short-lived object built around one part that examines its islands before the part
// is nested, cut, exported or saved, and mends what it can. The cut-path preparation owns the checker,
// but the profile splitting and the island grouping of the geometry run some of its steps, so the object
// and those steps sit with the geometry, as the lead builder does; the preparation's own steps build on
// them.
//
// An island takes part in the steps while its check mark is set (new islands have it set).

#include <cstdint>

class Island;
class Part;

// Elements the short-element step measures: the contour paths without markers (points, notches, marks).
constexpr uint32_t MaskShortElements = 835;

class PartChecker {
public:
    // Without a part the checker makes an empty one of its own, which it deletes.
    explicit PartChecker(Part* part, int* cancelFlag = nullptr);
    ~PartChecker();
    PartChecker(const PartChecker&) = delete;
    PartChecker& operator=(const PartChecker&) = delete;

    // The tolerances are read again at the start of every step that uses them, so a change of the set-up
    // between calls takes effect.
    void refreshTolerances();
    bool isCancelled() const { return cancelFlag && *cancelFlag != 0; }

    // On every marked island, deletes the elements shorter than the gap tolerance; then, when asked,
    // removeEmptyIslands. Answers 0.
    int removeShortElements(bool thenRemoveEmpty);
    // Takes out of the part (and deletes) every empty slot, every island without a contour element and
    // every island whose length is below the unit tolerance. Answers how many went.
    int removeEmptyIslands();
    // Chooses where a closed "CT" island starts: a hole at the middle of the element whose lead has the
    // most room inside it, anything else at the element that starts nearest the corner of its box (1
    // minimum x and maximum y, 2 maximum x and minimum y, 3 maximum x and y, else minimum x and y).
    // Answers 1 when the start moved.
    int placeStart(Island& island, int corner);

    Part* part;                    // the part under check; owned only when the checker made it
    bool ownsPart = false;
    int* cancelFlag;               // the caller's; not owned
    double gapTolerance = 0;       // two ends nearer than this are one point; also the shortest element
};

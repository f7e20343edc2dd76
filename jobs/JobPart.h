#pragma once
// One flat part of a job item, and the record of a split. A job part holds its geometry, what the checker
// said of it, its number within the item and its rotation limits; a part reference keeps the geometry and
// identity of a part that was replaced by sections (cut to fit, or changed in the part editor, which keeps
// each earlier state of a part as such a reference), so the split can be undone.
//
// This is the slice the part editor works on: the stored form, quantities taken by nests, marks, output
// copies and the cut-time estimate come with the rest of the job records.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>

class JobItem;
class Part;
class PartRef;
class Persistent;

class JobPart {
public:
    // perItem 1, no part reference, free rotation, no set angle, the owner's material and gauge (-1 and -1
    // without owner).
    explicit JobPart(JobItem* owner);
    // Takes the geometry; its angle becomes the fixed angle.
    JobPart(JobItem* owner, Part* geometry, int32_t material, int32_t gauge);
    // Copies everything but the geometry, the part reference, the number and the check flags.
    JobPart(const JobPart& other);
    JobPart& operator=(const JobPart&) = delete;
    ~JobPart();

    // A copy for the new owner (this part's own when null) with its geometry deep-copied; a section finds
    // its part reference at the same index of the new owner's references.
    JobPart* clone(JobItem* newOwner) const;

    // The number within the item; a section's is its reference's number and "-n" when there are several.
    String numberText() const;
    // The number text and "/count" of the owner's parts (3-2/7).
    String label() const;
    bool isSection() const { return partRef != nullptr; }
    bool isInsulation() const { return insulationSide != 0; }
    // Runs the checker on the geometry (in rounds when asked) and keeps its answer as the check flags.
    int runCheck(bool rounds);
    // The two hold marks: a part that failed its check is held back from nesting.
    void setHold(bool on) { holdMarks[0] = holdMarks[1] = on ? 1 : 0; }
    bool isHeld() const { return holdMarks[0] != 0; }
    // Deletes the geometry (when it is another) and takes the new one.
    void replaceGeometry(Part* newGeometry);

    int32_t perItem = 1;
    int32_t placed = 0;                 // pieces taken by nests
    int32_t partRefIndex = -1;          // index of partRef in the owner's partRefs; -1 none
    JobItem* owner = nullptr;           // not owned
    PartRef* partRef = nullptr;         // not owned: the owner's
    Part* geometry = nullptr;           // owned; may be null
    int32_t checkFlags = 0;             // 1 checked and passed; see the checker's flags
    int32_t material = -1;
    int32_t gauge = -1;
    int32_t number = 0;                 // from 1; within a split, the section number
    int32_t remaining = 0;
    int32_t unlimited = 0;
    int32_t insulationSide = 0;         // 1 inside or 2 outside for an insulation part
    double fixedAngle = 0;
    double rotationStep = 360;          // 360: free rotation
    double setAngle = 360;              // 360: none
    int32_t partKind = 0;
    Point3 referenceCentre;             // the centre of the part's box when it was last saved
    int32_t holdMarks[2] = {0, 0};
};

// The identity and geometry of a part that sections replaced.
class PartRef {
public:
    PartRef() = default;
    PartRef(const PartRef&) = delete;
    PartRef& operator=(const PartRef&) = delete;
    ~PartRef();

    // Deep copy for the new owner; the parent is found again by index.
    PartRef* clone(JobItem* newOwner) const;
    String numberText() const;

    int32_t parentIndex = -1;
    PartRef* parent = nullptr;          // not owned
    JobItem* owner = nullptr;           // not owned
    Part* geometry = nullptr;           // owned: the unsplit part
    int32_t checkFlags = 0;
    int32_t number = 0;
    int32_t pieceCount = 0;
    double fixedAngle = 0;
    double rotationStep = 360;
    DynPtrArray<Persistent> extras;     // owned: objects handed over with the split
};

#pragma once
// What an oversize or decoiler label is printed for beside its job item: the split part a label stands for,
// and the piece of a decoiler-made item with its piece count. The label printouts make them; the report
// fields of those labels read them.

#include "foundation/String.h"

#include <vector>

class JobItem;
class JobPart;
class Part;
class PartRef;
class Persistent;

// One split part of an item: the outermost reference of its chain that was split, the item's parts cut
// from it and the split lines of it and every reference below it. Points at the item's objects.
class OversizeGroup {
public:
    // partIndex below 0: every part of the item under the root; else that part alone.
    OversizeGroup(JobItem* item, PartRef* splitRoot, int partIndex);
    OversizeGroup* clone() const { return new OversizeGroup(*this); }
    // The part as it was before the split; null when the root keeps none.
    Part* wholePart() const;
    // The outermost reference of the chain from ref up that carries split lines; null when none does.
    static PartRef* splitRootOf(const JobPart* part);

    JobItem* item;
    PartRef* root;
    std::vector<JobPart*> sections;
    std::vector<Persistent*> splitLines;

private:
    void collect(PartRef* ref);
};

// One piece of an item made on the decoiler line, as its label counts it.
struct DecoilerPiece {
    int piece = 0;        // 0-based within its section
    int perSection = 1;
    int section = 0;      // 0-based
    int sections = 1;
    int fullSection = 0;  // 0 for the shorter remainder section
    int isPiece = 0;      // 1 for a real piece of a straight
    int labelNumber = 0;  // labels before it in the sequence

    // "piece/pieces", with several sections "piece/pieces (section)".
    String text() const;
    bool operator==(const DecoilerPiece& other) const = default;
};

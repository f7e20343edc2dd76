/*
 * Gathers the sections and split lines that belong to one split root of a job item, and writes the
 * piece count of a decoiler label.
 */
#include "jobs/LabelPieces.h"

#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

OversizeGroup::OversizeGroup(JobItem* item, PartRef* splitRoot, int partIndex) : item(item), root(splitRoot)
{
    if (!item)
        return;
    if (partIndex < 0) {
        for (JobPart* part : item->parts)
            if (part && splitRootOf(part) == splitRoot)
                sections.push_back(part);
    } else if (JobPart* part = item->parts.at(partIndex)) {
        sections.push_back(part);
    }
    if (splitRoot)
        collect(splitRoot);
}

Part* OversizeGroup::wholePart() const
{
    return root ? root->geometry : nullptr;
}

PartRef* OversizeGroup::splitRootOf(const JobPart* part)
{
    return part && part->partRef ? part->partRef->topWithExtras() : nullptr;
}

// A reference's own lines come before those of the references below it. Children are looked for
// only behind their parent in partRefs, so each recursion starts further on and the walk ends.
void OversizeGroup::collect(PartRef* ref)
{
    for (Persistent* line : ref->extras)
        splitLines.push_back(line);
    int at = -1;
    for (int i = 0; i < item->partRefs.count(); ++i)
        if (item->partRefs.at(i) == ref)
            at = i;
    if (at < 0)
        return;
    for (int i = at + 1; i < item->partRefs.count(); ++i)
        if (PartRef* below = item->partRefs.at(i); below && below->parent == ref)
            collect(below);
}

// With piece 2, perSection 5, section 1 and sections 3 the text is "3/5 (2)"; with one section it
// is "3/5".
String DecoilerPiece::text() const
{
    String out;
    if (sections < 2)
        out.format("%i/%i", piece + 1, perSection);
    else
        out.format("%i/%i (%i)", piece + 1, perSection, section + 1);
    return out;
}

#pragma once
// Several round straight sections of one diameter cut as one part: their blanks lie side by side along the
// sheet, each cross cut between two of them held by a division record, so that the sections stay together
// until they are broken apart. The user adds sections one at a time through the item's option command; each
// is a new length parameter.
//
// Dimensions: 0 the diameter, then one length per section (1, 2, ...). Options: 0 the size measure, 1 and
// 2 the size and count of the division record of each cross cut. The stored integer list keeps the section
// count; the sections present in the parameters are what counts, and a stored count that disagrees with
// them makes the item invalid.

#include "items/model/Item.h"

class ItemClass1324 : public Item {
public:
    static constexpr int32_t TypeId = 1324;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1324(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int valueFor(String& text) override;
    void optionDialog() override;

    // The sections the parameters hold (every parameter after the diameter).
    int sectionCount() const;
    // The length of section i (0-based).
    double sectionLength(int i);

    double diameter = 0;   // the working diameter of the last readDimensions
};

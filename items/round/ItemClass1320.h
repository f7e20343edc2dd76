#pragma once
// A rectangular duct body W x D x L (or only its end panel) into whose faces the user adds openings one at
// a time, each round, rectangular, rounded or flat-oval with a spigot, on the face chosen when it was added.
// Each opening brings six dimensions (width, height, corner radius, along, across, spigot length) and four
// options (face, size measure, outline allowance, a fourth value) in a group of its own behind the body's.
// Pattern 521 only models the body and its numbered openings, each with a connector of its own.
//
// The item's int list holds the opening count; it is set from the dimensions on every load, so a count
// written wrong never reaches past the openings there are.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

class SlotOpening;

class ItemClass1320 : public Item {
public:
    static constexpr int32_t TypeId = 1320;
    static constexpr int ListPattern = 861;
    static constexpr int ModelPattern = 521;
    static constexpr int FirstOpeningParameter = 3;
    static constexpr int OpeningParameters = 6;
    static constexpr int FirstOpeningOption = 3;
    static constexpr int OpeningOptions = 4;
    // Option 0's value that leaves the body out.
    static constexpr int EndPanelOnly = 5;

    explicit ItemClass1320(int32_t patternNumber = 0);
    ~ItemClass1320() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    int kind() override { return patternNumber == ModelPattern ? ItemKindModelOnly : ItemKindOrdinary; }
    void readDimensions() override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    int redeclaresAttachments() override { return patternNumber != ModelPattern; }
    void declareConnectors() override;
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(2); }
    int connectorKind(int) override { return 2; }
    int valueFor(String& text) override;
    // Adds an opening: on the end panel at once when there is no body, otherwise on the face the user picks.
    void optionDialog() override;

    // Appends opening n + 1 on the face of the choice.
    void addOpening(int faceChoice);
    // The openings the dimensions and options hold room for.
    int openingCount() const;
    static int FaceOfChoice(int choice);

    double width = 0;
    double depth = 0;
    double runLength = 0;
    int32_t blockCode = 5;
    bool hasBody = true;
    DynPtrArray<SlotOpening> openings;   // owned

private:
    void clearOpenings();
};

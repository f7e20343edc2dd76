#pragma once
// The installation's settings of taking items off drawings and developing them ("TAKEOFF.BRX" in the
// database folder, and a section of the database block). Most fields are plain values that the item
// model, job items, nesting, cutting paths and windows read by name.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/String.h"

#include <cstdint>

class TakeoffSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 26069701;
    static constexpr const char* FileName = "TAKEOFF.BRX";

    // Takes its connector defaults from the current database's connector table, which must exist first.
    TakeoffSettings();
    ~TakeoffSettings() override = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Reads "TAKEOFF.BRX" from the database folder; a missing file is reported only when asked.
    int load(int reportMissing);
    // Refused (0) while the current database is not loaded or the user may not change tables.
    int save();

    // The orientation setting of an item kind; any other kind gets a shared scratch integer that reads 0
    // at every call.
    int32_t& valueFor(int kind);
    // A job item's default for its main category; a shared scratch integer for any other.
    int32_t& categoryDefault(int category);

    // --- stored part 1 of the block
    int32_t detailOptionA = 0;
    int32_t itemIntegerA = 0;           // fold lines of triangulated developments, output mode not 0
    int32_t itemIntegerB = 0;           // the same, output mode 0
    int32_t modelSegments = 24;         // segments of round shapes in 3D models
    int32_t detailOptionB = 0;
    int32_t legacySegments = 48;
    double notchSizeRect = 0.0;
    double notchValueRect = 0.0;
    int32_t defaultConnectorA = 0;      // connector index for end kind 1
    int32_t storedFlagA = 0;
    int32_t annotateKind1 = 1;
    int32_t annotateKind2 = 1;
    int32_t annotateKind3 = 1;
    int32_t previewFlag = 1;
    int32_t connectorAnnotateKind1 = 0;
    int32_t connectorAnnotateKind2 = 0;
    int32_t connectorAnnotateKind3 = 0;
    int32_t connectorsInModels = 0;
    int32_t notchIndexA = 32000;        // 32000 is a built-in notch
    double sizeValueA = 0.0;
    double sizeValueB = 0.0;
    int32_t itemModeA = 0;
    double areaFactorA = 1.0;
    double areaFactorB = 1.0;
    int32_t minimumAreaMode = 0;
    int32_t diameterOption = 0;
    int32_t applyRememberedSize = 0;    // new items take the connector size remembered last
    int32_t defaultConnectorB = 0;      // connector index for end kind 2
    double splitValueA = 0.0;
    double splitValueB = 0.0;
    int32_t splitModeA = 0;
    int32_t splitModeB = 0;
    int32_t buildOption = 0;
    int32_t rectValue = 0;
    int32_t roundValue = 0;
    int32_t previewOption = 0;
    int32_t componentOptionA = 0;
    int32_t partOption = 0;
    int32_t insulationBuildOption = 0;
    double insulationDefaultA = 0.0;
    double insulationDefaultB = 0.0;
    int32_t insulationModeA = 1;
    int32_t insulationModeB = 0;
    int32_t groupingOptionA = 0;
    int32_t outlineMode = 0;
    double outlineValue = 0.0;
    int32_t partGeometryOption = 0;
    int32_t groupingOptionB = 0;
    int32_t recordOption = 0;
    int32_t optionChoice = 0;
    int32_t groupingOptionC = 0;
    int32_t connectorSizeMode = 0;
    double spacingSize = 0.0;
    double spacingThreshold = 0.0;
    double spacingDistance = 0.0;
    double notchSizeRound = 0.0;
    double notchValueRound = 0.0;
    double notchSizeOval = 0.0;
    double notchValueOval = 0.0;
    double extraNotchSize = 0.0;
    double extraNotchValue = 0.0;
    int32_t extraNotchFlag = 0;
    double insulationOffset1 = 0.0;
    double insulationOffset2 = 0.0;
    double insulationOffset3 = 0.0;
    double insulationOffset4 = 0.0;
    int32_t insulationSide1 = 0;
    int32_t insulationSide2 = 2;
    int32_t insulationSide3 = 0;
    int32_t insulationSide4 = 1;
    CursorList<double> lengthList;
    double storedValueA = 0.0;
    double storedValueB = 0.0;
    int32_t rectItemMode = 0;
    double rectItemValue1 = 0.0;
    double rectItemValue2 = 0.0;
    int32_t rectItemFlag1 = 0;
    int32_t rectItemFlag2 = 0;
    int32_t rectItemFlag3 = 0;
    double rectItemValue3 = 0.0;
    int32_t rectItemFlag4 = 0;
    double rectItemValue4 = 0.0;
    int32_t notchIndexB = 32000;
    double insulationFactor = 1000000.0;
    double stiffenerValue1 = 0.0;
    double stiffenerValue2 = 0.0;
    double stiffenerValue3 = 0.0;
    int32_t detailListOption = 0;
    int32_t connectorAnnotateAll = 0;
    double storedValueC = 0.0;
    double rectItemValue5 = 0.0;
    int32_t rectItemFlag5 = 0;
    int32_t rectItemFlag6 = 0;
    double rectItemValue6 = 0.0;
    int32_t rectItemFlag7 = 0;
    int32_t rectItemFlag8 = 1;
    int32_t rectItemFlag9 = 1;
    int32_t rectItemFlag10 = 1;
    int32_t rectItemFlag11 = 1;
    int32_t cutPathOption = 0;
    int32_t rectItemFlag12 = 0;
    int32_t componentOptionB = 1;
    double partValue = 0.0;
    double splitValueD = 0.0;
    double splitValueC = 0.0;
    double minimumValueA = 0.0;
    double minimumValueB = 0.0;
    double storedValueD = 10000.0;
    // --- stored part 2 of the block
    int32_t categoryDefault2 = 0;
    int32_t categoryDefault4 = 0;
    int32_t categoryDefault8 = 0;
    int32_t categoryDefault1 = 0;
    int32_t categoryDefault6 = 0;
    int32_t categoryDefault256 = 0;
    int32_t edgeConnectorMode = 0;
    int32_t edgeSeamMode = 0;
    // --- stored part 3 of the block
    int32_t orientation1 = 0;
    int32_t orientation2 = 0;
    int32_t orientation4 = 0;
    int32_t orientation8 = 0;
    int32_t orientation6 = 0;
    int32_t rotationMode = 0;           // oversize parts: 1 cut into equal sections, 0 the longest first
    double rotationValue = 0.0;         // oversize parts: the shortest section
    int32_t importOption = 1;
    double transitionValue1 = 0.0;
    double transitionValue2 = 0.0;
    double transitionValue3 = 0.0;
    double transitionValue4 = 0.0;
    double transitionValue5 = 0.0;
    double transitionValue6 = 0.0;
    double transitionValue7 = 0.0;
    int32_t percentageDimensions = 0;
    int32_t storedFlagC = 0;
    int32_t jobItemOptionB = 0;         // oversize parts: looked for when items enter a job
    int32_t nestSortOption = 0;
    int32_t jobItemOptionC = 0;         // oversize parts: those looked for split without asking
    double seamValue1 = 0.0;
    double seamValue2 = 0.0;
    int32_t seamMode = 4;
    int32_t splitterCompare = 0;
    double allowanceRect = 0.0;
    double allowanceRound = 0.0;
    double allowanceOval = 0.0;
    int32_t thicknessMode = 0;
    int32_t reportOption = 0;
    int32_t nestSortOptionB = 0;
    // --- stored part 4 of the block
    int32_t exchangeValue5482 = 165;
    int32_t exchangeOption5481 = 1;
    int32_t exchangeOption5477 = 1;
    int32_t exchangeOption5478 = 1;
    int32_t exchangeOption5479 = 1;
    int32_t exchangeOption5480 = 1;
    int32_t exchangeOption5517 = 0;
    double rememberedConnectorWidth = 0.0;    // the size the item windows remembered last
    double rememberedConnectorHeight = 0.0;
    int32_t exchangeOption5483 = 0;
    // --- stored part 5 of the block (older files read both 0)
    int32_t clearConnectorRecords = 0;  // every connector refresh clears the record (patterns but 837)
    int32_t clearSupportRecords = 0;    // the length record's choices are cleared (patterns but 838)

    // --- not stored
    String workText1;
    String workText2;
    // How the rectangular straight chooses its construction (the takeoff rule and the plain rule). The
    // standard lengths are lengthList; the rest has no stored field yet. Sizes in base units; a limit of
    // 2147483647 is no limit.
    double straightMinimumLength = 0.0;       // the takeoff rule applies from this length ...
    double straightMinimumLarger = 0.0;       // ... and from these sides up
    double straightMinimumSmaller = 0.0;
    double straightMaximumLarger = 2147483647.0;
    int32_t straightAnyLength = 1;            // every given length counts as standard
    double straightWidthLimit = 2147483647.0;       // widest piece for a standard length
    double straightOtherWidthLimit = 2147483647.0;  // ... and for any other length
    int32_t straightPermitU = 1;              // construction 2 allowed, standard length
    int32_t straightPermitWalls = 1;          // constructions 3 and 4 allowed, standard length
    int32_t straightOtherPermitU = 1;
    int32_t straightOtherPermitWalls = 1;
    int32_t straightFixedSize = 0;            // default of the fixed-size choice
    double straightUpperLimit = 2147483647.0; // default size limits of a piece (the fixed-size rule)
    double straightLowerLimit = 0.0;
    double straightSmallDuct = 0.0;           // below this larger side one piece becomes two Ls
    double straightLargeDuct = 0.0;           // above it (when positive) the plain rule takes four walls
    int32_t straightFourPieces = 0;           // four plain walls in place of four seamed ones (takeoff rule)
    int32_t straightPlainFourPieces = 0;      // ... under the plain rule
    int32_t straightFallback = 1;             // no construction fits: the plain rule, standard length
    int32_t straightOtherFallback = 1;        // ... any other length
    int32_t straightConstruction = 0;         // the plain rule's construction
    int32_t straightSide1 = 0;                // the plain rule's two side choices
    int32_t straightSide2 = 0;
};

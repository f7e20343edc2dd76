#pragma once
// The item behind job items entered by hand: a plain rectangular, round or oval end or straight, or an
// item with no dimensions at all. It develops no flat parts and builds no model; it carries the dimensions
// the user names, the connectors and seam its build operation declared, a length for the reports and the
// dimension values of three ONorm codes (5, 90, 93).
//
// Dimensions are lengths added at run time (input, group 0, value 0); their label messages carry their
// meaning: 50 first side, 1 second side, 76 diameter, 120 length, 3 angle. An option labelled 4096 is the
// unit option: entry 0 the base length unit, entry 1 the large one (unit code 256), in which the length is
// then given.

#include "items/model/Item.h"

class ItemClass1263 : public Item {
public:
    static constexpr int32_t TypeId = 1263;
    enum : int32_t {
        LabelFirstSide = 50,
        LabelSecondSide = 1,
        LabelDiameter = 76,
        LabelLength = 120,
        LabelAngle = 3,
        LabelPreset = 1413,
        LabelUnitOption = 4096,
        LabelOnormLength = 2227
    };
    enum : int32_t { SectionRectangular = 1, SectionRound = 2, SectionOval = 3 };
    enum : int32_t { OnormEnd = 5, OnormFree = 90, OnormStraight = 93 };

    explicit ItemClass1263(int32_t patternNumber = 0);

    // --- the build operations of the item windows; connectors and the seam go to the owning job item
    //     (none without one)
    void addDimension(int32_t label);
    void addRectangularSize();
    void addRoundSize();
    void addLength();
    void buildRectangularEnd();
    void buildRectangularStraight();
    void buildOvalEnd();
    void buildOvalStraight();
    void buildRoundEnd();
    void buildRoundStraight();
    // A dimension named by the user: a name equal to the text of one of the offered labels takes that label,
    // any other (not empty) name becomes the parameter's own text. Answers the new index, -1 for no name.
    int addNamedDimension(const char* name);
    // The unit option, once: its choices filled by upgradeParameters. Answers its index.
    int addUnitOption();
    // The option name typed by the user: only the unit option's name adds anything. Answers the option's
    // index or -1.
    int addNamedOption(const char* name);

    // The first parameter with the label message, -1 when none.
    int parameterByLabel(int32_t label) const;
    // The count-th (from 1) parameter with the label message, -1 when none.
    int parameterByLabel(int32_t label, int count) const;
    // The count-th (from 1) parameter that is the length: labelled 120, or 2227 once the ONorm labels
    // renamed it; -1 when none.
    int lengthParameter(int count) const;
    // The first option labelled 4096, -1 when none.
    int unitOptionIndex() const;
    int lastParameter() const { return lastAdded; }

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryRunTimeParameters; }
    int kind() override { return ItemKindModelOnly; }
    int applyOnormLabels() override;
    double onormDimensionValue(int code) override;
    void readDimensions() override {}
    void developFlatPattern() override;
    void fillModel(Pattern3d*) override {}
    void upgradeParameters() override;
    // The job item keeps what the build operation declared.
    int redeclaresAttachments() override { return 0; }
    double length() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double secondLength() override;
    // Whatever the end: the length parameter's index (lengthParameter(1)).
    int connectorKind(int i) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;

private:
    void declareEnds(int type, int count, bool round);
    int32_t lastAdded = -1;   // not stored
};

#pragma once
// A rectangular straight duct W x D x L carrying up to three rectangular shoe take-offs on its two faces
// W apart: take-offs 1 and 2 on one face (wall 1), take-off 3 on the other (wall 3). The body is developed
// by a duct wrap, each take-off by a shoe tap whose footprint is cut into the body; the take-off pieces come
// before the body's. Pattern 150 has one take-off as deep as the duct whose cheeks are the body's own walls:
// the class draws that body itself, with the take-off's back and heel as two strips.
//
// Dimensions: 0 W, 1 D, 2 L, then per take-off k (3 + 6k on): width, height, length, straight part,
// position along (from the far end; three special values centre it at three quarters, half or a quarter of
// the length), position across the face. Options: 0 the body's construction, 1 the lead-in (1 a straight
// slope), 2 the take-off in one piece, 3 (pattern 150) the body in two parts, 11 to 13 the edge notches,
// 16 and 17 the body's side choices, 18 to 20 the body seam's notch, 21 to 23 the take-offs' seam notch.

#include "items/model/Item.h"

class NotchElement;
class RectangularDuctWrap;
class RectangularShoeTap;

class ItemClass1224 : public Item {
public:
    static constexpr int32_t TypeId = 1224;
    static constexpr int32_t CurrentVersion = 4;
    static constexpr int IntegralPattern = 150;
    static constexpr int ShiftedRecordPattern = 32;

    explicit ItemClass1224(int32_t patternNumber = 0);
    ~ItemClass1224() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryRectangular; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override;
    int connectorKind(int end) override { return end <= 1 ? 2 : 6 * end - 7; }
    int keepsExtraAttachment() override
    {
        return patternNumber == ShiftedRecordPattern || patternNumber == IntegralPattern;
    }

    // One take-off's working values.
    struct TakeOff {
        double w = 0, h = 0, t = 0, s = 0, p = 0, c = 0, d = 0;
        bool present = false;
    };

    double width = 0;
    double depth = 0;
    double runLength = 0;    // -1: from the sheet
    TakeOff takeOffs[3];
    bool straightLeadIn = false;
    int32_t arrangement = 0;
    RectangularDuctWrap* body = nullptr;          // owned
    RectangularShoeTap* shoes[3] = {};            // owned, none where a take-off is absent
    NotchElement* edgeNotches[2] = {};            // owned

private:
    void buildComponents();
    void deleteComponents();
    NotchElement* seamNotch(int onOption, int sizeOption, int valueOption);
    void drawIntegralBody();
    void drawIntegralStrips();
};

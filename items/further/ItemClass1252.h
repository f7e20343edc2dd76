#pragma once
// The oval mitred offset: three straight pieces of one flat oval (W x D, lying or standing on end) joined
// by two mitres: a leg at end 1, a middle piece tilted across the offset H and a leg at end 2. Its flat
// pattern is either the whole offset rolled from one blank with the two mitre curves cut inside it (the
// kerf and the joints' connector values between the pieces) or three developed surfaces.
//
// Dimensions: 0 and 1 the two cross sizes (the larger is W; the oval stands on end when dimension 0 is
// the smaller), 2 the length L, 3 the offset H, 4 and 5 the legs' straight lengths, 6 and 7 the
// extensions. Options: 0 the seam position, 1 rolled blank or developed surfaces, 2 how the sizes are
// measured, 3 pieces (patterns 111 and 113).

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

class ItemClass1252 : public Item {
public:
    static constexpr int32_t TypeId = 1252;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { Size1, Size2, Length, Offset, Leg1, Leg2, Extension1, Extension2 };
    enum : int { SeamPosition, PatternForm, Measure, Pieces };
    enum : int { RolledBlank, DevelopedSurfaces };

    explicit ItemClass1252(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    int connectorKind(int) override { return 2; }
    double length() override { return parameterValue(Length); }
    double costMeasure() override;
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    int takeDimensionRecord(const DimensionRecord& record) override;

    int seamIndex(int n);
    int pieceCount();
    // The section at end 1 (A), the mitres (M1, M2) and end 2 (B); turnedEnd2 builds B and M2 facing back
    // along the duct, as the third developed surface needs them.
    struct Sections {
        CrossSection A, M1, M2, B;
    };
    Sections buildSections(int n, bool turnedEnd2) const;

    // Working values of the last readDimensions.
    double W = 0, D = 0, r = 0, L = 0, H = 0, L1 = 0, L2 = 0, E1 = 0, E2 = 0, Fh = 0, Fv = 0, P = 0;
    double s0 = 0, s1 = 0, e = 0, t = 0;
    bool turned = false, failed = false;

private:
    void developSurfaces(int n, const std::vector<int32_t>& splits);
    void developRolledBlank(int n, const std::vector<int32_t>& splits);
    void drawSidePlate(bool first, double T);
};

#pragma once
// The oval transition with two branches: a straight transition between two flat-oval (or round) ends with
// up to two branches leaving its sides. The oval transition body is the main; each branch is its end
// section joined to the outline where it pierces the main's surface, found by shooting a prism of the
// branch's meeting section at the main's faces (the surface mesh), and the meshes cut the openings into
// the main's pieces. Patterns 894, 895 and 896 name the sizes as oval widths and depths; 896 makes the
// branches rectangular.
//
// Dimensions: 0 W1, 1 H1 (special: round), 2 W2, 3 H2 (special: round), 4 L, 5 and 6 the offsets across
// the width and the height, 7 and 8 the extensions; 9 to 17 branch 1: width, height (special: round),
// length, angle, position (special: centred), offset across the height, end extension, the width and
// height where it meets the main; 18 to 26 branch 2 likewise. Options: 0 main pieces (none, 1, 2, 4), 1
// and 2 how the ends are measured, 3 how the branches are, 4 the main's seam layout, 5 and 6 what the
// offsets are measured from, 7 the mesh setting, 8 the branch surfaces' edge allowance, 9 to 11 how the
// branch offsets, positions and lengths are measured, 12 branch pieces (none, 1, 2, 4).

#include "foundation/DynPtrArray.h"
#include "items/model/CrossSection.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class OvalTransitionBody;
class SurfaceMesh;

class ItemClass1345 : public Item {
public:
    static constexpr int32_t TypeId = 1345;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { Width1, Height1, Width2, Height2, Length, OffsetWidth, OffsetHeight, Extension1, Extension2,
                 Branch1 = 9, Branch2 = 18 };
    // Offsets of a branch's dimensions from its base index.
    static constexpr int BranchWidth = 0, BranchHeight = 1, BranchLength = 2, BranchAngle = 3, BranchPosition = 4,
                         BranchOffset = 5, BranchExtension = 6, BranchMeetWidth = 7, BranchMeetHeight = 8;
    enum : int { MainPieces, MeasureLarger, MeasureSmaller, MeasureBranches, SeamLayout, OffsetWidthFrom,
                 OffsetHeightFrom, MeshSetting, EdgeAllowance, BranchOffsetFrom, BranchPositionFrom,
                 BranchLengthFrom, BranchPieces };

    struct Branch {
        bool present = false, round = false;
        double bw = 0, bh = 0, bl = 0, ba = 0, bp = 0, bo = 0, be = 0, mw = 0, mh = 0, t = 0;
    };

    explicit ItemClass1345(int32_t patternNumber = 0);
    ~ItemClass1345() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    int connectorKind(int) override { return 4; }
    double length() override { return parameterValue(Length); }
    void upgradeParameters() override;
    void readDimensions() override;
    // With showMessages (the check after a build) also refuses the branch whose opening the main's
    // development could not place.
    int checkDimensions(int showMessages) override;
    int validatesAfterBuild() override { return 1; }
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // Branch i's end section S and piercing outline Q (model segment counts with forModel); on success the
    // mesh joins the mesh list. False when the branch's prism misses the main.
    bool buildBranch(int i, bool forModel, CrossSection& S, CrossSection& Q);

    double W1 = 0, H1 = 0, W2 = 0, H2 = 0, L = 0, O1 = 0, O2 = 0, X1 = 0, X2 = 0, C1 = 0, C2 = 0;
    bool rectangularBranches = false;
    Branch branches[2];
    std::unique_ptr<OvalTransitionBody> body;
    DynPtrArray<SurfaceMesh> meshes;   // owning
    std::vector<int> meshBranches;     // the branch of each mesh
    int lostOpening = -1;              // the branch whose opening the last development lost; -1 none

private:
    void clearMeshes();
};

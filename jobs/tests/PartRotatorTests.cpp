// The part rotation: the search for a goal, the fit on a sheet (also turned), the cut plans of oversize
// parts and their split into sections that fit, judged by shapely, and the item's own trial of its parts.

#include "jobs/PartRotator.h"
#include "jobs/LabelPieces.h"

#include "foundation/Trig.h"
#include "geometry/LineElement.h"
#include "items/model/PartPreviewHooks.h"
#include "items/rectangular/ItemClass1217.h"
#include "jobs/tests/JobDevelopmentKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using jobtest::JobDevelopmentTest;
using jobtest::RectanglePart;

double AxisDeviation(double angle)
{
    const double r = std::fmod(std::fabs(angle), 90.0);
    return std::min(r, 90.0 - r);
}

TEST_F(JobDevelopmentTest, TheSearchTurnsAPartToItsSmallestBox)
{
    std::unique_ptr<Part> bar(RectanglePart(100, 10));
    Extent box;
    bar->extents(box, MaskContour);
    // Turned without recording it: the part lies at 30 degrees while its angle says 0.
    bar->rotate(box.centre(), 30, false);
    PartRotator rotator(bar.get(), 0, 90);
    EXPECT_EQ(rotator.optimiseGoal(PartRotator::GoalMinimumArea, 0), 1);
    EXPECT_LE(AxisDeviation(30 + bar->angle), 1.40625) << bar->angle;
    bar->extents(box, MaskContour);
    EXPECT_LT(box.width() * box.height(), 100 * 10 * 1.6);

    // Kept only strictly inside the limits: an offset of exactly 90 is not applied.
    struct Limit {
        double offset;
        bool kept;
    } limits[] = {{90, false}, {-90, false}, {0, false}, {45, true}, {-1.40625, true}};
    for (const Limit& l : limits)
        EXPECT_EQ(rotator.withinRotationLimits(l.offset), l.kept) << l.offset;
    EXPECT_STREQ(PartRotator::goalName(1), "ShortSideOptimal");
}

TEST_F(JobDevelopmentTest, APartFitsItsSheetTurnedARightAngle)
{
    std::unique_ptr<Part> wide(RectanglePart(2000, 500));
    PartRotator rotator(wide.get(), 0, 90);
    const int firstOnly[] = {0, -1};
    EXPECT_EQ(rotator.fitToSheet(Size(1500, 3000), firstOnly), 0);
    EXPECT_EQ(rotator.fittedAngle, 90);
    EXPECT_EQ(wide->angle, 0) << "the part ends as it was";
    EXPECT_EQ(rotator.fitToSheet(Size(1500, 1800)), 1);
    EXPECT_EQ(rotator.fitAngle(Size(1500, 1800)), 0);
    EXPECT_EQ(rotator.fitToSheet(Size(15, 3000)), 1) << "narrower than two gaps";

    // A job part whose rotation is locked below a right angle may not turn onto the sheet.
    job.addPart(RectanglePart(2000, 500), Galv, Gauge08, 1, 0, 1);
    JobPart* locked = job.parts.at(0);
    locked->rotationStep = 0;
    PartRotator lockedRotator(locked, 0, 90);
    EXPECT_EQ(lockedRotator.fitToSheet(Size(1500, 3000)), 1);
    EXPECT_EQ(locked->fitsNoSheet(true, nullptr), 1);
    locked->rotationStep = 360;
    Size fitted;
    EXPECT_EQ(locked->fitsNoSheet(true, &fitted), 0);
    EXPECT_EQ(fitted.width(), 1500) << "the gauge's chosen size first";

    // The sheet-fitting preview: the sheet and the part turned onto it, inside it by the part gap.
    InstallSheetFitting();
    DynPtrArray<Part> outlines;
    ASSERT_EQ(ThePartPreviewHooks().fitPartOnSheet(*wide, &job, 0, outlines), 1);
    ASSERT_EQ(outlines.count(), 2);
    Extent onSheet;
    outlines.at(1)->extents(onSheet, MaskContour);
    EXPECT_NEAR(onSheet.width(), 500, 1e-6);
    EXPECT_NEAR(onSheet.height(), 2000, 1e-6);
    EXPECT_NEAR(onSheet.min.x, 10, 1e-6);
    outlines.deleteAllObjects();
    EXPECT_EQ(ThePartPreviewHooks().fitPartOnSheet(*wide, &job, 1, outlines), 0) << "locked: no turn";
    EXPECT_EQ(outlines.count(), 0);
    ThePartPreviewHooks().fitPartOnSheet = nullptr;
}

TEST_F(JobDevelopmentTest, CutsArePlannedAlongOneAxis)
{
    struct Case {
        const char* name;
        bool equal;
        double overlap, allowance, section, length, minimum;
        std::vector<double> cuts;
    } cases[] = {
        {"sections of the sheet's length", false, 0, 0, 1000, 3000, 0, {1000, 2000}},
        {"equal sections", true, 0, 0, 1000, 2500, 0, {2500.0 / 3, 5000.0 / 3}},
        {"a short last section moves the last cut", false, 0, 0, 1000, 2100, 200, {1000, 1900}},
        {"too short to leave two minimums", false, 0, 0, 1000, 1100, 600, {}},
        {"allowance and overlap shorten the sections", false, 12, 8, 1470, 4000, 0, {1462, 2912}},
        {"an allowance as long as the section plans nothing", false, 0, 1000, 1000, 3000, 0, {}},
        {"overlap and allowance eating the section plan nothing", false, 600, 500, 1000, 3000, 0, {}},
        {"a section shorter than the minimum", false, 0, 0, 100, 3000, 200, {}},
        {"no section", false, 0, 0, 0, 3000, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<double> cuts;
        EXPECT_EQ(PartRotator::planCuts(c.equal, c.overlap, c.allowance, c.section, c.length, 0, c.minimum, cuts),
                  int(c.cuts.size()))
            << c.name;
        ASSERT_EQ(cuts.size(), c.cuts.size()) << c.name;
        for (size_t i = 0; i < cuts.size(); ++i)
            EXPECT_NEAR(cuts[i], c.cuts[i], 1e-9) << c.name << " cut " << i;
    }
}

// 4000 x 1000 on 1500 x 3000: cut once (the part turned on the sheet), the new edges on the fixture seam
// with their allowances raised. Every section fits; shapely checks that the sections cover the part and add
// up to it plus the allowances.
TEST_F(JobDevelopmentTest, AnOversizePartIsCutIntoSectionsThatFit)
{
    job.categoryBits = 0x2;
    takeoff().valueFor(0x2) = 1;
    job.addPart(RectanglePart(4000, 1000), Galv, Gauge08, 1, 0, 1);
    std::unique_ptr<Part> original(job.parts.at(0)->geometry->clone());
    EXPECT_EQ(job.parts.at(0)->fitsNoSheet(true, nullptr), 1);
    std::vector<int32_t> unfit;
    EXPECT_EQ(job.findUnfitParts(unfit, 1, nullptr, 0), 1);
    EXPECT_EQ(unfit, (std::vector<int32_t>{0})) << "listed, not split, while the dialog is missing";

    PartRotator rotator(job.parts.at(0), 0, 90);
    ASSERT_EQ(rotator.splitOversize(Size(1500, 3000), nullptr), 1);
    ASSERT_EQ(job.parts.count(), 2);
    ASSERT_EQ(job.partRefs.count(), 1);
    // The cut goes with the sections, so that labels and report groups find the split (and its copies do).
    PartRef* root = job.partRefs.at(0);
    EXPECT_EQ(root->extras.count(), 1) << "the one cut line";
    for (JobPart* section : job.parts)
        EXPECT_EQ(OversizeGroup::splitRootOf(section), root) << section->label().c_str();
    std::unique_ptr<PartRef> copied(root->clone(nullptr));
    EXPECT_EQ(copied->extras.count(), 1);
    double areas = 0;
    const std::string folder = std::string(BINARY_DIR) + "/jobs/shapely";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::FILE* out = std::fopen((folder + "/sections.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    jobtest::WriteOutline(out, *original);
    for (JobPart* section : job.parts) {
        ASSERT_NE(section->geometry, nullptr);
        EXPECT_EQ(section->fitsNoSheet(false, nullptr), 0) << section->label().c_str();
        areas += std::fabs(section->geometry->area());
        jobtest::WriteOutline(out, *section->geometry);
    }
    std::fclose(out);
    EXPECT_NEAR(areas, 4000 * 1000 + (FixtureSeamM + FixtureSeamF) * 1000, 1);
    EXPECT_EQ(job.parts.at(0)->setAngle, 90) << "the sections nest turned";
    EXPECT_EQ(job.findUnfitParts(unfit, 0, nullptr, 0), 0);
}

// The taper's own trial: with both fixture sheets too small for its one-piece wall it develops again in
// more pieces, and the pieces it settles on fit.
TEST_F(JobDevelopmentTest, ATaperTooLargeInOnePieceFallsBackToMorePieces)
{
    auto* taper = new ItemClass1217(1);
    taper->ensureCalculated();
    const double sizes[] = {1200, 1000, 1200, 1000, 1000, 50, 50, 0, 0};
    for (int n = 0; n < 9; ++n)
        taper->parameter(n)->value = sizes[n];
    taper->option(4)->value = 1;
    taper->option(5)->value = 1;
    job.setItem(taper);
    ASSERT_EQ(job.rebuild(), 1);
    EXPECT_GT(taper->passState + job.parts.count(), 2) << "more than the one-piece development";
    int pieces = 0;
    for (JobPart* part : job.parts) {
        EXPECT_EQ(part->fitsNoSheet(true, nullptr), 0) << part->label().c_str();
        pieces += part->perItem;
    }
    EXPECT_GE(pieces, 3);
}

} // namespace

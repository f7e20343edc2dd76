// The window-free core of the oversize dialog: the sheet sizes of a gauge as listed, and the unattended
// split that computes sections on a worker and replaces the parts on the calling thread, telling nothing.

#include "jobs/OversizeSplit.h"
#include "jobs/LabelPieces.h"

#include "foundation/Hooks.h"
#include "geometry/Part.h"
#include "jobs/tests/JobDevelopmentKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using jobtest::JobDevelopmentTest;
using jobtest::RectanglePart;

std::atomic<int> OversizeMessages{0};

int CountOversizeMessage(const char*, const char*, unsigned)
{
    ++OversizeMessages;
    return 1;
}

} // namespace

TEST_F(JobDevelopmentTest, OversizeSheetListMarksTheGaugesDefault)
{
    Gauge* gauge = MaterialsOf(*db)->gauge(Galv, Gauge08);
    ASSERT_NE(gauge, nullptr);
    gauge->sheetSizes = {Size(1000, 2000), Size(1250, 2500), Size(1500, 3000)};
    gauge->selectedSheet = 1;
    OversizeSheetList list = OversizeSheetEntries(gauge, nullptr);
    ASSERT_EQ(list.texts.size(), 3u);
    EXPECT_EQ(list.defaultIndex, 1);
    EXPECT_EQ(list.chosen, 1);
    for (size_t k = 0; k < 3; ++k) {
        std::string text = list.texts[k].c_str();
        EXPECT_EQ(text.size() >= 2 && text.compare(text.size() - 2, 2, " *") == 0, k == 1) << text;
        EXPECT_NE(text.find(" x "), std::string::npos) << text;
    }
    const Size wanted(1500, 3000);
    EXPECT_EQ(OversizeSheetEntries(gauge, &wanted).chosen, 2) << "the preselected size";
    const Size none(10, 10);
    EXPECT_EQ(OversizeSheetEntries(gauge, &none).chosen, 1) << "no match keeps the default";
    EXPECT_TRUE(OversizeSheetEntries(nullptr, nullptr).texts.empty());
}

// Five oversize parts: the worker only computes (the job keeps its five parts while it runs), the calling
// thread replaces them one at a time; no message is shown, and the sections add up to the originals plus
// the seam's allowances, with the originals' quantities.
TEST_F(JobDevelopmentTest, UnattendedSplitReplacesThePartsOnTheCallingThread)
{
    job.categoryBits = 0x2;
    takeoff().valueFor(0x2) = 1;
    const double lengths[] = {4000, 4200, 4400, 4600, 3800};
    double expected = 0;
    for (double length : lengths) {
        job.addPart(RectanglePart(length, 1000), Galv, Gauge08, 2, 0, 1);
        expected += length * 1000 + (FixtureSeamM + FixtureSeamF) * 1000;
    }
    ASSERT_EQ(job.parts.count(), 5);
    std::vector<std::unique_ptr<OversizeSplit>> splits;
    for (JobPart* part : job.parts)
        splits.push_back(std::make_unique<OversizeSplit>(part));

    auto* previous = TheFoundationHooks().message;
    TheFoundationHooks().message = &CountOversizeMessage;
    OversizeMessages = 0;
    std::atomic<int> computed{0};
    std::atomic<int> partsSeen{0};
    std::thread worker([&] {
        for (auto& split : splits) {
            computed += split->compute(Size(1500, 3000));
            partsSeen = job.parts.count();
        }
    });
    worker.join();
    EXPECT_EQ(computed.load(), 5);
    EXPECT_EQ(partsSeen.load(), 5) << "the worker replaced nothing";
    ASSERT_EQ(job.parts.count(), 5);
    int replaced = 0;
    for (auto& split : splits)
        replaced += split->apply();
    EXPECT_EQ(replaced, 5);
    EXPECT_EQ(job.parts.count(), 10);
    EXPECT_EQ(job.partRefs.count(), 5);
    for (JobPart* section : job.parts)
        EXPECT_NE(OversizeGroup::splitRootOf(section), nullptr) << "a split root, found by its cut line";
    double areas = 0;
    for (JobPart* section : job.parts) {
        ASSERT_NE(section->geometry, nullptr);
        areas += std::fabs(section->geometry->area());
        EXPECT_EQ(section->perItem, 2) << "the quantity of the part it came from";
        EXPECT_EQ(section->fitsNoSheet(false, nullptr), 0);
        EXPECT_EQ(section->setAngle, 90) << "turned as the attended split turns them";
    }
    EXPECT_NEAR(areas, expected, 5);

    // A part no sheet can take apart: nothing computed, nothing told, the part stays.
    job.addPart(RectanglePart(4000, 1000), Galv, Gauge08, 1, 0, 1);
    OversizeSplit refused(job.parts.at(job.parts.count() - 1));
    std::thread second([&] { refused.compute(Size(10, 10)); });
    second.join();
    EXPECT_EQ(refused.apply(), 0);
    EXPECT_EQ(job.parts.count(), 11);
    EXPECT_EQ(OversizeMessages.load(), 0) << "no message box from the unattended split";
    TheFoundationHooks().message = previous;
}

// Job parts: the pieces nests take and give back, labels of split parts, a split undone to the part it came
// from (judged by shapely), output copies at the part's angle and their caches, the cutting time of a small
// circle, the seam labels of a developed part, and the marks of the drill islands.

#include "jobs/tests/JobRecordKit.h"

#include "database/TakeoffSettings.h"
#include "foundation/Trig.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "items/model/ItemModelHooks.h"
#include "jobs/JobPartPreview.h"
#include "tables/machines/PartPreviewView.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <cmath>
#include <fstream>

namespace jobtest {
namespace {

// Adds nothing to the record fixture; each test builds its own item and parts, so no counts or
// splits carry over from one test to the next.
class JobPartTest : public JobRecordTest {};

// A part of item `owner`, w x h, with the given counts.
JobPart* AddPart(JobItem& owner, double w, double h, int32_t number, int32_t remaining, int32_t unlimited = 0)
{
    // The fifth argument is the per-item count, so a part starts at one per item whatever
    // `remaining` is; the merge test below counts on that 1.
    auto* part = new JobPart(&owner, RectanglePart(w, h), 0, 0, 1, remaining, unlimited);
    part->number = number;
    owner.parts.insertAt(part);
    return part;
}

// The part's line elements as "x1 y1 x2 y2" lines, for shapely.
std::string LinesOf(Part& part)
{
    // std::to_string writes six decimals, so outlines are compared to about a millionth of a unit,
    // not bit for bit.
    std::string text;
    for (Island* island : part.islands)
        for (IslandPath* path : island->paths)
            for (PathElement* element : path->elements) {
                // Only the two end points are written, so an arc would appear as its chord; the
                // text describes an outline fully only for straight-sided parts such as these
                // rectangles.
                const Point3 a = element->startPoint(), b = element->endPoint();
                text += std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
                        std::to_string(b.y) + "\n";
            }
    return text;
}

void WriteForShapely(const char* name, const std::string& text)
{
    // BINARY_DIR has to be a string literal macro, since it is joined to the path by literal
    // concatenation. The folder is made first because std::ofstream creates files but no folders.
    String folder(BINARY_DIR "/jobs/shapely/");
    File(folder).createFolder();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete on return.
    std::ofstream(folder.plus(name).c_str()) << text;
}

TEST_F(JobPartTest, PiecesMoveBetweenRemainingAndPlacedAndNeverGoNegative)
{
    JobItem item;
    item.quantity = 3;
    JobPart& limited = *AddPart(item, 100, 50, 1, 2);
    // A request is met whole or not at all: 3 asked with 2 remaining moves nothing, not even the
    // 2.
    EXPECT_EQ(limited.takeQuantity(3, 0), 0);
    EXPECT_EQ(limited.remaining, 2);
    EXPECT_EQ(limited.placed, 0);
    EXPECT_EQ(limited.returnQuantity(1, 0), 0) << "none placed";
    EXPECT_EQ(limited.remaining, 2);
    EXPECT_EQ(limited.takeQuantity(2, 0), 1);
    EXPECT_EQ(limited.remaining, 0);
    EXPECT_EQ(limited.placed, 2);
    EXPECT_EQ(limited.hasQuantityLeft(), 0);
    // Returning reverses a take: remaining goes 0 to 1 and placed 2 to 1, so the total stays at 2.
    EXPECT_EQ(limited.returnQuantity(1, 0), 1);
    EXPECT_EQ(limited.available(), 1);
    EXPECT_EQ(limited.totalCount(), 2);
    // With the second argument set the take succeeds beyond the stock: placed goes 1 + 5 = 6,
    // while the 1 remaining is left as it was and does not fall to -4.
    EXPECT_EQ(limited.takeQuantity(5, 1), 1) << "forced";
    EXPECT_EQ(limited.placed, 6);
    EXPECT_EQ(limited.remaining, 1);

    JobPart& filling = *AddPart(item, 100, 50, 2, 0, 1);
    // An unlimited part grants takes of any size tried here with 0 remaining, and its remaining
    // count stays 0 instead of going down.
    for (int n : {1, 10, 1000})
        EXPECT_EQ(filling.takeQuantity(n, 0), 1) << n;
    EXPECT_EQ(filling.remaining, 0);
    EXPECT_EQ(filling.available(), UnlimitedPieces);
    EXPECT_EQ(filling.totalCount(), filling.placed + 1);

    // A merged equal part raises the per-item count while nothing is placed, else only what remains.
    JobPart& merged = *AddPart(item, 100, 50, 3, 3);
    // One more per item, for an item quantity of 3: per item 1 + 1 = 2, remaining 3 + 1 * 3 = 6.
    EXPECT_EQ(merged.addQuantity(RectanglePart(100, 50), 1, 1), 1);
    EXPECT_EQ(merged.perItem, 2);
    EXPECT_EQ(merged.remaining, 6);
    // With one piece placed, 5 remain and the per-item count is frozen at 2. The two merges that
    // follow bring the remainder to 7 between them; only that sum is checked.
    merged.takeQuantity(1, 0);
    merged.addQuantity(nullptr, 2, 1);
    EXPECT_EQ(merged.perItem, 2);
    merged.addQuantity(nullptr, 2, 0);
    EXPECT_EQ(merged.remaining, 7);
}

// Part 3 of an item of 7 parts: two sections are 3-1/7 and 3-2/7, one section 3/7; undone, the part is the
// one it was, and a split with a piece placed is not undone.
TEST_F(JobPartTest, SectionsAreLabelledBelowTheirPartAndASplitCanBeUndone)
{
    JobItem item;
    item.quantity = 1;
    // Widths grow by 100 with the number, so part 3 is 300 wide and the two sections of 150 below
    // add up to it.
    for (int n = 1; n <= 7; ++n)
        AddPart(item, 100 * n, 50, n, 1);
    // This is the figure after the slash in the labels. It stays 7 when a split makes the list
    // longer.
    item.partCount = 7;
    JobPart* third = item.parts.at(2);
    // The outline is kept as text because the part object leaves the item's list at the split, and
    // `third` must not be relied on after it.
    const std::string original = LinesOf(*third->geometry);

    DynPtrArray<Part> halves;
    halves.insertAt(RectanglePart(150, 50));
    halves.insertAt(RectanglePart(150, 50));
    DynPtrArray<Persistent> extras;
    // Index 2 is part number 3. On success the sections move out of `halves` into the item, which
    // leaves that list empty and the item with 7 - 1 + 2 = 8 parts.
    EXPECT_EQ(item.replacePartWithSections(2, halves, &extras, 0), 1);
    EXPECT_EQ(halves.count(), 0);
    ASSERT_EQ(item.parts.count(), 8);
    EXPECT_STREQ(item.parts.at(2)->label().c_str(), "3-1/7");
    EXPECT_STREQ(item.parts.at(3)->label().c_str(), "3-2/7");
    EXPECT_TRUE(item.parts.at(3)->isSection());
    DynPtrArray<JobPart> sections(false);
    EXPECT_EQ(item.partsOfRef(3, sections), 2);

    // One placed piece on either section blocks the undo, and the refusal changes nothing: all 8
    // parts stay. Giving the piece back is enough to allow it.
    item.parts.at(3)->takeQuantity(1, 0);
    EXPECT_EQ(item.restorePart(0), nullptr) << "a section has a piece placed";
    EXPECT_EQ(item.parts.count(), 8);
    item.parts.at(3)->returnQuantity(1, 0);
    // The 0 is no index into the part list: the part that comes back is number 3, which stands at
    // index 2. The split's record goes with it, so `partRefs` is empty again.
    JobPart* restored = item.restorePart(0);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(item.parts.count(), 7);
    EXPECT_EQ(item.partRefs.count(), 0);
    EXPECT_EQ(restored->number, 3);
    EXPECT_FALSE(restored->isSection());
    EXPECT_STREQ(restored->label().c_str(), "3/7");
    WriteForShapely("original.txt", original);
    WriteForShapely("restored.txt", LinesOf(*restored->geometry));

    DynPtrArray<Part> one;
    // A single section takes the place of its part without a section suffix, yet the replacement
    // is still recorded and can be undone.
    one.insertAt(RectanglePart(300, 40));
    EXPECT_EQ(item.replacePartWithSections(2, one, nullptr, 0), 1);
    EXPECT_STREQ(item.parts.at(2)->label().c_str(), "3/7");

    // A split of a split numbers below the first; an unlimited part is never cut into several.
    DynPtrArray<Part> again;
    again.insertAt(RectanglePart(100, 40));
    again.insertAt(RectanglePart(200, 40));
    EXPECT_EQ(item.replacePartWithSections(2, again, nullptr, 0), 1);
    EXPECT_STREQ(item.parts.at(3)->label().c_str(), "3-2/7");
    item.parts.at(0)->unlimited = 1;
    DynPtrArray<Part> pair;
    pair.insertAt(RectanglePart(10, 10));
    pair.insertAt(RectanglePart(10, 10));
    EXPECT_EQ(item.replacePartWithSections(0, pair, nullptr, 0), 0);
    // A successful split empties the list handed in, as with `halves`; after a refusal the two
    // rectangles are still the caller's to free.
    pair.deleteAllObjects();
    EXPECT_NE(item.restorePart(0), nullptr) << "the first split is undone after the one built on it";
    EXPECT_EQ(item.partRefs.count(), 0);
    EXPECT_EQ(item.parts.count(), 7);
}

TEST_F(JobPartTest, OutputCopiesTurnToTheFixedAngleAndFillTheCaches)
{
    JobItem item;
    JobPart& part = *AddPart(item, 200, 100, 1, 2);
    part.rotationStep = 0;
    part.fixedAngle = 90;
    // Each output copy belongs to the caller, so the helper measures it and deletes it in one go.
    auto box = [](Part* copy) {
        Extent extent;
        copy->extents(extent, MaskContour);
        delete copy;
        return extent;
    };
    Extent unturned = box(part.makeOutputPart(OutputUnturned));
    EXPECT_NEAR(unturned.width(), 200, 1e-9);
    // Turning by -90 takes (x, y) to (y, -x), so the 200 x 100 rectangle covers x from 0 to 100
    // and y from -200 to 0. The copy is not moved back to the origin.
    Extent turned = box(part.makeOutputPart(0));
    EXPECT_NEAR(turned.minX(), 0, 1e-9);
    EXPECT_NEAR(turned.maxX(), 100, 1e-9);
    EXPECT_NEAR(turned.minY(), -200, 1e-9) << "turned by -90 about the origin";
    EXPECT_NEAR(turned.maxY(), 0, 1e-9);
    EXPECT_EQ(part.makeOutputPart(7), nullptr);

    part.checkFlags = 1;
    EXPECT_NEAR(part.extents().width(), 200, 1e-9) << "the caches take the part at its own angle";
    EXPECT_NEAR(part.area(), 20000, 1e-6);
    EXPECT_EQ(part.sizeValid, 1);
    // The two options combine. The piece is counted when the copy is made, so deleting the copy
    // does not give it back: remaining stays 1 and placed 1.
    delete part.makeOutputPart(OutputTakePiece | OutputUnturned);
    EXPECT_EQ(part.placed, 1);
    EXPECT_EQ(part.remaining, 1);
    part.invalidateCache(0);
    EXPECT_EQ(part.cachedArea, 0);

    // A part without geometry gives no copy and a cutting time of 0, and the null machine is not a
    // problem on that path.
    JobPart none(&item);
    EXPECT_EQ(none.makeOutputPart(0), nullptr);
    EXPECT_EQ(none.estimateCutTime(nullptr), 0);
}

// A circle of radius 5 cut with TI08 10, TI09 50 and TI10 60: 85.36 % of the speed.
// What a preview shows of a job part: its copy at its own angle, its rotation limits, the cut outline unless
// its item is a part item, and its item's insulation outline while the take-off settings show them.
TEST_F(JobPartTest, APreviewTakesTheRotationLimitsAndTheInsulationOutline)
{
    auto* lining = new Material(MaterialInsulation);
    lining->name = "Lining";
    lining->addGauge(new Gauge(25, 0));
    JobItem item;
    item.insulation.side = InsulationOutside;
    item.insulation.materialIndex = MaterialsOf(*db)->addMaterial(lining);
    item.insulation.gaugeIndex = 0;
    JobPart& part = *AddPart(item, 200, 100, 1, 1);
    part.rotationStep = 0;
    part.fixedAngle = 90;
    PreviewJobPart shown = JobPartPreview(&part);
    ASSERT_NE(shown.outputPart, nullptr);
    Extent box;
    shown.outputPart->extents(box, MaskContour);
    EXPECT_NEAR(box.width(), 200, 1e-9) << "unturned";
    EXPECT_EQ(shown.rotationAngle, 90);
    EXPECT_EQ(shown.rotationRange, 0);
    EXPECT_EQ(shown.secondAngle, 360);
    EXPECT_TRUE(shown.showCutOutline);
    EXPECT_EQ(shown.insulationOutline, nullptr) << "outlines not switched on";
    // The preview hands out copies, so the caller deletes the output part and, when there is one,
    // the insulation outline.
    delete shown.outputPart;

    // A preview is a snapshot; it has to be made again before a changed setting shows.
    db->takeoff().partOption = 1;
    shown = JobPartPreview(&part);
    ASSERT_NE(shown.insulationOutline, nullptr);
    shown.insulationOutline->extents(box, MaskContour);
    EXPECT_NEAR(box.height(), 125, 1e-9) << "the outside gauge's 25 on the height";
    delete shown.outputPart;
    delete shown.insulationOutline;

    // The setting is still on, so it is the item's category alone that now drops both the cut
    // outline and the insulation outline.
    item.categoryBits = JobCategoryPartItem;
    shown = JobPartPreview(&part);
    EXPECT_FALSE(shown.showCutOutline);
    EXPECT_EQ(shown.insulationOutline, nullptr);
    delete shown.outputPart;
    EXPECT_EQ(JobPartPreview(nullptr).outputPart, nullptr);
}

TEST_F(JobPartTest, SmallArcsAreCutSlower)
{
    Machine machine;
    machine.defaultFeed = 1000;
    auto* table = new ToolTable("Plasma");
    // The stem equals the name of the path built below; that is how the circle finds this table
    // and its speed of 2000 instead of the machine's default of 1000.
    table->stem = "CT1";
    table->tools.insertAt(new Tool("TI03", "Speed", 2000, ToolKindNumber));
    machine.toolTables.insertAt(table);

    JobItem item;
    auto* circle = new Part;
    auto* island = new Island(IslandInner);
    auto* path = new IslandPath("CT1");
    // Equal start and end angles make a full circle, of length 2 * Pi * 5 = 31.416.
    path->append(new CircleElement(0, 0, 5, 0, 0));
    island->appendPath(path);
    circle->appendIsland(island);
    JobPart part(&item, circle, 0, 0, 1, 1, 0);
    const double length = 2 * Pi * 5;
    EXPECT_NEAR(part.estimateCutTime(&machine), length * 60 / 2000, 1e-9) << "no threshold: the full speed";

    table->tools.insertAt(new Tool("TI08", "Threshold", 10, ToolKindNumber));
    table->tools.insertAt(new Tool("TI09", "Reduction", 50, ToolKindNumber));
    table->tools.insertAt(new Tool("TI10", "Minimum", 60, ToolKindNumber));
    // The reduction grows as the radius falls below the threshold: 1 - sqrt(5 / 10) = 0.293, times
    // 50 gives 14.64 % off. The result lies above the minimum of 60, so that limit plays no part
    // here. The time rises from 0.942 to 1.104.
    const double percent = 100 - (1 - std::sqrt(0.5)) * 50;
    EXPECT_NEAR(percent, 85.36, 0.005);
    EXPECT_NEAR(part.estimateCutTime(&machine), length * 60 / (percent * 2000 * 0.01), 1e-9);

    // The tool going on and off adds its times once.
    table->tools.insertAt(new Tool("TI32", "Pierce", 2, ToolKindNumber));
    table->tools.insertAt(new Tool("TI28", "Off", 1, ToolKindNumber));
    EXPECT_NEAR(part.estimateCutTime(&machine), length * 60 / (percent * 20) + 3, 1e-9);

    // A first rule whose name names no known measure makes the estimate 0.
    table->rules.insertAt(new ToolRule("CC", "CC9", 0));
    // The whole estimate is dropped, including the 2 + 1 for going on and off, not just the share
    // of the rule.
    EXPECT_EQ(part.estimateCutTime(&machine), 0);
}

TEST_F(JobPartTest, ADevelopedPartShowsTheGendersOfItsSeams)
{
    auto* seams = static_cast<SeamTable*>(db->member(MemberSeams));
    seams->add(new Seam("Pittsburgh", 8, 12));
    // The hooks are shared by the whole program, so they are put back to their defaults once the
    // part is developed.
    TheItemModelHooks().materialThickness = [](int, int, double& thickness) {
        thickness = 0.6;
        return true;
    };
    JobItem job;
    job.material = job.gauge = 0;
    job.quantity = 1;
    job.setItem(RoundStraight().release());
    // The seam references have to be declared before the parts are built and taken over, since the
    // labels are read from the part's seams through its owner.
    job.redeclareAttachments();
    ASSERT_EQ(job.item->buildParts(0, nullptr), 1);
    job.takePartsFromItem(job.item, 1, 6);
    TheItemModelHooks() = ItemModelHooks();
    ASSERT_GE(job.parts.count(), 1);
    EXPECT_STREQ(job.parts.at(0)->seamLabels().c_str(), "(M),(F)");
    EXPECT_EQ(job.mode, 1);

    JobPart loose(nullptr, RectanglePart(10, 10), 0, 0, 1, 1, 0);
    EXPECT_TRUE(loose.seamLabels().isEmpty()) << "no owner";
}

TEST_F(JobPartTest, MarksComeFromTheDrillIslands)
{
    JobItem item;
    JobPart& plain = *AddPart(item, 200, 100, 1, 1);
    // A part without drill islands still gets one entry, a placeholder with size and centre -1 and
    // part width 0, so a count of 1 does not prove that there is a hole.
    ASSERT_EQ(plain.collectMarks(), 1);
    const PartMark& none = *plain.marks->at(0);
    EXPECT_STREQ(none.name.c_str(), "DT");
    EXPECT_EQ(none.size, -1);
    EXPECT_EQ(none.centreX, -1);
    EXPECT_EQ(none.partWidth, 0);

    JobPart& drilled = *AddPart(item, 200, 100, 2, 1);
    for (double x : {50.0, 150.0}) {
        auto* island = new Island(IslandInner);
        auto* path = new IslandPath("DT2");
        // The radius is x / 25, so the holes have radii 2 and 6 and the marks diameters 4 and 12,
        // which makes two distinct sizes.
        path->append(new CircleElement(x, 50, x / 25, 0, 0));
        island->appendPath(path);
        drilled.geometry->appendIsland(island);
    }
    // The list is built on the first call and then kept, so the islands must be in the geometry
    // before it; a later change needs a forced call.
    PartMarkList* marks = drilled.currentMarks(false);
    ASSERT_EQ(marks->count(), 2);
    EXPECT_STREQ(marks->at(1)->name.c_str(), "DT2");
    EXPECT_NEAR(marks->at(1)->size, 12, 1e-9);
    EXPECT_NEAR(marks->at(1)->centreX, 150, 1e-9);
    EXPECT_NEAR(marks->at(1)->partWidth, 200, 1e-9);
    EXPECT_EQ(marks->distinctSizes, 2);
    EXPECT_EQ(drilled.currentMarks(false), marks) << "kept until forced";

    double travel = 0, cut = 0;
    drilled.travelAndCutLength(travel, cut);
    // The cut length is the outline, 2 * (200 + 100) = 600, plus both circumferences, 50.27.
    EXPECT_NEAR(cut, 600 + 2 * Pi * (2 + 6), 1e-9);
    EXPECT_GT(travel, 0);
}

} // namespace
} // namespace jobtest

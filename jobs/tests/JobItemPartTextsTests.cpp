// Texts written in the parts of a part-file item: the text mapping marks them, their values go to the
// item's attributes and they leave the parts; the part naming finds the naming text and splits it.

#include "jobs/tests/JobDevelopmentKit.h"
#include "geometry/TextElement.h"
#include "tables/further/PartNaming.h"
#include "tables/further/TextAttributeTable.h"

#include <gtest/gtest.h>

namespace {

// A 200 x 100 outline holding the texts given, and one island more per text given alone.
Part* PartWithTexts(std::initializer_list<const char*> inOutline, std::initializer_list<const char*> alone)
{
    // The rectangle makes island 0 with the outline as its path 0, so the texts appended below
    // become path 1, where a later test reaches them as island(0)->path(1).
    Part* part = MakeRectanglePart(Extent::fromBounds(0, 0, 200, 100), IslandOuter, "CT", 0);
    auto* texts = new IslandPath("TX");
    double y = 10;
    // y is raised before it is used: the first text stands at y = 20, the second at 30.
    for (const char* text : inOutline)
        texts->append(new TextElement(text, 20, y += 10, 5, 0, 0, 1));
    part->island(0)->appendPath(texts);
    // Each of these texts is alone in an open island, so taking the text leaves that island empty
    // and the part's island count drops by one.
    for (const char* text : alone) {
        auto* island = new Island(IslandOpen);
        auto* path = new IslandPath("TX");
        path->append(new TextElement(text, 100, 50, 5, 0, 0, 1));
        island->appendPath(path);
        part->appendIsland(island);
    }
    return part;
}

// The texts left in the part, in order.
std::vector<std::string> PartTextsLeft(Part& part)
{
    std::vector<std::string> texts;
    for (Island* island : part.islands) {
        // The loop reads an element before it advances, so an island without elements must be kept
        // out by isValid(). advance() returns true at the end. Elements whose connectorText() is
        // null are skipped, while an empty text is listed.
        ElementIterator it(MaskAll, island);
        if (it.isValid())
            do
                if (const char* text = it.element()->connectorText())
                    texts.emplace_back(text);
            while (!it.advance());
    }
    return texts;
}

}  // namespace

class PartTextsTest : public jobtest::JobDevelopmentTest {
protected:
    void SetUp() override
    {
        JobDevelopmentTest::SetUp();
        // SetUp runs before every test, but the tables must be registered once per process; the
        // static's initializer runs on the first call only.
        static bool registered = [] {
            RegisterTextAttributeTable();
            RegisterPartNaming();
            return true;
        }();
        (void)registered;
        // The attribute numbers are those applyAttribute() takes: 0 material, 1 thickness, 2
        // quantity, 3 order number.
        for (auto [prefix, attribute] : {std::pair{"Q", 2}, {"MAT", 0}, {"T", 1}, {"ORD", 3}}) {
            auto* entry = new TextAttribute;
            entry->text = prefix;
            entry->attribute = attribute;
            mapping().addEntry(entry);
        }
        CostTable& costs = *CostsOf(*db);
        costs.record(costs.addNew(), true)->name = "Spiral";
    }
    TextAttributeTable& mapping() { return *TextAttributesOf(*db); }
    PartNaming& naming() { return *PartNamingOf(*db); }
    // The returned pointer is for looking at the part afterwards; the part is held in job.parts.
    // Its per-item count is 1, so its remaining count equals the item's quantity.
    JobPart* addPart(Part* geometry)
    {
        auto* part = new JobPart(&job, geometry, job.material, job.gauge, 1, 1, 0);
        job.parts.insertAt(part, -1);
        return part;
    }
};

TEST_F(PartTextsTest, AQuantityTextSetsTheCountsAndLeavesWithItsIsland)
{
    // "ORD 4711" shares the outline's island and "Q5" has its own. Both texts go, but only the
    // second island goes with its text, so the count falls from 2 to 1.
    JobPart* part = addPart(PartWithTexts({"ORD 4711"}, {"Q5"}));
    ASSERT_EQ(part->geometry->islandCount(), 2);
    EXPECT_EQ(job.matchPartTexts(), 2);
    // Matching has to come first, as applying works on the marks it leaves. The result is 1
    // although two texts were applied, so it is not a count of texts.
    EXPECT_EQ(job.applyPartTexts(false), 1);
    EXPECT_EQ(job.quantity, 5);
    EXPECT_EQ(part->remaining, 5);
    EXPECT_STREQ(job.orderNumber.c_str(), "4711");
    EXPECT_EQ(part->geometry->islandCount(), 1);
    EXPECT_TRUE(PartTextsLeft(*part->geometry).empty());
    // Texts no prefix names stay where they are.
    JobPart* other = addPart(PartWithTexts({"plain"}, {}));
    EXPECT_EQ(job.matchPartTexts(), 0);
    EXPECT_EQ(job.applyPartTexts(false), 0);
    EXPECT_EQ(PartTextsLeft(*other->geometry), std::vector<std::string>{"plain"});
}

TEST_F(PartTextsTest, MaterialAndThicknessTextsResolveTheGauge)
{
    // Both orders of the prefixes MAT and T: "MATALU" is a material, "T1.0" a thickness, read with '.'.
    TheLocaleChars().decimal = ',';
    // The thickness stands before the material whose gauges it belongs to, so the gauge can be
    // settled only after both texts are read. 1.0 in Alu is gauge 0.
    JobPart* part = addPart(PartWithTexts({"T1.0", "MATALU"}, {}));
    EXPECT_EQ(job.matchPartTexts(), 2);
    EXPECT_EQ(job.applyPartTexts(false), 1);
    EXPECT_EQ(TheLocaleChars().decimal, ',');
    // The decimal character is global and would carry over into later tests if it were left at a
    // comma.
    TheLocaleChars().decimal = '.';
    EXPECT_EQ(part->material, Alu);
    EXPECT_EQ(part->gauge, 0);
    EXPECT_EQ(job.material, Alu);
    EXPECT_EQ(part->geometry->islandCount(), 1);

    // A thickness that is no number: nothing is resolved, the item keeps its pair.
    JobItem plain;
    plain.material = Galv;
    plain.gauge = Gauge10;
    auto* kept = new JobPart(&plain, PartWithTexts({"Tabc", "MATALU"}, {}), Galv, Gauge10, 1, 1, 0);
    plain.parts.insertAt(kept, -1);
    // "Tabc" still matches, because matching looks at the prefix T only; its value is judged when
    // it is applied.
    EXPECT_EQ(plain.matchPartTexts(), 2);
    EXPECT_EQ(plain.applyPartTexts(false), 1);
    EXPECT_EQ(plain.parsedThickness, 0);
    // "ALU" was readable, yet the material stays Galv: material and thickness are taken as a pair
    // or not at all.
    EXPECT_EQ(kept->material, Galv);
    EXPECT_EQ(kept->gauge, Gauge10);
}

TEST_F(PartTextsTest, EachAttributeTakesItsField)
{
    JobPart* part = addPart(PartWithTexts({}, {}));
    struct Case {
        int attribute;
        const char* text;
        const String* field;
    } cases[] = {{3, " 0815 ", &job.orderNumber}, {4, "rush", &job.notes},     {6, "Cover", &job.itemName},
                 {7, "R-1", &job.itemReference},  {8, "spare", &job.extraText}, {9, "P9", &job.pallet},
                 {11, "roof/", &job.folder},      {12, "cover", &job.fileName}, {13, "A-17", &job.itemNumber}};
    // applyAttribute() is called directly, without the mapping. Numbers 5 and 10 set no text field
    // and follow below; 0 to 2 are covered by the other tests.
    for (const Case& c : cases) {
        EXPECT_EQ(job.applyAttribute(part, c.text, c.attribute), 1) << c.attribute;
        EXPECT_STREQ(c.field->c_str(), String(c.text).trim().c_str()) << c.attribute;
    }
    // Attribute 6 also names the part's geometry, not just the item.
    EXPECT_STREQ(part->geometry->name.c_str(), "Cover");

    TheLocaleChars().decimal = ',';
    EXPECT_EQ(job.applyAttribute(part, "12.5", 5), 1);
    TheLocaleChars().decimal = '.';
    EXPECT_EQ(job.attachmentParameters.slots[0].value, 12.5);
    EXPECT_EQ(job.attachmentParameters.slots[0].locked, 1);

    // The cost name is compared without regard to case: "spiral" finds the record "Spiral".
    EXPECT_EQ(job.applyAttribute(part, "spiral", 10), 1);
    EXPECT_EQ(job.costIndex, 1);
    // "Flat" clears the index to -1 and still returns 1, so only costIndex tells whether a record
    // is set.
    EXPECT_EQ(job.applyAttribute(part, "Flat", 10), 1);
    EXPECT_EQ(job.costIndex, -1);

    // The three refusals are a number beyond 13, a text that trims to nothing, and a null part.
    EXPECT_EQ(job.applyAttribute(part, "x", 14), 0);
    EXPECT_EQ(job.applyAttribute(part, "   ", 3), 0);
    EXPECT_EQ(job.applyAttribute(nullptr, "x", 3), 0);
}

TEST_F(PartTextsTest, SwitchedOffMappingAndNamingChangeNothing)
{
    JobPart* part = addPart(PartWithTexts({"Q5", "N:DUCT"}, {}));
    mapping().enabled = 0;
    EXPECT_EQ(job.matchPartTexts(), 0);
    EXPECT_EQ(part->geometry->island(0)->path(1)->element(0)->textAttribute, -1);
    // The two names differ in case only, so the check after switching the naming on can tell that
    // the file name was taken from the item name.
    job.itemName = "Before";
    job.fileName = "before";
    naming().enabled = 0;
    EXPECT_EQ(job.nameFromPartTexts(false), 0);
    EXPECT_STREQ(job.itemName.c_str(), "Before");
    EXPECT_STREQ(job.fileName.c_str(), "before");
    EXPECT_EQ(PartTextsLeft(*part->geometry).size(), 2u);

    // On, without a search text and without taking any text: the file name becomes the name.
    naming().enabled = 1;
    naming().searchText = "";
    naming().useAnyText = 0;
    // The result counts no text as used and is 0, even though the file name changes.
    EXPECT_EQ(job.nameFromPartTexts(false), 0);
    EXPECT_STREQ(job.fileName.c_str(), "Before");
    EXPECT_EQ(PartTextsLeft(*part->geometry).size(), 2u);
}

TEST_F(PartTextsTest, TheNamingTextNamesTheItemAndFillsItsFields)
{
    // The naming text is the second one, so the search has to pass over "other" first.
    JobPart* part = addPart(PartWithTexts({"other", "N:DUCT_7_ALU_1.0"}, {}));
    PartNaming& settings = naming();
    settings.enabled = 1;
    settings.searchText = "N:";
    settings.removeSearchText = 1;
    settings.keepText = 0;
    settings.separator = 0;   // underscore
    // A switched-off first element is passed over; the later ones still take their fields.
    settings.addElement(new PartNameElement(13, 0, 1));
    settings.addElement(new PartNameElement(2, 1, 2));
    settings.addElement(new PartNameElement(0, 1, 3));
    settings.addElement(new PartNameElement(1, 1, 4));
    EXPECT_EQ(job.nameFromPartTexts(false), 1);
    EXPECT_STREQ(job.itemName.c_str(), "DUCT_7_ALU_1.0");
    EXPECT_STREQ(job.fileName.c_str(), "DUCT_7_ALU_1.0");
    EXPECT_TRUE(job.itemNumber.isEmpty());
    EXPECT_EQ(job.quantity, 7);
    EXPECT_EQ(job.material, Alu);
    EXPECT_EQ(job.gauge, 0);
    EXPECT_EQ(part->material, Alu);
    EXPECT_EQ(PartTextsLeft(*part->geometry), std::vector<std::string>{"other"});

    // With use-any-text the first text is taken when none begins with the search text; kept when asked.
    JobItem any;
    // The empty text comes first and is passed over, so "Box" becomes the name. Both are still in
    // the part afterwards, since keepText is 1.
    auto* anyPart = new JobPart(&any, PartWithTexts({"", "Box"}, {}), Galv, Gauge08, 1, 1, 0);
    any.parts.insertAt(anyPart, -1);
    settings.useAnyText = 1;
    settings.keepText = 1;
    EXPECT_EQ(any.nameFromPartTexts(true), 1);
    EXPECT_STREQ(any.itemName.c_str(), "Box");
    EXPECT_EQ(PartTextsLeft(*anyPart->geometry).size(), 2u);
}

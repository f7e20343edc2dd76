// The lead table: LEADS.BRX built by hand, a short, a damaged and a cut file, the default supply, lead equality,
// the match score and the closest set, and the custom leads resolved into a lead.

#include "GoldenBytes.h"

#include "database/Setup.h"
#include "geometry/ArcElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "tables/machines/LeadTable.h"

#include <memory>

using namespace machinetest;
// The nested shapes are the geometry's format, checked by its own tests; the lead records around them are
// built here field by field.
using archivetest::ObjectBlock;

namespace {

// The two elements matter to the tests: a count of 2 marks this shape, where TailShape has a count
// of 1. The path is on the heap and whoever calls this has to give it an owner: leadsFile holds it
// in a unique_ptr, other callers hand it to a lead or a custom lead.
IslandPath* HookShape()
{
    auto* shape = new IslandPath("CT");
    shape->append(new LineElement(0, 0, 5, 0));
    shape->append(new ArcElement(5, 2, 2, 270, 90, 0));
    return shape;
}

// A single element, so a test that finds a count of 1 knows it holds this shape and not the hook.
IslandPath* TailShape()
{
    auto* shape = new IslandPath("CT");
    shape->append(new LineElement(0, 0, 3, 4));
    return shape;
}

// The values of one stored lead, filled by position in leadsFile, so the order of the members is
// part of how it is used: {1, 10, 3, 8, 2, 3, 4, 95} gives inKind 1, inLength 10, outKind 3,
// outLength 8, overcut 2, loopKind 3, loopSize 4 and loopAngle 95. Swapping two members would
// shift those values without a compile error. A shape pointer is borrowed and must stay valid
// until LeadBlock has run; null means the lead has no such shape.
struct LeadFields {
    int32_t inKind = 0;
    double inLength = 0;
    int32_t outKind = 0;
    double outLength = 0;
    double overcut = 0;
    int32_t loopKind = 0;
    double loopSize = 0;
    double loopAngle = 90;
    const Bytes* inShape = nullptr;
    const Bytes* outShape = nullptr;
    const Bytes* spareShape = nullptr;
    const char* inName = "";
    const char* outName = "";
};

// The fixed part, then each shape behind its presence flag, then the two names.
Bytes LeadBlock(const LeadFields& f)
{
    Bytes fixed;
    // Stored order, not grouped by type: each kind number is followed by the length or size that
    // goes with it, with the overcut before the loop. Three i32 and five f64 values in all.
    fixed.i32(f.inKind).f64(f.inLength).i32(f.outKind).f64(f.outLength).f64(f.overcut).i32(f.loopKind)
        .f64(f.loopSize).f64(f.loopAngle);
    Bytes rest;
    // The loop order is the stored order: in, out, spare. A reader can tell the shapes apart by
    // position alone.
    for (const Bytes* shape : {f.inShape, f.outShape, f.spareShape}) {
        // A missing shape still writes its flag, as 0, and nothing after it. Without the flag the
        // next shape or the names would be taken for this one.
        rest.i32(shape ? 1 : 0);
        if (shape)
            rest.add(*shape);
    }
    rest.str(f.inName).str(f.outName);
    // The lead is passed as two parts, the values of fixed size and the rest, where SetBlock and
    // CustomBlock pass a single part.
    return Block(Lead::TypeId, {fixed, rest});
}

// The name between the inner and the other lead.
Bytes SetBlock(const Bytes& outer, const Bytes& inner, const char* name, const Bytes& other)
{
    // The three leads arrive as finished blocks from LeadBlock and are nested whole. The fixed
    // order is outer, inner, name, other.
    return Block(LeadSet::TypeId, {Bytes().add(outer).add(inner).str(name).add(other)});
}

// A custom lead is a flag, the shape if there is one, and the name. With a null path the flag is 0
// and the name follows at once, as for the lead called Empty in leadsFile.
Bytes CustomBlock(const Bytes* path, const char* name)
{
    Bytes part;
    part.i32(path ? 1 : 0);
    if (path)
        part.add(*path);
    part.str(name);
    return Block(CustomLead::TypeId, {part});
}

// Adds to the machine folder fixture a lead file built on demand and a clean-up of the units hook.
// The tests put bytes into the folder, load a LeadTable from them, and look at the table, the
// recorded messages and the bytes that save leaves.
class LeadTableTest : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        // Marks the database as loaded without reading anything. Tests that need the database's
        // own lead table call loadAll themselves.
        db->loaded = 1;
    }
    void TearDown() override
    {
        // LeadEquality installs its own units hook, which is global. Clearing it here, and not at
        // the end of that test, also covers a test that stops early at a failed ASSERT, so the
        // units never leak into the next test.
        TheGeometryHooks().isMetric = nullptr;
        MachineFolderTest::TearDown();
    }

    // Two sets (the first with every kind of lead, the second plain) and two custom leads, one without a
    // shape; or a table promising a third set it does not hold.
    Bytes leadsFile(bool promiseMore)
    {
        // The shapes are needed just long enough to be turned into bytes; the unique_ptrs free
        // them on return.
        std::unique_ptr<IslandPath> hook(HookShape()), tail(TailShape()), spare(TailShape());
        // LeadFields and CustomBlock take pointers to these blocks, so the bytes need a place that
        // outlives the expressions below. The members are written anew on each call.
        hookBytes = ObjectBlock(*hook);
        tailBytes = ObjectBlock(*tail);
        spareBytes = ObjectBlock(*spare);
        LeadFields outer{1, 10, 3, 8, 2, 3, 4, 95};
        // Kinds 100 and 101 are the custom kinds, which count from 100 into the list of custom
        // leads. This is the one lead in the file with shapes and names, so it takes the flag 1
        // branch of LeadBlock for all three shapes.
        LeadFields shaped{100, 12.5, 101, 5, 0, 0, 0, 90, &hookBytes, &tailBytes, &spareBytes, "Hook", "Tail"};
        LeadFields other{2, 5, 2, 5};
        Bytes sets = Bytes()
                         .add(SetBlock(LeadBlock(outer), LeadBlock(shaped), "Plasma", LeadBlock(other)))
                         .add(SetBlock(LeadBlock({}), LeadBlock({}), "Fine", LeadBlock({})));
        Bytes part;
        // The false promise is a count of 3 in front of two sets, with nothing behind them, not
        // even the count of the custom leads. The honest table has 2, the two sets, then 2 and the
        // custom leads.
        if (promiseMore)
            part.i32(3).add(sets);
        else
            part.i32(2).add(sets).i32(2).add(CustomBlock(&hookBytes, "Hook")).add(CustomBlock(nullptr, "Empty"));
        return Header(LeadTable::FileType).add(Block(LeadTable::TypeId, {part}));
    }

    Bytes hookBytes, tailBytes, spareBytes;
};

// A round trip: the hand-built bytes are loaded, the fields are compared with what leadsFile put
// in, and save must give back exactly the same bytes. Reading and writing are thereby both checked
// against the builders above, not just against each other.
TEST_F(LeadTableTest, ReadsAndWritesLeadsBrxAsBuiltByHand)
{
    Bytes golden = leadsFile(false);
    put(LeadTable::FileName, golden);
    LeadTable table;
    ASSERT_EQ(table.load(1), 1);
    EXPECT_EQ(messages.count(), 0u);
    ASSERT_EQ(table.count(), 2);
    const LeadSet& plasma = table.leadSlot(0);
    EXPECT_STREQ(plasma.name.c_str(), "Plasma") << "the name is read from between the inner and the other lead";
    // 3, 2 and 95 differ from the defaults 0, 0 and 90 and from their neighbours, so a field read
    // from the wrong place shows up.
    EXPECT_EQ(plasma.outerLead.outKind, 3);
    EXPECT_DOUBLE_EQ(plasma.outerLead.overcut, 2);
    EXPECT_DOUBLE_EQ(plasma.outerLead.loopAngle, 95);
    EXPECT_EQ(plasma.otherLead.inKind, 2);
    const Lead& shaped = plasma.innerLead;
    // ASSERT, because the lines below follow these pointers.
    ASSERT_TRUE(shaped.inShape && shaped.outShape && shaped.spareShape);
    EXPECT_EQ(shaped.inShape->count(), 2);
    EXPECT_EQ(shaped.outShape->count(), 1);
    EXPECT_STREQ(shaped.inName.c_str(), "Hook");
    EXPECT_STREQ(shaped.outName.c_str(), "Tail");
    EXPECT_STREQ(table.leadSlot(1).name.c_str(), "Fine");
    ASSERT_EQ(table.customLeads.count(), 2);
    EXPECT_STREQ(table.customLeads.at(0)->name.c_str(), "Hook");
    ASSERT_NE(table.customLeads.at(0)->path, nullptr);
    EXPECT_EQ(table.customLeads.at(0)->elementCount(), 2);
    // Flag 0 comes back as a null path, not as a path without elements; code that uses a custom
    // lead has to check for it.
    EXPECT_EQ(table.customLeads.at(1)->path, nullptr);

    EXPECT_EQ(table.save(), 1);
    // This also proves that the loader dropped nothing it read, such as the spare shape, whose
    // content is not looked at above.
    EXPECT_EQ(bytesOf(LeadTable::FileName), AsString(golden));
    KeepForCmp("leads", AsString(golden), bytesOf(LeadTable::FileName));

    // Outside the table a constant empty set answers.
    EXPECT_TRUE(table.leadSlot(2).name.isEmpty());
    EXPECT_EQ(table.leadSlot(-1).outerLead.inKind, 0);
    // set answers null for an index that is out of range, where leadSlot answers a reference to an
    // empty set. A caller of set must check the result before using it.
    EXPECT_EQ(table.set(2), nullptr);
}

// The block is built around the two sets it really holds, so only the count is wrong. That is not
// treated as damage: load answers 1, keeps both sets and shows no message. The custom leads stay
// empty because the data ends before their count.
TEST_F(LeadTableTest, ACountPromisingMoreSetsLoadsThoseThere)
{
    put(LeadTable::FileName, leadsFile(true));
    LeadTable table;
    EXPECT_EQ(table.load(0), 1);
    EXPECT_EQ(table.count(), 2);
    EXPECT_STREQ(table.leadSlot(1).name.c_str(), "Fine");
    EXPECT_EQ(table.customLeads.count(), 0);
    EXPECT_EQ(messages.count(), 0u);
}

// Follows one damaged file through load and save. Loading tells about it and leaves it where it
// is; the first save moves it to LEADS.BAD and then writes a sound LEADS.BRX in its place.
TEST_F(LeadTableTest, ADamagedFileIsToldAboutAndSetAsideBeforeTheTableIsWritten)
{
    Bytes damaged = leadsFile(false);
    // Nine bytes off the end leave the block header promising more than the file holds, which is
    // what makes the file count as damaged.
    damaged.v.resize(damaged.v.size() - 9);
    put(LeadTable::FileName, damaged);
    // Damage to the leads does not make loadAll fail: the answer is still 1 and the user is told
    // by a message.
    ASSERT_EQ(db->loadAll(0), 1);
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_EQ(bytesOf(LeadTable::FileName), AsString(damaged)) << "loading leaves the file alone";
    LeadTable& leads = LeadsOf(*db);
    // After the damage the table still has at least one set, so the save below has something to
    // write.
    ASSERT_GE(leads.count(), 1);

    EXPECT_EQ(leads.save(), 1);
    // The damaged bytes survive unchanged under the new name, so nothing is lost by saving over
    // them.
    EXPECT_EQ(bytesOf("LEADS.BAD"), AsString(damaged));
    LeadTable back;
    EXPECT_EQ(back.load(1), 1);
    EXPECT_EQ(back.count(), leads.count());
    // Still the one message from loadAll: neither the save nor the reading of the new file adds
    // another.
    EXPECT_EQ(messages.count(), 1u);
}

// The helper gets load and save as callbacks and applies them to shortened copies of the file. One
// table serves for all the calls, so what an earlier cut left in it must not show later: at the
// end it holds the full two sets and two custom leads.
TEST_F(LeadTableTest, AFileCutAnywhereIsSetAsideNeverLoadedShort)
{
    LeadTable table;
    expectEveryCutSetAside(LeadTable::FileName, leadsFile(false), [&] { return table.load(0); },
                           [&] { return table.save(); });
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.customLeads.count(), 2);
}

// Without a LEADS.BRX the repair after loading makes a single set named from the dictionary. The
// test then breaks the current index, and last replaces and removes sets as an editor would.
TEST_F(LeadTableTest, TheDefaultSupplyGivesOneSetAndAValidCurrentSet)
{
    ASSERT_EQ(db->loadAll(0), 1);
    LeadTable& leads = LeadsOf(*db);
    ASSERT_EQ(leads.count(), 1);
    EXPECT_STREQ(leads.leadSlot(0).name.c_str(), TheDictionary().text(1432));
    EXPECT_EQ(messages.count(), 0u) << "a missing LEADS.BRX is not told about";

    // Index 4 points past the only set. ensureDefaults has to bring it back to 0 and must not add
    // a set while doing so.
    db->setup().currentLead = 4;
    db->ensureDefaults();
    EXPECT_EQ(leads.count(), 1) << "a table with a set gets no other";
    EXPECT_EQ(db->setup().currentLead, 0);

    // The editor's copy comes back through assignSets; the custom leads stay.
    leads.customLeads.insertAt(new CustomLead);
    LeadTable edited;
    // Position -1 appends and 0 inserts in front, so after both calls the order is B, A, and
    // set(1) below is A.
    edited.insertSet(new LeadSet("A"), -1);
    edited.insertSet(new LeadSet("B"), 0);
    edited.set(1)->outerLead.inKind = 4;
    // The sets are replaced, not added to: the default set is gone and the count is 2, not 3.
    leads.assignSets(edited);
    ASSERT_EQ(leads.count(), 2);
    EXPECT_STREQ(leads.leadSlot(0).name.c_str(), "B");
    EXPECT_EQ(leads.leadSlot(1).outerLead.inKind, 4);
    EXPECT_NE(leads.set(1), edited.set(1)) << "copies, not the editor's sets";
    EXPECT_EQ(leads.customLeads.count(), 1);
    // An index without a set answers 0 and removes nothing. The next call removes B and answers 1,
    // after which A moves up to index 0.
    EXPECT_EQ(leads.removeSet(5), 0);
    EXPECT_EQ(leads.removeSet(0), 1);
    EXPECT_STREQ(leads.leadSlot(0).name.c_str(), "A");
}

// Both ends get the same kind and length, so one call sets two comparable pairs. The loop keeps
// the defaults of Lead; tests that need another loop set it afterwards.
Lead BuiltIn(int kind, double length, double overcut = 0)
{
    Lead lead;
    lead.inKind = lead.outKind = kind;
    lead.inLength = lead.outLength = length;
    lead.overcut = overcut;
    return lead;
}

// Fills the in side only. The shape is handed over to the lead, so each call needs a path of its
// own and the test never deletes it.
Lead Custom(int inKind, IslandPath* shape, const char* name, double overcut = 0)
{
    Lead lead;
    lead.inKind = inKind;
    lead.inLength = 7;
    lead.inShape = shape;
    lead.inName = name;
    lead.overcut = overcut;
    return lead;
}

// Each row is compared in both unit systems and in both directions. For custom leads the shape
// decides along with the overcut: kinds 100 and 104 with names Hook and Hook2 are equal as long as
// the shapes are. For built-in leads the kinds, lengths, overcut and loop all count.
TEST_F(LeadTableTest, LeadEquality)
{
    struct Case {
        const char* what;
        Lead a;
        Lead b;
        bool metricEqual;
        bool imperialEqual;
    };
    Lead longerLoop = BuiltIn(1, 10);
    longerLoop.loopSize = 1;
    Lead otherAngle = BuiltIn(1, 10);
    otherAngle.loopAngle = 91;
    // The two hooks of a row are separate objects, so equality has to compare their elements and
    // not their addresses. The length rows fix the tolerance: a difference of 0.0005 is equal in
    // metric units but not in imperial, and 0.002 is equal in neither. Overcuts get no such room:
    // 0.0001 apart is already different.
    const Case cases[] = {
        {"same custom shape, other kind numbers and names", Custom(100, HookShape(), "Hook"),
         Custom(104, HookShape(), "Hook2"), true, true},
        {"other custom shapes", Custom(100, HookShape(), "Hook"), Custom(100, TailShape(), "Hook"), false, false},
        {"custom shape against none", Custom(100, HookShape(), "Hook"), Custom(100, nullptr, "Hook"), false, false},
        {"custom overcuts differ", Custom(100, HookShape(), "", 1), Custom(100, HookShape(), "", 1.0001), false, false},
        {"lengths 0.0005 apart", BuiltIn(1, 10), BuiltIn(1, 10.0005), true, false},
        {"lengths 0.002 apart", BuiltIn(1, 10), BuiltIn(1, 10.002), false, false},
        {"other built-in kinds", BuiltIn(1, 10), BuiltIn(3, 10), false, false},
        {"overcuts differ", BuiltIn(1, 10, 2), BuiltIn(1, 10, 2.0001), false, false},
        {"loop sizes differ", BuiltIn(1, 10), longerLoop, false, false},
        {"loop angles differ", BuiltIn(1, 10), otherAngle, false, false},
    };
    for (bool metric : {true, false}) {
        // A lambda can read a static local without capturing it, and a lambda without captures can
        // be stored as a plain function pointer. The value is set before the comparisons of each
        // pass.
        static bool units;
        units = metric;
        TheGeometryHooks().isMetric = [] { return units; };
        for (const Case& c : cases) {
            EXPECT_EQ(c.a.equals(c.b), metric ? c.metricEqual : c.imperialEqual)
                << c.what << (metric ? " (metric)" : " (imperial)");
            EXPECT_EQ(c.b.equals(c.a), metric ? c.metricEqual : c.imperialEqual) << c.what << " turned round";
        }
    }
}

// Scores pairs of sets slot by slot, then lets closestInTable use those scores to pick from a
// table. The expected numbers fit 2 points for an equal kind, 1 for a value close enough and 6 for
// an equal name that is not empty.
TEST_F(LeadTableTest, MatchScoreAndClosestSet)
{
    // The same lead goes into all three slots, so a difference between the slots' scores comes
    // from the scoring and not from the data. The set is on the heap: the loop below deletes its
    // own, and those put into a table belong to the table.
    auto set = [](const char* name, Lead lead) {
        auto* s = new LeadSet(name);
        s->outerLead.assign(lead);
        s->innerLead.assign(lead);
        s->otherLead.assign(lead);
        return s;
    };
    Lead zero;
    // The default angle would score as an equal value; at 0 it does not, which leaves the kinds
    // alone to be counted.
    zero.loopAngle = 0;
    Lead ten = BuiltIn(1, 10, -2);
    ten.loopKind = 3;
    ten.loopSize = 4;
    Lead closeBy = BuiltIn(1, 9, -2.1);
    closeBy.loopKind = 3;
    closeBy.loopSize = 3.5;
    closeBy.loopAngle = 80;
    Lead farOff = BuiltIn(2, 12, 2);
    farOff.loopAngle = 72;
    struct Case {
        const char* what;
        LeadSet* mine;
        LeadSet* candidate;
        int outerScore;
        int otherScore;
    };
    // Row one: three equal kinds give 6 in the outer and inner slots, two give 4 in the other
    // slot, where the loop is not counted. Row four: lengths 9 to 10, overcut -2.1 to -2, loop
    // size 3.5 to 4 and the angle are all close, so 6 + 5 = 11; the other slot counts just the two
    // lengths, 4 + 2 = 6. In the last row 12 against 10 differs by exactly a fifth of the
    // candidate's 10, and that no longer scores.
    const Case cases[] = {
        {"zeros score by equal kinds only", set("", zero), set("", zero), 6, 4},
        {"an equal name scores 6", set("Plasma", zero), set("Plasma", zero), 12, 10},
        {"names compare with case", set("plasma", zero), set("Plasma", zero), 6, 4},
        {"every value within a fifth", set("", closeBy), set("", ten), 11, 6},
        {"a fifth or more away scores nothing", set("", farOff), set("", ten), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mine->matchScore(*c.candidate, LeadSlotOuter), c.outerScore) << c.what;
        EXPECT_EQ(c.mine->matchScore(*c.candidate, LeadSlotInner), c.outerScore) << c.what;
        EXPECT_EQ(c.mine->matchScore(*c.candidate, LeadSlotOther), c.otherScore) << c.what;
        delete c.mine;
        delete c.candidate;
    }

    // The island's lead goes into the slot of its kind; the first of the best sets answers.
    LeadTable table;
    table.insertSet(set("Far", farOff), -1);
    table.insertSet(set("Near", closeBy), -1);
    // Scores the same as Near, so the answer 1 below shows that the earlier set wins a tie.
    table.insertSet(set("Near too", closeBy), -1);
    Island hole(IslandInner);
    hole.lead.assign(ten);
    LeadSet scratch;
    // With the hole's lead in its inner slot, scratch scores 0 against Far and 11 against both
    // near sets.
    EXPECT_EQ(scratch.closestInTable(hole, table), 1);
    EXPECT_EQ(scratch.innerLead.inLength, 10) << "the hole's lead went into the inner slot";
    EXPECT_EQ(scratch.outerLead.inLength, 0);
    LeadTable empty;
    // An empty table answers 0 as well, so a caller must check the count before using the answer
    // as an index.
    EXPECT_EQ(LeadSet().closestInTable(hole, empty), 0);
    Island open(IslandOpen);
    open.lead.assign(farOff);
    LeadSet other;
    // Far has the same kinds and lengths as the open island's lead, 4 + 2 = 6 points; the near
    // sets have other kinds, and 9 is too far from 12.
    EXPECT_EQ(other.closestInTable(open, table), 0) << "the far set matches the other slot best";
    EXPECT_EQ(other.otherLead.inKind, 2);
}

// Kind 100 + n stands for entry n of the shapes passed in, here 100 for Hook and 101 for Bare.
// Resolving fills in name and shape for such a kind, and the answer tells whether at least one end
// found its entry.
TEST_F(LeadTableTest, CustomLeadsResolvedIntoALead)
{
    LeadTable table;
    auto* hook = new CustomLead;
    hook->name = "Hook";
    hook->path = HookShape();
    table.customLeads.insertAt(hook);
    auto* bare = new CustomLead;
    bare->name = "Bare";
    table.customLeads.insertAt(bare);
    // The list follows the order of the table, so inserting a custom lead earlier in it changes
    // what a stored kind number points to.
    std::vector<CustomLeadShape> shapes = table.customLeadShapes();

    struct Case {
        int inKind, outKind;
        bool answer;
        const char* inName;
        int inElements;   // -1: no shape
        const char* outName;
        int outElements;
    };
    const Case cases[] = {
        {100, 101, true, "Hook", 2, "Bare", -1},
        {101, 1, true, "Bare", -1, "", -1},
        {1, 100, true, "", -1, "Hook", 2},
        {102, 250, false, "", -1, "", -1},   // outside the list: the kinds stay, no name, no shape
        {0, 0, false, "", -1, "", -1},
    };
    for (const Case& c : cases) {
        Lead lead;
        lead.inKind = c.inKind;
        lead.outKind = c.outKind;
        // Old names and shapes are put in first to show that resolving clears them too. An end
        // with a built-in kind, or one outside the list, must end up with an empty name and no
        // shape, not with what was there before.
        lead.inName = "stale";
        lead.outName = "stale";
        lead.inShape = TailShape();
        lead.outShape = TailShape();
        SCOPED_TRACE(testing::Message() << c.inKind << "/" << c.outKind);
        EXPECT_EQ(lead.resolveCustomLeads(shapes), c.answer);
        EXPECT_EQ(lead.inKind, c.inKind);
        EXPECT_EQ(lead.outKind, c.outKind);
        EXPECT_STREQ(lead.inName.c_str(), c.inName);
        EXPECT_STREQ(lead.outName.c_str(), c.outName);
        EXPECT_EQ(lead.inShape ? lead.inShape->count() : -1, c.inElements);
        EXPECT_EQ(lead.outShape ? lead.outShape->count() : -1, c.outElements);
        if (lead.inShape) {
            // With a shared pointer the lead and the table would both hold the same path, and a
            // change to one would reach the other.
            EXPECT_NE(lead.inShape, hook->path) << "a copy of the custom lead's shape";
        }
    }
}

}  // namespace

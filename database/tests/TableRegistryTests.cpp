// The report field registry, the shared drag between drop targets, and the record context.

#include "ReportFieldKit.h"

#include "database/DropTarget.h"
#include "database/FieldElement.h"
#include "database/ToolUsageTally.h"

#include <memory>

using namespace reportkit;

namespace {

using RegistryTest = ReportTest;

// Clones share the counter of their original, so deaths adds up prototypes and copies alike. The
// counter must outlive them all, because the destructor writes to it.
class CountedField : public ReportField {
public:
    CountedField(int id, int* deaths) : ReportField(id, "Counted", "", 0), deaths(deaths) {}
    ~CountedField() override { ++*deaths; }
    ReportField* clone() const override { return new CountedField(id, deaths); }
    int* deaths;
};

// add takes ownership even when it refuses. A repeated or negative id deletes the field and
// returns null, so the caller must not touch the pointer afterwards; a null argument is simply
// refused.
TEST_F(RegistryTest, RefusesNegativeAndRepeatedIdsAndCopiesOnEveryRequest)
{
    TableRegistry& registry = GetTableRegistry();
    int deaths = 0;
    auto* first = new CountedField(40, &deaths);
    EXPECT_EQ(registry.add(first), first);
    EXPECT_EQ(registry.add(new CountedField(40, &deaths)), nullptr);
    EXPECT_EQ(deaths, 1) << "the second prototype of an id is deleted";
    EXPECT_EQ(registry.find(40), first) << "and the first kept";
    EXPECT_EQ(registry.add(new CountedField(-1, &deaths)), nullptr);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(registry.add(nullptr), nullptr);

    // openCopy hands over a new object that the caller has to delete, which is why each result
    // goes into a unique_ptr.
    std::unique_ptr<ReportField> a(registry.openCopy(40));
    std::unique_ptr<ReportField> b(registry.openCopy(40));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), first);
    a.reset();
    EXPECT_EQ(registry.find(40), first) << "deleting a copy leaves the prototype";
    EXPECT_EQ(registry.openCopy(41), nullptr);
    std::unique_ptr<ReportField> survivor(registry.openCopy(40));
    // The prototype points at the local counter, so the registry has to let go of it before this
    // test returns. The survivor is declared after deaths and is destroyed before it.
    registry.reset();
    EXPECT_EQ(registry.find(40), nullptr);
    EXPECT_EQ(survivor->id, 40) << "copies belong to their callers and outlive a reset";
}

// The caption comes from the element if it has one, and otherwise from the field's name, numbered
// when the element is one of several instances.
TEST_F(RegistryTest, FieldNamesCaptionsAndTypeFlags)
{
    ReportField unnamed(1, "Width", "", FieldKindMeasure | FieldNumeric | FieldSummable);
    EXPECT_STREQ(unnamed.name.c_str(), "Width") << "an empty name takes the caption";
    EXPECT_TRUE(unnamed.isMeasure() && unnamed.isNumeric() && unnamed.isSummable());
    EXPECT_FALSE(unnamed.isRangeListed());
    EXPECT_TRUE(ReportField(1, "n", "", FieldRangeListed).isRangeListed());

    FixtureField seam(MultiField, "Seam", 0, true);
    FieldElement element;
    String caption;
    seam.caption(caption, &element, false);
    EXPECT_STREQ(caption.c_str(), "Seam");
    // The index counts from 0 and the caption from 1, so 2 shows as "#3".
    element.instanceIndex = 2;
    seam.caption(caption, &element, false);
    EXPECT_STREQ(caption.c_str(), "Seam #3");
    // The element's own caption replaces both the name and the number, although instanceIndex is
    // still 2.
    element.caption = "Label=Text";
    seam.caption(caption, &element, false);
    EXPECT_STREQ(caption.c_str(), "Label=Text") << "only the free-text field splits at '='";
    // Id 109 marks the free-text field. Without the last argument set, its caption ends at the
    // '='; with it the whole text comes back.
    ReportField freeText(109, "Free", "", 0);
    freeText.caption(caption, &element, false);
    EXPECT_STREQ(caption.c_str(), "Label");
    freeText.caption(caption, &element, true);
    EXPECT_STREQ(caption.c_str(), "Label=Text");
}

// The kind of value and the unit choose the format, and low, high and round refine it, with -1
// leaving the number of decimals to the unit. 12.3411 shows the rounding up: ordinary rounding to
// two decimals would give 12.34. For 1.999 hours the rest is 59.94 minutes, which rounds to 60 and
// must carry to 2:00 rather than print 1:60. A field without a kind prints nothing.
TEST_F(RegistryTest, NumbersFormatByValueKindAndUnit)
{
    db.setup().displayDecimals = 1; // the units show two decimals
    struct Case {
        int flags;
        uint32_t unit;
        double value;
        int low, high, round;
        const char* text;
    };
    const Case cases[] = {
        {FieldKindPlainNumber, UnitCodeUnset, 2.5, -1, -1, 0, "2.5"},
        {FieldKindPlainNumber, UnitCodeUnset, 3.0, -1, -1, 0, "3"},
        {FieldKindMeasure, 0x20000000, 12.3456, -1, -1, 0, "12.35"},   // length: the units' decimals
        {FieldKindMeasure, 0x20000000, 12.3456, 0, 3, 0, "12.346"},
        {FieldKindMeasure, 0x20000000, 12.3411, 1, 2, 1, "12.35"},     // rounded up first
        {FieldKindMeasure, 0x40000, 1234.5, -1, -1, 0, "1,234.50"},    // money: 2 and 2, grouped
        {FieldKindMeasure, 0x20100, 1.999, -1, -1, 0, "2:00"},         // hours and minutes carry
        {0, UnitCodeUnset, 5.0, -1, -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReportField field(1, "f", "", c.flags);
        field.setNumberFormat(c.low, c.high, c.round);
        String out;
        field.format(out, c.value, UnitCode(c.unit));
        String expected(c.text);
        // The separator between hours and minutes follows the user's locale, so the expected text
        // is built from it. If the query fails, the preset colon stays.
        if (c.unit == 0x20100) {
            char separator[8] = ":";
            GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, sizeof separator);
            expected.format("2%s00", separator);
        }
        EXPECT_STREQ(out.c_str(), expected.c_str());
    }
    ReportField length(1, "f", "", FieldKindMeasure);
    // A measure is rounded to the decimals it would show, so calculations agree with the printed
    // figure.
    EXPECT_DOUBLE_EQ(length.toDisplayUnits(12.3456, UnitCode(0x20000000)), 12.35);
    // A plain number loses its fraction towards zero: -7.9 gives -7, where rounding down would
    // give -8.
    EXPECT_DOUBLE_EQ(ReportField(1, "f", "", FieldKindPlainNumber).toDisplayUnits(-7.9, UnitCode()), -7.0);
    // A format set before setContext is lost, so callers have to bind the context first.
    length.setNumberFormat(0, 3, 0);
    length.setContext(nullptr);
    EXPECT_EQ(length.maxDecimals, -1) << "binding a context resets the number format";
}

// A drop target whose screen area is given: overlapping targets need no real windows.
class AreaTarget : public DropTarget {
public:
    // The null window is enough because screenArea and toClient are overridden below. The log is
    // held by reference and must outlive the target.
    AreaTarget(const char* name, IntRect area, std::vector<std::string>& log)
        : DropTarget(nullptr), name(name), area(area), log(log)
    {
    }
    bool screenArea(IntRect& out) override
    {
        out = area;
        return true;
    }
    IntPoint toClient(const IntPoint& p) override { return IntPoint(p.x - area.left, p.y - area.top); }
    // Notes the call and leaves the answer to the base class. A null object is how a target learns
    // that the drag has moved on.
    bool accepts(ReportFieldBase* object, const IntPoint& p) override
    {
        log.push_back(name + (object ? " sees the field" : " sees nothing"));
        return DropTarget::accepts(object, p);
    }
    void drop(ReportFieldBase* copy, const IntPoint& p) override
    {
        // The logged point is in client coordinates, which lets the tests check the conversion as
        // well.
        log.push_back(name + " takes it at " + std::to_string(p.x) + "," + std::to_string(p.y));
        // The target keeps the copy it is given; from here on the drag no longer owns it.
        fields.insertAt(copy);
    }
    void removed(ReportFieldBase*, const IntPoint&) override { log.push_back(name + " loses it"); }

    std::string name;
    IntRect area;
    std::vector<std::string>& log;
};

IntRect Area(int left, int top, int right, int bottom)
{
    IntRect r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

// Follows one drag from start to drop, with the log recording which target is told what and in
// which order.
TEST_F(RegistryTest, DragBetweenOverlappingTargets)
{
    std::vector<std::string> log;
    TableRegistry& registry = GetTableRegistry();
    // Targets register when constructed, so A gets index 0 and B index 1, and that order settles
    // the overlap from x 50 to 99.
    AreaTarget a("A", Area(0, 0, 100, 100), log);
    AreaTarget b("B", Area(50, 0, 200, 100), log);
    IntPoint overlap(60, 10);
    EXPECT_EQ(registry.dropTargetAt(overlap), 0) << "the first registered wins where they overlap";
    EXPECT_EQ(overlap.x, 60);
    // x = 100 is the right edge of A and so outside it, but inside B, whose left edge at 50 makes
    // it client x 50. dropTargetAt changes the point passed in, so a caller that needs the screen
    // position must keep its own copy.
    IntPoint edge(100, 10);
    EXPECT_EQ(registry.dropTargetAt(edge), 1) << "right edges lie outside";
    EXPECT_EQ(edge.x, 50) << "a hit turns the point into the target's client coordinates";

    a.fields.insertAt(new FixtureField(TextField, "Name", 0));
    a.startDrag(a.at(0), IntPoint(5, 5));
    ASSERT_NE(registry.dragObject, nullptr);
    EXPECT_NE(registry.dragObject, a.at(0)) << "the drag carries a copy";
    EXPECT_TRUE(registry.dragMove(IntPoint(10, 10)));
    EXPECT_TRUE(registry.dragMove(IntPoint(150, 10)));
    EXPECT_EQ(log, (std::vector<std::string>{"A sees the field", "A sees nothing", "B sees the field"}))
        << "moving to another target tells the old one once, without drag object, first";
    log.clear();
    // The target is asked once more before it takes the copy, and the source hears of the loss
    // last. The point 150,20 becomes 100,20 inside B.
    EXPECT_TRUE(registry.drop(IntPoint(150, 20)));
    EXPECT_EQ(log, (std::vector<std::string>{"B sees the field", "B takes it at 100,20", "A loses it"}));
    EXPECT_EQ(b.fields.count(), 1);
    EXPECT_EQ(registry.dragObject, nullptr);
    EXPECT_EQ(registry.sourceTarget, nullptr);
}

// The source field stays alive to the end, so the deaths counted here are those of the drag
// copies: one dropped over nothing, one in flight when its target goes.
TEST_F(RegistryTest, ADropOutsideOrADestroyedTargetDeletesTheCopy)
{
    std::vector<std::string> log;
    TableRegistry& registry = GetTableRegistry();
    int deaths = 0;
    CountedField source(40, &deaths);
    {
        AreaTarget a("A", Area(0, 0, 100, 100), log);
        a.startDrag(&source, IntPoint(1, 1));
        EXPECT_FALSE(registry.drop(IntPoint(500, 500)));
        EXPECT_EQ(deaths, 1) << "dropped over nothing: the copy goes";
        a.startDrag(&source, IntPoint(1, 1));
        EXPECT_TRUE(registry.dragMove(IntPoint(10, 10)));
        // Makes sure the registry points at the target before the scope ends, so that the null
        // checks below prove that its destructor cleared the pointer.
        EXPECT_EQ(registry.hoveredTarget, &a);
    } // the window goes mid-drag
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(registry.dragObject, nullptr);
    EXPECT_EQ(registry.hoveredTarget, nullptr);
    EXPECT_EQ(registry.sourceTarget, nullptr);
    IntPoint p(10, 10);
    EXPECT_EQ(registry.dropTargetAt(p), -1);
}

// A job of sheets with layouts and parts for the record context, reached through its hooks.
struct FixtureSheet {
    std::vector<int> layouts; // each layout's id
    ToolUsageTally* tally = nullptr;
    const Machine* machine = nullptr;
};
struct FixtureJob {
    std::vector<FixtureSheet*> sheets;
};

// The hooks are shared by the whole process, so a member saves them before SetUp replaces them and
// TearDown puts them back; later tests would otherwise run on fixture sheets. Fixture objects
// travel as Job and Sheet pointers and are cast back inside the hooks, so nothing may dereference
// them as the real classes.
class RecordContextTest : public ReportTest {
protected:
    RecordContextHooks saved = TheRecordContextHooks();
    void SetUp() override
    {
        ReportTest::SetUp();
        RecordContextHooks& hooks = TheRecordContextHooks();
        hooks.sheetCount = [](const Job* job) { return int(reinterpret_cast<const FixtureJob*>(job)->sheets.size()); };
        hooks.sheetAt = [](const Job* job, int i) {
            return reinterpret_cast<Sheet*>(reinterpret_cast<const FixtureJob*>(job)->sheets[size_t(i)]);
        };
        hooks.layoutCount = [](const Sheet* s) { return int(reinterpret_cast<const FixtureSheet*>(s)->layouts.size()); };
        // Out of range gives null here, while sheetAt above has no such check and relies on an
        // index below sheetCount.
        hooks.layoutAt = [](const Sheet* s, int i) {
            auto* sheet = reinterpret_cast<const FixtureSheet*>(s);
            return i >= 0 && size_t(i) < sheet->layouts.size()
                       ? reinterpret_cast<NestLayout*>(const_cast<int*>(&sheet->layouts[size_t(i)]))
                       : nullptr;
        };
        // A layout's parts: copy n of layout L is the part L * 100 + n, its record the same number.
        hooks.partAtCopy = [](const NestLayout* layout, int copy) {
            // Copies count from 0 and the code adds 1, so layout 2 with copy 1 gives 2 * 100 + 1 +
            // 1 = 202. The result is a number in the form of a pointer, fit for comparing but not
            // for dereferencing.
            return reinterpret_cast<NestPart*>(intptr_t(*reinterpret_cast<const int*>(layout) * 100 + copy + 1));
        };
        hooks.partRecord = [](const NestPart* part) { return const_cast<void*>(static_cast<const void*>(part)); };
        hooks.sheetTally = [](const Sheet* s) { return reinterpret_cast<const FixtureSheet*>(s)->tally; };
        hooks.sheetMachine = [](const Sheet* s) { return reinterpret_cast<const FixtureSheet*>(s)->machine; };
        // A tool table is stood in for by its own name, so the tests can pass a string literal to
        // setTool.
        hooks.toolTableName = [](const ToolTable* t) { return reinterpret_cast<const char*>(t); };
        hooks.placementLayoutIndex = [](const Placement* p) { return *reinterpret_cast<const int*>(p); };
    }
    void TearDown() override
    {
        TheRecordContextHooks() = saved;
        ReportTest::TearDown();
    }
};

// The running number counts layouts over all sheets. Number 2 passes the two of the first sheet
// and the empty sheet and becomes index 0 of the last; number 4 becomes index 2 there.
TEST_F(RecordContextTest, LocatesLayoutsAcrossSheets)
{
    FixtureSheet first{{1, 2}}, empty{{}}, last{{3, 4, 5}};
    FixtureJob job{{&first, &empty, &last}};
    const Job* owner = reinterpret_cast<const Job*>(&job);
    // One context serves all the cases, so the failing ones, which follow a hit, also show that
    // sheet, layout and record are cleared and not left from the case before.
    RecordContext context(const_cast<Job*>(owner));
    struct Case {
        int running;
        FixtureSheet* sheet;
        int layout;
        int index;
    };
    for (const Case& c : {Case{0, &first, 1, 0}, Case{1, &first, 2, 1}, Case{2, &last, 3, 0}, Case{4, &last, 5, 2},
                          Case{5, nullptr, 0, -1}, Case{-1, nullptr, 0, -1}}) {
        SCOPED_TRACE(c.running);
        bool found = context.locateLayout(owner, c.running, 1);
        EXPECT_EQ(found, c.sheet != nullptr) << "the total layout count (5) finds nothing";
        EXPECT_EQ(reinterpret_cast<FixtureSheet*>(context.sheet), c.sheet);
        EXPECT_EQ(context.layoutIndex, c.index);
        if (found) {
            EXPECT_EQ(*reinterpret_cast<int*>(context.layout), c.layout);
            EXPECT_EQ(context.record, reinterpret_cast<void*>(intptr_t(c.layout * 100 + 2))) << "copy 1's record";
        } else {
            EXPECT_EQ(context.layout, nullptr);
            EXPECT_EQ(context.record, nullptr);
        }
    }
    // A placement names its layout on the current sheet, always with part index 0.
    context.setSheet(reinterpret_cast<Sheet*>(&last));
    // The fixture's placement is nothing but its layout index. Index 2 on the last sheet is layout
    // 5, and its first part has the record 5 * 100 + 0 + 1 = 501.
    int placedOnLayout = 2;
    context.setPlacement(reinterpret_cast<Placement*>(&placedOnLayout));
    EXPECT_EQ(context.layoutIndex, 2);
    EXPECT_EQ(context.partIndex, 0);
    EXPECT_EQ(context.record, reinterpret_cast<void*>(intptr_t(501)));

    context.clear();
    EXPECT_EQ(context.owner, nullptr);
    EXPECT_EQ(context.partIndex, -1);
}

// Choosing a material or a tool succeeds if the current sheet has it, and choosing a tool also
// moves the current line of the sheet's tally.
TEST_F(RecordContextTest, MaterialAndToolFollowTheSheet)
{
    ToolUsageTally tally("Laser");
    tally.addLine("CT1", 10, 100, 2);
    tally.addLine("MT2", 5, 50, 1);
    const Machine* laser = reinterpret_cast<const Machine*>(&tally); // any distinct address
    FixtureSheet sheet{{1}, &tally, laser};
    RecordContext context;
    // The answer is false without a sheet, but the machine is remembered all the same.
    EXPECT_FALSE(context.setMaterial(laser)) << "no sheet yet";
    EXPECT_EQ(context.machine, laser);
    context.setSheet(reinterpret_cast<Sheet*>(&sheet));
    EXPECT_TRUE(context.setMaterial(laser));
    EXPECT_FALSE(context.setMaterial(reinterpret_cast<const Machine*>(&sheet)));
    EXPECT_TRUE(context.setTool(reinterpret_cast<const ToolTable*>("ct1")));
    EXPECT_EQ(tally.currentLine(), 0);
    EXPECT_FALSE(context.setTool(reinterpret_cast<const ToolTable*>("PT9")));
    EXPECT_FALSE(context.setTool(nullptr));
    // After the unknown name and the null the tally stands on Traverse, no longer on the line of
    // CT1, so a failed choice does not leave the previous tool's figures current.
    EXPECT_EQ(tally.currentLine(), ToolUsageTally::Traverse);
}

}

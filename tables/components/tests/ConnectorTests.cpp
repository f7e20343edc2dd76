// Connector records and the connector table: the three record classes' stored form against bytes built
// from the layout, their reading rules for older records, sizes and counts, the table's look-ups, the
// older "Conn2.inf" from the generator, and a damaged file that must survive.

#include "ComponentTestKit.h"

#include "foundation/Trig.h"
#include "geometry/GeometryHooks.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/ConnectorReference.h"

#include <cmath>
#include <memory>

using namespace componenttest;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

// The bytes are laid down by hand in stored order, not by the class, so a field moved or resized
// in the class shows as a mismatch. The fixed numbers are those FillRectangular sets, and the two
// functions have to change together.
Bytes RectangularPart(double sizeB, int32_t drawingKind, int32_t ancillaryA, int32_t countA)
{
    return Bytes().f64(sizeB).f64(2).f64(5).f64(6).i32(1).i32(4).i32(countA).i32(drawingKind).i32(ancillaryA)
        .f64(0.5).i32(3).i32(2).f64(0.25).i32(6).i32(1).i32(1).i32(1).f64(900);
}

// This is the stored part shared by circular and oval records, with the numbers FillRound sets.
// The flange adjust sits between the drawing kind and ancillary A. FillRound has no field for it,
// and the records saved by the tests carry 0 there.
Bytes RoundPart(double sizeB, double sizeC, double legacyFlangeAdjust)
{
    return Bytes().f64(sizeB).f64(sizeC).i32(1).i32(1).f64(legacyFlangeAdjust).i32(2).i32(3).f64(1.5).i32(4)
        .i32(5).f64(2.5).i32(6).i32(0).f64(12);
}

void FillRectangular(RectangularConnector& r, double sizeB, int32_t drawingKind, int32_t ancillaryA, int32_t countA)
{
    r.sizeB = sizeB;
    r.sizeExtra = 2;
    r.allowanceW = 5;
    r.allowanceD = 6;
    r.perimeterAncillaryOn = 1;
    r.ancillaryC = 4;
    r.countA = countA;
    r.drawingKind = drawingKind;
    r.ancillaryA = ancillaryA;
    r.rateA = 0.5;
    r.ancillaryB = 3;
    r.countB = 2;
    r.rateB = 0.25;
    r.ancillaryD = 6;
    r.halveLengthD = 1;
    r.showFlag1 = 1;
    r.maximumOn = 1;
    r.maximumSize = 900;
}

// Taking the common base RoundConnector lets one function fill both circular and oval records.
void FillRound(RoundConnector& c, double sizeB, double sizeC)
{
    c.sizeB = sizeB;
    c.sizeC = sizeC;
    c.perimeterAncillaryOn = 1;
    c.drawingKind = 1;
    c.ancillaryA = 2;
    c.countA = 3;
    c.rateA = 1.5;
    c.ancillaryB = 4;
    c.countB = 5;
    c.rateB = 2.5;
    c.ancillaryD = 6;
    c.sizeAllowance = 12;
}

// The tests set no counterpart of these on BaseFields, so whatever bytes they write have to agree
// with that type's defaults.
void FillBase(Connector& c)
{
    c.reserved1 = 7;
    c.reserved2 = 8;
    c.reserved3 = 9;
}

void SetRows(Connector& c, const std::vector<DrawRow>& rows)
{
    // A new record starts with one row, which has to go first or it would stay in front of the
    // given ones.
    c.drawParameters->lists.deleteAllObjects();
    for (const DrawRow& row : rows) {
        // Index -1 appends, so the rows keep the order of the vector. That order matters, because
        // the look-up of draw parameters takes the first row that fits.
        ParameterList* list = c.drawParameters->insertList(-1);
        // Value ids start at 1: ids 1 and 2 are the limits, and ids 3 to 9 are the seven draw
        // values.
        list->value(1) = row.limit1;
        list->value(2) = row.limit2;
        for (int i = 0; i < 7; ++i)
            list->value(3 + i) = row.values[i];
    }
}

std::vector<std::string> Names(const ConnectorTable& table)
{
    std::vector<std::string> names;
    // count(true) includes empty slots, and an empty slot gives an empty name. Position i - 1 in
    // the result therefore always belongs to index i.
    for (int i = 1; i <= table.count(true); ++i)
        names.push_back(table.recordOrNull(i) ? table.recordOrNull(i)->name.c_str() : "");
    return names;
}

// Reads one record block (of a file of type 1) into a new record of its class.
template <class T> std::unique_ptr<T> ReadBlock(const std::string& file, const Bytes& block)
{
    // The record class T has to match the type id inside the block, as the caller picks both.
    WriteBytes(file.c_str(), AsString(Header(1).add(block)));
    auto record = std::make_unique<T>();
    EXPECT_EQ(dbtest::ReadRecord(file.c_str(), *record), 1);
    return record;
}

class Connectors : public ComponentFolderTest {};

} // namespace

TEST_F(Connectors, ConnectorFileMatchesItsLayoutAndRoundTripsByteForByte)
{
    db->loaded = 1;
    const std::vector<DrawRow> rows = {{300, 99999, {1, 2, 3, 4, 5, 6, 0}}, {99999, 99999, {7, 8, 9, 10, 11, 12, 0}}};
    auto* plain = new RectangularConnector("Flange 20");
    FillRectangular(*plain, 20, 0, 1, 4);
    FillBase(*plain);
    plain->tnNotch = 3;
    plain->ntnNotch = 32001;
    plain->cornerValue = 1.5;
    plain->lineType = "DASHED";
    plain->costA = 1;
    plain->costB = 2;
    plain->firstAncillary = 5;
    plain->colour1 = 3;
    plain->endType = 1;
    SetRows(*plain, rows);
    // No rows are set on this record, nor on the round and oval ones, so each is saved with the
    // single row it was created with.
    auto* split = new RectangularConnector("Split");
    FillRectangular(*split, 30, 3, 0, 0);
    FillBase(*split);
    split->origin = "JOB1";
    split->group = "Flanges";
    split->firstAncillary = 5;
    split->secondAncillary = 6;
    auto* round = new CircularConnector("Round");
    FillRound(*round, 100, 10);
    FillBase(*round);
    auto* oval = new OvalConnector("Oval");
    FillRound(*oval, 400, 200);
    FillBase(*oval);
    // Gap and Tail are there to be removed. Gap leaves a hole at index 2 that the file has to
    // keep, and Tail was the last record, whose slot must not be written.
    for (Connector* c : std::initializer_list<Connector*>{plain, new RectangularConnector("Gap"), split, round, oval,
                                                          new CircularConnector("Tail")})
        connectors().add(c);
    connectors().remove(2);
    connectors().remove(6);
    // Index 2 is empty but still counted: four records in five slots.
    EXPECT_EQ(connectors().count(true), 5) << "removing the last record drops the empty slots before it";

    BaseFields base;
    base.kind = 1;
    base.name = "Flange 20";
    base.tn = 3;
    base.ntn = 32001;
    base.cornerValue = 1.5;
    base.lineType = "DASHED";
    base.costA = 1;
    base.costB = 2;
    base.firstAncillary = 5;
    base.colour1 = 3;
    base.endType = 1;
    Bytes set1 = DrawSetBlock(rows);
    Bytes r1 = RecordBlock(RectangularConnector::TypeId, RectangularPart(20, 0, 1, 4), BaseParts(base, &set1));
    BaseFields splitBase;
    splitBase.kind = 1;
    splitBase.name = "Split";
    splitBase.origin = "JOB1";
    splitBase.group = "Flanges";
    splitBase.firstAncillary = 5;
    splitBase.secondAncillary = 6;
    // This is the untouched row of a new record, with both limits and all seven values 0.
    Bytes emptyRow = DrawSetBlock({{0, 0, {0, 0, 0, 0, 0, 0, 0}}});
    Bytes r3 = RecordBlock(RectangularConnector::TypeId, RectangularPart(30, 3, 0, 0), BaseParts(splitBase, &emptyRow));
    BaseFields roundBase;
    roundBase.kind = 2;
    roundBase.name = "Round";
    Bytes r4 = RecordBlock(CircularConnector::TypeId, RoundPart(100, 10, 0), BaseParts(roundBase, &emptyRow));
    // The fourth block is already built, so the same base fields can be changed for the oval one,
    // which differs in kind and name.
    roundBase.kind = 3;
    roundBase.name = "Oval";
    Bytes r5 = RecordBlock(OvalConnector::TypeId, RoundPart(400, 200, 0), BaseParts(roundBase, &emptyRow));
    // The null entry stands for the empty slot 2. Without it Split would be read back at index 2,
    // and references by index would point at the wrong record.
    Bytes golden = TableFile(4, ConnectorTable::TypeId, {&r1, nullptr, &r3, &r4, &r5});

    ASSERT_TRUE(connectors().save());
    EXPECT_EQ(ReadBytes(path("Connectr.BRX").c_str()), AsString(golden));
    WriteBytes(GoldenPath("connectors", ".golden").c_str(), AsString(golden));

    // A second table reads the file, so nothing can be left over in memory from the one that wrote
    // it.
    ConnectorTable again;
    ASSERT_TRUE(again.load(1));
    EXPECT_EQ(Names(again), (std::vector<std::string>{"Flange 20", "", "Split", "Round", "Oval"}));
    EXPECT_EQ(again.record(3).secondAncillary, 6);
    EXPECT_EQ(again.record(4).typeId(), CircularConnector::TypeId);
    EXPECT_EQ(again.record(1).drawParameters->listCount(), 2);
    EXPECT_TRUE(again.record(1).equals(plain, 1));
    EXPECT_TRUE(again.record(5).equals(oval, 1));
    // Writing the loaded table again also covers fields that equals ignores, such as group,
    // notches and ancillaries: one lost in reading would change the bytes.
    ASSERT_TRUE(again.save());
    std::string rewritten = ReadBytes(path("Connectr.BRX").c_str());
    WriteBytes(GoldenPath("connectors", ".rewritten").c_str(), rewritten);
    EXPECT_EQ(rewritten, AsString(golden));
}

TEST_F(Connectors, OlderRecordsReadIntoTodaysFields)
{
    std::string file = path("record.bin").c_str();
    BaseFields older;
    older.kind = 1;
    older.name = "Old";
    // The older values 1 to 6 have to turn up as ids 3 to 8 of a row, hence the id - 2 in the
    // check below.
    for (int i = 0; i < 6; ++i)
        older.olderDrawValues[i] = i + 1;
    older.firstAncillary = 4;
    older.withSecondAncillary = false;
    // A stored set without rows is a different case from no set at all, but both must end with one
    // row built from the older values.
    Bytes noRows = DrawSetBlock({});
    // A stored second ancillary, 7, is kept. When the record has none, a split drawing takes over
    // the first ancillary, 4, and an unsplit one gets 0.
    struct Case {
        const char* what;
        int32_t drawingKind;
        bool withSecond;
        bool withSet;
        int32_t secondAncillary;
    } cases[] = {
        {"split, a set without rows", 2, true, true, 7},
        {"split, no second ancillary, no set", 5, false, false, 4},
        {"unsplit, no second ancillary: the default", 1, false, false, 0},
    };
    for (const Case& c : cases) {
        // The base fields are reused from case to case, so the flag has to be set again in each
        // pass.
        older.withSecondAncillary = c.withSecond;
        older.secondAncillary = 7;
        auto r = ReadBlock<RectangularConnector>(
            file, RecordBlock(RectangularConnector::TypeId, RectangularPart(20, c.drawingKind, 0, 0),
                              BaseParts(older, c.withSet ? &noRows : nullptr)));
        EXPECT_EQ(r->secondAncillary, c.secondAncillary) << c.what;
        ASSERT_EQ(r->drawParameters->listCount(), 1) << c.what;
        EXPECT_EQ(r->drawParameters->kind, 6);
        const ParameterList& row = *r->drawParameters->list(0);
        // Both limits become 99999, so the converted row fits ends of any usual size.
        EXPECT_EQ(row.valueOf(1), 99999) << c.what;
        EXPECT_EQ(row.valueOf(2), 99999) << c.what;
        for (int id = 3; id <= 8; ++id)
            EXPECT_EQ(row.valueOf(id), id - 2) << c.what << ", value " << id;
        // Value 9 has no source among the six older values and stays 0 in a rectangular record.
        EXPECT_EQ(row.valueOf(9), 0) << c.what;
    }

    // A round record's older flange adjust becomes value 9 of every row.
    BaseFields round;
    round.kind = 2;
    round.name = "R";
    // Both rows are stored with 0 as value 9, so the 4.5 found there after reading can only come
    // from the older flange adjust. The other values must stay as stored.
    Bytes twoRows = DrawSetBlock({{100, 0, {1, 1, 1, 1, 1, 1, 0}}, {200, 0, {2, 2, 2, 2, 2, 2, 0}}});
    auto c = ReadBlock<CircularConnector>(file, RecordBlock(CircularConnector::TypeId, RoundPart(100, 0, 4.5),
                                                            BaseParts(round, &twoRows)));
    ASSERT_EQ(c->drawParameters->listCount(), 2);
    EXPECT_EQ(c->drawParameters->list(0)->valueOf(9), 4.5);
    EXPECT_EQ(c->drawParameters->list(1)->valueOf(9), 4.5);
    EXPECT_EQ(c->drawParameters->list(1)->valueOf(3), 2);
    EXPECT_EQ(c->sizeAllowanceOf(), 12);
}

TEST_F(Connectors, SizesCountsAndComparisons)
{
    RectangularConnector r("R");
    r.sizeB = 20;
    r.sizeExtra = 5;
    r.allowanceW = 3;
    r.allowanceD = 4;
    CircularConnector c("C");
    c.sizeB = 100;
    c.sizeC = 10;
    OvalConnector o("O");
    Connector none;
    // An oval is two straight sides and a full circle of the smaller size: 400 x 200 gives 2 x 200
    // + 200 pi, and swapping width and depth changes nothing. Without the bare flag, a connector
    // whose perimeter ancillary is off has a perimeter of 0.
    struct Perimeter {
        const Connector* connector;
        double width, depth;
        bool bare;
        double expected;
    } perimeters[] = {
        {&o, 400, 200, true, 400 + 200 * Pi}, {&o, 200, 400, true, 400 + 200 * Pi}, {&o, 400, 200, false, 0},
        {&c, 100, 0, true, 100 * Pi}, {&r, 100, 50, true, 300}, {&r, 100, 50, false, 0}, {&none, 1, 1, true, 0},
    };
    for (const Perimeter& p : perimeters)
        EXPECT_NEAR(p.connector->perimeter(p.width, p.depth, p.bare), p.expected, 1e-9) << p.connector->name.c_str();
    r.perimeterAncillaryOn = 1;
    // With the perimeter ancillary on, the allowances 3 and 4 are added to the sides before
    // doubling: 2 x (103 + 54) = 314.
    EXPECT_EQ(r.perimeter(100, 50, false), 2 * (103 + 54));
    // For a rectangular connector dimension 1 is size B plus the extra size, 20 + 5, while the
    // main size is size B alone. For a circular one dimension 1 is size C.
    EXPECT_EQ(r.dimension(1), 25);
    EXPECT_EQ(r.mainSize(), 20);
    EXPECT_EQ(c.dimension(1), 10);
    EXPECT_EQ(r.allowance(1), 4);
    EXPECT_EQ(r.allowance(2), 0);
    EXPECT_EQ(none.drawingKindOf(), 6);

    // Pieces of ancillary A per joint: half the count and the pieces per metre of perimeter.
    struct Quantity {
        Connector* connector;
        int32_t count;
        double rate;
        double width, depth;
        double expected;
    } quantities[] = {
        {&r, 4, 0, 1000, 500, 2},          // 4 pieces a joint of two halves
        {&r, 4, 2, 1000, 500, 5},          // plus 2 x (2 per m x 1 m + 2 per m x 0.5 m)
        {&r, 0, 0.9, 1000, 1000, 0},       // 0.9 a side rounds down to none
        {&c, 2, 1, 1000, 0, 2.5},          // plus 3 whole pieces along pi metres
        {&o, 0, 1, 400, 200, 0.5},         // 0.4 + 0.2 pi metres: one whole piece
        {&o, 0, 0.9, 400, 200, 0},         // 0.93 of a piece: none
    };
    for (const Quantity& q : quantities) {
        // The ancillary fields belong to the derived classes, so the record has to be cast before
        // they can be set. Every field is set in each pass because the connectors are shared
        // between cases.
        if (auto* rect = dynamic_cast<RectangularConnector*>(q.connector)) {
            rect->ancillaryA = 1;
            rect->countA = q.count;
            rect->rateA = q.rate;
        } else {
            auto* round = static_cast<RoundConnector*>(q.connector);
            round->ancillaryA = 1;
            round->countA = q.count;
            round->rateA = q.rate;
        }
        EXPECT_DOUBLE_EQ(q.connector->quantityA(q.width, q.depth), q.expected) << q.connector->name.c_str();
    }
    // The rate of the last rectangular case is still set, so the 0 here comes from the missing
    // ancillary alone.
    r.ancillaryA = 0;
    EXPECT_EQ(r.quantityA(1000, 500), 0) << "no ancillary, no pieces";

    // What each mode compares, as changes to a copy of a connector.
    SetRows(r, {{500, 99999, {1, 2, 3, 4, 5, 6, 7}}});
    // Mode 1 is the stricter one: corner value, sizes, draw values and colours must agree too.
    // Mode 0 lets them differ but still needs the same kind and name, ignoring case. Neither mode
    // looks at origin, group, notches or the first ancillary.
    struct Same {
        const char* change;
        void (*apply)(RectangularConnector&);
        bool inMode1;
        bool inMode0;
    } sames[] = {
        {"nothing", [](RectangularConnector&) {}, true, true},
        {"origin, group, notches, ancillaries", [](RectangularConnector& x) { x.origin = "X"; x.group = "G"; x.tnNotch = 3; x.firstAncillary = 2; }, true, true},
        {"case of the name and line type", [](RectangularConnector& x) { x.name = "r"; x.lineType = ""; }, true, true},
        {"corner value", [](RectangularConnector& x) { x.cornerValue = 1; }, false, true},
        {"size", [](RectangularConnector& x) { x.sizeExtra = 6; }, false, true},
        {"a draw value", [](RectangularConnector& x) { x.drawParameters->list(0)->value(5) = 9; }, false, true},
        {"colour", [](RectangularConnector& x) { x.colour2 = 4; }, false, true},
        {"name", [](RectangularConnector& x) { x.name = "S"; }, false, false},
    };
    for (const Same& s : sames) {
        // Each case changes a fresh copy, so changes don't add up. The caller owns the clone.
        std::unique_ptr<Connector> copy(r.clone());
        s.apply(static_cast<RectangularConnector&>(*copy));
        EXPECT_EQ(r.equals(copy.get(), 1), s.inMode1) << s.change;
        EXPECT_EQ(r.equals(copy.get(), 0), s.inMode0) << s.change;
    }
    // The name is the same as that of r, so only the kind can make the two differ.
    CircularConnector sameName("R");
    EXPECT_FALSE(r.equals(&sameName, 0)) << "another kind";
    EXPECT_FALSE(r.equals(nullptr, 0));
    r.origin = "JOB1";
    std::unique_ptr<Connector> copy(r.clone());
    EXPECT_STREQ(copy->origin.c_str(), "JOB1") << "a clone keeps the origin";
    EXPECT_STREQ(copy->description().c_str(), "R {JOB1}");
}

TEST_F(Connectors, DrawParametersComeFromTheRowThatFitsTheEnd)
{
    const std::vector<DrawRow> rows = {{200, 300, {1, 0, 0, 0, 0, 0, 0}}, {500, 100, {2, 0, 0, 0, 0, 0, 0}},
                                       {500, 99999, {3, 0, 0, 0, 0, 0, 0}}};
    RectangularConnector r("R");
    OvalConnector o("O");
    CircularConnector c("C");
    for (Connector* x : std::initializer_list<Connector*>{&r, &o, &c})
        SetRows(*x, rows);
    // Only the oval checks the second limit. The rectangular end of 400 x 150 passes the row of
    // 200 and takes the row of 500 x 100, though 150 is more than 100. The oval end of the same
    // size is refused by that row and gets the next, with value 3. A size above all first limits
    // gives 0.
    struct Case {
        const Connector* connector;
        double first, second;
        double value;
    } cases[] = {
        {&r, 150, 400, 2},   // ordered to 400 x 150: the first row of 500
        {&r, 400, 150, 2},
        {&c, 150, 0, 1},
        {&o, 400, 150, 3},   // the second limit picks the row of 99999
        {&o, 400, 50, 2},
        {&r, 600, 10, 0},    // no row fits
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.connector->drawParameter(k.first, k.second, 3), k.value)
            << k.connector->name.c_str() << " " << k.first << " x " << k.second;
}

TEST_F(Connectors, TableLookUpsAndChanges)
{
    db->loaded = 1;
    // The first argument counts types from 0: rectangular, circular, oval. Connector kinds count
    // from 1, so the two must not be mixed. Type 3 is unknown, adds nothing and gives 0, while a
    // successful call gives the new index.
    EXPECT_EQ(connectors().create(0, "Pittsburgh flange", 20, 0, 1, 2, 0, 3, 4, nullptr), 1);
    EXPECT_EQ(connectors().create(1, "Round", 100, 10, 0, 0, 0, 0, 0, nullptr), 2);
    EXPECT_EQ(connectors().create(0, "Second", 30, 0, 0, 0, 0, 0, 0, nullptr), 3);
    EXPECT_EQ(connectors().create(2, "Oval", 400, 200, 0, 0, 0, 0, 0, nullptr), 4);
    EXPECT_EQ(connectors().create(3, "Other", 1, 1, 0, 0, 0, 0, 0, nullptr), 0);
    // record answers a record for any index, so callers needn't test for null: None for index 0
    // and None* for an index with nothing behind it. recordOrNull is the one that gives null.
    EXPECT_STREQ(connectors().record(0).name.c_str(), "None");
    EXPECT_STREQ(connectors().record(9).name.c_str(), "None*");
    EXPECT_EQ(connectors().record(9).kind, ConnectorNone);

    // Names match on their first 8 characters, without regard to case or outer spaces, and within
    // one type. In match mode 0 the sizes don't count, so b = 99 still finds the record of size
    // 20. In mode 1 they must agree, and 21 finds nothing.
    struct Find {
        const char* what;
        int type;
        const char* name;
        int matchMode;
        double b;
        int found;
    } finds[] = {
        {"the first 8 characters count", 0, "PittsburXYZ", 0, 99, 1},
        {"any case of a-z", 0, "pittsBURGH", 0, 99, 1},
        {"only within the kind", 1, "Pittsburgh", 0, 20, 0},
        {"match mode 1 wants the sizes", 0, "Pittsburgh", 1, 21, 0},
        {"and finds them", 0, "Pittsburgh", 1, 20, 1},
        {"a round one", 1, " round ", 1, 100, 2},
    };
    for (const Find& f : finds) {
        db->setup().matchMode = f.matchMode;
        // Answering no keeps a failed search from adding a record, which would change what later
        // cases find. A successful search must not ask at all.
        dbtest::Messages no(AnswerNo);
        EXPECT_EQ(connectors().findOrAsk(f.type, f.name, f.b, f.type == 1 ? 10 : 0, 0, 0, 0), f.found) << f.what;
        EXPECT_EQ(no.count(), f.found ? 0u : 1u) << f.what;
    }
    // The mode lives in the database set-up and the last case left it at 1, so it is put back for
    // the searches below.
    db->setup().matchMode = 0;
    {
        dbtest::Messages no(AnswerNo);
        EXPECT_EQ(connectors().findOrAsk(2, "Button", 300, 150, 0, 0, 0), 0);
        ASSERT_EQ(no.count(), 1u);
        EXPECT_EQ(no[0].text, "This connector is not in the connector table: (Oval)\n\n\"Button\" B=300.000000, "
                              "C=150.000000\n\nAdd it to the table");
    }
    // Here the second argument is a kind, with 0 for any kind. An empty name finds nothing.
    EXPECT_EQ(connectors().findByName("OVAL", 0), 4);
    EXPECT_EQ(connectors().findByName("Oval", ConnectorCircular), 0);
    EXPECT_EQ(connectors().findByName("", 0), 0);

    // firstOfKind and nextOfKind share one cursor in the table, so two walks can't be nested.
    // After the last match the cursor stays at the end and further calls give 0. With true as its
    // second argument firstOfKind puts the cursor back, so the next call starts again from index
    // 1.
    EXPECT_EQ(connectors().firstOfKind(ConnectorRectangular, false), 1);
    EXPECT_EQ(connectors().nextOfKind(ConnectorRectangular), 3);
    EXPECT_EQ(connectors().nextOfKind(ConnectorRectangular), 0);
    EXPECT_EQ(connectors().nextOfKind(ConnectorRectangular), 0) << "the cursor stays past the end";
    EXPECT_EQ(connectors().firstOfKind(ConnectorOval, true), 4);
    EXPECT_EQ(connectors().nextOfKind(ConnectorRectangular), 1) << "reset after the first";
    EXPECT_EQ(db->firstConnectorOfKind(ConnectorCircular), 2);

    // Removing empties the slot without moving the others, since records are referred to by index.
    // The first empty slot is then reused, so an old reference to 2 would now show the new record.
    EXPECT_TRUE(connectors().remove(2));
    EXPECT_STREQ(connectors().record(3).name.c_str(), "Second") << "the records behind keep their index";
    {
        dbtest::Messages yes(AnswerYes);
        // A yes creates the record from the arguments of the search and returns its index.
        EXPECT_EQ(connectors().findOrAsk(1, "New round", 50, 5, 0, 0, 0), 2) << "created in the removed slot";
    }
    EXPECT_EQ(connectors().record(2).tnNotch, 0);
    EXPECT_EQ(connectors().record(2).dimension(1), 5);
    EXPECT_TRUE(connectors().remove(4));
    EXPECT_TRUE(connectors().remove(3));
    // Index 2 is in use again, so the count stops there once 4 and 3 are gone.
    EXPECT_EQ(connectors().count(true), 2);
    // The second argument is the kind, and each kind has a block of 40 indices: the third oval is
    // 2 x 40 + 3 = 83. An unknown kind gives 0.
    EXPECT_EQ(ConnectorTable::infNumberToIndex(3, 3), 83);
    EXPECT_EQ(ConnectorTable::infNumberToIndex(3, 4), 0);
    EXPECT_STREQ(ConnectorTable::kindNameOfIndex(2).c_str(), "Circular");
    EXPECT_STREQ(ConnectorTable::kindName(5).c_str(), "Unknown");

    // Without right 2 nothing is written.
    ASSERT_TRUE(connectors().save());
    std::string before = ReadBytes(path("Connectr.BRX").c_str());
    // The extra record makes the table differ from the file, so a save that wrote anything would
    // change the bytes compared below.
    connectors().create(0, "Unsaved", 1, 0, 0, 0, 0, 0, 0, nullptr);
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    EXPECT_FALSE(connectors().save());
    EXPECT_EQ(ReadBytes(path("Connectr.BRX").c_str()), before);
}

TEST_F(Connectors, ConnFileEntriesKeepTheirOwnIndices)
{
    db->loaded = 1;
    copyFixture("Conn2.inf");
    // The folder has no Connectr.BRX yet, so the load takes its records from Conn2.inf.
    EXPECT_TRUE(connectors().load(1));
    // The highest index in use is 120, the last of the oval block, while only 12 slots hold a
    // record.
    EXPECT_EQ(connectors().count(true), 120);
    EXPECT_EQ(connectors().count(false), 12);
    EXPECT_EQ(connectors().recordOrNull(2), nullptr) << "an empty second entry: records 1 and 3";
    EXPECT_STREQ(connectors().record(3).name.c_str(), "Split");
    EXPECT_STREQ(connectors().record(41).name.c_str(), "Round 1");
    EXPECT_STREQ(connectors().record(81).name.c_str(), "Oval A");
    EXPECT_STREQ(connectors().record(86).name.c_str(), "Oval F");
    EXPECT_STREQ(connectors().record(120).name.c_str(), "Flange 20") << "a repeated name keeps its index";
    EXPECT_STREQ(connectors().record(9).name.c_str(), std::string(20, 'X').c_str());

    const auto& flange = static_cast<const RectangularConnector&>(connectors().record(1));
    EXPECT_EQ(flange.sizeB, 20);
    EXPECT_EQ(flange.allowanceW, 5);
    EXPECT_EQ(flange.allowanceD, 6);
    EXPECT_EQ(flange.tnNotch, 3);
    EXPECT_EQ(flange.ntnNotch, 32001);
    const auto& split = static_cast<const RectangularConnector&>(connectors().record(3));
    // A notch that can't be turned into an int is read as 0. It doesn't stop the import, and the
    // rest of the entry is kept.
    EXPECT_EQ(split.tnNotch, 0) << "NaN";
    EXPECT_EQ(split.ntnNotch, 0) << "beyond any int";
    const auto& round = static_cast<const CircularConnector&>(connectors().record(41));
    EXPECT_EQ(round.sizeC, 10);
    EXPECT_EQ(round.drawingKind, 0) << "the kind code is not a round connector's";

    struct Code {
        int index;
        int perimeterOn, countA, drawingKind;
    } codes[] = {{1, 1, 0, 0}, {3, 0, 0, 2}, {4, 1, 4, 0}, {5, 0, 0, 5}, {6, 0, 0, 0}, {7, 0, 4, 0}, {8, 0, 0, 1},
                 {9, 0, 0, 0}};
    for (const Code& c : codes) {
        // The cast is valid because the indices up to 40 belong to rectangular connectors, and the
        // cases stay below 10.
        const auto& r = static_cast<const RectangularConnector&>(connectors().record(c.index));
        EXPECT_EQ(r.perimeterAncillaryOn, c.perimeterOn) << c.index;
        EXPECT_EQ(r.countA, c.countA) << c.index;
        EXPECT_EQ(r.drawingKind, c.drawingKind) << c.index;
    }

    ASSERT_EQ(messages.count(), 1u);
    const std::string& text = messages[0].text;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(text.rfind("12 connectors were imported", 0), 0u) << text;
    EXPECT_EQ(messages[0].caption, "Connector table");
    for (const char* line : {"1) \"Flange 20\" (R) B=20.000000, TN=3, NTN=32001\n",
                             "2) \"Split\" (R) B=30.000000, TN=0, NTN=0\n",
                             "9) \"Round 1\"", "(C) B=100.000000, C=10.000000\n",
                             "(O) B=400.000000, C=200.000000\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    ConnectorTable saved;
    ASSERT_TRUE(saved.load(0)) << "the import was saved";
    EXPECT_EQ(saved.count(false), 12);

    // A short file imports nothing.
    DeleteFileA(path("Connectr.BRX").c_str());
    copyFixture("Conn2.inf", "short/");
    // Messages pile up over the whole test, so the new one is found by the count taken before the
    // load.
    size_t before = messages.count();
    EXPECT_FALSE(connectors().load(1));
    EXPECT_EQ(connectors().count(true), 0);
    ASSERT_EQ(messages.count(), before + 1);
    EXPECT_EQ(messages[before].text, "Connector table.\n\nNothing could be read, and the table is empty.");
}

TEST_F(Connectors, ADamagedConnectorFileIsSetAsideNotImportedOver)
{
    db->loaded = 1;
    // The older file is put in place on purpose: it could be imported, and the test shows that a
    // damaged table doesn't lead to that.
    copyFixture("Conn2.inf");
    connectors().create(0, "Shop's own", 20, 0, 0, 0, 0, 0, 0, nullptr);
    ASSERT_TRUE(connectors().save());
    std::string damaged = ReadBytes(path("Connectr.BRX").c_str());
    // One byte in the middle is overwritten and nine are cut from the end, so both the content and
    // the length are wrong.
    damaged[damaged.size() / 2] = char(0xff);
    damaged.resize(damaged.size() - 9);
    WriteBytes(path("Connectr.BRX").c_str(), damaged);

    // A failed load leaves the table empty, with no part of the damaged file in it.
    EXPECT_FALSE(connectors().load(1));
    EXPECT_EQ(connectors().count(true), 0) << "not the older file's connectors";
    for (size_t i = 0; i < messages.count(); ++i)
        EXPECT_EQ(messages[i].text.find("connectors were imported"), std::string::npos);
    // Saving the now empty table must not destroy the only copy of the user's records. The damaged
    // bytes have to be found unchanged under the .BAD name.
    ASSERT_TRUE(db->saveAll());
    EXPECT_EQ(ReadBytes(path("Connectr.BAD").c_str()), damaged);
}

TEST_F(Connectors, TheItemModelAndEdgeLabelsReadTheRecords)
{
    auto* flange = new RectangularConnector("Flange");
    flange->sizeB = 40;
    flange->sizeExtra = 5;
    flange->allowanceW = 12;
    flange->showFlag1 = 1;
    flange->drawingKind = 3;
    auto* round = new CircularConnector("Round");
    round->sizeB = 100;
    round->sizeC = 10;
    round->sizeAllowance = 2;
    connectors().add(flange);
    connectors().add(round);

    // The flat-pattern builder's facts: the tab flag asks for tabs along an edge whose value 0 (here 45)
    // exceeds the spacing threshold.
    struct Case {
        int index;
        bool found;
        double allowance, value0, value1, sizeAddition;
        int tabs;
    } cases[] = {{1, true, 12, 45, 45, 0, 1}, {2, true, 0, 100, 10, 2, 0}, {3, false, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        // The facts are new in each pass, so values of the record before can't hide a field that
        // was not filled.
        ConnectorRecordFacts facts;
        EXPECT_EQ(ConnectorRecord(c.index, facts), c.found) << c.index;
        EXPECT_EQ(facts.allowance, c.allowance) << c.index;
        EXPECT_EQ(facts.values[0], c.value0) << c.index;
        EXPECT_EQ(facts.values[1], c.value1) << c.index;
        EXPECT_EQ(facts.sizeAddition, c.sizeAddition) << c.index;
        EXPECT_EQ(facts.tabs, c.tabs) << c.index;
    }

    GeometryHooks& hooks = TheGeometryHooks();
    // This hook gives null for an index without a record, so its result has to be tested before it
    // is dereferenced. The hooks that take an index, such as allowance and run-in, answer 0
    // instead.
    EXPECT_EQ(hooks.connectorRecordIfAny(3), nullptr);
    EXPECT_STREQ(hooks.connectorName(*hooks.connectorRecordIfAny(2)), "Round");
    EXPECT_TRUE(hooks.connectorMarksEnds(*flange)) << "a split drawing marks its ends";
    EXPECT_FALSE(hooks.connectorMarksEnds(*round));
    EXPECT_EQ(hooks.connectorAllowance(1, 1), 12);
    EXPECT_EQ(hooks.connectorAllowance(7, 1), 0);
    // The run-in a seam edge beside the connector's edge keeps clear of: its corner value.
    flange->cornerValue = 6;
    // The corner value was changed after the record went into the table, so the hook reads the
    // live record and not an earlier copy.
    EXPECT_EQ(hooks.connectorRunIn(1), 6);
    EXPECT_EQ(hooks.connectorRunIn(7), 0);
    EXPECT_STREQ(ConnectorReference(2).connectorName().c_str(), "Round");
    // A reference to a missing record still has a name to show, None*.
    EXPECT_STREQ(ConnectorReference(7).connectorName().c_str(), "None*");
}

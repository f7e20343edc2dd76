// The silencer table: its file (both lists and the settings) against the layout built by hand, the
// standard widths of a row of elements, the silencers for a duct width, the parts list, and the stops for
// silencers and settings that would never end or divide by zero.

#include "StiffeningTestKit.h"

#include "items/model/ItemModelHooks.h"

using namespace stiffeningtest;

namespace {

// Numbers count from 1 in the order of adding, so standardSilencer() has to run before a test adds
// anything else; an earlier element or silencer would shift the numbers that the row and the
// expectations use.
class SilencerTableTest : public StiffeningFolderTest {
protected:
    // Elements A, B (outer, 100 wide), C and D (inner, 50 wide) as 1 to 4, and silencer 1 over them with
    // airway 10 up to 1000.
    Silencer& standardSilencer()
    {
        const std::tuple<const char*, double, int32_t> made[] = {
            {"A", 100, SilencerOuterElement}, {"B", 100, SilencerOuterElement}, {"C", 50, SilencerInnerElement},
            {"D", 50, SilencerInnerElement}};
        for (auto [name, width, position] : made) {
            auto* e = new SilencerElement(name);
            e->width = width;
            e->panelSize = width * 10;
            e->position = position;
            silencers().addElement(e);
        }
        auto* s = new Silencer("Row");
        // These four fields hold element numbers, not pointers, and 0 stands for no element.
        s->outerA = 1;
        s->outerB = 2;
        s->innerA = 3;
        s->innerB = 4;
        s->airway = 10;
        // The maximum limits the total width of a row: two, three and four elements take 210, 270
        // and 330, all well below 1000.
        s->maximumWidth = 1000;
        silencers().addSilencer(s);
        return *s;
    }
    // Copies the filled cursor list into a vector so that the tests can index the parts and read
    // the last one. An empty result is how the tests recognise that no list was made.
    std::vector<SilencerPart> parts(const Silencer& s, double width, double height, double length, int facing)
    {
        CursorList<SilencerPart> list;
        s.partsList(list, width, height, length, 0, facing);
        return std::vector<SilencerPart>(list.begin(), list.end());
    }
};

// The order of the calls is the order in the file: name, four element numbers, airway, maximum
// width. The origin goes in a second part of the block, apart from the other fields.
Bytes SilencerBlock(const char* name, int32_t a, int32_t b, int32_t c, int32_t d, double airway, double maximum,
                    const char* origin)
{
    return Block(Silencer::TypeId, {Bytes().str(name).i32(a).i32(b).i32(c).i32(d).f64(airway).f64(maximum),
                                    Bytes().str(origin)});
}

// Built like SilencerBlock, with the origin in a part of its own; the position is a 32-bit
// integer, 1 for the outer elements and 0 for the inner ones in the golden bytes.
Bytes SilencerElementBlock(const char* name, double width, double endAllowance, double panelSize, int32_t position,
                   const char* origin)
{
    return Block(SilencerElement::TypeId,
                 {Bytes().str(name).f64(width).f64(endAllowance).f64(panelSize).i32(position), Bytes().str(origin)});
}

// Reduces a parts list to its kinds, so that one comparison checks both the order and the number
// of parts.
std::vector<int> SilencerKinds(const std::vector<SilencerPart>& list)
{
    std::vector<int> kinds;
    for (const SilencerPart& p : list)
        kinds.push_back(p.kind);
    return kinds;
}

} // namespace

TEST_F(SilencerTableTest, FileHoldsBothListsAndSevenSettings)
{
    db->loaded = 1;
    standardSilencer();
    auto* merged = new Silencer("Merged");
    merged->origin = "JOB2";
    // Added between Row and Merged so that its removal leaves a gap in the middle; Merged has to
    // stay number 3.
    silencers().addSilencer(new Silencer("Gone"));
    silencers().addSilencer(merged);
    ASSERT_TRUE(silencers().removeSilencer(2));
    silencers().elementOrNull(2)->origin = "JOB2";
    ASSERT_TRUE(silencers().removeElement(3));
    // Fills every setting with its index plus a half, so a value read back at the wrong place
    // shows: setting 6 is 6.5 and setting 7 is 7.5.
    for (int i = 0; i < SilencerTable::SettingCount; ++i)
        silencers().settings[i] = i + 0.5;
    silencers().partMaterial = 2;
    silencers().partGauge = 3;
    silencers().partOption = 1;

    Bytes list;
    // Each list starts with its number of slots, removed ones included, then a flag per slot: 0 is
    // followed by the block, 1 marks a removed record and has no block. Hence 3 silencers with
    // only two blocks.
    list.i32(3).i32(0).add(SilencerBlock("Row", 1, 2, 3, 4, 10, 1000, "")).i32(1);
    list.i32(0).add(SilencerBlock("Merged", 0, 0, 0, 0, 10, 0, "JOB2"));
    list.i32(4).i32(0).add(SilencerElementBlock("A", 100, 0, 1000, 1, ""));
    list.i32(0).add(SilencerElementBlock("B", 100, 0, 1000, 1, "JOB2"));
    list.i32(1).i32(0).add(SilencerElementBlock("D", 50, 0, 500, 0, ""));
    // Seven here, against the loop over SettingCount above, because the eighth setting is not
    // written.
    for (int i = 0; i < 7; ++i)
        list.f64(i + 0.5);
    list.i32(2).i32(3).i32(1);
    Bytes golden = Header(1).add(Block(SilencerTable::TypeId, {list}));

    ASSERT_TRUE(silencers().save());
    EXPECT_EQ(ReadBytes(path("Silencer.BRX").c_str()), AsString(golden));
    // The golden file gets the bytes built by hand, not those that save() wrote, so a mistake in
    // the writer cannot find its way into it.
    WriteBytes(GoldenPath("silencers", ".golden").c_str(), AsString(golden));

    SilencerTable again;
    ASSERT_TRUE(again.load(1));
    EXPECT_EQ(again.count(true), 3);
    EXPECT_EQ(again.elementCount(true), 4);
    EXPECT_EQ(again.elementOrNull(3), nullptr);
    EXPECT_STREQ(again.element(2, false)->description().c_str(), "B {JOB2}");
    EXPECT_STREQ(again.element(3, false)->name.c_str(), "None*");
    EXPECT_STREQ(again.element(0, false)->name.c_str(), "None");
    EXPECT_DOUBLE_EQ(again.settings[6], 6.5);
    EXPECT_DOUBLE_EQ(again.settings[7], 0) << "the eighth setting lasts only while the program runs";
    EXPECT_EQ(again.partGauge, 3);
    ASSERT_TRUE(again.save());
    std::string rewritten = ReadBytes(path("Silencer.BRX").c_str());
    WriteBytes(GoldenPath("silencers", ".rewritten").c_str(), rewritten);
    EXPECT_EQ(rewritten, AsString(golden));

    // The page's copy keeps the eighth setting; a missing file leaves both lists empty, the settings kept.
    SilencerTable copy;
    // assign copies from the table in memory, not from the file, which is why 7.5 survives here
    // although the reloaded table had 0.
    copy.assign(silencers());
    EXPECT_DOUBLE_EQ(copy.settings[7], 7.5);
    EXPECT_EQ(copy.elementCount(true), 4);
    DeleteFileA(path("Silencer.BRX").c_str());
    // The failed load has to clear what assign brought in, three silencer slots and four element
    // slots, yet leave settings[1] at 1.5.
    EXPECT_FALSE(copy.load(0));
    EXPECT_EQ(copy.count(true) + copy.elementCount(true), 0);
    EXPECT_DOUBLE_EQ(copy.settings[1], 1.5);

    // The whole-database save leaves the silencers out.
    ASSERT_EQ(db->saveAll(), 1);
    // This proves something only because the file was deleted above; otherwise the one from the
    // earlier save would still be there.
    EXPECT_FALSE(exists("Silencer.BRX"));
}

TEST_F(SilencerTableTest, StandardWidthsSequencesAndAirways)
{
    Silencer& s = standardSilencer();
    // A row of n elements has n - 1 airways between them: 100 + 100 + 10 = 210, 250 + 2 * 10 = 270
    // and 300 + 3 * 10 = 330.
    EXPECT_DOUBLE_EQ(s.totalWidth(2), 210);
    EXPECT_DOUBLE_EQ(s.totalWidth(3), 270);
    EXPECT_DOUBLE_EQ(s.totalWidth(4), 330);
    // With three elements A stands at both ends and B is not used; only the row of four brings in
    // D and closes with B. A width between two rows, such as 300, gives an empty text.
    EXPECT_STREQ(s.sequenceText(270).c_str(), "A-C-A");
    EXPECT_STREQ(s.sequenceText(330).c_str(), "A-C-D-B");
    EXPECT_STREQ(s.sequenceText(300).c_str(), "");
    EXPECT_EQ(s.elementCount(330), 4);
    EXPECT_TRUE(s.isStandardWidth(210));
    EXPECT_FALSE(s.isStandardWidth(211));
    // With the last argument 1 the airways share what the elements leave of the real duct width:
    // (300 - 250) / 2 = 25. With 0 the nominal 10 stays.
    EXPECT_DOUBLE_EQ(s.airwayFor(300, 270, 1), 25);
    EXPECT_DOUBLE_EQ(s.airwayFor(300, 270, 0), 10);
    EXPECT_DOUBLE_EQ(s.airwayFor(300, 275, 1), 10) << "a standard width no row meets keeps the nominal airway";

    silencers().elementOrNull(3)->width = 50.5;
    EXPECT_DOUBLE_EQ(s.piecesWidth(3), 250) << "the inner width is taken whole";

    silencers().elementOrNull(3)->width = 50;
    // Lowering the maximum takes the row of 330 out of the offer, so 270 is the nearest width to
    // 320 even though 330 lies closer.
    s.maximumWidth = 300;
    EXPECT_EQ(s.elementCount(330), 0);
    EXPECT_DOUBLE_EQ(silencers().nearestStandardWidth(320), 270);

    int approximated = -1;
    double standard = 0;
    std::vector<int> list;
    silencers().validSilencers(270, approximated, standard, list);
    // The list holds 0 for the only silencer, whereas references such as the one given to
    // SilencerPieces count from 1.
    EXPECT_EQ(list, std::vector<int>{0});
    EXPECT_EQ(approximated, 0);
    EXPECT_DOUBLE_EQ(standard, 270);
    // 250 is no standard width; 270 is 20 away and 210 is 40 away, so 270 is returned and the
    // approximated flag is set.
    silencers().validSilencers(250, approximated, standard, list);
    EXPECT_EQ(list, std::vector<int>{0});
    EXPECT_EQ(approximated, 1);
    EXPECT_DOUBLE_EQ(standard, 270);

    // Elements: mode 1 compares the sizes too.
    SilencerElement one("E");
    one.width = 10;
    std::unique_ptr<SilencerElement> other(one.clone());
    other->width = 11;
    EXPECT_FALSE(one.equals(other.get(), 1));
    EXPECT_TRUE(one.equals(other.get(), 0));
    EXPECT_STREQ(one.positionText().c_str(), "Outer");
}

TEST_F(SilencerTableTest, ASilencerThatNeverStopsGrowingAnswersAtOnce)
{
    // No airway and elements of no width: every row is as wide as the first.
    auto* flat = new Silencer("Flat");
    flat->airway = 0;
    // The maximum is far out of reach, so it cannot end the search: each further element adds 0 to
    // the width.
    flat->maximumWidth = 1e9;
    silencers().addSilencer(flat);
    EXPECT_EQ(flat->elementCount(500), 0);
    EXPECT_DOUBLE_EQ(silencers().nearestStandardWidth(500), 0);
    size_t before = messages.count();
    EXPECT_TRUE(parts(*flat, 500, 300, 2000, 0).empty());
    ASSERT_EQ(messages.count(), before + 1);
    EXPECT_NE(messages[before].text.find("stop growing"), std::string::npos) << messages[before].text;

    // A tiny airway over elements of no width would take billions of rows to reach the maximum width.
    flat->airway = 1e-9;
    // Here the width does grow, so a check for no growth alone would not end the search: 1e9 /
    // 1e-9 is 1e18 airways.
    EXPECT_EQ(flat->elementCount(500), 0);
    EXPECT_DOUBLE_EQ(silencers().nearestStandardWidth(500), 0);
}

TEST_F(SilencerTableTest, PartsListGroupsAndClosingPieces)
{
    Silencer& s = standardSilencer();
    silencers().settings[SilencerTable::SettingPieceLength] = 1000;
    silencers().settings[SilencerTable::SettingSpacerSize] = 40;

    // n = 3, symmetric, L' = 2500: group A of four, C; the length pieces 4 of 1000 and 2 of 500.
    std::vector<SilencerPart> three = parts(s, 270, 300, 2500, 0);
    // Each group gives its body (0 or 1), the kind that goes with it (2 or 3) and one kind 6 for
    // the whole lengths and one for the rest. The closing pairs 5 and 7 also come twice, and the
    // spacers end the list.
    EXPECT_EQ(SilencerKinds(three), (std::vector<int>{0, 2, 6, 6, 1, 3, 6, 6, 5, 7, 5, 7, 4}));
    // Two bodies for each element: A stands at both ends of the row, which makes 4. In the row of
    // four below, every element is a group of its own with 2.
    EXPECT_EQ(three[0].quantity, 4);
    EXPECT_STREQ(three[0].name.c_str(), "A");
    EXPECT_DOUBLE_EQ(three[0].size1, 1000);
    EXPECT_EQ(three[2].quantity, 4);
    EXPECT_DOUBLE_EQ(three[2].size2, 1000);
    EXPECT_EQ(three[3].quantity, 2);
    EXPECT_DOUBLE_EQ(three[3].size2, 500);
    EXPECT_EQ(three.back().quantity, 16);
    EXPECT_TRUE(three.back().name.isEmpty());
    EXPECT_DOUBLE_EQ(three.back().elementWidth, 50) << "the closing pieces take the last group's width";

    // L' = 2000: no rest pieces, the spacers one row fewer.
    std::vector<SilencerPart> even = parts(s, 270, 300, 2000, 0);
    EXPECT_EQ(SilencerKinds(even), (std::vector<int>{0, 2, 6, 1, 3, 6, 5, 7, 4}));
    EXPECT_EQ(even.back().quantity, 8);

    // n = 4 with two outer and two inner elements: groups A, B, C and D of two each; with a facing the
    // kind-7 pieces follow the kind-6 ones and none follow the closing pieces.
    std::vector<SilencerPart> four = parts(s, 330, 300, 2000, 1);
    EXPECT_EQ(SilencerKinds(four), (std::vector<int>{0, 2, 6, 7, 0, 2, 6, 7, 1, 3, 6, 7, 1, 3, 6, 7, 5, 4}));
    // With a facing every group takes four entries, so the groups start at 0, 4, 8 and 12.
    for (int first : {0, 4, 8, 12})
        EXPECT_EQ(four[size_t(first)].quantity, 2) << first;
    silencers().settings[SilencerTable::SettingFacingAllowance] = 5;
    four = parts(s, 330, 300, 2000, 1);
    // Entry 3 is group A's facing: 300 + 10 + 100 = 410. Entry 15 belongs to group D, 50 wide: 300
    // + 25 + 5 = 330.
    EXPECT_DOUBLE_EQ(four[3].size1, 300 + 2 * 5 + 100) << "group A's allowance is twice the setting and its width";
    EXPECT_DOUBLE_EQ(four[15].size1, 300 + 50 / 2.0 + 5) << "the others take half their width";

    EXPECT_TRUE(parts(s, 300, 300, 2000, 0).empty()) << "a width the silencer does not offer";

    const std::pair<int, const char*> names[] = {{0, "Outer element body"}, {4, "Spacer"}, {6, "Insulation"},
                                                 {7, "Facing"}, {8, ""}};
    for (auto [kind, text] : names)
        EXPECT_STREQ(SilencerTable::partKindName(kind).c_str(), text) << kind;

    // Through the item model's look-up, with the table's part choices.
    silencers().partMaterial = 4;
    SilencerPiecesFacts facts;
    ASSERT_TRUE(SilencerPieces(1, 330, 300, 2000, 0, 1, facts));
    EXPECT_EQ(facts.partMaterial, 4);
    // Matches the list in four because the width, height, length and facing are the same; silencer
    // 2 does not exist, so the next look-up fails.
    EXPECT_EQ(facts.pieces.size(), four.size());
    EXPECT_FALSE(SilencerPieces(2, 330, 300, 2000, 0, 1, facts));
}

TEST_F(SilencerTableTest, NoPieceLengthOrNoLengthLeftStopsWithOneMessage)
{
    Silencer& s = standardSilencer();
    // The allowance comes off at both ends: a length of 3000 leaves 1000, so the first two cases
    // stop on the piece length alone, while 2000 leaves 0 and 1500 leaves -500.
    silencers().elementOrNull(1)->endAllowance = 1000;
    struct Case {
        double pieceLength;
        double length;
    } cases[] = {{0, 3000}, {-5, 3000}, {1000, 2000}, {1000, 1500}};
    for (const Case& c : cases) {
        silencers().settings[SilencerTable::SettingPieceLength] = c.pieceLength;
        size_t before = messages.count();
        EXPECT_TRUE(parts(s, 270, 300, c.length, 0).empty()) << c.pieceLength << " " << c.length;
        EXPECT_EQ(messages.count(), before + 1) << c.pieceLength << " " << c.length;
    }
}

TEST_F(SilencerTableTest, MergingASilencerBringsItsElements)
{
    Database file;
    file.nameTimingTables();
    SilencerTable& theirs = *SilencersOf(file);
    auto* own = new SilencerElement("Outer 100");
    own->width = 100;
    theirs.addElement(own);
    auto* inner = new SilencerElement("Inner 50");
    inner->width = 50;
    theirs.addElement(inner);
    auto* s = new Silencer("Theirs");
    s->outerA = 1;
    s->innerA = 2;
    theirs.addSilencer(s);

    // Here: an equal outer element already, at another number.
    silencers().addElement(new SilencerElement("Spare"));
    auto* same = new SilencerElement("Outer 100");
    same->width = 100;
    silencers().addElement(same);

    DatabaseMerger merger(file, *db, "JOB9", 1);
    // Passed by reference: it goes in as the number in the other database and is used afterwards
    // as the number in this one.
    int reference = 1;
    EXPECT_EQ(merger.resolveSilencer(reference), 1);
    const Silencer& copy = *silencers().silencer(reference, true);
    EXPECT_STREQ(copy.origin.c_str(), "JOB9");
    EXPECT_EQ(copy.outerA, 2) << "the equal element is reused";
    // Inner 50 has no equal here, so it is added behind Spare and Outer 100 as number 3, and the
    // copied silencer is renumbered from 2 to 3.
    ASSERT_EQ(copy.innerA, 3);
    EXPECT_STREQ(silencers().element(3, false)->origin.c_str(), "JOB9");
    EXPECT_EQ(copy.outerB, 0);

    DatabaseCheckReport report;
    EXPECT_EQ(silencers().checkReport(report), 2);
    // The origin is matched without regard to case. It removes the copied silencer and Inner 50;
    // the reused Outer 100 has no such origin and stays.
    EXPECT_EQ(silencers().deleteByOrigin("job9"), 2);
    // count(true) includes removed slots, as the first test shows, so 2 means that the slots at
    // the end of both lists are gone too, leaving Spare and Outer 100.
    EXPECT_EQ(silencers().count(true) + silencers().elementCount(true), 2);
}

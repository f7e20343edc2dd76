// The stored item record: written against golden bytes built by hand from the layouts of the item,
// parameter and option records, read back and written again, damaged, and cloned.

#include "items/model/tests/ItemRecordKit.h"
#include "items/model/tests/ItemTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"

#include <cmath>
#include <memory>
#include <random>

using namespace itemtest;

namespace {

// The fixture: a parameter with special values and a fallback, one with an own text and an attachment, a
// grouped and a locked one, a range and a choice option, two connector pairs, class ints and two points.
std::unique_ptr<TestItem> RecordItem()
{
    // The pattern number must not be 0: with 0 a TestItem makes no parameters or options, and the
    // calls below would have nothing to change.
    auto item = std::make_unique<TestItem>(210);
    item->parameterSetVersion = 3;
    item->classWord = 7;
    item->onormCode = 40;
    item->parameter(0)->text = "Width";
    // The parameter takes the attachment over; nothing here deletes it. The tests below count on
    // it going with its parameter when they expect TestAttachment::live() to return to 0.
    item->parameter(0)->attachment = new TestAttachment(5);
    item->parameter(2)->group = 2;
    item->parameter(3)->locked.value = 1;
    item->option(1)->keepsValue = 1;
    item->connectorPairs = {{0, 1}, {2, 3}};
    item->classInts = {5, -6, 7};
    item->points.insertAt(Point3D(1, 2, 3));
    item->points.insertAt(Point3D(4.5, -5, 6));
    return item;
}

// The bytes RecordItem must produce, put together without the item's own writer, so an error made
// alike in writing and reading still shows. A change to RecordItem, or to the values TestItem sets
// up, needs the same change here.
Bytes RecordBytes()
{
    Bytes body;
    // After the leading 2 come patternNumber, parameterSetVersion and classWord. Each list that
    // follows starts with its own count.
    body.i32(2).i32(210).i32(3).i32(7);
    body.i32(4);
    body.add(ParameterBlock({351, 0, 400, UnitKindLength, ParameterInput, 0, {}, "Width", 5, 0, SpecialValueBase},
                            TestAttachment::TypeId));
    // The value is SpecialValueBase, so the usable number is the fallback of 300 at the end of the
    // block. The -1 means no attachment.
    body.add(ParameterBlock({352, 1, SpecialValueBase, UnitKindLength, ParameterInput, 0, {553, 554}, "", -1, 0, 300}));
    body.add(ParameterBlock({353, 2, 45, UnitKindPlain, ParameterInput, 0, {}, "", -1, 2, SpecialValueBase}));
    body.add(ParameterBlock({354, 3, 200, UnitKindLength, ParameterInput, 1, {}, "", -1, 0, SpecialValueBase}));
    body.i32(2);
    body.add(Block(RangeOption::TypeId, {Bytes().f64(0).f64(20).add(OptionFields(360, 0, 12, OptionKindNumber, 0))}));
    // The stored choices carry a count of 3; the -1 that ends the array in TestItem's constructor
    // is not written. The last 1 is keepsValue, set by RecordItem.
    body.add(Block(ChoiceOption::TypeId,
                   {Bytes().i32(3).i32(34).i32(142).i32(143).add(OptionFields(361, 1, 1, OptionKindChoice, 1))}));
    // Pairs are bare integers behind their count, {0, 1} then {2, 3}, while the points further
    // down are objects, each in a block with its class id.
    body.i32(2).i32(0).i32(1).i32(2).i32(3);
    body.i32(40);
    body.i32(3).i32(5).i32(-6).i32(7);
    body.i32(2);
    body.add(Block(Point3D::TypeId, {Bytes().f64(1).f64(2).f64(3)}));
    body.add(Block(Point3D::TypeId, {Bytes().f64(4.5).f64(-5).f64(6)}));
    return Header(0).add(Block(TestItem::TypeId, {body}));
}

// Sends items through real archive files in the test's scratch folder, so that whole files can be
// compared or damaged byte by byte.
class ItemRecordTest : public ItemTest {
protected:
    std::vector<uint8_t> write(const char* name, Item* item)
    {
        String file = path(name);
        {
            // The inner block ends the archive's life before the file is read back. The result of
            // close() is checked as well as that of the write.
            Archive archive(file.c_str(), ArchiveWrite);
            EXPECT_EQ(archive.writeObject(item), 1);
            EXPECT_EQ(archive.close(), 1);
        }
        return archivetest::ReadFileBytes(file.c_str());
    }
    // Returns null when no item could be read; the caller owns what it gets. Pass failed to learn
    // also whether the archive reported an error, since the archive is gone on return.
    std::unique_ptr<Item> read(const char* name, bool* failed = nullptr)
    {
        String file = path(name);
        Archive archive(file.c_str(), ArchiveRead);
        std::unique_ptr<Item> item(archive.readObjectAs<Item>());
        if (failed)
            *failed = archive.failed();
        return item;
    }
    void put(const char* name, const Bytes& bytes) { archivetest::WriteFileBytes(path(name).c_str(), bytes); }
};

TEST_F(ItemRecordTest, WritesTheGoldenBytesAndReadsThemBackUnchanged)
{
    auto item = RecordItem();
    Bytes golden = RecordBytes();
    EXPECT_EQ(write("item.bin", item.get()), golden.v);

    // The reader gets the hand-built file, not the one just written, so each direction is tested
    // on its own.
    put("golden.bin", golden);
    std::unique_ptr<Item> back = read("golden.bin");
    ASSERT_NE(back, nullptr);
    auto* test = dynamic_cast<TestItem*>(back.get());
    ASSERT_NE(test, nullptr) << "read back as the class its stored id names";
    EXPECT_EQ(back->patternNumber, 210);
    EXPECT_EQ(back->parameters.count(), 4);
    EXPECT_EQ(back->parameterValueOrFallback(1), 300);
    EXPECT_TRUE(back->isParameterLocked(3));
    EXPECT_EQ(static_cast<TestAttachment*>(back->parameter(0)->attachment)->word, 5);
    auto* choice = dynamic_cast<ChoiceOption*>(back->option(1));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->choices, (std::vector<int32_t>{34, 142, 143}));
    // Pairs count from 0: pair 1 is {2, 3}, so its second number is 3.
    EXPECT_EQ(back->connectorPairSecond(1), 3);
    EXPECT_EQ(back->points.at(1).x, 4.5);
    // Writing the item again covers the fields not checked one by one: a value lost in reading
    // would change these bytes.
    EXPECT_EQ(write("again.bin", back.get()), golden.v);
}

// Reads into an item that is already filled. If reading appended, there would be 5 + 4 parameters,
// 4 + 3 class ints and 3 + 2 points instead of 4, 3 and 2.
TEST_F(ItemRecordTest, ReadingReplacesWhatTheItemHeld)
{
    put("golden.bin", RecordBytes());
    auto item = RecordItem();
    item->classInts.push_back(99);
    item->points.insertAt(Point3D(9, 9, 9));
    item->addParameter(new Parameter(4, 1));
    String file = path("golden.bin");
    Archive archive(file.c_str(), ArchiveRead);
    ASSERT_EQ(archive.ioObject(item.get()), 1);
    EXPECT_EQ(item->parameters.count(), 4);
    EXPECT_EQ(item->classInts, (std::vector<int32_t>{5, -6, 7}));
    EXPECT_EQ(item->points.count(), 2);
}

// A count that promises more objects than the block holds, an object of another class in a list, and an
// infinite dimension are damaged files: no item comes back.
TEST_F(ItemRecordTest, ListsThatDoNotHoldWhatTheyClaimAreDamaged)
{
    // Each body starts with four valid words, so reading gets as far as the lists. In the second
    // case, zero words follow the single parameter, so the reader meets bytes that are no object
    // rather than the end of the file.
    struct Case {
        const char* name;
        Bytes body;
    } cases[] = {
        {"a point where a parameter belongs", Bytes().i32(2).i32(210).i32(1).i32(0).i32(1)
                                                  .add(Block(Point3D::TypeId, {Bytes().f64(1).f64(2).f64(3)}))},
        {"more parameters than blocks", Bytes().i32(2).i32(210).i32(1).i32(0).i32(3)
                                            .add(ParameterBlock({1, 0, 5, 1, 0, 0, {}, "", -1, 0, SpecialValueBase}))
                                            .add(Bytes().i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0))},
        {"a negative pair count", Bytes().i32(2).i32(210).i32(1).i32(0).i32(0).i32(0).i32(-1)},
        {"more class ints than bytes", Bytes().i32(2).i32(210).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1000)},
        // Infinite dimensions (the archive reads a stored NaN as 0): everything else about these items is whole.
        {"an infinite parameter value",
         Bytes().i32(2).i32(210).i32(1).i32(0).i32(1)
             .add(ParameterBlock({351, 0, HUGE_VAL, UnitKindLength, ParameterInput, 0, {}, "", -1, 0, SpecialValueBase}))
             .i32(0).i32(0).i32(40).i32(0).i32(0)},
        {"an infinite fallback",
         Bytes().i32(2).i32(210).i32(1).i32(0).i32(1)
             .add(ParameterBlock({351, 0, SpecialValueBase, UnitKindLength, ParameterInput, 0, {553}, "", -1, 0, HUGE_VAL}))
             .i32(0).i32(0).i32(40).i32(0).i32(0)},
        {"an infinite option value",
         Bytes().i32(2).i32(210).i32(1).i32(0).i32(0).i32(1)
             .add(Block(RangeOption::TypeId, {Bytes().f64(0).f64(20).add(OptionFields(360, 0, -HUGE_VAL, OptionKindNumber, 0))}))
             .i32(0).i32(40).i32(0).i32(0)},
    };
    for (const Case& c : cases) {
        // The header and the outer block are well formed, so a refusal can come only from the
        // body.
        put("bad.bin", Header(0).add(Block(TestItem::TypeId, {c.body})));
        bool failed = false;
        EXPECT_EQ(read("bad.bin", &failed), nullptr) << c.name;
        EXPECT_TRUE(failed) << c.name;
    }
    // An item may already exist when the damage is found; the count shows that it was deleted and
    // not leaked.
    EXPECT_EQ(TestItem::live(), 0);
}

TEST_F(ItemRecordTest, EveryTruncationIsRefused)
{
    Bytes golden = RecordBytes();
    // Runs from an empty file to one byte short of the whole; the full length is left out because
    // that file is valid.
    for (size_t cut = 0; cut < golden.size(); ++cut) {
        Bytes part;
        part.raw(golden.v.data(), cut);
        put("cut.bin", part);
        EXPECT_EQ(read("cut.bin"), nullptr) << "cut at " << cut;
    }
    EXPECT_EQ(TestItem::live(), 0);
    EXPECT_EQ(TestAttachment::live(), 0);
}

TEST_F(ItemRecordTest, RandomByteChangesNeverHandBackHalfItems)
{
    Bytes golden = RecordBytes();
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
    // round number can be reproduced. Keep to plain remainders: the results of the library's
    // distributions differ between implementations.
    std::mt19937 random(20240731);
    int failures = 0;
    int rewritten = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes changed = golden;
        // One to four changes. They may hit the same byte twice or write the value already there,
        // so a round can leave the file intact and rightly yield an item.
        int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i) {
            size_t at = random() % changed.size();
            // Counts and lengths get extreme values more often than chance would give them.
            changed.v[at] = (random() % 3 == 0) ? uint8_t(0xff) : uint8_t(random());
        }
        put("changed.bin", changed);
        bool failed = false;
        std::unique_ptr<Item> item = read("changed.bin", &failed);
        // Exactly one of the two must hold: an item, or a reported failure. An item with the
        // failure flag set, or null without it, stops the test.
        ASSERT_NE(item != nullptr, failed) << "round " << round;
        failures += failed;
        if (!item)
            continue;
        // What comes back is whole: no empty slots, and it can be used and stored again.
        for (Parameter* p : item->parameters)
            ASSERT_NE(p, nullptr) << "round " << round;
        for (Option* o : item->options)
            ASSERT_NE(o, nullptr) << "round " << round;
        // The accepted item may hold altered indexes, units and values. These calls only have to
        // get through them; their results are not checked.
        item->rebuildParameterOrder(1);
        String text;
        for (Parameter* p : item->parameters)
            p->formatValue(text, 0);
        // Every accepted item is counted, but only the first 100 are written; write() itself
        // checks that storing succeeds.
        if (rewritten++ < 100)
            write("rewritten.bin", item.get());
        std::unique_ptr<Item> copy(item->clone());
        EXPECT_NE(copy, nullptr);
    }
    // Item and copy both end with their round, so anything still counted here was leaked by a
    // refused read or by a clone.
    EXPECT_EQ(TestItem::live(), 0);
    EXPECT_EQ(TestAttachment::live(), 0);
    // Most changes hit a length, a count or a class id.
    EXPECT_GT(failures, 1000);
}

TEST_F(ItemRecordTest, ACloneIsTheSameRecordWithItsOwnObjects)
{
    auto item = RecordItem();
    TestOwner first, second;
    item->setOwner(&first);
    // An owner passed to clone() becomes the copy's owner; without one, as further down, the copy
    // keeps the owner of its source.
    std::unique_ptr<Item> copy(item->clone(&second));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<TestItem*>(copy.get()), nullptr);
    EXPECT_EQ(copy->owner, &second);
    // The copy has another owner and still gives the golden bytes: the owner is no part of the
    // record.
    EXPECT_EQ(write("copy.bin", copy.get()), RecordBytes().v);
    // Parameters, options and the attachment must be new objects. Shared ones would be deleted
    // twice, once by each item.
    for (int n = 0; n < item->parameters.count(); ++n)
        EXPECT_NE(copy->parameter(n), item->parameter(n)) << n;
    for (int k = 0; k < item->options.count(); ++k)
        EXPECT_NE(copy->option(k), item->option(k)) << k;
    EXPECT_NE(copy->parameter(0)->attachment, item->parameter(0)->attachment);

    std::unique_ptr<Item> sameOwner(item->clone());
    EXPECT_EQ(sameOwner->owner, &first);

    // A class the registry does not know cannot be copied.
    struct Unregistered : Item {
        int32_t classId() const override { return 99099; }
    } unknown;
    EXPECT_EQ(unknown.clone(), nullptr);
}

} // namespace

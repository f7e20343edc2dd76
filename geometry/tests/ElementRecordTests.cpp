/*
 * Checks the stored form of geometry elements from three sides: a write, read and rewrite must
 * give the same bytes, a written file must equal bytes assembled by hand, and those bytes must
 * read back as the same element. The fixture registers the types and owns the folder the files go
 * to. RecordBytes and StoredRecord form a small second implementation of the file format, so a
 * change of layout shows up even when writer and reader change together. The last tests damage
 * good files, by cutting them short or by swapping a class id, and expect no element back.
 */
#include "foundation/Archive.h"
#include "foundation/TypeRegistry.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"
#include "geometry/NotchElement.h"
#include "geometry/PointElement.h"
#include "geometry/TextElement.h"
#include "geometry/tests/GeometryTestSupport.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class ElementRecordTest : public ::testing::Test {
protected:
    // Runs before each test, so the island types are registered before any record is read, where a
    // class is known only by its stored id.
    void SetUp() override { RegisterIslandTypes(); }

    std::string path(const char* name) const { return folder.path(name); }

    // Writes only the first count bytes, which is how the truncation test cuts a file. The count
    // must not exceed bytes.size(), since it is not checked here. Truncating on open matters
    // because tests reuse file names: a shorter record must not keep the tail of a longer one.
    static void writeBytes(const std::string& file, const std::vector<uint8_t>& bytes, size_t count)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(count));
    }
    // Takes ownership of whatever the reader returns; a refused file arrives here as an empty
    // pointer. The error bits are handed on only to callers that ask for them.
    static std::unique_ptr<PathElement> read(const std::string& file, int* error = nullptr)
    {
        int bits = 0;
        std::unique_ptr<PathElement> element(ReadRecord<PathElement>(file, bits));
        if (error)
            *error = bits;
        return element;
    }

    // GoogleTest builds a new fixture for every test, so each test has a RecordFolder object of
    // its own.
    RecordFolder folder;
};

// One of every stored kind, with base fields that the records must carry.
std::vector<std::unique_ptr<PathElement>> EveryKind()
{
    std::vector<std::unique_ptr<PathElement>> all;
    auto line = std::make_unique<LineElement>(1.5, -2, 7.25, 3);
    line->setLabel(" (DRIVE)");
    line->leadMarker = 1;
    // Two bits are set at once, so the round trip has to carry the whole flag word and not just
    // one named flag.
    line->setFlag(ElementNotchPiece | 0x40);
    all.push_back(std::move(line));
    all.push_back(std::make_unique<RectangleElement>(0, 0, 4, 3));
    all.push_back(std::make_unique<CircleElement>(1, 2, 3, 45, 1));
    // The angles run through zero, from 350 to 10, so a reader that sorted or normalised them
    // would be noticed.
    auto arc = std::make_unique<ArcElement>(-1, 2, 5, 350, 10, 0);
    arc->setLabel("F*");
    all.push_back(std::move(arc));
    all.push_back(std::make_unique<EllipseElement>(0, 0, 10, 5, 30, 15, 0));
    all.push_back(std::make_unique<EllipseArcElement>(0, 0, 10, 5, 30, 120, 15, 1));
    auto point = std::make_unique<PointElement>(4, 5, 'X');
    // A new point carries this bit. With it cleared, the flags differ from what the constructor
    // sets, so the read element can match only if its flags come from the record.
    point->clearFlag(ElementZeroLength);
    all.push_back(std::move(point));
    all.push_back(std::make_unique<NotchElement>(NotchSizeOfSeam, 60, 1, 1));
    all.push_back(std::make_unique<NamedNotchElement>(1, 17, 1, 2.5));
    all.push_back(std::make_unique<PlaceholderElement>(-1));
    all.push_back(std::make_unique<MarkElement>(Point3(3, 4), "12", MarkAtEnd, 0.75));
    all.push_back(std::make_unique<TextElement>("PART 7", 10, 20, 5, 1, 30, 0.8));
    all.push_back(std::make_unique<PathElement>());
    return all;
}

TEST_F(ElementRecordTest, EveryKindWritesReadsAndWritesAgainByteIdentical)
{
    for (auto& element : EveryKind()) {
        SCOPED_TRACE(element->typeId());
        std::string first = path("first.dat"), second = path("second.dat");
        ASSERT_TRUE(WriteRecord(first, element.get()));
        // Starts at a value other than 0, so the check for 0 below proves that the read reported
        // its result.
        int error = -1;
        std::unique_ptr<PathElement> back = read(first, &error);
        ASSERT_TRUE(back);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(back->typeId(), element->typeId());
        EXPECT_EQ(back->kind, element->kind);
        // Elements without points, such as notches, are let through whatever sameAs says; for them
        // the id, the base fields and the byte comparison below do the checking.
        EXPECT_TRUE(back->sameAs(*element) || IsNoPoint(element->startPoint()));
        EXPECT_EQ(back->extentValid, back->kind == KindMark) << "boxes are computed on first use";
        // A mark's record has no base part, so its flags, lead marker and label do not survive and
        // cannot be compared.
        if (element->kind != KindMark) {
            EXPECT_EQ(back->flags, element->flags);
            EXPECT_EQ(back->leadMarker, element->leadMarker);
            // Must be an assertion that stops the test: the text comparison below dereferences
            // both labels after testing only one of them.
            ASSERT_EQ(back->label != nullptr, element->label != nullptr);
            if (back->label) {
                EXPECT_STREQ(back->label->text.c_str(), element->label->text.c_str());
            }
        }
        // Writing the read element again catches stored fields that the comparisons above do not
        // look at.
        ASSERT_TRUE(WriteRecord(second, back.get()));
        EXPECT_EQ(FileBytes(first), FileBytes(second));
    }
}

// Stored records built by hand from their layouts: each record's fields, then (but for the mark) the end of
// the fixed part and the base record: lead marker, flags, label present and the label.
class RecordBytes {
public:
    // Each call appends and returns the same object, so a record reads as one chain in storage
    // order. Numbers are copied as they lie in memory, in the byte order of the machine running
    // the test.
    RecordBytes& i32(int32_t v) { return raw(&v, 4); }
    RecordBytes& f64(double v) { return raw(&v, 8); }
    RecordBytes& byte(uint8_t v) { return raw(&v, 1); }
    // The stored length counts the terminating zero: "AB" becomes the number 3 followed by three
    // bytes, seven bytes in all.
    RecordBytes& text(const char* s) { return i32(int32_t(std::strlen(s) + 1)).raw(s, std::strlen(s) + 1); }
    RecordBytes& raw(const void* data, size_t n)
    {
        bytes.insert(bytes.end(), (const uint8_t*)data, (const uint8_t*)data + n);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// The archive's file header, then the object block: class id and total length, then the parts, each
// behind its own length.
std::vector<uint8_t> StoredRecord(int32_t classId, const RecordBytes& fixed, const RecordBytes* base)
{
    // A null base leaves out the second part together with its length, which is not the same as an
    // empty part: that would still add four bytes holding 0.
    RecordBytes file;
    file.i32(17099701).i32(2410100).i32(classId);
    // The total counts the parts and their length fields, but neither the class id nor itself. For
    // the labelled line below, the fixed part has 32 bytes and the base 30, so the total is 4 + 32
    // + 4 + 30 = 70 and the file has 86 bytes.
    int32_t total = 4 + int32_t(fixed.bytes.size()) + (base ? 4 + int32_t(base->bytes.size()) : 0);
    file.i32(total).i32(int32_t(fixed.bytes.size())).raw(fixed.bytes.data(), fixed.bytes.size());
    if (base)
        file.i32(int32_t(base->bytes.size())).raw(base->bytes.data(), base->bytes.size());
    return file.bytes;
}

// The closing 0 says that no label follows, so this serves only elements without one. The cast
// keeps the flag bits as they are.
RecordBytes BaseRecord(int32_t leadMarker, uint32_t flags)
{
    return RecordBytes().i32(leadMarker).i32(int32_t(flags)).i32(0);
}

TEST_F(ElementRecordTest, LineRecordLayout)
{
    RecordBytes base;
    base.i32(1).i32(0x42).i32(1);                     // lead marker, flags, a label follows
    // The inner 6 is the string's length field plus 'M' and its zero; the outer 10 adds the four
    // bytes of the part's own length.
    base.i32(141096).i32(4 + 4 + 2).i32(4 + 2).text("M");   // the label's block: no end of a fixed part
    LineElement line(1, 2, 3, 4);
    line.leadMarker = 1;
    line.setFlag(0x42);
    line.setLabel("M");
    ASSERT_TRUE(WriteRecord(path("line.dat"), &line));
    EXPECT_EQ(FileBytes(path("line.dat")), StoredRecord(611, RecordBytes().f64(1).f64(2).f64(3).f64(4), &base));
}

TEST_F(ElementRecordTest, RecordLayoutsOfTheOtherKinds)
{
    struct Case {
        const char* name;
        // A factory rather than an element, so the table owns nothing and the loop takes charge of
        // each new object.
        std::function<PathElement*()> make;
        int32_t classId;
        RecordBytes fields;
        // Needed beside base because an empty base could not tell "no base part" from "a base part
        // of length 0".
        bool withBase;
        RecordBytes base;
    };
    // Gives the base fields values other than their defaults. On the mark they are set as well, to
    // show that they leave no trace in its record.
    auto marked = [](PathElement* element) {
        element->leadMarker = 1;
        element->setFlag(ElementNotchPiece);
        return element;
    };
    // The fields stand in storage order, which need not be the constructor's: the circle takes 45
    // and then 1 but stores the 1 first. Ids and sizes are written out as literals, so that a
    // changed constant in the classes fails here.
    const Case cases[] = {
        {"circle", [&] { return marked(new CircleElement(1.5, -2, 3, 45, 1)); }, 613,
         RecordBytes().f64(1.5).f64(-2).f64(3).i32(1).f64(45), true, BaseRecord(1, ElementNotchPiece)},
        {"arc", [] { return new ArcElement(-1, 2, 5, 350, 10, 1); }, 614,
         RecordBytes().f64(-1).f64(2).f64(5).f64(350).f64(10).i32(1), true, BaseRecord(0, 0)},
        {"ellipse: its turning is not stored", [] { return new EllipseElement(1, 2, 10, 5, 30, 15, 1); }, 615,
         RecordBytes().f64(1).f64(2).f64(10).f64(5).f64(30).f64(15), true, BaseRecord(0, 0)},
        {"elliptical arc", [] { return new EllipseArcElement(1, 2, 10, 5, 30, 120, 15, 1); }, 616,
         RecordBytes().f64(1).f64(2).f64(10).f64(5).f64(30).f64(120).f64(15).i32(1), true, BaseRecord(0, 0)},
        {"point: degenerate until its maker says otherwise", [] { return new PointElement(4, -5, 'X'); }, 617,
         RecordBytes().f64(4).f64(-5).byte('X'), true, BaseRecord(0, ElementZeroLength)},
        {"notch of the seam allowance, a slit", [] { return new NotchElement(-1, 0, 1, 1); }, 8031297,
         RecordBytes().f64(-1).f64(0).i32(1).i32(1).i32(1).i32(0).i32(1).i32(0).i32(0), true, BaseRecord(0, 0)},
        {"notch of both allowances", [] { return new NotchElement(-2, 60, 0, 1); }, 8031297,
         RecordBytes().f64(-2).f64(60).i32(0).i32(1).i32(0).i32(0).i32(0).i32(1).i32(0), true, BaseRecord(0, 0)},
        {"named notch", [] { return new NamedNotchElement(1, 17, 1, 2.5); }, 7031297,
         RecordBytes().i32(17).i32(1).i32(1).i32(-1).i32(1).f64(2.5), true, BaseRecord(0, ElementZeroLength)},
        {"placeholder", [] { return new PlaceholderElement(-1); }, 1230298, RecordBytes().f64(-1).i32(1), true,
         BaseRecord(0, ElementZeroLength)},
        {"text: text, anchor, height, alignment, angle, width factor",
         [&] { return marked(new TextElement("AB", 10, -20, 5, -1, 90, 0.75)); }, 618,
         RecordBytes().text("AB").f64(10).f64(-20).f64(5).i32(-1).f64(90).f64(0.75), true,
         BaseRecord(1, ElementNotchPiece)},
        {"mark: no base record", [&] { return marked(new MarkElement(Point3(3, 4), "12", MarkAtEnd, 0.75)); },
         1010598, RecordBytes().text("12").f64(3).f64(4).f64(0).i32(MarkAtEnd).f64(0.75), false, RecordBytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PathElement> element(c.make());
        std::vector<uint8_t> expected = StoredRecord(c.classId, c.fields, c.withBase ? &c.base : nullptr);
        ASSERT_TRUE(WriteRecord(path("record.dat"), element.get()));
        EXPECT_EQ(FileBytes(path("record.dat")), expected);
        // And the hand-made bytes read as the element.
        writeBytes(path("made.dat"), expected, expected.size());
        int error = -1;
        std::unique_ptr<PathElement> back = read(path("made.dat"), &error);
        ASSERT_TRUE(back);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(back->typeId(), c.classId);
        // The ellipse is made with turning 1 and read back with 0, so sameAs has to hold in spite
        // of that difference.
        EXPECT_TRUE(back->sameAs(*element));
    }
}

TEST_F(ElementRecordTest, ReadDetails)
{
    // A read ellipse runs counter-clockwise: the flag is not stored.
    EllipseElement clockwise(0, 0, 4, 2, 0, 0, 1);
    ASSERT_TRUE(WriteRecord(path("e.dat"), &clockwise));
    auto ellipse = read(path("e.dat"));
    ASSERT_TRUE(ellipse);
    EXPECT_EQ(static_cast<EllipseElement&>(*ellipse).clockwise, 0);

    // A mark stores no base record and recomputes its derived values.
    MarkElement mark(Point3(0, 2), "T", MarkAtStart, 1);
    // Set only to show that it does not come back.
    mark.setLabel("lost");
    ASSERT_TRUE(WriteRecord(path("m.dat"), &mark));
    auto back = read(path("m.dat"));
    ASSERT_TRUE(back);
    auto& m = static_cast<MarkElement&>(*back);
    EXPECT_EQ(m.label, nullptr);
    // The record holds the coordinates 0 and 2 but no polar values; an angle of 90 and a radius of
    // 2 can only come from working them out again.
    EXPECT_DOUBLE_EQ(m.polarAngle, 90);
    EXPECT_DOUBLE_EQ(m.polarRadius, 2);
    EXPECT_STREQ(m.text.c_str(), "T");
    EXPECT_EQ(m.markFlags, MarkAtStart);

    // A read line knows its length only once asked.
    LineElement line(0, 0, 3, 4);
    ASSERT_TRUE(WriteRecord(path("l.dat"), &line));
    auto l = read(path("l.dat"));
    ASSERT_TRUE(l);
    // Has to be checked before length() is called, which works out the 5 from the sides 3 and 4.
    EXPECT_EQ(static_cast<LineElement&>(*l).cachedLength, 0);
    EXPECT_EQ(l->length(), 5);
}

// A damaged file gives no element at all, never a half-read one.
TEST_F(ElementRecordTest, TruncatedFilesAreRefused)
{
    LineElement line(1, 2, 3, 4);
    // The label lengthens the record, so that cuts also fall inside the base part and the nested
    // label block.
    line.setLabel("cut here");
    ASSERT_TRUE(WriteRecord(path("whole.dat"), &line));
    std::vector<uint8_t> whole = FileBytes(path("whole.dat"));
    // Starting at 8 keeps the file header whole and cuts from the class id onwards. By the layout
    // above this file has 93 bytes, so the cuts run from 8 to 92; the full length is left out
    // because it would read.
    for (size_t cut = 8; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        writeBytes(path("cut.dat"), whole, cut);
        EXPECT_EQ(read(path("cut.dat")), nullptr);
    }
}

TEST_F(ElementRecordTest, ALabelOfAnotherClassIsADamagedFile)
{
    LineElement line(1, 2, 3, 4);
    line.setLabel("x");
    ASSERT_TRUE(WriteRecord(path("line.dat"), &line));
    std::vector<uint8_t> bytes = FileBytes(path("line.dat"));
    // The label block's class id becomes a line's.
    int32_t labelId = ElementLabel::TypeId, lineId = LineElement::TypeId;
    auto at = std::search(bytes.begin(), bytes.end(), (uint8_t*)&labelId, (uint8_t*)&labelId + 4);
    // Without a match the iterator is the end, and the copy below would write past the vector.
    ASSERT_NE(at, bytes.end());
    // The new id belongs to a registered class with the same width, so all lengths stay right and
    // only the kind of object is wrong for a label.
    std::memcpy(&*at, &lineId, 4);
    writeBytes(path("bad.dat"), bytes, bytes.size());
    // Starts at 0 here, since this read has to report an error.
    int error = 0;
    std::unique_ptr<PathElement> back = read(path("bad.dat"), &error);
    EXPECT_NE(error, 0);
    EXPECT_EQ(back, nullptr);
}

} // namespace

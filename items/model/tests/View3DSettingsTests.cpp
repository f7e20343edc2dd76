// The 3D view settings: the defaults of a fresh "View<N>" section by view number, the section written and
// read back, the view codes and their rotations, the printing record, copies, and the stored record
// against golden bytes.

#include "items/model/tests/ItemTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "items/model/View3DSettings.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace itemtest;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using archivetest::ReadFileBytes;
using archivetest::ScratchPath;

namespace {

bool Is(const Colour& c, int r, int g, int b)
{
    return c.equals(Colour(r, g, b));
}

// The font is an object of its own inside the stored settings record, so its type is registered
// before each test and reading a record back can recreate it.
class View3DSettingsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        RegisterType<FontDescription>(FontDescription::TypeId);
    }
    // The whole settings file as one string, read in binary so that line ends stay as written. A
    // file that does not exist gives an empty string.
    std::string iniText() const
    {
        std::ifstream in(path("BRX.INI").c_str(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(View3DSettingsTest, AFreshSectionTakesTheDefaultsOfItsViewNumber)
{
    // Views 4 and 9 share the free view code but not the other defaults: 4 is turned 30 degrees
    // about each axis and carries no notes, while 9 has no rotation and keeps them. So the number,
    // not the code, decides the defaults.
    struct Case { int number, code; double x, y, z; int annotate; } cases[] = {
        {1, ViewFront, 0, 0, 0, 1}, {5, ViewFront, 0, 0, 0, 1}, {2, ViewSide, 0, 90, 0, 1},
        {3, ViewTop, 90, 0, 0, 1},  {4, ViewFree, 30, 30, 30, 0}, {9, ViewFree, 0, 0, 0, 1}};
    for (const Case& k : cases) {
        View3DSettings s(nullptr, nullptr, k.number, 1);
        // With no source record as the second argument, the settings are bound to the section of
        // their view number.
        EXPECT_TRUE(s.isBound());
        EXPECT_EQ(s.viewNumber, k.number);
        EXPECT_EQ(s.viewCode, k.code) << k.number;
        EXPECT_EQ(s.xRotation, k.x) << k.number;
        EXPECT_EQ(s.yRotation, k.y) << k.number;
        EXPECT_EQ(s.zRotation, k.z) << k.number;
        EXPECT_EQ(s.annotate, k.annotate) << k.number;
        // From here on, the expected values are the same for every view number.
        EXPECT_TRUE(Is(s.backColour, 255, 255, 255));
        EXPECT_TRUE(Is(s.lineColour, 0, 0, 255));
        EXPECT_TRUE(Is(s.faceColour, 128, 255, 255));
        EXPECT_TRUE(Is(s.textColour, 0, 0, 0));
        EXPECT_TRUE(Is(s.dimLineColour, 255, 0, 0));
        EXPECT_EQ(s.drawLines, 1);
        EXPECT_EQ(s.drawFaces, 1);
        EXPECT_EQ(s.solidFaces, 0);
        EXPECT_EQ(s.mirror, 0);
        EXPECT_EQ(s.autoRotate, 0);
        EXPECT_EQ(s.itemDrawFlag, 1);
        EXPECT_STREQ(s.font.face.c_str(), "MS Sans Serif");
        EXPECT_EQ(s.font.height, 80);
        EXPECT_EQ(s.font.pitch, 2);
    }
}

TEST_F(View3DSettingsTest, TheSectionIsWrittenAndReadBack)
{
    {
        // The writer goes out of scope before the section is read back, so the later checks see
        // only what reached the file.
        View3DSettings s(nullptr, nullptr, 2, 0);
        // The second argument asks for the opposite side, so top is stored as bottom and appears
        // as VIEW=32 in the section. This call comes before the rotation is set, because a change
        // of code replaces the rotations and would overwrite 12.5.
        s.setViewCode(ViewTop, 1);
        s.backColour = Colour(1, 2, 3);
        s.dimLineColour = Colour(200, 100, 50);
        s.xRotation = 12.5;
        s.drawFaces = 0;
        s.solidFaces = 1;
        s.autoRotate = 1;
        s.annotate = 0;
        // The second figure is given as 0 but is written as 50, half of the height of 100.
        s.font.fromText("Arial, 0, 100, ANSI, VARIABLE, BOLD, NORMAL");
        EXPECT_EQ(s.write(), 1);
    }
    const std::string text = iniText();
    EXPECT_NE(text.find("[View2]"), std::string::npos) << text;
    EXPECT_NE(text.find("BACK COLOUR=1 2 3"), std::string::npos) << text;
    EXPECT_NE(text.find("VIEW=32"), std::string::npos) << text;
    EXPECT_NE(text.find("Font=Arial, 50, 100, ANSI, VARIABLE, BOLD, NORMAL"), std::string::npos) << text;

    View3DSettings back(nullptr, nullptr, 2, 0);
    EXPECT_EQ(back.viewCode, ViewBottom);
    EXPECT_TRUE(Is(back.backColour, 1, 2, 3));
    EXPECT_TRUE(Is(back.dimLineColour, 200, 100, 50));
    // The bottom view would have 270 here. Reading 12.5 shows that a stored rotation wins over the
    // one belonging to its view code.
    EXPECT_EQ(back.xRotation, 12.5);
    EXPECT_EQ(back.drawFaces, 0);
    EXPECT_EQ(back.solidFaces, 1);
    EXPECT_EQ(back.autoRotate, 1);
    EXPECT_EQ(back.annotate, 0);
    EXPECT_STREQ(back.font.face.c_str(), "Arial");
    EXPECT_EQ(back.font.bold, 1);

    // Another view number has a section of its own.
    View3DSettings other(nullptr, nullptr, 3, 0);
    EXPECT_EQ(other.viewCode, ViewTop);
    EXPECT_TRUE(Is(other.backColour, 255, 255, 255));
}

TEST_F(View3DSettingsTest, ViewCodesSetTheirRotations)
{
    // The opposite flag turns a view to its far side: top goes from 90 to 270 about x, side from
    // 90 to 270 about y, front from 0 to 180 about y, and the free view from 30 to 150 about all
    // three axes while keeping its code. Turning stays on when the new view is free and stops when
    // it is a fixed one.
    struct Case { int from, code, opposite, stored; double x, y, z; int autoRotate; } cases[] = {
        {ViewFree, ViewTop, 1, ViewBottom, 270, 0, 0, 0},
        {ViewFront, ViewFree, 1, ViewFree, 150, 150, 150, 1},
        {ViewFront, ViewFree, 0, ViewFree, 30, 30, 30, 1},
        {ViewFree, ViewFront, 0, ViewFront, 0, 0, 0, 0},
        {ViewFree, ViewSide, 0, ViewSide, 0, 90, 0, 0},
        {ViewFree, ViewFront, 1, ViewBack, 0, 180, 0, 0},
        {ViewFree, ViewSide, 1, ViewOtherSide, 0, 270, 0, 0},
        // The same code keeps the user's rotations (and the turning).
        {ViewTop, ViewTop, 0, ViewTop, 11, 22, 33, 1},
    };
    for (const Case& k : cases) {
        View3DSettings s(k.from);
        // The values 11, 22 and 33 belong to no view, so a rotation that was kept can be told from
        // one that was set.
        s.xRotation = 11;
        s.yRotation = 22;
        s.zRotation = 33;
        s.autoRotate = 1;
        // The code is assigned directly, since going through setViewCode could replace the
        // rotations just set.
        s.viewCode = k.from;
        s.setViewCode(k.code, k.opposite);
        EXPECT_EQ(s.viewCode, k.stored) << k.code << " " << k.opposite;
        EXPECT_EQ(s.xRotation, k.x) << k.code << " " << k.opposite;
        EXPECT_EQ(s.yRotation, k.y) << k.code << " " << k.opposite;
        EXPECT_EQ(s.zRotation, k.z) << k.code << " " << k.opposite;
        EXPECT_EQ(s.autoRotate, k.autoRotate) << k.code << " " << k.opposite;
    }
}

TEST_F(View3DSettingsTest, PrintingRecordsCopiesAndAssignment)
{
    // Built from a view code alone, the record has no section behind it: read and write answer 0,
    // and the code serves as the view number too. The colours are black on white, and the back
    // view is mirrored where the front view is not.
    View3DSettings print(ViewBack);
    EXPECT_FALSE(print.isBound());
    EXPECT_EQ(print.read(), 0);
    EXPECT_EQ(print.write(), 0);
    EXPECT_EQ(print.viewNumber, ViewBack);
    EXPECT_EQ(print.viewCode, ViewBack);
    EXPECT_EQ(print.yRotation, 180.0);
    EXPECT_EQ(print.mirror, 1);
    EXPECT_TRUE(Is(print.backColour, 255, 255, 255));
    EXPECT_TRUE(Is(print.lineColour, 0, 0, 0));
    EXPECT_TRUE(Is(print.faceColour, 255, 255, 255));
    EXPECT_TRUE(Is(print.dimLineColour, 0, 0, 0));
    EXPECT_EQ(print.solidFaces, 1);
    EXPECT_EQ(print.annotate, 0);
    EXPECT_EQ(View3DSettings(ViewFree).xRotation, 30.0);
    EXPECT_EQ(View3DSettings(ViewFront).mirror, 0);

    print.itemDrawFlag = 1;
    print.xRotation = 5;
    print.mirror = 1;
    // A source record as the second argument makes an unbound copy. The view number comes from the
    // third argument, while the view code, rotations, flags and colours come from the source.
    View3DSettings copy(nullptr, &print, 6, 0);
    EXPECT_FALSE(copy.isBound());
    EXPECT_EQ(copy.viewNumber, 6);
    EXPECT_EQ(copy.viewCode, ViewBack);
    EXPECT_EQ(copy.xRotation, 5.0);
    EXPECT_EQ(copy.itemDrawFlag, 1);
    EXPECT_EQ(copy.solidFaces, 1);
    EXPECT_TRUE(Is(copy.lineColour, 0, 0, 0));

    View3DSettings target(nullptr, nullptr, 1, 0);
    // These two flags are set opposite to those of the source, so the checks after assign can tell
    // whether they were carried over.
    target.autoRotate = 1;
    target.pictureMode = 1;
    print.autoRotate = 0;
    print.pictureMode = 0;
    print.crossMarkEnd = 2;
    // Assignment takes the view number, the mirroring and the cross mark from the source, but
    // leaves the target its own turning, picture mode and binding to a section.
    target.assign(print);
    EXPECT_EQ(target.viewNumber, ViewBack);
    EXPECT_EQ(target.mirror, 1);
    EXPECT_EQ(target.crossMarkEnd, 2);
    EXPECT_EQ(target.autoRotate, 1);
    EXPECT_EQ(target.pictureMode, 1);
    EXPECT_TRUE(target.isBound());
}

TEST_F(View3DSettingsTest, StoredRecordAgainstGoldenBytes)
{
    View3DSettings s(ViewBack);
    s.textColour = Colour(1, 2, 3);
    s.xRotation = 0.5;
    s.drawFaces = 0;
    s.itemDrawFlag = 1;
    s.autoRotate = 1;   // not stored
    // The font is a nested block with its own type id: the face, then 40 as half of the height,
    // then the height of 80.
    const Bytes font = Block(FontDescription::TypeId,
                             {Bytes().str("MS Sans Serif").i32(40).i32(80).i32(0).i32(2).i32(0).i32(0)});
    // A colour is one 32-bit number with red in the lowest byte, so Colour(1, 2, 3) becomes
    // 0x030201. The 0.5 is the x rotation set above and the 180 is the back view's own y rotation.
    const Bytes block = Block(View3DSettings::TypeId,
                              {Bytes().i32(8).i32(8),
                               Bytes().u32(0xFFFFFF).u32(0).u32(0xFFFFFF).u32(0x030201).u32(0),
                               Bytes().f64(0.5).f64(180).f64(0).i32(1),
                               Bytes().i32(1).i32(0).i32(1).i32(0).i32(1),
                               font});
    const Bytes expect = Header(0).add(block);
    const std::string first = ScratchPath("view3d-1.bin"), second = ScratchPath("view3d-2.bin");
    {
        Archive out(first.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(&s), 1);
        // Closing is checked inside the block, so the file is complete before its bytes are
        // compared.
        EXPECT_EQ(out.close(), 1);
    }
    EXPECT_EQ(ReadFileBytes(first), expect.v);
    std::unique_ptr<View3DSettings> back;
    {
        Archive in(first.c_str(), ArchiveRead);
        // The caller owns the object that is read, so the unique_ptr takes it over.
        back.reset(in.readObjectAs<View3DSettings>());
        EXPECT_EQ(in.error(), 0);
    }
    ASSERT_NE(back, nullptr);
    // This was 1 in the object written. As it is not in the record, the object read back has its
    // initial value.
    EXPECT_EQ(back->autoRotate, 0);
    EXPECT_EQ(back->itemDrawFlag, 1);
    EXPECT_TRUE(Is(back->textColour, 1, 2, 3));
    {
        Archive out(second.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(back.get()), 1);
        EXPECT_EQ(out.close(), 1);
    }
    // Writing the object that was read must give the same bytes again, which shows that reading
    // loses nothing the record holds.
    EXPECT_EQ(ReadFileBytes(second), expect.v);
}

} // namespace

/*
 * Builds printer definition files byte by byte, lets PrinterDC read or write them on the installed
 * test printers, and compares the resulting bytes, margins and driver settings. Definition()
 * states the current file layout in one place, and several tests compare whole files with it.
 * Constructing a PrinterDC on a path already reads the file and may rewrite it, so a test that
 * needs certain contents writes them first. Where message boxes matter, the Messages object is
 * created before the PrinterDC so that it catches what the constructor reports. The last test
 * stores a PrintFont through an archive and needs no printer.
 */
#include "layouts/PrintFont.h"
#include "layouts/PrinterDC.h"
#include "layouts/tests/TestPrinter.h"

#include "foundation/TypeRegistry.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

using archivetest::Bytes;
using testkit::Messages;
using testkit::ReadBytes;
using testkit::ScratchFolder;
using testkit::WriteBytes;

namespace {

class PrinterDefinition : public ::testing::Test {
protected:
    // A failed installation is fatal here, so the test body does not run against printers that are
    // absent.
    void SetUp() override { ASSERT_TRUE(InstallTestPrinters()); }

    std::string prd(const char* name) const { return (folder / name).c_str(); }

    ScratchFolder folder;
};

// The bytes of a definition as the file layout gives them.
Bytes Definition(const char* name, const std::string& devMode, int32_t unit, const double (&ltrb)[4])
{
    Bytes b;
    // The name is stored behind its length, so the -1 in front cannot be mistaken for the start of
    // an older file, which begins with the name. The settings are preceded by their size, which is
    // 0 when there are none.
    b.i32(-1).str(name).i32(int32_t(devMode.size())).raw(devMode.data(), devMode.size()).i32(unit);
    for (double value : ltrb)
        b.f64(value);
    return b;
}

TEST_F(PrinterDefinition, WrittenReadAndWrittenAgainIsByteIdentical)
{
    const std::string first = prd("first.prd");
    const std::string second = prd("second.prd");
    {
        PrinterDC dc(first.c_str());
        ASSERT_EQ(dc.selectPrinter(TestPrinterB), 1);   // saves the definition with the driver's settings
        ASSERT_GE(dc.devModeSize(), PrinterDC::PublicDevModeSize);
        dc.marginUnits = MarginHundredthsInch;
        dc.marginLeft = 12.5;
        // One third has no exact binary form, so margins narrowed to four bytes on the way would
        // change the file.
        dc.marginTop = 1.0 / 3.0;
        dc.marginRight = 0.0;
        dc.marginBottom = 77.25;
        ASSERT_EQ(dc.saveDefinition(), 1);
        // The settings are binary and may contain zero bytes, so the string is built with an
        // explicit size.
        const std::string devMode(static_cast<const char*>(dc.devMode()), size_t(dc.devModeSize()));
        EXPECT_EQ(ReadBytes(first.c_str()),
                  AsString(Definition(TestPrinterB, devMode, 1, {12.5, 1.0 / 3.0, 0.0, 77.25})));
    }
    Messages boxes;
    // Created after the message recorder, so the count of 0 below covers reading the file as well
    // as saving it again.
    PrinterDC again(first.c_str());
    EXPECT_STREQ(again.printerName().c_str(), TestPrinterB);
    EXPECT_TRUE(again.hasDevice());
    ASSERT_EQ(again.saveDefinitionAs(second.c_str()), 1);
    EXPECT_EQ(ReadBytes(second.c_str()), ReadBytes(first.c_str()));
    EXPECT_EQ(boxes.count(), 0u);
}

// A stored length includes the closing NUL, so an empty name has length 1 and one zero byte. On
// reading, such a name selects the default printer, whose name the object then reports.
TEST_F(PrinterDefinition, EmptyNameStoresOneNulAndOpensTheDefaultPrinter)
{
    const std::string path = prd("default.prd");
    WriteBytes(path.c_str(), AsString(Definition("", "", 0, {20, 20, 20, 20})));
    PrinterDC dc(path.c_str());
    EXPECT_TRUE(dc.hasDevice());
    EXPECT_STREQ(dc.printerName().c_str(), TestPrinterA);

    // The cast selects the constructor that takes another PrinterDC; a bare nullptr could also
    // mean a path.
    PrinterDC blank(static_cast<const PrinterDC*>(nullptr));
    const std::string written = prd("blank.prd");
    ASSERT_EQ(blank.saveDefinitionAs(written.c_str()), 1);
    const std::string bytes = ReadBytes(written.c_str());
    // Nine bytes are the least a file can begin with: four for the marker, four for the length and
    // one for the NUL of an empty name.
    ASSERT_GE(bytes.size(), 9u);
    int32_t length = 0;
    std::memcpy(&length, bytes.data() + 4, 4);
    EXPECT_EQ(length, int32_t(blank.printerName().length()) + 1);
}

// A definition written for no printer with a paper of its own prints on that paper, whatever the default
// printer's own paper (the test printer's is A4).
TEST_F(PrinterDefinition, PaperWithoutAPrinterIsTakenByTheDefaultPrinter)
{
    // The sizes are in inches because the resolution is in dots per inch. At 300 dpi, A4 is 210 /
    // 25.4 * 300 = 2480 dots wide.
    struct Case {
        int paper;
        double widthInches, lengthInches;
    } cases[] = {{DMPAPER_A4, 210 / 25.4, 297 / 25.4}, {DMPAPER_LETTER, 8.5, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        const std::string path = prd("paper.prd");
        ASSERT_EQ(PrinterDC::writeDefaultDefinition(path.c_str(), c.paper), 1);
        Messages boxes;
        PrinterDC dc(path.c_str());
        ASSERT_TRUE(dc.hasDevice());
        EXPECT_STREQ(dc.printerName().c_str(), TestPrinterA);
        const auto* settings = static_cast<const DEVMODEA*>(dc.devMode());
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->dmPaperSize, c.paper);
        EXPECT_EQ(settings->dmCopies, 1);
        const IntPoint physical = dc.physicalSize();
        const int dpi = GetDeviceCaps(dc.hdc(), LOGPIXELSX);
        // Three dots of tolerance allow for rounding of the paper size to whole dots.
        EXPECT_NEAR(physical.x, c.widthInches * dpi, 3);
        EXPECT_NEAR(physical.y, c.lengthInches * dpi, 3);
        EXPECT_EQ(boxes.count(), 0u);
    }
    const std::string other = prd("other.prd");
    // A3 is not among the papers this function writes: it answers 0 and leaves no file behind.
    EXPECT_EQ(PrinterDC::writeDefaultDefinition(other.c_str(), DMPAPER_A3), 0);
    EXPECT_FALSE(FileExists(other.c_str()));
}

// Both older forms begin directly with the name and have no marker. They differ only in the
// margins, which take 16 bytes as floats or 32 as doubles.
TEST_F(PrinterDefinition, OlderFormsAreReadAndRewrittenInTheCurrentForm)
{
    struct Case {
        const char* what;
        bool floats;
    } cases[] = {{"four-byte margins", true}, {"double margins", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = prd("older.prd");
        Bytes older;
        older.str(TestPrinterB).i32(0).i32(MarginTenthsMm);
        // These values are exact in four bytes, so widening them to doubles gives the same numbers
        // and the comparison of bytes below can hold.
        if (c.floats)
            older.f32(10.5f).f32(11.0f).f32(12.0f).f32(13.25f);
        else
            older.f64(10.5).f64(11.0).f64(12.0).f64(13.25);
        WriteBytes(path.c_str(), AsString(older));

        PrinterDC dc(path.c_str());
        EXPECT_STREQ(dc.printerName().c_str(), TestPrinterB);
        EXPECT_DOUBLE_EQ(dc.marginLeft, 10.5);
        EXPECT_DOUBLE_EQ(dc.marginTop, 11.0);
        EXPECT_DOUBLE_EQ(dc.marginRight, 12.0);
        EXPECT_DOUBLE_EQ(dc.marginBottom, 13.25);
        // Rewritten at once: the marker and doubles, with no settings (the file held none).
        EXPECT_EQ(ReadBytes(path.c_str()), AsString(Definition(TestPrinterB, "", 0, {10.5, 11.0, 12.0, 13.25})));
    }
}

// Taking off 3 bytes leaves the last margin with five of its eight. Keeping 10 leaves the marker,
// the length and two letters of the name.
TEST_F(PrinterDefinition, DamagedFilesAreReportedAndLeaveNoMargins)
{
    const Bytes whole = Definition(TestPrinterB, "", 0, {10, 11, 12, 13});
    struct Case {
        const char* what;
        size_t keep;
    } cases[] = {{"cut inside the margins", whole.v.size() - 3}, {"cut inside the name", 10},
                 {"only the marker", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = prd("damaged.prd");
        const std::string bytes = AsString(whole).substr(0, c.keep);
        WriteBytes(path.c_str(), bytes);
        Messages boxes;
        PrinterDC dc(path.c_str());
        // Fatal, because the first box is indexed below.
        ASSERT_GE(boxes.count(), 1u);
        EXPECT_EQ(boxes[0].caption, "Error loading file");
        EXPECT_EQ(boxes[0].text, path);
        // In the first case three margins are complete in the file, yet 10, 11 and 12 are not
        // kept: a file read in part gives no margins at all. The values written are positive, so a
        // sum of 0 cannot come from margins that cancel out.
        EXPECT_EQ(dc.marginLeft + dc.marginTop + dc.marginRight + dc.marginBottom, 0.0);
        EXPECT_EQ(ReadBytes(path.c_str()), bytes);   // left for the user to look at
    }
}

// margins() answers in millimetres: 20 tenths are 2.0, and 100 hundredths of an inch are 25.4. An
// unknown unit such as 7 gives 0 and not the raw value.
TEST_F(PrinterDefinition, MarginUnitsAndPaperSize)
{
    // No such file exists in the scratch folder, and the object still gets a device.
    PrinterDC dc(prd("units.prd").c_str());
    ASSERT_TRUE(dc.hasDevice());
    struct Case {
        int32_t unit;
        double value;
        double mm;
    } cases[] = {{MarginTenthsMm, 20, 2.0}, {MarginHundredthsInch, 100, 25.4}, {7, 100, 0.0}};
    for (const Case& c : cases) {
        dc.marginUnits = c.unit;
        dc.marginLeft = dc.marginTop = c.value;
        // Starting at -1 shows that the results are really written, also where 0 is expected.
        double left = -1, top = -1, right = -1, bottom = -1;
        dc.margins(&left, &top, &right, &bottom);
        EXPECT_NEAR(left, c.mm, 1e-9) << c.unit;
        EXPECT_NEAR(top, c.mm, 1e-9) << c.unit;
    }
    // The printable rectangle of the A4 test printer at 300 dpi, 2 mm inside on each side.
    dc.marginUnits = MarginTenthsMm;
    dc.marginLeft = dc.marginTop = dc.marginRight = dc.marginBottom = 20;
    const IntRect page = dc.pageRect();
    // 2.0 * 300 / 25.4 is 23.6, cut to 23 dots.
    EXPECT_EQ(page.left, int(2.0 * 300 / 25.4));
    EXPECT_EQ(page.top, int(2.0 * 300 / 25.4));
    EXPECT_GT(page.right, 2000);
    EXPECT_GT(page.bottom, 3000);

    ASSERT_EQ(dc.setPaperSize(210, 297, false), 1);
    const auto* settings = static_cast<const DEVMODEA*>(dc.devMode());
    // The size goes in as a custom paper, although 210 by 297 is A4. The driver's fields count
    // tenths of a millimetre, so 210 becomes 2100.
    EXPECT_EQ(settings->dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(settings->dmPaperWidth, 2100);
    EXPECT_EQ(settings->dmPaperLength, 2970);
    // Setting the paper size clears the margins of 20 given above, so a caller that wants margins
    // must set them afterwards.
    EXPECT_EQ(dc.marginLeft + dc.marginTop + dc.marginRight + dc.marginBottom, 0.0);
}

TEST_F(PrinterDefinition, EnumeratesTheInstalledPrinters)
{
    DynPtrArray<String> names(true, 32);
    const int count = EnumPrinterNames(&names);
    EXPECT_EQ(count, names.count());
    bool a = false, b = false;
    for (int i = 0; i < names.count(); ++i) {
        // Other printers may be installed on the machine, so the two are looked for anywhere in
        // the list, and a match stays true over later names.
        a = a || std::string(names.at(i)->c_str()) == TestPrinterA;
        b = b || std::string(names.at(i)->c_str()) == TestPrinterB;
    }
    EXPECT_TRUE(a && b);
}

TEST(PrintFont, StoredFormRoundTripsAndPitchIsNormalised)
{
    // Reading creates the object from the type id in the file, so the type has to be registered
    // first.
    RegisterType<PrintFont>(PrintFont::TypeId);
    PrintFont font;
    font.face = "Arial";
    font.pointSize = 9;
    font.pitch = 0.6;
    const std::string path = archivetest::ScratchPath("printfont.bin");
    {
        // The inner block closes the archive, so the file is complete before it is compared and
        // read back.
        Archive out(path.c_str(), ArchiveWrite);
        ASSERT_EQ(out.writeObject(&font), 1);
    }
    Bytes fields;
    fields.str("Arial").i32(9).f64(0.6);
    Bytes expected = archivetest::Header(0);
    expected.add(archivetest::Block(PrintFont::TypeId, {fields}));
    EXPECT_EQ(archivetest::ReadFileBytes(path), expected.v);
    Archive in(path.c_str(), ArchiveRead);
    std::unique_ptr<Persistent> back(in.readObject());
    auto* read = dynamic_cast<PrintFont*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->face.c_str(), "Arial");
    EXPECT_EQ(read->pointSize, 9);
    // An exact comparison is right here, since the pitch is stored as the same eight-byte double.
    EXPECT_EQ(read->pitch, 0.6);

    // An empty face becomes "Courier New" and a size of 0 becomes 12. The pitch ends at one of
    // three values: 1.0 stays, 0.8 and 0.1 go to 0.6, and 1.5 and 9.0 go to 2.0.
    struct Case {
        const char* face;
        int32_t size;
        double pitch;
        const char* wantFace;
        int32_t wantSize;
        double wantPitch;
    } cases[] = {
        {"", 0, 1.0, "Courier New", 12, 1.0}, {"Arial", 10, 0.8, "Arial", 10, 0.6},
        {"Arial", 10, 1.5, "Arial", 10, 2.0}, {"Arial", 10, 0.1, "Arial", 10, 0.6},
        {"Arial", 10, 9.0, "Arial", 10, 2.0},
    };
    for (const Case& c : cases) {
        PrintFont f;
        f.face = c.face;
        f.pointSize = c.size;
        f.pitch = c.pitch;
        f.normalise();
        EXPECT_STREQ(f.face.c_str(), c.wantFace) << c.pitch;
        EXPECT_EQ(f.pointSize, c.wantSize) << c.pitch;
        EXPECT_EQ(f.pitch, c.wantPitch) << c.pitch;
    }
}

} // namespace

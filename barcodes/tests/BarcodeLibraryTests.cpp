// The binding to the barcode libraries: which types are offered as libraries come and go, the statuses of a
// missing library, a missing entry and a missing type shown in the rectangle, the library freed after each
// barcode, no graphics objects left behind, and the type table naming the files and entries our libraries
// are built under.

#include "barcodes/BarcodeLibrary.h"
#include "barcodes/BarcodeSettings.h"
#include "barcodes/BarcodeTypes.h"
#include "barcodes/DrawBarcode.h"
#include "barcodes/tests/BarcodeTestKit.h"
#include "database/tests/DatabaseTestKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace barcodetest;

const std::vector<int> Built = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14};

class BarcodeBinding : public ::testing::Test {
protected:
    void SetUp() override { dbtest::Prepare(); }
};

TEST_F(BarcodeBinding, EveryBuiltTypeIsOfferedAndFewerAsLibrariesGo)
{
    struct Case {
        std::vector<const char*> files;
        std::vector<int> types;
    };
    const Case cases[] = {
        {{"TAL12832.DLL", "TALEAN32.DLL"}, {4, 5, 6, 11, 12}},
        {{"TALC3932.DLL", "TALZIP32.DLL", "TALITF32.DLL"}, {0, 1, 7, 14}},
        {{}, {}},
    };
    {
        CurrentFolder here(LibraryFolder());
        std::vector<int> types;
        EXPECT_EQ(BarcodeLibrary::availableTypes(types), 13);
        EXPECT_EQ(types, Built);
    }
    for (const Case& c : cases) {
        testkit::ScratchFolder folder;
        for (const char* file : c.files)
            CopyFileA((LibraryFolder("/") + file).c_str(), (folder / file).c_str(), FALSE);
        CurrentFolder here(folder.path.c_str());
        std::vector<int> types;
        EXPECT_EQ(BarcodeLibrary::availableTypes(types), int(c.types.size()));
        EXPECT_EQ(types, c.types);
        // Nothing is loaded by asking.
        EXPECT_EQ(GetModuleHandleA("TAL12832.DLL"), nullptr);
    }
}

TEST_F(BarcodeBinding, StatusesOfMissingLibraryEntryAndTypeShowInTheRectangle)
{
    struct Case {
        const char* folder;
        int type;
        int status;
        bool shown;
    };
    testkit::ScratchFolder empty;
    const std::string noEntry = LibraryFolder("/noentry");
    const Case cases[] = {
        {empty.path.c_str(), BarcodeCode128, BarcodeNotLoaded, true},
        {noEntry.c_str(), BarcodeCodabar, BarcodeNoEntry, true},
        {noEntry.c_str(), NoBarcode, BarcodeNoType, false},
        {noEntry.c_str(), BarcodeDiscrete, BarcodeNoType, false},
        {noEntry.c_str(), -4, BarcodeNoType, false},
    };
    for (const Case& c : cases) {
        CurrentFolder here(c.folder);
        Canvas canvas(400, 200);
        BarcodeSettings settings;
        settings.type = c.type;
        const IntRect rect(50, 50, 350, 150);
        EXPECT_EQ(DrawBarcode(canvas.dc, rect, "A123B", nullptr, settings, nullptr, nullptr, {}), c.status);
        EXPECT_EQ(canvas.darkCount(rect) > 0, c.shown) << c.type;
        EXPECT_EQ(canvas.darkCount(IntRect(0, 0, 400, 200)), canvas.darkCount(rect)) << "ink outside";
    }
    BarcodeParameters record{};
    METAFILEPICT result{};
    int status = 1;
    BarcodeLibrary outside(15);
    EXPECT_EQ(outside.call(record, result, status), BarcodeNoType);
    EXPECT_EQ(status, BarcodeNoType);
}

TEST_F(BarcodeBinding, LibraryIsFreedAfterEachBarcode)
{
    CurrentFolder here(LibraryFolder());
    Canvas canvas(800, 300);
    BarcodeSettings settings;
    settings.type = BarcodeCode128;
    EXPECT_EQ(DrawBarcode(canvas.dc, IntRect(0, 0, 800, 300), "PART-17", nullptr, settings, nullptr, nullptr, {}), 0);
    EXPECT_GT(canvas.darkCount(IntRect(0, 0, 800, 300)), 0);
    EXPECT_EQ(GetModuleHandleA("TAL12832.DLL"), nullptr);
    BarcodeLibrary library(BarcodeCode128);
    BarcodeParameters record{};
    METAFILEPICT result{};
    int status = 0;
    library.call(record, result, status);
    EXPECT_EQ(status, BarcodeStatusBadRecord);
    EXPECT_EQ(library.useCount(), 0);
    EXPECT_FALSE(library.loaded());
}

// A damaged record's sizes, font or resolution come to a picture no int holds: the library draws none and
// says so, where it made pictures of negative size.
TEST_F(BarcodeBinding, ARecordWhosePictureDoesNotFitDrawsNone)
{
    CurrentFolder here(LibraryFolder());
    const struct Case {
        const char* what;
        int narrow, barHeight, fontSize, dpiX, dpiY, status;
    } cases[] = {
        {"ordinary", 33, 846, 8, 300, 300, 0},
        {"one dot per inch", 33, 846, 8, 1, 1, 0},
        {"widest narrow element", INT_MAX, 846, 8, 300, 300, BarcodeStatusNoPicture},
        {"tallest bars", 33, INT_MAX, 8, 300, 300, BarcodeStatusNoPicture},
        {"largest font", 33, 846, 16777207, 300, 300, BarcodeStatusNoPicture},
        {"finest resolution", 33, 846, 8, INT_MAX, INT_MAX, BarcodeStatusNoPicture},
        {"a size past its field at one dot per inch", 40000000, 846, 8, 1, 1, BarcodeStatusNoPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarcodeLibrary library(BarcodeCode128);
        BarcodeParameters record{};
        std::strcpy(record.text, "A12");
        record.textLength = 3;
        std::strcpy(record.fontName, "Arial");
        record.narrowWidth = c.narrow;
        record.barHeight = c.barHeight;
        record.fontSize = c.fontSize;
        record.dpiX = c.dpiX;
        record.dpiY = c.dpiY;
        record.ratio = 25;
        record.options = BarcodeAlways;
        record.version = BARCODE_RECORD_VERSION;
        METAFILEPICT result{};
        int status = 1;
        library.call(record, result, status);
        EXPECT_EQ(status, c.status);
        if (c.status == 0) {
            EXPECT_GT(result.xExt, 0);
            EXPECT_GT(result.yExt, 0);
        }
        EXPECT_EQ(result.hMF != nullptr, c.status == 0);
        if (result.hMF)
            DeleteMetaFile(result.hMF);
    }
}

// Wine's handle table hands out the slot freed last first: after a barcode that frees everything it made,
// the next object lands in the slot it landed in after the first barcode; every object left behind would
// move it on.
TEST_F(BarcodeBinding, AThousandBarcodesLeaveNoGraphicsObjectBehind)
{
    CurrentFolder here(LibraryFolder());
    Canvas canvas(900, 400);
    BarcodeSettings settings;
    settings.type = BarcodeEan13;
    settings.supplement = "12";
    settings.quietZones = 1;
    auto probe = [] {
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        const uintptr_t slot = reinterpret_cast<uintptr_t>(brush) & 0xFFFF;
        DeleteObject(brush);
        return slot;
    };
    const IntRect rect(0, 0, 900, 400);
    DrawBarcode(canvas.dc, rect, "400638133393", "Part 1", settings, nullptr, nullptr, {});
    const uintptr_t before = probe();
    int failures = 0;
    for (int i = 0; i < 1000; ++i)
        failures += DrawBarcode(canvas.dc, rect, "400638133393", "Part 1", settings, nullptr, nullptr, {}) != 0;
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(probe(), before);
}

TEST_F(BarcodeBinding, TheTableNamesTheFilesAndEntriesOurLibrariesAreBuiltUnder)
{
    // name:file:entry:family rows of the build (plugins/barcodes/Barcodes.cmake).
    std::stringstream rows(BARCODE_LIBRARY_ROWS);
    std::string row;
    int libraries = 0;
    while (std::getline(rows, row, ';')) {
        std::vector<std::string> parts;
        std::stringstream fields(row);
        for (std::string part; std::getline(fields, part, ':');)
            parts.push_back(part);
        ASSERT_EQ(parts.size(), 4u);
        const std::string file = parts[1] + ".DLL";
        int rowsOfFile = 0;
        for (int i = 0; BarcodeTypeTable[i].libraryFile; ++i)
            if (file == BarcodeTypeTable[i].libraryFile) {
                EXPECT_EQ(parts[2], BarcodeTypeTable[i].entryName) << file;
                ++rowsOfFile;
            }
        EXPECT_GT(rowsOfFile, 0) << file;
        ++libraries;
    }
    EXPECT_EQ(libraries, 8);
    int rowsInTable = 0;
    while (BarcodeTypeTable[rowsInTable].libraryFile)
        ++rowsInTable;
    EXPECT_EQ(rowsInTable, BarcodeTypeCount);
    EXPECT_STREQ(BarcodeTypeTable[BarcodeDiscrete].libraryFile, "");
    EXPECT_STREQ(BarcodeTypeTable[BarcodePdf417].libraryFile, "");
}

}  // namespace

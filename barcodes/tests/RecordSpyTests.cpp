// The record DrawBarcode hands the library, as the spy library saw it: each case's record is appended to
// build/barcodes/spy/records.bin and its name to cases.txt, and decode_records.py (Python's struct, apart
// from our header) checks every field (barcodes_record_layout). Here: where the spy's picture lands.

#include "barcodes/BarcodeSettings.h"
#include "barcodes/DrawBarcode.h"
#include "barcodes/tests/BarcodeTestKit.h"
#include "database/tests/DatabaseTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace barcodetest;

const char* const SpyFolder = BINARY_DIR "/barcodes/spy";

struct SpyCase {
    const char* name;
    std::function<void(BarcodeSettings&)> settings;
    const char* text = "PART-17";
    const char* comment = nullptr;
    IntRect rect = IntRect(60, 120, 660, 420);
    const Colour* bar = nullptr;
    const Colour* back = nullptr;
};

TEST(RecordSpy, EachCaseHandsTheSpyItsRecord)
{
    dbtest::Prepare();
    CreateDirectoryA(SpyFolder, nullptr);
    const std::string records = std::string(SpyFolder) + "/records.bin";
    DeleteFileA(records.c_str());
    SetEnvironmentVariableA("BARCODE_SPY_FILE", records.c_str());
    static const Colour red(255, 0, 0), yellow(255, 255, 0);
    auto code128 = [](BarcodeSettings& s) { s.type = BarcodeCode128; };
    const std::string long120(120, '7');
    const SpyCase cases[] = {
        {"defaults", code128},
        {"ean13-supplement", [](BarcodeSettings& s) { s.type = BarcodeEan13; s.supplement = "12"; }, "123456789012"},
        {"upca-empty-supplement", [](BarcodeSettings& s) { s.type = BarcodeUpcA; }, "01234567890"},
        {"angle-90", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.angle = 90; }},
        {"angle-minus-45", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.angle = -45; }},
        {"angle-180", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.angle = 180; }},
        {"angle-270", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.angle = 270; }},
        {"angle-44.9", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.angle = 44.9; }},
        {"angle-765", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.angle = 765; }},
        {"ratio-2.3", [](BarcodeSettings& s) { s.type = BarcodeCode39; s.ratio = 2.3; }},
        {"sizes", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.widthFactor = 1.5; s.barHeight = 10; s.gain = 30; }},
        {"no-text", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.showText = 0; }},
        {"text-above", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.textAbove = 1; }},
        {"comment-below", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.commentAbove = 0; }, "PART-17", "Item"},
        {"comment-hidden", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.showComment = 0; }, "PART-17", "Item"},
        {"quiet-bearer-check", [](BarcodeSettings& s) { s.type = BarcodeInterleaved; s.quietZones = 1; s.bearerBars = 1; s.checksum = 1; }, "123456"},
        {"no-stop-start", [](BarcodeSettings& s) { s.type = BarcodeCode39; s.stopStart = 0; }},
        {"full-ascii", [](BarcodeSettings& s) { s.type = BarcodeCode39Full; s.stopStart = 0; }},
        {"bookland", [](BarcodeSettings& s) { s.type = BarcodeBookland; s.stopStart = 0; }, "0306406152"},
        {"gs1-128", [](BarcodeSettings& s) { s.type = BarcodeGs1128; s.stopStart = 0; }, "(01)09501101530003"},
        {"font", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.fontName = "Liberation Sans Narrow Bold Italic"; s.fontSize = 12; s.styleFlag1 = 1; s.styleFlag2 = 1; }},
        {"font-without-size", [](BarcodeSettings& s) { s.type = BarcodeCode128; s.fontName = "Arial"; s.styleFlag1 = 1; }},
        {"colours", code128, "PART-17", nullptr, IntRect(60, 120, 660, 420), &red, &yellow},
        {"long-text", code128, long120.c_str()},
        {"long-comment", code128, "PART-17", long120.c_str()},
    };
    FILE* names = std::fopen((std::string(SpyFolder) + "/cases.txt").c_str(), "w");
    ASSERT_NE(names, nullptr);
    CurrentFolder here(LibraryFolder("/spy"));
    for (const SpyCase& c : cases) {
        Canvas canvas(700, 500);
        BarcodeSettings settings;
        c.settings(settings);
        EXPECT_EQ(DrawBarcode(canvas.dc, c.rect, c.text, c.comment, settings, c.bar, c.back, {}), 0) << c.name;
        std::fprintf(names, "%s\n", c.name);
    }
    std::fclose(names);
    SetEnvironmentVariableA("BARCODE_SPY_FILE", nullptr);
}

// The spy answers 30 by 10 dots: bottom alignment in a rectangle ending at 100 puts its top at 90, and it
// is centred across, clipped to the rectangle, and placed at the right and top by the other alignments.
TEST(RecordSpy, ThePictureIsPlacedByTheAlignments)
{
    dbtest::Prepare();
    CurrentFolder here(LibraryFolder("/spy"));
    BarcodeSettings settings;
    settings.type = BarcodeCode128;
    struct Case {
        BarcodePlacement placement;
        IntRect rect;
        IntRect inked;
    };
    const Case cases[] = {
        {{0, 1}, IntRect(10, 20, 110, 100), IntRect(45, 90, 75, 100)},
        {{1, 2}, IntRect(10, 20, 110, 100), IntRect(80, 20, 110, 30)},
        {{2, 0}, IntRect(10, 20, 110, 100), IntRect(10, 55, 40, 65)},
        {{0, 0}, IntRect(10, 20, 30, 26), IntRect(10, 20, 30, 26)},
    };
    for (const Case& c : cases) {
        Canvas canvas(200, 140);
        DrawBarcode(canvas.dc, c.rect, "1", nullptr, settings, nullptr, nullptr, c.placement);
        EXPECT_EQ(canvas.darkCount(c.inked), c.inked.width() * c.inked.height()) << c.placement.hAlign << c.placement.vAlign;
        EXPECT_EQ(canvas.darkCount(IntRect(0, 0, 200, 140)), c.inked.width() * c.inked.height());
    }
}

}  // namespace

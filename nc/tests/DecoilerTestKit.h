/*
 * Runs a DecoilerRun against small known tables and turns the recording plug-in's binary log into
 * values a test can compare. A test fills the job through addItem and addSheet, calls run, then
 * reads the outcome from the report, from shown and from calls(). The environment is the channel
 * to the plug-in: SetUp puts the log's path in RECDECOILER_LOG before a run starts, and tests set
 * further variables to change the plug-in's answers. ReadLog parses the log, ProcessCodes
 * condenses it to the order of codes, and Processed picks the records of one code, whose bytes
 * block() views as a struct.
 */
#pragma once
// The decoiler tests' fixture: a database with two sheet materials, a seam, a connector and a stiffener;
// job items with straight pieces; the built recdecoiler and the bad set by path; and the recorder's log read
// back call by call.

#include "jobs/Job.h"
#include "jobs/tests/JobRecordKit.h"
#include "nc/DecoilerRun.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"
#include "plugins/common/DecoilerAbi.h"
#include "tables/components/Connector.h"
#include "tables/components/Seam.h"
#include "tables/components/Stiffener.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace decoilertest {

inline String DecoilerPath(const char* name)
{
    return String(BINARY_DIR "/plugins/decoiler/").plus(name);
}

// One call the recorder logged.
struct LoggedCall {
    int call = 0;       // 1 IsBrx, 2 Create, 3 Process, 4 Retrieve, 5 Destroy
    int code = 0;
    int argument = 0;
    std::string bytes;
    // A text logged with a negative length is nullopt, which keeps it apart from a text of length
    // 0.
    std::vector<std::optional<std::string>> texts;

    // Copies the bytes into a zeroed Block, so a shorter record leaves the remaining fields zero
    // and a longer one is cut off. Block must be trivially copyable.
    template <class Block> Block block() const
    {
        Block out{};
        std::memcpy(&out, bytes.data(), std::min(bytes.size(), sizeof out));
        return out;
    }
    const DplPieceRecord piece() const { return block<DplPieceRecord>(); }
};

// A record is four 32-bit words (call, code, argument, byte count), then the bytes, then the
// texts, each behind its own length. Reading ends at the first header that is not whole, so an
// absent or empty log gives no calls.
inline std::vector<LoggedCall> ReadLog(const std::string& path)
{
    std::vector<LoggedCall> calls;
    std::ifstream in(path, std::ios::binary);
    auto word = [&](int32_t& value) { return bool(in.read(reinterpret_cast<char*>(&value), sizeof value)); };
    for (;;) {
        int32_t head[4];
        if (!word(head[0]) || !word(head[1]) || !word(head[2]) || !word(head[3]))
            break;
        LoggedCall call{head[0], head[1], head[2], std::string(size_t(head[3]), '\0'), {}};
        in.read(call.bytes.data(), head[3]);
        // The log does not store how many texts follow; it is worked out from the call and code.
        // This must match what the recorder writes, or the reading slips out of step and later
        // records turn to nonsense.
        int texts = 0;
        if (call.call == 3)
            texts = call.code == DplJobStart || call.code == DplJobEnd || call.code == DplPiece || call.code == DplQuery
                        ? 2 : call.code == DplMaterial ? 1 : 0;
        for (int i = 0; i < texts; ++i) {
            int32_t n = 0;
            word(n);
            if (n < 0) {
                call.texts.push_back(std::nullopt);
                continue;
            }
            std::string text(size_t(n), '\0');
            in.read(text.data(), n);
            call.texts.push_back(text);
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

// The Process codes in order, one letter-free word each: "0 2 10 11 9 7 3 1".
inline std::string ProcessCodes(const std::vector<LoggedCall>& calls)
{
    std::string codes;
    for (const LoggedCall& call : calls)
        if (call.call == 3)
            codes += (codes.empty() ? "" : " ") + std::to_string(call.code);
    return codes;
}

// Returns copies, so the result may be kept when the argument was a temporary, as in
// Processed(calls(), DplPiece).
inline std::vector<LoggedCall> Processed(const std::vector<LoggedCall>& calls, int code)
{
    std::vector<LoggedCall> out;
    for (const LoggedCall& call : calls)
        if (call.call == 3 && call.code == code)
            out.push_back(call);
    return out;
}

class DecoilerTest : public jobtest::JobRecordTest {
protected:
    // Indexes into the material table, in the order SetUp fills it.
    enum : int { Galv = 0, Alu = 1 };
    DecoilerSettings settings;
    Job job;
    std::string log;
    struct Shown {
        std::string text, details, caption;
        unsigned type;
    };
    // Filled by the show hook in run and not cleared there, so a test with several runs clears it
    // in between.
    std::vector<Shown> shown;

    void SetUp() override
    {
        JobRecordTest::SetUp();
        db->loaded = 1;
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("GALV", {{0.8, 22}, {1.0, 20}}),
                                               materialtest::MakeMaterial("ALU", {{1.0, 18}})});
        // ALU has one gauge, so index (1, 1) has no entry and the null test skips it.
        for (int m = 0; m < 2; ++m)
            for (int g = 0; g < 2; ++g)
                if (Gauge* gauge = MaterialsOf(*db)->gauge(m, g))
                    gauge->sheetSizes = {Size(2500, 1250)};
        Seam* seam = new Seam("PITTS", 8, 12);
        seam->decoilerOption1 = 2;
        seam->decoilerOption2 = 5;
        SeamsOf(*db)->add(seam);
        auto* connector = new RectangularConnector("TDC");
        // Both allowances lie below 50, the limit of shape 3, while 30 just equals the limit of
        // shape 2.
        connector->allowanceW = 30;
        connector->allowanceD = 40;
        connector->reserved1 = 1;
        connector->reserved3 = 3;
        ConnectorsOf(*db)->add(connector);
        auto* stiffener = new Stiffener("ROD");
        stiffener->stiffening = 1;
        stiffener->endStiffening = 3;
        stiffener->coilValue = 2.5;
        StiffenersOf(*db)->add(stiffener);

        settings.pluginFile = DecoilerPath("recdecoiler.DPL");
        settings.outputToCnc = 0;
        settings.outputFolder = folder.withoutSlash();
        settings.outputExtension = "dat";
        settings.windowChoice = 1;          // remainders allowed
        settings.windowValuesB[0] = 500;    // longer than 500
        settings.windowValuesA[0] = 30;     // offset limits of shapes 2, 3, 4
        settings.windowValuesA[1] = 50;
        settings.windowValuesA[2] = 60;
        job.header.name = "J100";
        log = std::string(folder.path.c_str()) + "decoiler.log";
        // Otherwise calls() could return records of an earlier run.
        DeleteFileA(log.c_str());
        SetEnvironmentVariableA("RECDECOILER_LOG", log.c_str());
        // A null value removes the variable. Tests set these without resetting them, so the next
        // test starts by clearing them.
        for (const char* name : {"RECDECOILER_SEAM_COUNT", "RECDECOILER_CUSTOM", "RECDECOILER_REFUSE", "BADDECOILER_LOG"})
            SetEnvironmentVariableA(name, nullptr);
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("RECDECOILER_LOG", nullptr);
        JobRecordTest::TearDown();
    }

    // A made straight: pieces around the girth given by their girth and bends.
    JobItem* addItem(const char* name, int quantity, int material, int gauge, double fullLength, int fullCount,
                     double remainder, std::initializer_list<std::pair<double, std::vector<double>>> pieces)
    {
        auto* item = new JobItem;
        item->itemName = name;
        item->itemType = 2;
        item->quantity = quantity;
        item->material = material;
        item->gauge = gauge;
        item->blankList = new DuctSplit;
        item->blankList->sectionLength = fullLength;
        item->blankList->fullSections = fullCount;
        item->blankList->remainder = remainder;
        // Pieces are numbered from 1 in the order given.
        int number = 0;
        for (const auto& [girth, bends] : pieces)
            item->blankList->addPiece(girth, bends, ++number);
        job.items.insertAt(item, -1);
        return item;
    }
    Sheet* addSheet(const char* name, int material, int gauge, double w, double h)
    {
        auto* sheet = new Sheet(material, gauge, nesttest::SheetOutline(w, h, name), nullptr, nullptr);
        job.sheets.insertAt(sheet, -1);
        return sheet;
    }
    // Runs the job through a run made on the given path.
    int run(const char* path, bool sheets, bool unattended, DecoilerReport* report = nullptr)
    {
        DecoilerRun decoiler(path, settings);
        // Collects messages in place of showing them, so an attended run does not wait for a user.
        decoiler.show = [this](const char* text, const char* details, const char* caption, unsigned type) {
            shown.push_back({text, details, caption, type});
        };
        int answer = decoiler.run(&job, sheets, unattended);
        // Copied out here because the run object ends with this function.
        if (report)
            *report = decoiler.report();
        return answer;
    }
    String outputFile() const { return folder / "J100.dat"; }
    std::vector<LoggedCall> calls() const { return ReadLog(log); }
};

}  // namespace decoilertest

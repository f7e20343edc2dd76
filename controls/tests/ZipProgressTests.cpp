// A zip archive made inside a progress box, as the support archive and the backup make theirs: the box
// shows the library's progress and status line, and its Cancel stops the archive, which then never
// appears.

#include "ControlHost.h"

#include "controls/ProgressBox.h"
#include "controls/StaticText.h"
#include "foundation/ZipLibrary.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace testkit;

namespace {

struct ZipJob {
    // The box calls this with its stop flag, and extra leads back to the box itself. Handing both
    // to the library lets it report progress and notice Cancel while it compresses.
    int work(std::atomic<int>* stop, void* extra)
    {
        auto* box = ProgressBox::of(extra);
        ZipLibrary zip;
        zip.setProgress(box, 1, stop);
        made = zip.open(archive.c_str(), ZipCreate);
        // Once a step fails, the && skips those after it, so made ends as 1 only if opening,
        // ordering and compressing all succeeded. close runs either way.
        for (const String& source : sources)
            made = made && zip.orderFile(source.c_str(), FileNamePart(source.c_str(), false).c_str(), 0);
        made = made && zip.compress(nullptr, nullptr, 2, 0, -1, nullptr);
        zip.close();
        return made;
    }
    String archive;
    std::vector<String> sources;
    int made = 0;
};

struct ZipInABox : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        host = new ControlHost();
        // The fixed seed gives the same bytes on every run. Sixteen letters carry about 4 bits per
        // byte, so each file of 2 << 20 = 2097152 bytes shrinks to roughly half at best and gives
        // the library real work.
        std::mt19937 random(7);
        for (const char* name : {"one.bin", "two.bin", "three.bin"}) {
            std::string bytes(2 << 20, '\0');
            for (char& c : bytes)
                c = char('a' + random() % 16);
            job.sources.push_back(dir / name);
            ASSERT_TRUE(WriteBytes(job.sources.back().c_str(), bytes));
        }
        job.archive = dir / "support.zip";
    }
    void TearDown() override
    {
        // Messages are pumped after the delete to clear those still queued.
        delete host;
        PumpMessages(5);
    }
    ScratchFolder dir;
    ZipJob job;
    ControlHost* host = nullptr;
};

TEST_F(ZipInABox, TheBoxShowsTheLibrarysProgress)
{
    ProgressBox box(host, &job, &ZipJob::work, 0);
    std::vector<std::string> statuses;
    bool photographed = false;
    ModalScript script;
    // Returning false keeps this step current, so it polls the box again at the next tick until
    // the script is stopped.
    script.then([&] {
        if (!box.handle())
            return false;
        std::string status = WindowText(box.statusLabel()->handle());
        // Only changes are recorded, as many ticks see the same status.
        if (statuses.empty() || statuses.back() != status)
            statuses.push_back(status);
        if (!photographed && status.rfind("Compressing", 0) == 0) {
            SaveScreenshot("zip-progress-box");
            photographed = true;
        }
        return false;
    });
    // The script must be started first, because run does not return until the box is finished.
    script.start(10);
    box.run(1);
    script.stop();
    EXPECT_EQ(job.made, 1);
    EXPECT_EQ(box.resultCode(), 0);
    EXPECT_TRUE(FileExists(job.archive.c_str()));
    EXPECT_DOUBLE_EQ(box.progressBar()->percentage(), 100);
    bool sawCompressing = false;
    for (const std::string& s : statuses)
        sawCompressing = sawCompressing || s.rfind("Compressing ", 0) == 0;
    EXPECT_TRUE(sawCompressing);
}

TEST_F(ZipInABox, CancelStopsTheArchive)
{
    ProgressBox box(host, &job, &ZipJob::work, 0);
    ModalScript script;
    // Waiting for the status makes Cancel arrive during compression. Returning true moves the
    // script on to the click.
    script.then([&] {
        return box.handle() && WindowText(box.statusLabel()->handle()).rfind("Compressing", 0) == 0;
    }).then([&] {
        ClickItem(box.handle(), IDCANCEL);
        return true;
    });
    script.start(10);
    box.run(1);
    // The stopped compress makes the job answer 0, the box reports -1 instead of 0, and no archive
    // is left on disk.
    EXPECT_EQ(job.made, 0);
    EXPECT_EQ(box.resultCode(), -1);
    EXPECT_FALSE(FileExists(job.archive.c_str()));
}

} // namespace

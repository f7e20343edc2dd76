// The poll thread: settings change while it runs, even while it waits inside a send, and it ends on request.

#include "programs/nclink/NcLinkPollThread.h"
#include "programs/nclink/tests/LinkTestKit.h"

using namespace linkkit;

namespace {

class CountingObserver : public NcLinkObserver {
public:
    void stateShown() override { ++shown; }
    std::atomic<int> shown{0};
};

} // namespace

// Change Settings parks the poll thread at a checkpoint, reopens the port and lets it go on. The thread is
// parked even when it is stuck waiting for an output queue that XOFF keeps full, and it ends on request.
TEST_F(LinkTest, ChangeSettingsParksThePollThread)
{
    WriteBytes(cncFile("42.B3").c_str(), "N1\r\nN2\r\n");
    CountingObserver observer;
    engine->setObserver(&observer);
    port.feed("DOWNLOAD PROGRAM :42\r\n");
    {
        NcLinkPollThread thread(*engine);
        ASSERT_NE(thread.start(), nullptr);
        for (int i = 0; i < 500 && engine->state() != LinkDownloadCompleted; ++i)
            Sleep(2);
        ASSERT_EQ(engine->state(), LinkDownloadCompleted);

        NcLinkSettings changed = engine->currentSettings();
        changed.baudRate = "9600";
        engine->changeSettings(changed);
        EXPECT_EQ(port.openLog.size(), 2u);
        EXPECT_EQ(port.state.BaudRate, 9600u);
        EXPECT_EQ(engine->showState().title.c_str(), std::string("ZOVIZ COM1:9600,N,8,1,Xon/Xoff"));

        // The controller holds the line while bytes wait in the output queue: the next send waits forever.
        thread.pausePolling();
        port.setOutputQueue(3);
        port.setHoldFlags(HoldXoff);
        port.feed("XYZ\r\n");
        thread.resumePolling();
        int queries = port.statusQueries;
        for (int i = 0; i < 500 && port.statusQueries < queries + 50; ++i)
            Sleep(2);
        ASSERT_GE(port.statusQueries, queries + 50) << "the poll thread should be waiting for the queue";
        changed.baudRate = "4800";
        engine->changeSettings(changed);
        EXPECT_EQ(port.state.BaudRate, 4800u);
        EXPECT_EQ(port.openLog.size(), 3u);
    }
    EXPECT_GE(observer.shown.load(), 2);
}

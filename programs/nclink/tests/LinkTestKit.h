#pragma once
// A link on the in-memory port: a scratch working folder with an NC folder, settings pointing there, an
// engine on a clock the test moves, and a record of what the engine showed.

#include "foundation/Hooks.h"
#include "foundation/tests/TestKit.h"
#include "programs/nclink/FakeSerialPort.h"
#include "programs/nclink/NcLinkEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linkkit {

using testkit::ReadBytes;
using testkit::WriteBytes;

// What the engine told the window.
class Recorder : public NcLinkObserver {
public:
    void displayText(const String& text) override { display += text.c_str(); }
    void stateShown() override { shown.push_back(engine ? engine->state() : -1); }
    void titleChanged(const String& title) override { titles.emplace_back(title.c_str()); }

    NcLinkEngine* engine = nullptr;
    std::string display;
    std::vector<int> shown;
    std::vector<std::string> titles;
};

// Public, so that tables of cases can hold steps that work on the fixture.
class LinkTest : public ::testing::Test {
public:
    void SetUp() override
    {
        savedFolder = WorkingFolder();
        SetWorkingFolder(dir.path.c_str());
        CreateDirectoryA(cnc().c_str(), nullptr);
        settings.uploadPath = cnc().c_str();
        settings.downloadPath = cnc().c_str();
        settings.transmitDelay = 0;
        remake();
    }
    void TearDown() override
    {
        engine.reset();
        SetWorkingFolder(savedFolder.c_str());
    }

    // A new engine on the current settings, its port opened and the dialogue begun.
    void remake()
    {
        engine.reset();
        engine = std::make_unique<NcLinkEngine>(port, settings);
        engine->setClock([this] { return clockNow += clockStep; });
        engine->setPause([this](double seconds) {
            pauses.push_back(seconds);
            if (onPause)
                onPause();
            clockNow += seconds;
        });
        recorder.engine = engine.get();
        engine->setObserver(&recorder);
        engine->openPort();
        engine->begin();
    }

    std::string cnc() const { return std::string(dir.path.c_str()) + "cnc/"; }
    std::string cncFile(const char* name) const { return cnc() + name; }

    // Poll cycles until nothing moves: nothing read, nothing written, no download going on.
    void settle(int limit = 10000)
    {
        for (int quiet = 0, i = 0; i < limit && quiet < 3; ++i) {
            bool active = engine->poll() != 0 || engine->state() == LinkDownloading;
            quiet = active ? 0 : quiet + 1;
        }
    }
    // The controller sends lines (each ended by CR LF), then the link runs until it is quiet.
    void send(std::initializer_list<const char*> lines)
    {
        for (const char* text : lines)
            port.feed(std::string(text) + "\r\n");
        settle();
    }

    testkit::ScratchFolder dir;
    std::string savedFolder;
    FakeSerialPort port;
    NcLinkSettings settings;
    Recorder recorder;
    std::unique_ptr<NcLinkEngine> engine;
    double clockNow = 1000.0;
    double clockStep = 0.0; // seconds each reading of the clock moves on
    std::vector<double> pauses; // every pause the engine made, in seconds; each moves the clock on
    std::function<void()> onPause;
};

} // namespace linkkit

// Runs the link on a real serial port without a window, for the end-to-end test: the settings are read from
// the working folder as the program reads them, the poll thread runs, a refresh every 100 ms prints each
// new state, and commands come on standard input, one per line, each answered by one line:
//   set FIELD VALUE   changes a copy of the settings (port, baud, parity, data, stop, flow, upload, download,
//                     extension, txdelay, chardelay, linedelay, sot, sotchar, logfile, writelog)
//   apply             Change Settings with that copy           -> APPLIED title
//   test              the Test button                          -> TEST
//   log PATH / endlog the "Log" check box on and off           -> LOG 1|0 / ENDLOG
//   status            -> STATUS state text
//   quit (or the end of the input): the program's shutdown     -> BYE
// Unasked it prints READY title, STATE state text, TITLE title and MESSAGE caption|text.
//
// Usage: nclink_drive WORKING_FOLDER SETTINGS_NAME CNC_FOLDER

#include "foundation/Hooks.h"
#include "programs/nclink/NcLinkEngine.h"
#include "programs/nclink/NcLinkPollThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::mutex printLock;

void Print(const std::string& line)
{
    std::lock_guard<std::mutex> guard(printLock);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int ShowMessage(const char* text, const char* caption, unsigned)
{
    std::string flat(text ? text : "");
    for (char& c : flat)
        if (c == '\r' || c == '\n')
            c = ' ';
    Print(std::string("MESSAGE ") + (caption ? caption : "") + "|" + flat);
    return AnswerOk;
}

class Reporter : public NcLinkObserver {
public:
    explicit Reporter(NcLinkEngine& engine) : engine(engine) {}

    void stateShown() override { report(); }
    void titleChanged(const String& title) override { Print(std::string("TITLE ") + title.c_str()); }

    // Prints the state when it differs from the one printed last.
    void report()
    {
        LinkStatus status = engine.showState();
        std::string line = std::to_string(status.state) + " " + status.text.c_str();
        std::lock_guard<std::mutex> guard(lastLock);
        if (line == last)
            return;
        last = line;
        Print("STATE " + line);
    }

private:
    NcLinkEngine& engine;
    std::mutex lastLock;
    std::string last;
};

bool SetField(NcLinkSettings& s, const std::string& field, const std::string& value)
{
    struct Text {
        const char* name;
        String NcLinkSettings::*member;
    } const texts[] = {
        {"port", &NcLinkSettings::port},       {"baud", &NcLinkSettings::baudRate},
        {"parity", &NcLinkSettings::parity},   {"data", &NcLinkSettings::dataBits},
        {"stop", &NcLinkSettings::stopBits},   {"flow", &NcLinkSettings::flowControl},
        {"upload", &NcLinkSettings::uploadPath}, {"download", &NcLinkSettings::downloadPath},
        {"extension", &NcLinkSettings::fileExtension}, {"logfile", &NcLinkSettings::logFile},
    };
    struct Number {
        const char* name;
        int NcLinkSettings::*member;
    } const numbers[] = {
        {"txdelay", &NcLinkSettings::transmitDelay}, {"chardelay", &NcLinkSettings::characterDelay},
        {"linedelay", &NcLinkSettings::lineDelay},   {"sot", &NcLinkSettings::sendStartCode},
        {"writelog", &NcLinkSettings::writeLog},
    };
    for (const Text& text : texts)
        if (field == text.name) {
            s.*text.member = value.c_str();
            return true;
        }
    for (const Number& number : numbers)
        if (field == number.name) {
            s.*number.member = std::atoi(value.c_str());
            return true;
        }
    if (field == "sotchar") {
        s.startCharacter = static_cast<unsigned char>(std::atoi(value.c_str()));
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: nclink_drive WORKING_FOLDER SETTINGS_NAME CNC_FOLDER\n");
        return 2;
    }
    TheFoundationHooks().message = &ShowMessage;
    String folder(argv[1]);
    if (folder.lastChar() != '/' && folder.lastChar() != '\\')
        folder.appendChar('/');
    SetWorkingFolder(folder.c_str());
    RegisterNcLinkTypes();

    NcLinkSettings settings;
    settings.name = SettingsNameFromArgument(argv[2]);
    settings.load(WorkingFolder(), argv[3]);

    Win32SerialPort port;
    NcLinkEngine engine(port, settings);
    Reporter reporter(engine);
    engine.setObserver(&reporter);
    engine.openPort();
    engine.begin();
    NcLinkSettings pending = engine.currentSettings();

    NcLinkPollThread poller(engine);
    poller.start();
    std::atomic<bool> running{true};
    std::thread refresh([&] {
        while (running.load()) {
            reporter.report();
            Sleep(100);
        }
    });
    Print(std::string("READY ") + engine.showState().title.c_str());

    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string command(buffer);
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        std::string word = command.substr(0, command.find(' '));
        std::string rest = command.size() > word.size() ? command.substr(word.size() + 1) : "";
        if (word == "set") {
            std::string field = rest.substr(0, rest.find(' '));
            std::string value = rest.size() > field.size() ? rest.substr(field.size() + 1) : "";
            Print(SetField(pending, field, value) ? "SET " + field : "UNKNOWN " + field);
        } else if (word == "apply") {
            engine.changeSettings(pending);
            Print(std::string("APPLIED ") + engine.showState().title.c_str());
        } else if (word == "test") {
            engine.requestLoopBackTest();
            Print("TEST");
        } else if (word == "log") {
            Print(engine.startActivityLog(rest.c_str()) ? "LOG 1" : "LOG 0");
        } else if (word == "endlog") {
            engine.endActivityLog();
            Print("ENDLOG");
        } else if (word == "status") {
            LinkStatus status = engine.showState();
            Print("STATUS " + std::to_string(status.state) + " " + status.text.c_str());
        } else if (word == "quit") {
            break;
        } else {
            Print("UNKNOWN " + word);
        }
    }
    running.store(false);
    refresh.join();
    poller.stop();
    engine.shutdown();
    Print("BYE");
    return 0;
}

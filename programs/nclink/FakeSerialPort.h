#pragma once
// A serial port in memory, for running the link without a cable: the test feeds what the controller sends,
// reads back what the link wrote, sets the hold flags a real line would show, and makes any one call fail.

#include "programs/nclink/SerialPort.h"

#include <atomic>
#include <string>
#include <vector>

class FakeSerialPort : public SerialPort {
public:
    // The calls that can be made to fail, by name.
    enum Call { Open, Close, Purge, SetBufferSizes, GetState, BuildState, SetState, SetTimeouts, ClearError, Read, Write, CallCount };

    bool open(const char* name) override;
    bool isOpen() const override { return opened; }
    bool close() override;
    bool probe(const char* name) override;
    bool purge(uint32_t flags) override;
    bool setBufferSizes(uint32_t input, uint32_t output) override;
    bool getState(DCB& dcb) override;
    bool buildState(const char* text, DCB& dcb) override;
    bool setState(const DCB& dcb) override;
    bool setTimeouts(const COMMTIMEOUTS& timeouts) override;
    bool clearError(uint32_t& errors, COMSTAT& status) override;
    bool read(void* buffer, uint32_t size, uint32_t& got) override;
    bool write(const void* data, uint32_t size, uint32_t& written) override;
    uint32_t lastError() const override { return error; }

    // --- the controller's side
    // Bytes the controller sends; the link finds them in the input queue.
    void feed(const std::string& bytes) { input += bytes; }
    // Everything the link has written so far, and taking it out.
    const std::string& sent() const { return output; }
    std::string takeSent();
    // The status flags the next status query reports (bit 0 CTS hold ... bit 4 XOFF sent, as COMSTAT packs
    // them). While XOFF hold is set the output queue does not drain.
    void setHoldFlags(unsigned bits) { holdBits = bits; }
    // Bytes the next status query shows as still in the output queue; they drain at the query after it.
    void setOutputQueue(uint32_t bytes) { outputQueue = bytes; }
    // While held, the output queue keeps what it holds, as a UART does while the controller holds CTS.
    void setOutputHeld(bool held) { outputHeld = held; }

    // --- failures
    // The call fails with the platform error number from now on (0 lets it work again).
    void failCall(Call call, uint32_t errorNumber) { failures[call] = errorNumber; }
    // Names open() and probe() refuse, as ports another program holds.
    std::vector<std::string> busyNames;

    // --- what the link did
    std::string openedName;
    std::vector<std::string> openLog;   // every name open() was asked for
    std::vector<uint32_t> purges;       // the flags of every purge, in order
    uint32_t inputSize = 0, outputSize = 0;
    DCB state{};                        // the last state set
    bool stateSet = false;
    COMMTIMEOUTS timeouts{};
    std::atomic<int> statusQueries{0}; // read by a test while the poll thread runs
    int writeCalls = 0;

private:
    bool failing(Call call);

    bool opened = false;
    uint32_t error = 0;
    uint32_t failures[CallCount] = {};
    std::string input;
    std::string output;
    unsigned holdBits = 0;
    uint32_t outputQueue = 0;
    bool outputHeld = false;
};

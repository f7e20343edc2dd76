/*
 * Plays the serial line in memory: bytes fed by the test wait in input until read takes them, and
 * written bytes pile up in output. Except for probe, the port calls reset error and consult
 * failing, which turns a preset number into a failed call. The output queue is a mere count that
 * write raises and clearError lets run dry. Purge, clearError, read and write need an opened port;
 * the settings calls do not.
 */
#include "programs/nclink/FakeSerialPort.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned XoffHoldBit = 8;

} // namespace

// A zero in failures lets the call through; another number stays there, so the call keeps failing
// until the test resets it.
bool FakeSerialPort::failing(Call call)
{
    if (failures[call] == 0)
        return false;
    error = failures[call];
    return true;
}

bool FakeSerialPort::open(const char* name)
{
    openLog.emplace_back(name ? name : "");
    error = 0;
    if (opened) {
        error = ERROR_BUSY;
        return false;
    }
    if (failing(Open) || std::find(busyNames.begin(), busyNames.end(), openLog.back()) != busyNames.end()) {
        // failing has already put a preset number into error; zero here means the name was found
        // among busyNames.
        if (error == 0)
            error = ERROR_ACCESS_DENIED;
        return false;
    }
    opened = true;
    openedName = openLog.back();
    return true;
}

bool FakeSerialPort::close()
{
    error = 0;
    // A failed close leaves opened true, so isOpen still answers true afterwards.
    if (failing(Close))
        return false;
    opened = false;
    return true;
}

bool FakeSerialPort::probe(const char* name)
{
    // Asks the same two questions as open, without touching openLog, error or opened.
    return !failures[Open] && std::find(busyNames.begin(), busyNames.end(), std::string(name ? name : "")) == busyNames.end();
}

bool FakeSerialPort::purge(uint32_t flags)
{
    error = 0;
    if (!opened) {
        error = ERROR_INVALID_HANDLE;
        return false;
    }
    if (failing(Purge))
        return false;
    purges.push_back(flags);
    // Zeroes the count alone; the bytes stay in output, and sent still returns them.
    if (flags & PURGE_TXCLEAR)
        outputQueue = 0;
    if (flags & PURGE_RXCLEAR)
        input.clear();
    return true;
}

bool FakeSerialPort::setBufferSizes(uint32_t in, uint32_t out)
{
    error = 0;
    if (failing(SetBufferSizes))
        return false;
    inputSize = in;
    outputSize = out;
    return true;
}

bool FakeSerialPort::getState(DCB& dcb)
{
    error = 0;
    if (failing(GetState))
        return false;
    dcb = state;
    dcb.DCBlength = sizeof(DCB);
    return true;
}

bool FakeSerialPort::buildState(const char* text, DCB& dcb)
{
    error = 0;
    if (failing(BuildState))
        return false;
    // The mode text is parsed by the platform's own routine: it works on no port.
    dcb.DCBlength = sizeof(DCB);
    if (!BuildCommDCBA(text, &dcb)) {
        error = GetLastError();
        return false;
    }
    return true;
}

bool FakeSerialPort::setState(const DCB& dcb)
{
    error = 0;
    if (failing(SetState))
        return false;
    state = dcb;
    stateSet = true;
    return true;
}

bool FakeSerialPort::setTimeouts(const COMMTIMEOUTS& t)
{
    error = 0;
    if (failing(SetTimeouts))
        return false;
    timeouts = t;
    return true;
}

bool FakeSerialPort::clearError(uint32_t& errors, COMSTAT& status)
{
    error = 0;
    errors = 0;
    std::memset(&status, 0, sizeof status);
    ++statusQueries;
    if (!opened) {
        error = ERROR_INVALID_HANDLE;
        return false;
    }
    if (failing(ClearError))
        return false;
    status.fCtsHold = holdBits & 1;
    status.fDsrHold = (holdBits >> 1) & 1;
    status.fRlsdHold = (holdBits >> 2) & 1;
    status.fXoffHold = (holdBits >> 3) & 1;
    status.fXoffSent = (holdBits >> 4) & 1;
    status.cbInQue = DWORD(input.size());
    // The count is reported before it drains: after a write of 12 bytes the first query shows 12
    // and the next 0.
    status.cbOutQue = outputQueue;
    // What was reported has gone down the line by the next query, unless the controller said XOFF or holds
    // the line.
    if (!(holdBits & XoffHoldBit) && !outputHeld)
        outputQueue = 0;
    return true;
}

bool FakeSerialPort::read(void* buffer, uint32_t size, uint32_t& got)
{
    error = 0;
    got = 0;
    if (!opened) {
        error = ERROR_INVALID_HANDLE;
        return false;
    }
    if (failing(Read))
        return false;
    // With 5 bytes waiting, a size of 3 takes 3 now and leaves 2. An empty input succeeds with got
    // at 0.
    got = uint32_t(std::min<size_t>(size, input.size()));
    std::memcpy(buffer, input.data(), got);
    input.erase(0, got);
    return true;
}

bool FakeSerialPort::write(const void* data, uint32_t size, uint32_t& written)
{
    error = 0;
    written = 0;
    if (!opened) {
        error = ERROR_INVALID_HANDLE;
        return false;
    }
    if (failing(Write))
        return false;
    ++writeCalls;
    output.append(static_cast<const char*>(data), size);
    outputQueue += size;
    written = size;
    return true;
}

std::string FakeSerialPort::takeSent()
{
    std::string bytes;
    bytes.swap(output);
    return bytes;
}

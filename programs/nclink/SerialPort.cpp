/*
 * Passes the port operations to the Windows communications calls on one blocking handle. Their
 * results go through answer(), which stores the error number for lastError(); probe() works on a
 * handle of its own and leaves both the open port and the stored number alone.
 */
#include "programs/nclink/SerialPort.h"

#include "foundation/String.h"

namespace {

// "COM10" and above open only through the device namespace; the short names work that way too.
String DeviceName(const char* name)
{
    String device(name);
    // Positions count from 1 and 0 means not found: "COM10" becomes "\\.\COM10", while a name that
    // already has a separator is kept as given.
    if (device.findChar('\\') == 0 && device.findChar('/') == 0)
        device.insertAt("\\\\.\\", 1);
    return device;
}

HANDLE OpenPort(const char* name)
{
    return CreateFileA(DeviceName(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

Win32SerialPort::~Win32SerialPort()
{
    close();
}

bool Win32SerialPort::answer(BOOL done)
{
    // GetLastError() has to be read before another system call replaces it; success resets the
    // number to 0.
    error = done ? 0 : GetLastError();
    return done != FALSE;
}

bool Win32SerialPort::open(const char* name)
{
    if (isOpen()) {
        error = ERROR_BUSY;
        return false;
    }
    handle = OpenPort(name);
    return answer(handle != INVALID_HANDLE_VALUE);
}

bool Win32SerialPort::close()
{
    if (!isOpen())
        return true;
    HANDLE h = handle;
    // Cleared before CloseHandle, so isOpen() is false even when closing fails, and the destructor
    // does not close the handle again.
    handle = INVALID_HANDLE_VALUE;
    return answer(CloseHandle(h));
}

bool Win32SerialPort::probe(const char* name)
{
    HANDLE h = OpenPort(name);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

bool Win32SerialPort::purge(uint32_t flags)
{
    return answer(PurgeComm(handle, flags));
}

bool Win32SerialPort::setBufferSizes(uint32_t input, uint32_t output)
{
    return answer(SetupComm(handle, input, output));
}

bool Win32SerialPort::getState(DCB& dcb)
{
    dcb.DCBlength = sizeof(DCB);
    return answer(GetCommState(handle, &dcb));
}

bool Win32SerialPort::buildState(const char* text, DCB& dcb)
{
    dcb.DCBlength = sizeof(DCB);
    return answer(BuildCommDCBA(text, &dcb));
}

bool Win32SerialPort::setState(const DCB& dcb)
{
    // SetCommState takes a non-const pointer, so it gets a copy and the caller's dcb stays const.
    DCB copy = dcb;
    return answer(SetCommState(handle, &copy));
}

bool Win32SerialPort::setTimeouts(const COMMTIMEOUTS& timeouts)
{
    COMMTIMEOUTS copy = timeouts;
    return answer(SetCommTimeouts(handle, &copy));
}

bool Win32SerialPort::clearError(uint32_t& errors, COMSTAT& status)
{
    DWORD word = 0;
    bool done = answer(ClearCommError(handle, &word, &status));
    errors = word;
    return done;
}

bool Win32SerialPort::read(void* buffer, uint32_t size, uint32_t& got)
{
    DWORD n = 0;
    bool done = answer(ReadFile(handle, buffer, size, &n, nullptr));
    // Set on failure too, so the caller does not see a stale count.
    got = n;
    return done;
}

bool Win32SerialPort::write(const void* data, uint32_t size, uint32_t& written)
{
    DWORD n = 0;
    bool done = answer(WriteFile(handle, data, size, &n, nullptr));
    written = n;
    return done;
}

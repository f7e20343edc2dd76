#pragma once
// The serial port as the link sees it: the communications calls it makes, one operation each, so that the
// link runs the same against the platform's port and against the in-memory port of the tests. Every
// operation answers false on failure and leaves the reason in lastError(), numbered as the platform numbers
// its errors, because the link shows the system's text of that number.

#include <windows.h>

#include <cstdint>

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the named port ("COM1") for reading and writing, unshared; closes nothing that is open.
    virtual bool open(const char* name) = 0;
    virtual bool isOpen() const = 0;
    virtual bool close() = 0;
    // Whether the named port could be opened just now (it is closed again): the port list of the settings.
    virtual bool probe(const char* name) = 0;

    virtual bool purge(uint32_t flags) = 0;
    virtual bool setBufferSizes(uint32_t input, uint32_t output) = 0;
    virtual bool getState(DCB& dcb) = 0;
    // Fills dcb from a mode text such as "baud=2400 parity=N data=8 stop=1".
    virtual bool buildState(const char* text, DCB& dcb) = 0;
    virtual bool setState(const DCB& dcb) = 0;
    virtual bool setTimeouts(const COMMTIMEOUTS& timeouts) = 0;
    // The error word and the status (hold flags, bytes waiting in the input and output queues).
    virtual bool clearError(uint32_t& errors, COMSTAT& status) = 0;
    virtual bool read(void* buffer, uint32_t size, uint32_t& got) = 0;
    virtual bool write(const void* data, uint32_t size, uint32_t& written) = 0;

    virtual uint32_t lastError() const = 0;
};

// The platform's communications port.
class Win32SerialPort : public SerialPort {
public:
    Win32SerialPort() = default;
    ~Win32SerialPort() override;
    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;

    bool open(const char* name) override;
    bool isOpen() const override { return handle != INVALID_HANDLE_VALUE; }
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

private:
    bool answer(BOOL done);

    HANDLE handle = INVALID_HANDLE_VALUE;
    uint32_t error = 0;
};

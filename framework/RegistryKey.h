#pragma once
// A small read-only view of one registry key, named by a full path that starts with the name of a
// predefined root ("HKEY_LOCAL_MACHINE\\SOFTWARE\\..."). Values are copied out into RegistryValue records.

#include "foundation/String.h"

// Same declaration as <windows.h> gives, so this header needs none of it.
struct HKEY__;
typedef HKEY__* HKEY;

class RegistryValue {
public:
    // type is the registry type (REG_SZ = 1 ...), -1 when not known yet.
    RegistryValue(const char* name, int type);
    ~RegistryValue();

    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;

    // Replaces the data buffer by a new, zeroed one of size bytes (none for 0).
    void setData(int size);
    // The value's name, "(Default)" for the key's unnamed value.
    String name() const;
    // The data as text when the value is a REG_SZ; empty for every other type.
    String stringValue() const;

    int type() const { return valueType; }
    int size() const { return dataSize; }
    unsigned char* data() { return bytes; }
    const unsigned char* data() const { return bytes; }

private:
    String rawName;               // empty for the unnamed value
    int valueType = -1;
    int dataSize = 0;
    unsigned char* bytes = nullptr; // owned; one spare zero byte past dataSize
};

class RegistryKey {
public:
    // keepOpen opens the key now and keeps it open until destruction.
    explicit RegistryKey(const char* fullPath, bool keepOpen = false);
    ~RegistryKey();

    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    int isOpen() const { return handle != nullptr; }
    // Nested: only the first open of a nest reaches the registry, only the last close releases it. A failed
    // open is not retried until the nest has been closed again.
    HKEY open();
    void close();

    // Both run inside their own open/close, so they work whether or not the key is kept open.
    int valueCount();
    RegistryValue* valueAt(int index);  // caller owns the answer; null when there is none

    // These two need a key that is open already.
    RegistryValue* findValue(const char* name); // caller owns the answer; "(Default)" finds the unnamed value
    String stringValue(const char* name);

    HKEY rootKey() const { return root; }
    const String& subKeyPath() const { return path; }
    int openDepth() const { return openCount; }

private:
    HKEY handle = nullptr;
    int openCount = 0;
    HKEY root = nullptr; // predefined key, not owned; null when the path names no known root
    int keepOpen = 0;
    String path;         // below the root, '\' separators
};

// Lets foundation code (the search for the installation folder) read registry texts through this reader.
// The framework's start-up calls it once.
void InstallRegistryHook();

#pragma once
// Helpers for archive tests: byte strings built by hand from the file layout (so the reader is checked
// against the format, not against our own writer) and scratch files.

#include "foundation/Archive.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace archivetest {

struct Bytes {
    std::vector<uint8_t> v;

    Bytes& raw(const void* data, size_t n)
    {
        auto* p = static_cast<const uint8_t*>(data);
        v.insert(v.end(), p, p + n);
        return *this;
    }
    Bytes& i32(int32_t x) { return raw(&x, 4); }
    Bytes& u32(uint32_t x) { return raw(&x, 4); }
    Bytes& f64(double x) { return raw(&x, 8); }
    Bytes& f32(float x) { return raw(&x, 4); }
    Bytes& byte(uint8_t x) { return raw(&x, 1); }
    // int32 length + 1, the text, a zero byte.
    Bytes& str(const char* text)
    {
        int32_t n = int32_t(std::strlen(text)) + 1;
        i32(n);
        return raw(text, size_t(n));
    }
    // int32 UTF-16 units with the terminator, then the units.
    Bytes& wstr(const wchar_t* text)
    {
        int32_t n = int32_t(std::wcslen(text)) + 1;
        i32(n);
        for (int32_t i = 0; i < n; ++i) {
            uint16_t unit = uint16_t(text[i]);
            raw(&unit, 2);
        }
        return *this;
    }
    Bytes& add(const Bytes& other) { return raw(other.v.data(), other.v.size()); }
    size_t size() const { return v.size(); }
};

// The bytes as a text, for comparing with a file's contents.
inline std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.v.begin(), bytes.v.end());
}

// A block of a file with part lengths: type id, total length, then each part with its length.
inline Bytes Block(int32_t typeId, std::initializer_list<Bytes> parts)
{
    Bytes body;
    for (const Bytes& part : parts) {
        body.u32(uint32_t(part.size()));
        body.add(part);
    }
    Bytes block;
    block.i32(typeId).u32(uint32_t(body.size())).add(body);
    return block;
}

// A block of a file without part lengths: type id, total length, the data.
inline Bytes FlatBlock(int32_t typeId, const Bytes& data)
{
    Bytes block;
    block.i32(typeId).u32(uint32_t(data.size())).add(data);
    return block;
}

// The header the writer produces for a file-type id (0 = none).
inline Bytes Header(int32_t fileType)
{
    Bytes h;
    if (fileType != 0)
        h.i32(fileType);
    h.i32(ArchiveBlockTag).i32(ArchiveDoubleTag);
    return h;
}

inline std::string ScratchPath(const char* name)
{
    // One folder for the process, gone when it ends.
    static const struct Folder {
        std::string path = testkit::NewTempFolder("archive-tests");
        ~Folder() { testkit::RemoveTree(path); }
    } folder;
    return folder.path + name;
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes)
{
    File file(path.c_str());
    file.open(FileWrite);
    if (!bytes.v.empty())
        file.write(bytes.v.data(), int(bytes.v.size()));
    file.close();
}

inline std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    File file(path.c_str());
    std::vector<uint8_t> bytes;
    if (!file.open(FileRead))
        return bytes;
    bytes.resize(size_t(file.size()));
    if (!bytes.empty())
        file.read(bytes.data(), int(bytes.size()));
    return bytes;
}

// The block the object writes, without a file's header: for records that embed objects whose layout is
// theirs to test.
inline Bytes ObjectBlock(Persistent& object)
{
    const std::string path = ScratchPath("object-block.bin");
    {
        Archive archive(path.c_str(), ArchiveWrite, 0);
        EXPECT_EQ(archive.ioObject(&object), 1);
        EXPECT_EQ(archive.close(), 1);
    }
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    DeleteFileA(path.c_str());
    Bytes block;
    const size_t header = Header(0).size();
    if (bytes.size() > header)
        block.raw(bytes.data() + header, bytes.size() - header);
    return block;
}

// The tests that read damaged files record the boxes instead of showing them.
using testkit::Messages;

}

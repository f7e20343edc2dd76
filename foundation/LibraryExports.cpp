#include "foundation/LibraryExports.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

// Longer than any export name a plug-in has; a name that runs on is no name.
constexpr size_t LongestExportName = 1024;
// A plug-in folder holds libraries of a few megabytes; a file past this is read no further.
constexpr std::streamoff LargestLibrary = 256LL * 1024 * 1024;

class ImageBytes {
public:
    explicit ImageBytes(const std::string& data) : data(data) {}
    bool holds(uint64_t offset, uint64_t size) const { return offset <= data.size() && size <= data.size() - offset; }
    uint32_t u16(uint64_t offset) const
    {
        return holds(offset, 2) ? uint32_t(uint8_t(data[offset])) | uint32_t(uint8_t(data[offset + 1])) << 8 : 0;
    }
    uint32_t u32(uint64_t offset) const
    {
        return holds(offset, 4) ? u16(offset) | u16(offset + 2) << 16 : 0;
    }
    bool text(uint64_t offset, std::string& out) const
    {
        if (!holds(offset, 1))
            return false;
        const size_t end = data.find('\0', size_t(offset));
        if (end == std::string::npos || end - offset > LongestExportName)
            return false;
        out.assign(data, size_t(offset), end - size_t(offset));
        return true;
    }

private:
    const std::string& data;
};

struct ImageSection {
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawSize;
    uint32_t rawOffset;
};

// The file offset of an address of the loaded image; false when no section's data holds it.
bool ImageFileOffset(const std::vector<ImageSection>& sections, uint32_t rva, uint64_t& offset)
{
    for (const ImageSection& s : sections) {
        const uint64_t span = std::max(s.virtualSize, s.rawSize);
        if (rva >= s.virtualAddress && rva - uint64_t(s.virtualAddress) < span) {
            const uint64_t into = rva - uint64_t(s.virtualAddress);
            if (into >= s.rawSize)
                return false;
            offset = uint64_t(s.rawOffset) + into;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadLibraryExports(const std::string& data, std::vector<std::string>& names)
{
    names.clear();
    const ImageBytes bytes(data);
    if (!bytes.holds(0, 0x40) || data[0] != 'M' || data[1] != 'Z')
        return false;
    const uint64_t pe = bytes.u32(0x3C);
    if (!bytes.holds(pe, 24) || std::memcmp(data.data() + pe, "PE\0\0", 4) != 0)
        return false;
    const uint32_t sectionCount = bytes.u16(pe + 6);
    const uint32_t optionalSize = bytes.u16(pe + 20);
    const uint64_t optional = pe + 24;
    if (!bytes.holds(optional, optionalSize))
        return false;
    const uint32_t magic = bytes.u16(optional);
    // PE32 and PE32+ differ in where the data directories start.
    const uint64_t directoryCountAt = magic == 0x10B ? 92 : magic == 0x20B ? 108 : 0;
    if (directoryCountAt == 0 || optionalSize < directoryCountAt + 4)
        return false;
    const uint32_t directories = bytes.u32(optional + directoryCountAt);
    const uint64_t exportEntry = optional + directoryCountAt + 4;
    if (directories < 1 || optionalSize < directoryCountAt + 4 + 8)
        return true;
    const uint32_t exportRva = bytes.u32(exportEntry);
    if (exportRva == 0)
        return true;

    const uint64_t table = optional + optionalSize;
    if (!bytes.holds(table, uint64_t(sectionCount) * 40))
        return false;
    std::vector<ImageSection> sections;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint64_t at = table + uint64_t(i) * 40;
        sections.push_back({bytes.u32(at + 12), bytes.u32(at + 8), bytes.u32(at + 16), bytes.u32(at + 20)});
    }
    uint64_t directory = 0;
    if (!ImageFileOffset(sections, exportRva, directory) || !bytes.holds(directory, 40))
        return false;
    const uint32_t nameCount = bytes.u32(directory + 24);
    uint64_t nameTable = 0;
    if (nameCount == 0)
        return true;
    if (!ImageFileOffset(sections, bytes.u32(directory + 32), nameTable) || !bytes.holds(nameTable, uint64_t(nameCount) * 4))
        return false;
    for (uint32_t i = 0; i < nameCount; ++i) {
        uint64_t at = 0;
        std::string name;
        if (!ImageFileOffset(sections, bytes.u32(nameTable + uint64_t(i) * 4), at) || !bytes.text(at, name)) {
            names.clear();
            return false;
        }
        names.push_back(std::move(name));
    }
    return true;
}

bool LibraryFileExports(const char* path, std::vector<std::string>& names)
{
    names.clear();
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > LargestLibrary)
        return false;
    in.seekg(0, std::ios::beg);
    std::string data(size_t(size), '\0');
    if (!in.read(data.data(), size))
        return false;
    return ReadLibraryExports(data, names);
}

bool LibraryExportsAll(const char* path, const std::vector<const char*>& wanted)
{
    std::vector<std::string> names;
    if (!LibraryFileExports(path, names))
        return false;
    for (const char* name : wanted)
        if (std::find(names.begin(), names.end(), name) == names.end())
            return false;
    return true;
}

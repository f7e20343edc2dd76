#pragma once
// Shared by the DXF reader tests: a drawing given as text (its pairs one per line, "code value") written to a
// file and read whole, with what the reader made kept for the checks.

#include "exchange/dxf/DxfReader.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The test program's own folder: two programs that use this kit run side by side and write the same names.
inline std::string DxfTestFolder()
{
    static testkit::ScratchFolder folder;
    return folder.withoutSlash().c_str();
}

// "0 SECTION\n2 ENTITIES\n..." into the group-code form: each pair on two lines.
inline std::string DxfPairs(const std::string& compact)
{
    std::istringstream in(compact);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        size_t blank = line.find(' ');
        out += line.substr(0, blank) + "\n" + (blank == std::string::npos ? "" : line.substr(blank + 1)) + "\n";
    }
    return out;
}

inline std::string DxfWriteTestFile(const std::string& name, const std::string& content)
{
    std::string path = DxfTestFolder() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// One drawing read whole, as the import reads it (without an owner: every insertion goes to the part).
struct DxfReadResult {
    std::unique_ptr<Part> part = std::make_unique<Part>();
    DynPtrArray<LayerToolAssignment> layers;
    std::unique_ptr<DxfReader> reader;
    int error = 0;
    std::string detail;

    ~DxfReadResult()
    {
        reader.reset();
        layers.deleteAllObjects();
    }

    // Every element of the part's islands of the class (all classes for -1), in order.
    std::vector<PathElement*> elements() const
    {
        std::vector<PathElement*> all;
        for (Island* island : part->islands)
            if (island)
                for (IslandPath* path : island->paths)
                    if (path)
                        for (PathElement* e : path->elements)
                            if (e)
                                all.push_back(e);
        return all;
    }
};

inline std::unique_ptr<DxfReadResult> DxfReadFile(const std::string& path, const DxfReadSetup& setup,
                                                 bool outlinesOff = false, DxfReaderOwner* owner = nullptr)
{
    static bool registered = false;
    if (!registered) {
        RegisterGeometryClasses();
        registered = true;
    }
    auto result = std::make_unique<DxfReadResult>();
    result->reader =
        std::make_unique<DxfReader>(path.c_str(), owner, nullptr, nullptr, outlinesOff, &result->layers, setup);
    if (result->reader->error() == DxfNoError) {
        if (result->reader->hasNestedInsertions())
            result->reader->expandNestedInsertions();
        while (result->reader->readEntity(result->part.get(), &result->layers)) {
        }
        result->reader->dropEmptyLayers();
    }
    result->error = result->reader->error();
    result->detail = result->reader->errorDetail().c_str();
    return result;
}

inline std::unique_ptr<DxfReadResult> DxfReadText(const std::string& name, const std::string& compact,
                                                 const DxfReadSetup& setup, bool outlinesOff = false)
{
    return DxfReadFile(DxfWriteTestFile(name, DxfPairs(compact)), setup, outlinesOff);
}

#pragma once
// What the remnant library window does to the remnant folder, without the window: the free name of a new
// remnant, the remnants made of imported parts (inner contours become regions of the remnant, never holes
// in it) and the writes of new remnants, each under its lock, with the overwrite question left to the
// caller. The library's list filter is kept in "rvdetail.brx".

#include "foundation/Archive.h"
#include "foundation/String.h"
#include "nesting/RemnantLibrary.h"

#include <functional>
#include <memory>
#include <vector>

class JobItem;
template <class T> class DynPtrArray;

// The library's layout record: the list's material and gauge filter.
class RemnantLibraryLayout : public Persistent {
public:
    static constexpr int32_t TypeId = 8020201;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    RemnantFilter filter;
};
void RegisterRemnantLibraryClasses();
// A missing, foreign or damaged file leaves the layout empty; 1 when read.
int ReadRemnantLibraryLayout(const char* path, RemnantLibraryLayout& layout);
int WriteRemnantLibraryLayout(const char* path, RemnantLibraryLayout& layout);
// "rvdetail.brx" in the program's own folder.
String RemnantLibraryLayoutPath();

// A new remnant's name: message 136 alone, then followed by 2, 3, ... up to 998, the first whose file is not
// in the folder (the last tried when every one is).
String FreeRemnantName(const RemnantFolderRecords& folder);

struct NewRemnant {
    std::unique_ptr<Sheet> sheet;
    std::unique_ptr<RemnantRecord> record;
};

// The new rectangular remnant of the material and gauge (found in the material table, made consistent by
// it; the table's first gauge for a pair it does not know): an outline of the gauge's sheet size at the
// origin, named, one copy.
NewRemnant MakeRectangularRemnant(const String& name, const String& material, double thickness);

// Every outline of the imported items (a part's outlines apart each count) as a remnant of its own: named
// after the part (the item's name when the part has none), "-2", "-3" ... for the second and later of one
// name; leads gone; inner contours taken out as regions. A part without material takes the given pair.
// Pieces without an outer contour are left out.
std::vector<NewRemnant> RemnantsFromImport(DynPtrArray<JobItem>& items, const String& material, double thickness);

// Asked for each remnant whose file exists: the name, whether more remnants follow; answers true to
// overwrite and sets applyToAll when the answer holds for every remnant that follows.
using RemnantOverwriteQuestion = std::function<bool(const String& name, bool moreFollow, bool& applyToAll)>;

struct RemnantStoreCount {
    int written = 0;
    int skipped = 0;   // the user kept the existing file
    int refused = 0;   // no usable file name, or the write failed
};

// Writes each remnant under its outline part's name into the folder, each under the file's lock. A name
// that is no plain file name is reported (when tell is set) and that remnant is not written; the others
// are.
RemnantStoreCount StoreNewRemnants(const String& folder, std::vector<NewRemnant>& remnants,
                                   const RemnantOverwriteQuestion& ask, bool tell, HWND owner);

#pragma once
// What the item window tests share: the program's stored classes and report fields registered once, and a
// list of rows that the folder layout operations can work on without a window.

#include "foundation/MessageTarget.h"
#include "foundation/tests/ShortcutKit.h"
#include "frame/FrameRequest.h"
#include "windows/items/FolderLayout.h"

#include <functional>
#include <memory>
#include <string>

class Item;
class Part;
class Window;
#include <vector>

namespace itemtests {

// What a typed command printed to a console pane made for it on the owner: the pane's lines joined by '\n',
// each led by one, as the command wrote them.
std::string TypedTranscript(Window* owner, const std::function<void(Window* console)>& run);

// Registers every stored class and the report fields and opens the built dictionary, once per program.
void RegisterItemWindowTestClasses();

// The fixture catalogue in a folder ending with '/': "Round straight.ITM" and "Taper.ITM" (real fittings
// saved as the catalogue saves them), "Ducts.COL" holding two items, an empty "More.CAL", "Link.LNK" to
// the taper and a plain file "X.CAL".
void WriteFixtureCatalogue(const String& folder);
// A catalogue item file of a fitting (MakeFixtureFitting), named after its file.
bool WriteFixtureFitting(const String& path, int classId, int pattern);
// An item file holding a plain job item of that name.
bool WriteFixturePlainItem(const String& path, const char* name);
using testkit::WriteShortcut;
// Who deletes the job item window's source: each mode accepted, cancelled, and with its hand-over refused
// (the window stays open until the user closes it, which cancels). The window owns it where deleted is set.
enum DetailOutcome { DetailAccepted, DetailCancelled, DetailRefused };
struct DetailOwnershipCase {
    int mode;
    DetailOutcome outcome;
    bool deleted;
};
const std::vector<DetailOwnershipCase>& DetailOwnershipCases();

// A fitting of the class and pattern, calculated; the round straight is (1010, 40), the taper (1217, 1).
Item* MakeFixtureFitting(int classId, int pattern);
// The round straight with one option of each listing rule: 0 plain, 1 hidden (kind 3), 2 keep-value,
// 3 locked, 4 a choice.
std::unique_ptr<Item> OptionGridItem();

// The dimension pick view's fixture part: a 200 x 100 rectangle from the origin, a 40 mm hole about
// (50, 50) and an arc of radius 30 about (150, 50) from 0 to 60 degrees, each its own island.
Part* DimensionFixturePart();

// What the recording frame client was handed.
struct RecordedCatalogueRequest {
    int code = 0;
    std::vector<std::string> paths;
    int mode = -1;
    int flag = -1;   // also the part import's kinds, and whether a shown folder refreshes the tree
    std::shared_ptr<JobItem> item;   // the new job item a request 5 handed over
};

// Stands in for the frame's request handler: writes every request down and deletes it, as the frame does.
class CatalogueRecorder {
public:
    int onRequest(WindowMessage& m);
    std::vector<RecordedCatalogueRequest> records;
};

struct LayoutRow {
    std::string name;
    int order = -1;
    IntPoint large = NoIconPosition();
    IntPoint small = NoIconPosition();
};

class LayoutRowList : public FolderLayoutRows {
public:
    explicit LayoutRowList(std::vector<LayoutRow> rows) : rows(std::move(rows)) {}

    int rowCount() const override { return int(rows.size()); }
    String rowName(int row) const override { return String(rows[size_t(row)].name.c_str()); }
    int rowOrder(int row) const override { return rows[size_t(row)].order; }
    void setRowOrder(int row, int order) override { rows[size_t(row)].order = order; }
    IntPoint rowPosition(int row, bool large) const override
    {
        return large ? rows[size_t(row)].large : rows[size_t(row)].small;
    }
    void setRowPositions(int row, IntPoint large, IntPoint small) override
    {
        rows[size_t(row)].large = large;
        rows[size_t(row)].small = small;
    }
    int listViewStyle() const override { return style; }
    void setListViewStyle(int value) override { style = value; }
    bool autoArranged() const override { return arranged; }
    void setAutoArranged(bool on) override { arranged = on; }

    std::vector<LayoutRow> rows;
    int style = 0;
    bool arranged = true;
};

}  // namespace itemtests

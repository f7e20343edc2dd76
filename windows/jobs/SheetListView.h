#pragma once
// The open job's nested sheets as a list: one row per sheet with a drawn thumbnail (a red corner while the
// sheet has NC output), report-field columns, and the sheet menu through which the user shows a sheet,
// writes NC output, prints, exports, makes remnants, deletes sheets, and writes the sheets' parts as DXF
// drawings.

#include "windows/jobs/DetailListView.h"

#include <vector>

class Sheet;

enum : int {
    CmdSheetShow = 7724,
    CmdSheetDelete = 7725,
    CmdSheetClear = 7726,
    CmdSheetRemnants = 7729,
    CmdSheetDxf = 7730,
    CmdSheetNc = 7732,
    CmdSheetDeleteNc = 7733,
    CmdSheetExport = 7787,
    CmdSheetPrint = 7788,
    CmdSheetPrintPreview = 7789,
    CmdSheetDialog = 7818,
    CmdSheetNcFirst = 7900,
    SheetNcEntries = 49,
};

// Sheets that draw alike: same material, gauge, outline extent and layouts.
bool SheetsLookAlike(const Sheet* a, const Sheet* b);

class SheetRow : public ListViewItem {
public:
    SheetRow(ListView* owner, Sheet* sheet, int image);

    Sheet* sheet() const { return static_cast<Sheet*>(data); }

    double usedPercent = 0;
    int ncMark = 0;
};

// What one DXF export did: the files written and the sheets refused by name.
struct SheetDxfResult {
    std::vector<String> written;
    std::vector<String> refused;
};
// Each sheet's parts into "folder + name.DXF", the name made safe for a file name; a sheet whose file
// would leave the folder or could not be written is refused and the others go on.
SheetDxfResult WriteSheetsDxf(const std::vector<Sheet*>& sheets, const char* folder);

class SheetListView : public DetailListView {
public:
    SheetListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, Window* frameWindow, Job* job,
                  int featureFlags);

    // 16 to 1024, else 64; the rows are made again.
    void setThumbnailSize(int size);
    int thumbnailSize() const { return thumbSize; }
    // How many thumbnails were drawn since the view was made.
    int thumbnailsDrawn() const { return drawnCount; }
    std::vector<Sheet*> selectedSheets();
    std::vector<int> selectedIndexes();
    SheetRow* rowAt(int displayIndex) { return static_cast<SheetRow*>(itemAt(displayIndex)); }
    void fillSheetMenu(Menu& menu);

    void loadRows() override;
    void updateRows() override;
    void refreshRows(int withHeadings) override;
    void setupColumns() override;
    String columnsTitle() override;
    void setCurrentObject(void* object) override;
    bool runCommand(int id) override;
    bool fillItemContextMenu(Menu& menu) override;
    void onItemActivate() override;
    void onDeleteKey() override;

private:
    Bitmap* drawThumbnail(Sheet* sheet);
    int appendRow(Sheet* sheet, Bitmap*& picture, Sheet*& drawnSheet);
    void exportDxf();

    int thumbSize = 64;
    int drawnCount = 0;
};

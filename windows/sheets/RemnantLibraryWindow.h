#pragma once
// The main frame's one window on the remnant folder: a tool bar with the material and gauge choice over the
// remnant list, so that the shop finds a remnant by what it is cut of, makes a new rectangular remnant or
// imports remnants from DXF drawings. The chosen pair and the list's filter live on in "rvdetail.brx".

#include "framework/MdiFrame.h"
#include "nesting/windows/RemnantListView.h"
#include "windows/sheets/RemnantLibraryWork.h"

class ComboBox;
class Icon;
class ToolBar;

enum : int {
    CmdRemnantNew = 8800,
    CmdRemnantOpen = 8801,
    CmdRemnantDelete = 8802,
    CmdRemnantProperties = 8803,
    CmdRemnantPair = 8804,
    CmdRemnantImportDxf = 8830,
    CmdRemnantLargeIcons = 5811,
    CmdRemnantSmallIcons = 5812,
    CmdRemnantListKind = 5813,
    CmdRemnantDetails = 5814,
};

// The library's list: the remnant list with the window's new-remnant and import commands.
class RemnantLibraryList : public RemnantListView {
public:
    RemnantLibraryList(Window* parent, LayoutRule* rule, unsigned style, int controlId, const char* folder);

    int onCommand(WindowMessage& m) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    bool fillItemContextMenu(Menu& menu) override;
    // A double click or Return on one remnant opens it.
    void onItemActivate() override;

    // The frame's window that takes the open request (the MDI client); none posts nothing.
    Window* requestTarget = nullptr;

    // The list's chosen pair, which new and imported remnants without a material take.
    String chosenMaterial;
    double chosenThickness = 0;

    // The one selected remnant in the remnant window (request 26 to the frame); 0 when nothing was asked.
    int openSelected();
    // The property sheet (message 3491) over a new remnant of the chosen pair; 1 when written.
    int newRemnant();
    // The part import dialog for DXF files, then one page per imported part; 1 when any file was written.
    int importDxf();
    // Writes the remnants with the overwrite question (Yes, Yes to all, No, No to all), the watcher paused.
    RemnantStoreCount store(std::vector<NewRemnant>& remnants);
};

class RemnantLibraryWindow : public MdiChild {
public:
    RemnantLibraryWindow(Window* client, const char* title);
    ~RemnantLibraryWindow() override;

    using MdiChild::onCommand;
    int onCommand(WindowMessage& m) override;
    int onUpdateRequest(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    RemnantLibraryList* list() const { return remnants; }
    ComboBox* pairChoice() const { return pairs; }
    ToolBar* toolBar() const { return tools; }
    // Fills the combo with the list's pairs, the chosen one added when the folder holds none of it; without
    // a chosen pair the folder's first is chosen.
    void refillPairs();
    // The combo's entry becomes the list's filter and the chosen pair.
    void choosePair(int index);

private:
    void buildMenu();
    void fillPairs();
    int onMenuPopup(WindowMessage& m);
    int onPairsChanged(WindowMessage& m);

    RemnantLibraryLayout layout;
    ToolBar* tools = nullptr;
    ComboBox* pairs = nullptr;
    RemnantLibraryList* remnants = nullptr;
    Icon* windowIcon = nullptr;   // owned
    int chosenEntry = 0;
    bool refilling = false;
    bool closed = false;
};

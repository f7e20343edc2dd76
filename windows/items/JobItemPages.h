#pragma once
// The job item pages of the item windows. The attachments page stacks the grids of one job item (its
// dimensions, options, connectors, seams and dampers) by fixed weights, hides the empty ones and hands the
// focus between them; the sides page edits the second side of a two-sided item: the side of each pass,
// both materials and gauges, and the second connector and seam lists. Neither writes into the job item
// before it is saved; both tell their owner with message 32793 when the focus steps out of a grid or a
// side choice changes.

#include "controls/Panel.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"

#include <array>

class AttachmentGrid;
class Control;
class ConnectorGrid;
class DamperGrid;
class GaugeComboBox;
class ItemOptionGrid;
class JobItem;
class MaterialComboBox;
class ParameterGrid;
class RadioGroup;
class SeamGrid;

// The change notice of the job item pages to their nearest windowed ancestor.
constexpr unsigned MsgJobItemPageChanged = 32793;

// The page's field codes that point at its grids.
enum : int {
    PageFieldParameters = 28, PageFieldConnectors = 33, PageFieldSeams = 259, PageFieldDampers = 361
};

// The stacked grids' rectangles in the order parameters, options, connectors, seams, dampers from their
// weights (0: hidden, an empty rectangle) in a client rectangle, with the gap between grids and the right
// margin in pixels.
std::array<IntRect, 5> StackGridRects(const std::array<int, 5>& weights, const IntRect& client, int gap,
                                      int margin);

class JobItemAttachmentsPage : public Panel {
public:
    static constexpr int ParameterGridId = 7201;
    static constexpr int OptionGridId = 7202;
    static constexpr int SeamGridId = 7203;
    static constexpr int ConnectorGridId = 7204;
    static constexpr int DamperGridId = 7778;

    // withoutParameterLists leaves out the parameter and option grids; readOnly shuts every cell.
    JobItemAttachmentsPage(Window* parent, LayoutRule* rule, JobItem* jobItem, bool withoutParameterLists,
                           bool readOnly);
    ~JobItemAttachmentsPage() override;

    // Lays the page out for the job item (none empties every grid); 1.
    int setJobItem(JobItem* item);
    // 1 without a job item, else 1 when every grid validates.
    int validate();
    // 0 without a job item.
    int save();
    int load();
    // Focuses the grid of the code and beeps; -1 always (the owner points at a refused field with it).
    int focusField(int code);
    // The grid holding the focus: its field code and its current cell's editor; 0 when none has it.
    int focusedCell(Window*& editor, int& code);
    // Registers the handler for the pages' change notices on the page's nearest windowed ancestor.
    template <class T, class U> static int onChange(Window* page, T* target, int (U::*handler)(WindowMessage&))
    {
        Window* ancestor = page ? page->ancestorWithHandle() : nullptr;
        return ancestor ? ancestor->addHandler(target, handler, MsgJobItemPageChanged) : 0;
    }

    void onSysColorChange() override;
    int onSize(WindowMessage& m) override;
    int onFocus(WindowMessage& m) override;
    Window* nextControl(Window* from, bool wrap) override;
    Window* previousControl(Window* from, bool wrap) override;

    void layout();
    JobItem* jobItem() const { return item; }
    ParameterGrid* parameterGrid() const { return parameters; }
    ItemOptionGrid* optionGrid() const { return options; }
    ConnectorGrid* connectorGrid() const { return connectors; }
    SeamGrid* seamGrid() const { return seams; }
    DamperGrid* damperGrid() const { return dampers; }
    // The grids that exist, in focus order.
    const DynPtrArray<Control>& grids() const { return order; }
    // The grids' weights as the last layout gave them.
    const std::array<int, 5>& weights() const { return lastWeights; }

private:
    std::array<int, 5> weightsNow() const;

    JobItem* item = nullptr;   // not owned
    bool readOnly;
    ParameterGrid* parameters = nullptr;
    ItemOptionGrid* options = nullptr;
    ConnectorGrid* connectors = nullptr;
    SeamGrid* seams = nullptr;
    DamperGrid* dampers = nullptr;
    DynPtrArray<Control> order{false};   // the page's children
    std::array<int, 5> lastWeights{};
};

class JobItemSidesPage : public Panel {
public:
    static constexpr int ConnectorGridId = 111;
    static constexpr int SeamGridId = 112;
    // The side values a pass stores.
    static constexpr int InsideSide = 1;
    static constexpr int OutsideSide = 2;

    // The side choices and the material pairs stay bound to this job item.
    JobItemSidesPage(Window* parent, LayoutRule* rule, JobItem* jobItem, bool readOnly);
    ~JobItemSidesPage() override;

    // Binds both grids to the job item (none empties them); 1.
    int setJobItem(JobItem* item);
    int validate();
    // 0 without a job item.
    int save();
    int load();

    void onSysColorChange() override;
    int onSize(WindowMessage& m) override;
    int onFocus(WindowMessage& m) override;
    Window* nextControl(Window* from, bool wrap) override;
    Window* previousControl(Window* from, bool wrap) override;

    JobItem* jobItem() const { return item; }
    ConnectorGrid* connectorGrid() const { return connectors; }
    SeamGrid* seamGrid() const { return seams; }
    RadioGroup* sideChoice(int pass) const { return pass ? secondSide : firstSide; }
    MaterialComboBox* materialChoice(int pass) const { return pass ? secondMaterial : firstMaterial; }
    GaugeComboBox* gaugeChoice(int pass) const { return pass ? secondGauge : firstGauge; }
    const DynPtrArray<Control>& focusOrder() const { return order; }

private:
    int onSideClick(WindowMessage& m);

    JobItem* item = nullptr;    // not owned
    JobItem* bound = nullptr;   // the job item the strip's controls are bound to
    Panel* strip = nullptr;
    RadioGroup* firstSide = nullptr;
    RadioGroup* secondSide = nullptr;
    MaterialComboBox* firstMaterial = nullptr;
    GaugeComboBox* firstGauge = nullptr;
    MaterialComboBox* secondMaterial = nullptr;
    GaugeComboBox* secondGauge = nullptr;
    ConnectorGrid* connectors = nullptr;
    SeamGrid* seams = nullptr;
    DynPtrArray<Control> order{false};
    // The radio pairs' indexes (0 inside, 1 outside) of the passes' sides.
    int sideIndex[2] = {-1, -1};
    // What the strip is bound to without a job item.
    int spare[4] = {-1, -1, -1, -1};
    bool readOnlyGrids = false;
};

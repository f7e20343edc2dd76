#pragma once
// The difficulty records page: the record picker with its new, delete, edit, clear-origin and order
// buttons, the two rate grids and the cutting cost. It edits a private copy of the records and rates and
// copies them back on OK; saving "Cost.BRX" is the host's business.

#include "controls/CaptionedDialog.h"
#include "tables/materials/CostTable.h"

#include <memory>
#include <vector>

class Bitmap;
class CheckBox;
class CostRecordComboBox;
class HourlyRateComboBox;
class Multibox;
class NumberEdit;
class RadioGroup;

class CostRecordsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2076;
    enum : int {
        ItemRecords = 2991, ItemNew = 2992, ItemDelete = 2993, ItemEdit = 3370, ItemClearGroup = 3444,
        ItemOrder = 3106, ItemSameDifficulty = 3049, ItemFabricationGrid = 3209, ItemInstallationGrid = 3210,
        ItemCuttingOn = 3088, ItemCuttingRate = 3084, ItemCuttingRateLabel = 3090, ItemCuttingTimeGroup = 3089,
        ItemFromMachine = 3085, ItemFromLengths = 3086, ItemTravelSpeed = 3087, ItemCuttingSpeed = 3057,
        ItemTravelLabel = 3091, ItemCuttingLabel = 3092
    };
    enum : int { ColumnName, ColumnValue, ColumnButton };

    // A null table is the database's; initialRecord 0 or less starts on the first record.
    CostRecordsPage(PropertySheet* sheet, CostTable* table, int initialRecord);
    ~CostRecordsPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    CostTable& working() { return copy; }
    int currentRecord() const { return current; }
    Multibox* rateGrid(int list) const { return list ? installationGrid : fabricationGrid; }

    // Deletes the record at a 1-based index after the question; when its number lay inside a sequence
    // without gaps, asks whether the numbers above close up. Answers 1 when the record went.
    static int removeRecord(CostTable& table, int index);
    // Removes a user rate of a list after the question; a built-in one is refused with a message. 1 when
    // it went.
    static int removeRate(CostTable& table, int list, int slot);

private:
    void fillRates(int list);
    void followRecord();
    // The picker filled again from the copy when asked, then the buttons following the current record.
    void showRecords(bool refill);
    void followCutting();
    int onRecordChosen(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onEdit(WindowMessage& m);
    int onClearGroup(WindowMessage& m);
    int onOrder(WindowMessage& m);
    int onCutting(WindowMessage& m);
    int onFabricationCell(WindowMessage& m);
    int onInstallationCell(WindowMessage& m);
    int onRateCell(int list, int column, int row);

    CostTable copy;
    CostTable* target;
    int current;
    CostRecordComboBox* records = nullptr;
    Multibox* fabricationGrid = nullptr;
    Multibox* installationGrid = nullptr;
    std::vector<int> rowSlots[2];
    HourlyRateComboBox* cuttingRate = nullptr;
    CheckBox* cuttingOn = nullptr;
    RadioGroup* cuttingTime = nullptr;
    NumberEdit* speeds[2] = {};
    std::unique_ptr<Bitmap> insertImage, deleteImage;
};

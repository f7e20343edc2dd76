#pragma once
// The service records of the cost options: a combo box that picks a record by number, the page that edits
// a working copy of the records with their lines (new, delete, rename by typing into the combo box, accept
// an origin), the list of a record's lines and the dialog of one line. OK copies the records back.

#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "controls/ListView.h"
#include "costing/ServiceOptions.h"

#include <vector>

class Multibox;
class NumberedEntryList;

// Records by number: their names in list order, item data the number. A drop-down list adds the origin
// after a name, "None" (-1) first when asked, and "Not given" for the several-values number.
class ServiceRecordComboBox : public ComboBox {
public:
    static constexpr int SeveralValues = -100000;

    ServiceRecordComboBox(Window* parent, int itemId, int* number, ServiceRecordList* records, bool withNone);
    ServiceRecordComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* number,
                          ServiceRecordList* records, bool withNone);

    void fill(ServiceRecordList* records);
    // The name of the record with the item's number: what a typed name replaces.
    String* labelOf(intptr_t data) override;
    bool isDropDownList();

private:
    ServiceRecordList* list;
    bool withNone;
};

// The lines of one record, one row each (its index in the record's lines as data).
class ServiceLineListView : public ListView {
public:
    enum : int { CommandNew = 3805, CommandEdit = 3806, CommandDelete = 3807 };

    ServiceLineListView(Window* dialog, int itemId, const NumberedEntryList* codes, bool readOnly);

    // Null shows nothing.
    void show(ServiceRecord* record);
    ServiceRecord* shown() const { return record; }
    String cell(const ServiceLine& line, int column) const;

    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    void onItemActivate() override;

    // The commands once their questions are answered; true when the record changed.
    bool newLine();
    bool editSelected();
    bool deleteSelected();
    // The selected rows' line indexes, in display order.
    std::vector<int> selectedLines();

private:
    int onNew(WindowMessage& m);
    int onEdit(WindowMessage& m);
    int onDelete(WindowMessage& m);
    void writeRow(int displayIndex, const ServiceLine& line);
    const ServiceLine* lineOf(const ListViewItem& item) const;

    const NumberedEntryList* codes;
    bool readOnly;
    ServiceRecord* record = nullptr;
};

// One line: its code from the second list, two texts and a value 1 to 255, in a grid.
class ServiceLineDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2017;
    static constexpr int CaptionText = 4781;
    enum : int { ItemGrid = 2550, ItemPreview = 2551 };

    ServiceLineDialog(Window* owner, ServiceLine& line, const NumberedEntryList* codes, bool readOnly);

    int onInit(WindowMessage& m) override;
    Multibox* grid() const { return table; }

private:
    ServiceLine& line;
    const NumberedEntryList* codes;
    bool readOnly;
    Multibox* table = nullptr;
};

class ServiceRecordPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2126;
    static constexpr int CaptionText = 4752;
    enum : int {
        ItemLines = 3416, ItemRecords = 3417, ItemNewRecord = 3418, ItemDeleteRecord = 3419, ItemNewLine = 3420,
        ItemOriginLabel = 3422, ItemAcceptOrigin = 3429, ItemOrigin = 3430
    };

    // target: not owned; copied at once. codes: the line codes (the second list). number < 0: the first
    // record of a list that has one.
    ServiceRecordPage(PropertySheet* sheet, ServiceRecordList& target, const NumberedEntryList* codes, int number);
    ~ServiceRecordPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The sheet's extra button applies the page as OK does; the sheet stays open.
    int onExtraButton() override;

    // The page's commands once their questions are answered.
    void newRecord();
    void deleteRecord();
    void acceptOrigin();

    ServiceRecordList& working() { return records; }
    // The record shown: what a caller that picks a record reads after the sheet applied.
    int current = -1;
    ServiceLineListView* lineList() const { return lines; }

private:
    int onRecordChosen(WindowMessage& m);
    int onNewRecord(WindowMessage& m);
    int onDeleteRecord(WindowMessage& m);
    int onNewLine(WindowMessage& m);
    int onAcceptOrigin(WindowMessage& m);
    // Takes over a typed name and the combo box's choice.
    void readChoice();
    void showCurrent();

    ServiceRecordList records;
    ServiceRecordList& target;
    const NumberedEntryList* codes;
    bool readOnly;
    bool filling = false;
    ServiceRecordComboBox* chooser = nullptr;   // children of the page
    ServiceLineListView* lines = nullptr;
};

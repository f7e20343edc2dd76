#pragma once
// The editors of the custom field definitions: the grid of one definition list (number, name, optional,
// type, default, delete; a last row to add) and the set-up page that holds the item fields' grid and the
// job fields' grid.

#include "controls/CaptionedDialog.h"
#include "controls/Multibox.h"
#include "tables/materials/CustomFields.h"

#include <memory>
#include <vector>

class Bitmap;
class PropertySheet;

class CustomFieldGrid : public Multibox {
public:
    enum : int {
        ColumnNumber, ColumnName, ColumnOptional, ColumnType, ColumnDefault, ColumnDelete, CustomFieldColumnCount
    };

    // Works on a copy of definitions, which apply writes back. The optional column is disabled unless
    // optionalEditable.
    CustomFieldGrid(Window* parent, LayoutRule* rule, int controlId, CustomFieldDefinitions& definitions,
                    bool optionalEditable);
    ~CustomFieldGrid() override;

    // A new text definition numbered past the others, at the end; answers its row.
    int addDefinition();
    // Removes the row's definition, after asking unless told not to; false when kept.
    bool deleteDefinition(int row, bool ask);
    // The row's definition takes the new type, its default converted.
    void changeType(int row, int newType);
    // Every row's cells into the working copy, then the copy into the list the grid was built on.
    void apply();
    // The working copy back to the list the grid was built on.
    void revert();
    void rebuild();

    const CustomFieldDefinitions& working() const { return copy; }
    bool optionalEditable() const { return optionalOn; }

private:
    int onCellChanged(WindowMessage& m);
    void saveCells();
    // The row's default stored from the kept value of its type.
    void storeDefault(int row, int type);
    void keepValues(int row);

    CustomFieldDefinitions& source;   // not owned
    CustomFieldDefinitions copy;
    bool optionalOn;
    // The kept values per row, one of each kind, and the cells' variables.
    std::vector<int> numbers;
    std::vector<int> types;
    std::vector<int> optionals;
    std::vector<String> texts;
    std::vector<int> ints;
    std::vector<double> doubles;
    DynPtrArray<String> typeTexts{true, 4};
    DynPtrArray<String> optionalTexts{true, 2};
    std::unique_ptr<Bitmap> addImage;
    std::unique_ptr<Bitmap> deleteImage;
    int rebuilding = 0;
};

// The set-up options' page of the custom field definitions. Without the right to change tables both grids
// are read-only and OK writes nothing back.
class CustomFieldDefinitionsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2115;
    enum : int { ItemPlaceId = 3327, JobPlaceId = 3328, ItemLabelId = 3329, JobLabelId = 3330 };

    CustomFieldDefinitionsPage(PropertySheet* sheet, CustomFieldDefinitions& itemDefinitions,
                               CustomFieldDefinitions& jobDefinitions);

    int onInit(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    // OK: both grids write back (with the right to change tables).
    int validate() override;

    CustomFieldGrid* itemGrid() const { return items; }
    CustomFieldGrid* jobGrid() const { return jobs; }
    bool isReadOnly() const { return readOnly; }

private:
    void arrange();

    CustomFieldDefinitions& itemDefinitions;   // not owned
    CustomFieldDefinitions& jobDefinitions;    // not owned
    CustomFieldGrid* items = nullptr;          // children of the page
    CustomFieldGrid* jobs = nullptr;
    bool readOnly = false;
};

class ListBox;
class ListView;

// The custom-field page of an item file's properties: the optional item field definitions in a list, the
// item's values in another (with "*" for a field every item gets), add, remove, up and down. It edits a
// copy of the values and writes it back on OK.
class CustomFieldItemPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2129;
    enum : int {
        ValueListId = 3437, DefinitionListId = 3438, AddId = 3439, RemoveId = 3440, UpId = 3441, DownId = 3442,
        ValueLabelId = 3443
    };

    CustomFieldItemPage(PropertySheet* sheet, const CustomFieldDefinitions& definitions, CustomFieldValues& values);

    int onInit(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    // OK: the item's values become the copy.
    int validate() override;

    // What the buttons do; each answers whether something changed.
    bool addChosen();
    bool removeSelected();
    bool moveSelected(bool up);
    void updateButtons();

    const CustomFieldValues& workingValues() const { return copy; }
    ListView* definitionList() const { return definitionsView; }
    ListBox* valueList() const { return valuesBox; }

private:
    int onButtonClicked(WindowMessage& m);
    int onValueChosen(WindowMessage& m);
    void fillValues(int select);
    // The definition of the one selected row, or null.
    const CustomFieldDefinition* chosenDefinition();

    const CustomFieldDefinitions& definitions;   // not owned
    CustomFieldValues& target;                   // not owned
    CustomFieldValues copy;
    ListView* definitionsView = nullptr;         // children of the page
    ListBox* valuesBox = nullptr;
};

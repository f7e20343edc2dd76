#pragma once
// The one-item pages of the item properties sheet besides the record pages: the general page (names,
// pattern, picture, setting and switches), the notes page (dimensions and the note text), the
// specification page (the item's specification with its ends and seams) and the parts page (each part's
// material, counts, rotation and kind, with browsing). Each page edits its job item in place; the sheet's
// owner decides what is copied where afterwards.

#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Bitmap;
class Control;
class EditBox;
class GaugeComboBox;
class JobItem;
class JobPart;
class ListBox;
class MaterialComboBox;
class PartPreviewView;

// The part kinds a job part can take: 0, 3, 4, 5 and 6, bound to an int by data.
class PartKindComboBox : public ComboBox {
public:
    PartKindComboBox(Window* parent, int itemId, int* kind);
    static const int Kinds[5];
    static String kindText(int kind);
};

class ItemGeneralPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4098;
    enum : int { PictureId = 4954, PictureCaptionId = 4953, ChoosePictureId = 4952, ClearPictureId = 4956,
                 FolderId = 4899, FileId = 4900, PatternId = 4903, ObjectPatternId = 4913, NameId = 4904,
                 AliasId = 4905, ReferenceId = 4901, CategoryId = 4902, SettingId = 5483, PrintedId = 5536,
                 ModeId = 4898, FormedApartId = 4957, PartEditId = 4958 };

    ItemGeneralPage(PropertySheet* sheet, JobItem* item, bool editable, const char* picturePath);
    ~ItemGeneralPage() override;
    int onInit(WindowMessage& m) override;
    int validate() override;

    // The picture chosen (a ".bmp" path): stored as short as it can be, shown again.
    void choosePicture(const char* path);

private:
    int onChoose(WindowMessage& m);
    int onClear(WindowMessage& m);
    void showPicture();

    JobItem* item; // not owned
    bool editable;
    String picturePath;
    int modeFlag = 0;
    int printed = 0;
    int formedApart = 0;
    int partEdit = 0;
    Bitmap* shownPicture = nullptr; // owned
};

class ItemSpecificationPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4099;
    enum : int { SpecificationId = 4914, ConnectorsId = 4915, SeamsId = 4916 };
    ItemSpecificationPage(PropertySheet* sheet, JobItem* item);
    int onInit(WindowMessage& m) override;

private:
    JobItem* item; // not owned
    int specification = 0;
};

class ItemNotesPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4100;
    enum : int { DimensionsId = 4920, NotesId = 4922, OptionsId = 4921, OptionsLabelId = 5086 };
    ItemNotesPage(PropertySheet* sheet, JobItem* item);
    int onInit(WindowMessage& m) override;

private:
    JobItem* item; // not owned
};

class ItemPartsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4102;
    enum : int { PreviewId = 4935, GroupId = 4934, MaterialId = 4936, GaugeId = 4943, GaugeAdditionId = 5499,
                 RemainingId = 4937, UnlimitedId = 4938, SizeId = 4945, StateId = 4947, FirstAngleId = 4948,
                 StepId = 4949, SetAngleId = 5437, KindId = 5653, PreviousId = 4939, NextId = 4940 };

    // partIndex -1: browse every part with previous and next.
    ItemPartsPage(PropertySheet* sheet, JobItem* item, uint32_t permissions, int partIndex);
    int onInit(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    int validate() override;

    int currentIndex() const { return index; }
    // Stores the shown part's values and shows the part step places on (wrapping).
    void step(int by);

private:
    int onPrevious(WindowMessage& m);
    int onNext(WindowMessage& m);
    int onAngle(WindowMessage& m);
    JobPart* current() const;
    void showPart();
    void storePart();

    JobItem* item; // not owned
    int index = 0;
    bool browse;
    bool materialEditable;
    bool busy = false;
    // The shown part's values, bound to the editors.
    int material = -1;
    int gauge = -1;
    double gaugeAddition = 0;
    int remaining = 0;
    int unlimited = 0;
    double firstAngle = 0;
    double stepValue = 360;
    double setAngleValue = 360;
    int partKind = 0;
    PartPreviewView* preview = nullptr; // child
    MaterialComboBox* materials = nullptr;
    GaugeComboBox* gauges = nullptr;
    std::vector<Control*> bound; // the part's editors, children
};

// The record form's choice of an item's insulation side: none (0), inside (1), outside (2). A dependent
// insulation-material editor is set to its first row and disabled while the side is none.
class InsulationSideComboBox : public ComboBox {
public:
    InsulationSideComboBox(Window* parent, int itemId, int* side, ComboBox* materials);
    int onCommand(WindowMessage& m) override;
    int load() override;
    // Brings the dependent editor in line with the chosen side.
    void followSide();

private:
    ComboBox* materials; // not owned; may be null
};

// The item types (0 to 10) the job item allows, or only those of the allowed list; without an item the one
// default row for 0. Loading selects the value's row, else that of type 0.
class ItemTypeComboBox : public ComboBox {
public:
    ItemTypeComboBox(Window* parent, int itemId, int* type, JobItem* item, const std::vector<int>* allowed);
    int load() override;
};

// The job item's three-valued work setting with its own texts; loading selects the value's row, else none.
class ItemSettingComboBox : public ComboBox {
public:
    ItemSettingComboBox(Window* parent, int itemId, int* setting, JobItem* item);
};

/*
 * Edits the report templates of one type in a dialog: groups of columns shown as a flat list, with
 * tabbed pages for the chosen column, a palette of fields and a tool bar. fillTemplates picks the
 * matching kinds out of the settings, loadTemplate reads the selected one into definition, and
 * fillList flattens its sections into listed and binds the pages to the current line. Sort
 * positions live beside the definition in sorts, indexed by group and column, and go back into it
 * before a save. Edits reach the definition through storeCurrent, which must succeed before the
 * selection may move; saveTemplate then writes the file.
 */
#include "layouts/ReportTemplateEditor.h"

#include "controls/Button.h"
#include "controls/ColourPickerButton.h"
#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "controls/ImageButton.h"
#include "controls/InputDialog.h"
#include "controls/ListBox.h"
#include "controls/ReportListView.h"
#include "controls/TabControl.h"
#include "controls/ToolBar.h"
#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/Application.h"
#include "framework/CommonDialogs.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "layouts/ListReport.h"
#include "layouts/PageFrameDialog.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrintDialog.h"
#include "layouts/PrintFontDialog.h"
#include "reports/ReportSettings.h"
#include "reports/templates/ColumnPages.h"
#include "reports/templates/ReportTemplateFiles.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

namespace {

// Dictionary numbers, looked up through Text. Some serve two purposes: 279 is both the rename tip
// and the rename menu entry, and 266 both the delete tip and the delete entry, so a new text for
// one changes the other.
enum : int {
    MsgLabel = 1197, MsgNewTip = 744, MsgRenameTip = 279, MsgPageLayoutTip = 478, MsgFitTip = 4762,
    MsgPrinterTip = 1761, MsgOptionsTip = 146, MsgPrintTip = 513, MsgDeleteTip = 266, MsgPalette = 2842,
    MsgUnnamedGroup = 9738, MsgListEnd = 9722, MsgCopyGroup = 2687, MsgPasteGroup = 1169, MsgRename = 279,
    MsgDelete = 266, MsgNewName = 136, MsgReadOnly = 3336, MsgReadOnlyWhy = 3337, MsgInformation = 274,
    MsgEditorTitle = 1133, MsgOverFull = 4764, MsgOverFullQuestion = 4765, MsgCannotWrite = 240,
    MsgCopyQuestion = 1135, MsgNewTitle = 1134, MsgCopyOf = 1136, MsgRenameTitle = 483, MsgFiles = 1137,
    MsgNameTaken = 1638, MsgRenameFailedTitle = 1639, MsgRenameFailed = 272, MsgDeleteQuestion = 1106,
    MsgNone = 38, MsgDeleteTitle = 1107, MsgDeleteGroup = 2973, MsgConfirmDelete = 268, MsgNewGroup = 9721,
    MsgContinue = 708, MsgRenamePrompt = 3994, MsgUnknown = 251, MsgFitQuestion = 4763, MsgPartsInUse = 3334,
    MsgPartsInUseTitle = 3335, MsgPrintTitle = 1755
};
// Images of the program's tool bar strip, after the editor's own two.
enum : int { ImageNew = 16, ImageRename = 2, ImagePrinter = 22, ImageOptions = 12, ImagePrint = 23, ImageDelete = 10 };
// Positions in the same strip for the buttons beside the list. onInit adds the count of leading
// images, so with two of those ImageAdd is image 22.
enum : int { ImageAdd = 20, ImageRemove = 18, ImageNewGroup = 31 };
enum : int { ToolImagesBitmap = 4141, BarId = 4700, NewColumnWidth = 10 };

const char* Text(int number)
{
    return TheDictionary().text(number);
}

// Returns the Windows id of the button pressed. Callers compare it with IDYES, so closing a
// question in some other way counts as a refusal.
int Ask(Window* owner, const char* text, const char* caption, unsigned type)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, caption, type);
    return answer.answer;
}

bool IsReadOnlyFile(const char* path)
{
    // A missing file yields INVALID_FILE_ATTRIBUTES, which has every bit set, the read-only bit
    // too. Without the first test a template not yet written would pass for a read-only one.
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Names compared as the set-up compares them: case and blanks ignored.
bool SameName(const String& a, const String& b)
{
    return a.compareNatural(b.c_str(), true, true) == 0;
}

// Points into the settings themselves, so a write through the result changes them. The result is
// null for a type without a slot, and the caller has to test for that.
String* LastEditedSlot(ReportSettings& settings, int type)
{
    switch (type) {
    case ReportTypeItems: return &settings.lastItemReport;
    case ReportTypeNests: return &settings.lastNestReport;
    case ReportTypeParts: return &settings.lastPartReport;
    case ReportTypeTools: return &settings.lastToolReport;
    case ReportTypeAncillaries: return &settings.lastAncillaryReport;
    default: return nullptr;
    }
}

// The name of the field behind the column, not the caption the user may have given it. A column
// whose field is not found gets the text for unknown.
String FieldName(FilterTerm& column)
{
    ReportField* field = column.table();
    return field ? field->name : String(Text(MsgUnknown));
}

// The template options of a report: boxed cells, coloured headings in two colours, a page per group and,
// for item and ancillary templates, which items are reported and how they are grouped.
class TemplateOptionsDialog : public FormDialog {
public:
    enum : int { ItemBoxed = 4741, ItemColoured = 5231, ItemBack = 5281, ItemFore = 5282, ItemNewPage = 5305,
                 ItemAbsent = 5644, ItemSpecial = 5246, ItemByCost = 5275 };
    // The report keeps its colours as plain integers while the pickers work on Colour objects, so
    // the dialog edits two copies and validate converts them back.
    TemplateOptionsDialog(Window* owner, ListReport& report, bool forItems)
        : FormDialog(owner, ResourceRef(4140), 1, 1), report(report), forItems(forItems)
    {
        back = Colour::fromValue(uint32_t(report.firstColour));
        fore = Colour::fromValue(uint32_t(report.secondColour));
    }
    // The check boxes are handed the report's own members, the colour pickers the dialog's copies.
    // That is why validate has to deal with the colours alone.
    int onInit(WindowMessage&) override
    {
        new CheckBox(this, ItemBoxed, &report.option1);
        new CheckBox(this, ItemColoured, &report.option4);
        new ColourPickerButton(this, ItemBack, &back, nullptr, nullptr);
        new ColourPickerButton(this, ItemFore, &fore, nullptr, nullptr);
        new CheckBox(this, ItemNewPage, &report.layoutOption);
        new CheckBox(this, ItemAbsent, &report.includeAbsent);
        new CheckBox(this, ItemSpecial, &report.includeSpecial);
        new CheckBox(this, ItemByCost, &report.groupByCost);
        firstInvalidControl();
        // These three choices belong to item and ancillary templates. For other types they stay
        // visible but disabled.
        for (int id : {ItemAbsent, ItemSpecial, ItemByCost})
            EnableWindow(GetDlgItem(handle(), id), forItems);
        // The handler follows later clicks; the direct call after it sets the pickers to match the
        // box as it stands when the dialog opens.
        onCommand(this, &TemplateOptionsDialog::onColouredClicked, ItemColoured);
        showColours();
        return 1;
    }
    int validate() override
    {
        // The base class runs first because accepted is read straight after it. A refused or
        // cancelled dialog leaves the report's colours as they were.
        const int kept = FormDialog::validate();
        if (accepted) {
            report.firstColour = int32_t(back.value);
            report.secondColour = int32_t(fore.value);
        }
        return kept;
    }

private:
    int onColouredClicked(WindowMessage&)
    {
        showColours();
        return 0;
    }
    void showColours()
    {
        // Asks the control in the window rather than report.option4, so the pickers follow a click
        // at once.
        const bool on = IsDlgButtonChecked(handle(), ItemColoured) == BST_CHECKED;
        EnableWindow(GetDlgItem(handle(), ItemBack), on);
        EnableWindow(GetDlgItem(handle(), ItemFore), on);
    }

    // Edited in place, so the report must outlive the dialog.
    ListReport& report;
    bool forItems;
    Colour back, fore;
};

} // namespace

// The settings may be null, and the methods that use them test for it. The template files are
// listed here so that settings->kinds is filled before fillTemplates looks through it in onInit.
ReportTemplateEditor::ReportTemplateEditor(Window* owner, ReportSettings* settings, Job* job)
    : Dialog(owner, ResourceRef(TemplateId), 1, 1), settings(settings), job(job),
      definition(std::make_unique<ListReport>(job))
{
    if (settings)
        settings->listReportTemplates(true);
}

// Deleting what a unique_ptr holds needs the complete type, which the includes above provide at
// this point.
ReportTemplateEditor::~ReportTemplateEditor() = default;

// Taken from the default file name of the concrete editor. New paths, the rename filter and the
// rename check use the same ending.
String ReportTemplateEditor::extension() const
{
    return FileExtension(defaultFileName());
}

// The order matters: the image buttons borrow the tool bar's images, the pages need the tab
// control, and loadTemplate needs the selection that fillTemplates makes.
int ReportTemplateEditor::onInit(WindowMessage&)
{
    buildToolBar();
    palette = new ReportListView(this, ItemPalette);
    palette->insertColumn(0, Text(MsgPalette), 200, -1);
    palette->setAutoFitColumns(true);
    fillPalette();

    // The buttons beside the list take their images from the tool bar's copy of the program's strip.
    ImageList* images = bar->images();
    const int own = bar->leadingImageCount();
    new ImageButton(this, ItemAdd, images, own + ImageAdd, false, nullptr, false);
    new ImageButton(this, ItemDelete, images, own + ImageRemove, false, nullptr, false);
    new ImageButton(this, ItemNewGroup, images, own + ImageNewGroup, false, nullptr, false);
    for (int id : {ItemAdd, ItemDelete, ItemUp, ItemDown, ItemNewGroup})
        onButton(this, &ReportTemplateEditor::onButtonCommand, id);

    columnList = new ListBox(this, ItemColumns, nullptr);
    columnList->onSelChange(this, &ReportTemplateEditor::onLineChosen);
    addHandler(this, &ReportTemplateEditor::onContextMenuMessage, WM_CONTEXTMENU);
    for (int id : {MenuCopyGroup, MenuPasteGroup, MenuRename, MenuDelete})
        onCommand(this, &ReportTemplateEditor::onMenuCommand, id);

    tabs = new TabControl(this, ItemTabs);
    pages = std::make_unique<ColumnPageSet>(tabs, CurrentUnits().isImperial());

    // fillTemplates sets selected, loadTemplate reads the file behind it, and refresh then enables
    // the controls according to whether that file can be changed.
    fillTemplates();
    loadTemplate();
    refresh();
    return 1;
}

// The dialog resource holds a placeholder control whose rectangle tells where the bar goes, so the
// bar is moved by editing the resource.
void ReportTemplateEditor::buildToolBar()
{
    RECT place{};
    HWND marker = GetDlgItem(handle(), ItemBarPlace);
    GetWindowRect(marker, &place);
    // Turns screen coordinates into the dialog's client coordinates. The count of 2 treats the
    // rectangle as its two corner points.
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
    bar = new ToolBar(this, LayoutRule::constructWithRect(IntRect(place.left, place.top, place.right, place.bottom)),
                      WS_CHILD | WS_VISIBLE, BarId);
    // Without its own bitmap the bar uses the shared images. The count of leading images is read
    // after this choice because the positions below are offsets from it.
    if (!bar->loadStandardImages(ToolImagesBitmap))
        bar->useSharedImages();
    const int own = bar->leadingImageCount();
    // Falls back to image 0 when the strip is too short. With two leading images ImageNew is 2 +
    // 16 = 18, which needs a strip of at least 19 images.
    auto image = [&](int standard) { return own + standard < bar->imageCount() ? own + standard : 0; };
    bar->addTextButton(Text(MsgLabel), -1, 0);
    RECT width{0, 0, 100, 0};
    // The width of 100 is in dialog units. Mapping it to pixels lets the combo grow with the
    // dialog's font.
    MapDialogRect(handle(), &width);
    ComboToolButton* choice = bar->addCombo(ItemTemplates, &chosenTemplate, "", CBS_DROPDOWNLIST, width.right);
    templateCombo = choice ? static_cast<ComboBox*>(choice->control()) : nullptr;
    bar->addSeparator();
    bar->addButton(ItemNew, image(ImageNew), Text(MsgNewTip));
    bar->addButton(ItemRename, image(ImageRename), Text(MsgRenameTip));
    // Page layout and fit widths use the bar's own leading images 0 and 1, if it has them, and the
    // first image of the standard strip otherwise.
    bar->addButton(ItemPageLayout, own > 0 ? 0 : image(0), Text(MsgPageLayoutTip));
    bar->addButton(ItemFitWidths, own > 1 ? 1 : image(0), Text(MsgFitTip));
    bar->addSeparator();
    bar->addButton(ItemPrinter, image(ImagePrinter), Text(MsgPrinterTip));
    bar->addButton(ItemOptions, image(ImageOptions), Text(MsgOptionsTip));
    bar->addButton(ItemPrint, image(ImagePrint), Text(MsgPrintTip));
    bar->addSeparator();
    bar->addButton(ItemDeleteTemplate, image(ImageDelete), Text(MsgDeleteTip));
    bar->layout();
    for (int id : {ItemTemplates, ItemNew, ItemRename, ItemPageLayout, ItemFitWidths, ItemPrinter, ItemOptions,
                   ItemPrint, ItemDeleteTemplate})
        onCommand(this, &ReportTemplateEditor::onToolCommand, id);
}

void ReportTemplateEditor::fillPalette()
{
    if (!palette)
        return;
    palette->holdRedraws(true);
    const TableRegistry& registry = GetTableRegistry();
    // Ties rows to their group: the first group gets key 1, and the fields added in the loop below
    // pass the same key.
    int key = 0;
    for (const PaletteGroup& group : TemplatePalette(templateType())) {
        palette->addGroup(new ReportGroupRow(palette, ++key, Text(group.title), -1, nullptr, true));
        // An id the registry does not know is passed over, so a palette group may show fewer
        // fields than it names.
        for (int id : group.fields)
            if (const ReportField* field = registry.find(id)) {
                // A field whose name has no text in this language is listed by its caption.
                const String& shown = field->name.isEmpty() ? field->captionText : field->name;
                // A field with neither name nor caption is left out. The row carries the field id
                // itself in its data pointer, and addColumn casts it back.
                if (!shown.isEmpty())
                    palette->addRow(new ReportTextRow(palette, shown.c_str(), -1,
                                                      reinterpret_cast<void*>(static_cast<intptr_t>(id))),
                                    key);
            }
    }
    // Ends the hold begun above. A return added between the two calls would leave the list without
    // redraws.
    palette->holdRedraws(false);
}

// templates borrows pointers from settings->kinds. Its order is also the order of the combo's
// rows, so one index, selected, serves both.
void ReportTemplateEditor::fillTemplates()
{
    templates.clear();
    if (settings)
        for (ReportKind* kind : settings->kinds)
            if (kind && kind->typeCode == templateType())
                if (auto* found = dynamic_cast<ReportTemplateKind*>(kind))
                    templates.push_back(found);
    // The first template is the default, -1 means there is none, and the last edited name replaces
    // the default if a template still bears it.
    selected = templates.empty() ? -1 : 0;
    if (settings) {
        const String& last = settings->lastEdited(templateType());
        for (int i = 0; i < int(templates.size()); i++)
            if (SameName(templates[size_t(i)]->name, last)) {
                selected = i;
                break;
            }
    }
    if (!templateCombo)
        return;
    templateCombo->clear();
    for (ReportTemplateKind* kind : templates)
        templateCombo->addText(kind->name.c_str());
    templateCombo->setCurSel(selected);
}

// Null when nothing is selected. The editing methods use this as their test for having a template
// to work on.
ReportTemplateKind* ReportTemplateEditor::currentTemplate() const
{
    return selected >= 0 && selected < int(templates.size()) ? templates[size_t(selected)] : nullptr;
}

// Replaces the definition in memory without storing or saving the old one; chooseTemplate and
// newTemplate do that before they move on.
void ReportTemplateEditor::loadTemplate()
{
    definition->clear();
    sorts.clear();
    readOnly = false;
    ReportTemplateKind* kind = currentTemplate();
    bool unreadable = false;
    if (kind && FileExists(kind->path.c_str())) {
        readOnly = IsReadOnlyFile(kind->path.c_str());
        // A file that does not read (the read told why) is kept as it is: the empty definition shown in
        // its place is never written over it.
        if (!definition->load(kind->path.c_str())) {
            definition->clear();
            unreadable = true;
        }
    } else if (kind) {
        // A template whose file does not exist yet starts with an empty definition under its own
        // name.
        definition->title = kind->name;
    }
    // sorts must run parallel to the sections: sorts[g][c] belongs to column c of group g.
    for (ColumnSet* group : definition->sections)
        sorts.push_back(SortPositionsOf(*group));
    fillList(-1, -1);
    // Being read-only is what keeps saveTemplate from writing over the unreadable file. No second
    // message follows, as the read has already reported the problem.
    if (unreadable) {
        readOnly = true;
    } else if (kind && readOnly) {
        String text;
        text.format("\"%s\" - %s\n\n%s.\n%s.", kind->name.c_str(), FileNamePart(kind->path.c_str(), false).c_str(),
                    Text(MsgReadOnly), Text(MsgReadOnlyWhy));
        Ask(this, text.c_str(), Text(TextInformationTitle), MB_OK | MB_ICONINFORMATION);
    }
}

// Brings sorts into step with the sections before it answers, adding blank entries or cutting
// surplus ones at the end. Call it before a column is bound. The pointer holds only until sorts
// itself is next resized or has a group inserted or erased.
std::vector<TemplateColumnSort>* ReportTemplateEditor::sortsOf(int group)
{
    if (group < 0 || group >= definition->sections.count())
        return nullptr;
    sorts.resize(size_t(definition->sections.count()));
    std::vector<TemplateColumnSort>& own = sorts[size_t(group)];
    own.resize(size_t(definition->sections.at(group)->columns.count()));
    return &own;
}

// An index outside the list, such as the -1 for no selection, gives a default entry, so callers
// need no range check of their own.
TemplateLine ReportTemplateEditor::lineAt(int index) const
{
    return index >= 0 && index < int(listed.size()) ? listed[size_t(index)] : TemplateLine{};
}

String ReportTemplateEditor::lineText(const TemplateLine& entry) const
{
    if (entry.isEnd())
        return String(Text(MsgListEnd));
    ColumnSet* group = definition->sections.at(entry.group);
    String text;
    if (entry.isGroup()) {
        text = group->name.isEmpty() ? String(Text(MsgUnnamedGroup)) : group->name;
        return text;
    }
    FilterTerm* column = group->columns.at(entry.column);
    text.format("    %s  (%.2f)", column->listText().c_str(), column->width);
    return text;
}

// Rebuilds the list after a change to the groups or columns and selects the given place: group and
// column for a column, column -1 for the group's own line, group -1 for nothing.
void ReportTemplateEditor::fillList(int keepGroup, int keepColumn)
{
    listed = TemplateLines(definition->sections);
    // Called for its side effect: the sort entries of the groups are brought to the right size
    // before the pages get a pointer to one.
    for (int g = 0; g < definition->sections.count(); g++)
        sortsOf(g);
    if (!columnList)
        return;
    columnList->clear();
    for (const TemplateLine& entry : listed)
        columnList->addString(lineText(entry).c_str());
    line = keepGroup >= 0 ? TemplateLineOf(listed, keepGroup, keepColumn) : -1;
    columnList->select(line, false);
    // Needed even if the same line stays selected, because the change may have moved or deleted
    // the column or sort entry the pages point to.
    bindPages();
}

void ReportTemplateEditor::redrawLine(int index)
{
    if (!columnList || index < 0 || index >= int(listed.size()))
        return;
    // The row is deleted and inserted again to change its text, which loses its selection; hence
    // the select afterwards.
    columnList->deleteItem(index);
    columnList->insertString(lineText(listed[size_t(index)]).c_str(), index);
    columnList->select(line, false);
}

// Points the pages at the column of the current line. They receive raw pointers, so this must run
// again whenever the columns or sorts are rearranged.
void ReportTemplateEditor::bindPages()
{
    if (!pages)
        return;
    const TemplateLine entry = lineAt(line);
    if (entry.isColumn()) {
        ColumnSet* group = definition->sections.at(entry.group);
        std::vector<TemplateColumnSort>* own = sortsOf(entry.group);
        pages->bind(group->columns.at(entry.column), group, &(*own)[size_t(entry.column)], definition.get(),
                    templateType());
    } else {
        // On a group line, the end line or no line there is no column to edit, but the pages still
        // get the definition.
        pages->bind(nullptr, nullptr, nullptr, definition.get(), templateType());
    }
    pages->setReadOnly(readOnly);
}

void ReportTemplateEditor::refresh()
{
    // The flag stops a refresh from starting inside another, should setting the title or enabling
    // a control lead back here.
    if (refreshing || !handle())
        return;
    refreshing = 1;
    ReportTemplateKind* kind = currentTemplate();
    String title;
    title.format("%s %s", Text(titleText()), Text(MsgEditorTitle));
    if (kind)
        title.appendFormat(" (%s)", FileNamePart(kind->path.c_str(), false).c_str());
    setText(title.c_str());
    // A read-only template can still be looked at, given other settings and printed, so the
    // controls that alter its columns or its file use the stricter test.
    const bool any = kind != nullptr, changeable = any && !readOnly;
    if (templateCombo && templateCombo->handle())
        EnableWindow(templateCombo->handle(), !templates.empty());
    EnableWindow(GetDlgItem(handle(), ItemPalette), any);
    EnableWindow(GetDlgItem(handle(), ItemColumns), any);
    EnableWindow(GetDlgItem(handle(), ItemNewGroup), any);
    for (int id : {ItemAdd, ItemDelete, ItemUp, ItemDown})
        EnableWindow(GetDlgItem(handle(), id), changeable);
    if (bar) {
        bar->enableButton(ItemRename, changeable);
        bar->enableButton(ItemDeleteTemplate, changeable);
        bar->enableButton(ItemPageLayout, any);
        bar->enableButton(ItemPrinter, any);
        bar->enableButton(ItemOptions, any);
        bar->enableButton(ItemFitWidths, true);
        // Each concrete editor decides through printingAllowed whether the job has anything for
        // its type of report.
        bar->enableButton(ItemPrint, any && printingAllowed());
    }
    refreshing = 0;
}

// Takes the values from the pages into the definition. False means the pages refused one, and the
// caller must then leave selection and template as they are. A read-only template skips the pages
// and so does not fail.
bool ReportTemplateEditor::storeCurrent()
{
    if (pages && !readOnly && !pages->store())
        return false;
    if (ReportTemplateKind* kind = currentTemplate()) {
        // A title changed on the pages becomes the template's name, and its combo row is replaced
        // at the same index to keep in step with templates.
        if (!definition->title.isEmpty() && !kind->name.equals(definition->title)) {
            kind->name = definition->title;
            if (templateCombo) {
                templateCombo->deleteItem(selected);
                templateCombo->insertText(kind->name.c_str(), selected);
                templateCombo->setCurSel(selected);
            }
        }
        // An emptied title goes back to the existing name, so a template cannot lose its name this
        // way.
        definition->title = kind->name;
    }
    // The caption or width shown in the current row may have just changed.
    redrawLine(line);
    return true;
}

// Writes the definition to the template's file. It does not fetch values from the pages, so
// storeCurrent has to come first. Without a template, or with a read-only one, it returns false
// silently.
bool ReportTemplateEditor::saveTemplate()
{
    ReportTemplateKind* kind = currentTemplate();
    if (!kind || readOnly)
        return false;
    // Groups too wide are fitted only if the user agrees; after any other answer the widths are
    // saved as they are.
    if (AnyGroupOverFull(definition->sections)) {
        String text, caption;
        text.format("%s\n\n%s", Text(MsgOverFull), Text(MsgOverFullQuestion));
        caption.format("%s - %s", Text(MsgInformation), definition->title.c_str());
        if (Ask(this, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            FitGroupWidths(definition->sections, true);
    }
    // The sort positions were edited outside the column sets and would be missing from the file
    // without this step.
    for (int g = 0; g < definition->sections.count(); g++)
        StoreSortPositions(*definition->sections.at(g), *sortsOf(g));
    // A new or renamed template is only ever written inside the reports folder.
    if (!definition->save(kind->path.c_str(), false)) {
        String text;
        text.format("%s\n\n%s", Text(MsgCannotWrite), kind->path.c_str());
        Ask(this, text.c_str(), Text(TextErrorCaption), MB_OK | MB_ICONERROR);
        return false;
    }
    // Fitting may have changed the widths shown. Both arguments are read from the old list before
    // fillList rebuilds it, so the same line stays selected.
    fillList(lineAt(line).group, lineAt(line).column);
    return true;
}

void ReportTemplateEditor::selectLine(int index)
{
    // Also ends notifications that report the line already current.
    if (index == line)
        return;
    // If the pages refuse a value, the list is set back to the old line, so the row shown and the
    // column on the pages still agree.
    if (!storeCurrent()) {
        if (columnList)
            columnList->select(line, false);
        return;
    }
    // line changes after the store, because storeCurrent redraws the row that line names, which
    // must still be the one just edited.
    line = index >= 0 && index < int(listed.size()) ? index : -1;
    if (columnList)
        columnList->select(line, false);
    bindPages();
    refresh();
}

void ReportTemplateEditor::chooseTemplate(int index)
{
    if (index == selected || index < 0 || index >= int(templates.size()))
        return;
    // The combo already shows the new choice when this is called, so a refused value has to put it
    // back to the old template.
    if (!storeCurrent()) {
        if (templateCombo)
            templateCombo->setCurSel(selected);
        return;
    }
    // Must come before selected changes: saveTemplate writes to the path of the current template,
    // and would otherwise put the old definition into the new template's file.
    saveTemplate();
    selected = index;
    if (templateCombo)
        templateCombo->setCurSel(selected);
    loadTemplate();
    refresh();
}

// Creates the template in memory and in the lists. Its file is first written by a later save.
void ReportTemplateEditor::newTemplate()
{
    if (!settings || !storeCurrent())
        return;
    saveTemplate();
    const String path = NewTemplatePath(settings->reportsFolder.c_str(), extension().c_str());
    // No path could be found for the new file, so the current template stays in place.
    if (path.isEmpty())
        return;
    bool keep = false;
    if (currentTemplate() && !definition->sections.isEmpty()) {
        String text;
        text.format("%s \"%s\"?", Text(MsgCopyQuestion), definition->title.c_str());
        keep = Ask(this, text.c_str(), Text(MsgNewTitle), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    String name;
    // For a copy the loaded definition simply stays and gets a new title. Otherwise it is cleared
    // and given one empty group to add columns to.
    if (keep) {
        name.format("%s %s", Text(MsgCopyOf), definition->title.c_str());
    } else {
        definition->clear();
        definition->sections.insertAt(new ColumnSet());
        name = Text(MsgNewName);
    }
    // The kind goes into settings->kinds as well as templates, so the settings know the new
    // template without listing the folder again.
    auto* kind = new ReportTemplateKind(settings, name.c_str(), path.c_str());
    kind->typeCode = templateType();
    settings->kinds.insertAt(kind);
    templates.push_back(kind);
    selected = int(templates.size()) - 1;
    definition->title = name;
    // The new template has its own path, so a copy made from a read-only one can be edited.
    readOnly = false;
    if (templateCombo) {
        templateCombo->addText(name.c_str());
        templateCombo->setCurSel(selected);
    }
    sorts.clear();
    for (ColumnSet* group : definition->sections)
        sorts.push_back(SortPositionsOf(*group));
    fillList(-1, -1);
    refresh();
}

// Moves the template's file; the name shown in the combo stays the same. With a null argument the
// user is asked for the file, otherwise the given one is used without a dialog.
void ReportTemplateEditor::renameTemplate(const char* chosen)
{
    ReportTemplateKind* kind = currentTemplate();
    if (!kind || readOnly || !settings || !storeCurrent())
        return;
    String target;
    // Declared outside the block because chosen points into its text after the dialog is gone.
    String from;
    if (!chosen) {
        String filter, pattern;
        filter.format("%s %s (*%s)", Text(titleText()), Text(MsgFiles), extension().c_str());
        pattern.format("*%s", extension().c_str());
        // Pairs of label and pattern, ended by a null pointer.
        const char* filters[] = {filter.c_str(), pattern.c_str(), nullptr};
        SaveFileDialog dialog(this, Text(MsgRenameTitle), kind->path.c_str(), filters, 0, false);
        if (!dialog.chosen)
            return;
        from = dialog.fileName();
        chosen = from.c_str();
    }
    // Works out the target inside the reports folder. An existing target is refused, so a rename
    // does not replace another template.
    const TemplateRename answer = TemplateRenamePath(settings->reportsFolder.c_str(), chosen, extension().c_str(), target);
    if (answer == TemplateRename::NoName)
        return;
    if (answer == TemplateRename::TargetExists) {
        String text;
        text.format("%s\n\n%s", Text(MsgNameTaken), target.c_str());
        Ask(this, text.c_str(), Text(MsgRenameFailedTitle), MB_OK | MB_ICONERROR);
        return;
    }
    // A template not saved yet has no file to move; it just takes the new path and is written
    // there by the save below.
    if (FileExists(kind->path.c_str()) && !MoveFileA(kind->path.c_str(), target.c_str())) {
        String text;
        text.format("%s\n  %s\n->\n  %s", Text(MsgRenameFailed), kind->path.c_str(), target.c_str());
        Ask(this, text.c_str(), Text(MsgRenameFailedTitle), MB_OK | MB_ICONERROR);
        return;
    }
    // Set only after the move has succeeded, so a failed rename leaves the template tied to its
    // old file.
    kind->path = target;
    saveTemplate();
    refresh();
}

void ReportTemplateEditor::deleteTemplate()
{
    ReportTemplateKind* kind = currentTemplate();
    if (!kind || readOnly)
        return;
    const bool exists = FileExists(kind->path.c_str());
    String text;
    text.format("%s \"%s\" [%s]?", Text(MsgDeleteQuestion), kind->name.c_str(),
                exists ? FileNamePart(kind->path.c_str(), false).c_str() : Text(MsgNone));
    if (Ask(this, text.c_str(), Text(MsgDeleteTitle), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (exists) {
        // FOF_ALLOWUNDO asks for the recycle bin where possible, and the shell's own question is
        // suppressed because the user has just answered one.
        ShellFileOperation(FO_DELETE, ShellPathList(kind->path.c_str()), nullptr, handle(),
                           FOF_NOCONFIRMATION | FOF_SILENT | FOF_ALLOWUNDO, nullptr);
        // Success is judged by the file being gone. If it is still there, the template stays in
        // the list.
        if (FileExists(kind->path.c_str()))
            return;
    }
    // templates and the combo must lose the same row, or the index they share would name different
    // templates.
    templates.erase(templates.begin() + selected);
    if (templateCombo)
        templateCombo->deleteItem(selected);
    // The next template moves up into the selection. Deleting the last of three gives min(2, 1) =
    // 1; deleting the only one gives min(0, -1) = -1, no template.
    selected = std::min(selected, int(templates.size()) - 1);
    if (templateCombo)
        templateCombo->setCurSel(selected);
    loadTemplate();
    refresh();
}

void ReportTemplateEditor::addColumn()
{
    if (!currentTemplate() || readOnly || !palette || !storeCurrent())
        return;
    // A palette group heading is a row too, but stands for no field, so nothing is added for it.
    ReportRow* chosen = palette->row(palette->currentRow());
    if (!chosen || chosen->isGroup())
        return;
    const int fieldId = int(reinterpret_cast<intptr_t>(chosen->data));
    if (definition->sections.isEmpty())
        definition->sections.insertAt(new ColumnSet());
    // The new column goes after a selected column and to the front of a selected group: with
    // column 2 selected it becomes column 3. On the end line or with no selection it goes to the
    // end of the last group.
    TemplateLine entry = lineAt(line);
    int group = entry.group, at = 0;
    if (entry.isColumn()) {
        at = entry.column + 1;
    } else if (!entry.isGroup()) {
        group = definition->sections.count() - 1;
        at = definition->sections.at(group)->columns.count();
    }
    ColumnSet* set = definition->sections.at(group);
    // Runs before the insertion, while the column numbers are still the old ones, and is given the
    // position and a shift of 1.
    RenumberColumns(*set, at, 1, false, nullptr);
    set->columns.insertAt(new FilterTerm(fieldId, NewColumnWidth), at);
    // The group already has the new column here, so sortsOf pads the entries first. Adding to
    // three columns gives 4 entries, the insert makes 5, and the resize drops the spare blank at
    // the end. Entries behind the new column thus move along with their columns.
    std::vector<TemplateColumnSort>* own = sortsOf(group);
    own->insert(own->begin() + at, TemplateColumnSort{});
    own->resize(size_t(set->columns.count()));
    fillList(group, at);
    refresh();
}

void ReportTemplateEditor::deleteLine()
{
    if (!currentTemplate() || readOnly)
        return;
    const TemplateLine entry = lineAt(line);
    if (entry.isEnd())
        return;
    ColumnSet* group = definition->sections.at(entry.group);
    if (entry.isColumn()) {
        // The column goes even when a page holds values the user has not finished.
        if (!RenumberColumns(*group, entry.column, -1, false, this))
            return;
        // The pages point to the column about to be deleted, so they must let go of it first.
        pages->bind(nullptr, nullptr, nullptr, definition.get(), templateType());
        group->columns.removeAt(entry.column, true);
        std::vector<TemplateColumnSort>* own = sortsOf(entry.group);
        if (entry.column < int(own->size()))
            own->erase(own->begin() + entry.column);
        // Selects the column that moved into the gap, or the new last one. When the group is left
        // empty this is 0 - 1 = -1, which selects the group's own line.
        const int next = std::min(entry.column, group->columns.count() - 1);
        fillList(entry.group, next);
        refresh();
        return;
    }
    // An empty group is deleted without a question, as no columns are lost with it.
    if (!group->columns.isEmpty()) {
        String text;
        if (group->name.isEmpty())
            text.format("%s?", Text(MsgDeleteGroup));
        else
            text.format("%s \"%s\" ?", Text(MsgDeleteGroup), group->name.c_str());
        if (Ask(this, text.c_str(), Text(MsgConfirmDelete), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // The pages must hold nothing of the group when it is deleted.
    pages->bind(nullptr, nullptr, nullptr, definition.get(), templateType());
    definition->sections.removeAt(entry.group, true);
    if (entry.group < int(sorts.size()))
        sorts.erase(sorts.begin() + entry.group);
    fillList(-1, -1);
    refresh();
}

// Moves the current column or group by delta, -1 for up and 1 for down.
void ReportTemplateEditor::moveLine(int delta)
{
    if (!currentTemplate() || readOnly || !storeCurrent())
        return;
    const TemplateLine entry = lineAt(line);
    // MoveTemplateLine also rearranges sorts, so it needs one entry for each group beforehand.
    sorts.resize(size_t(definition->sections.count()));
    if (entry.isEnd() || !MoveTemplateLine(definition->sections, entry.group, entry.column, delta, &sorts)) {
        WarningBeep(0, 0);
        return;
    }
    // The selection follows the moved line: column 2 moved up is selected again as column 1 of its
    // group, and group 0 moved down as group 1.
    if (entry.isColumn())
        fillList(entry.group, entry.column + delta);
    else
        fillList(entry.group + delta, -1);
    refresh();
}

void ReportTemplateEditor::newGroup()
{
    if (!currentTemplate() || !storeCurrent())
        return;
    String text;
    text.format("%s\n\n%s", Text(MsgNewGroup), Text(MsgContinue));
    if (Ask(this, text.c_str(), Text(MsgInformation), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const TemplateLine entry = lineAt(line);
    // The new group goes in front of the group that holds the current line, or behind the last one
    // when the end line is current.
    const int at = entry.isEnd() ? definition->sections.count() : entry.group;
    definition->sections.insertAt(new ColumnSet(), at);
    // Keeps sorts parallel to the sections. The position is limited to the size of sorts because
    // inserting beyond its end is not allowed; the new entry is empty like its group.
    sorts.insert(sorts.begin() + std::min<int>(at, int(sorts.size())), std::vector<TemplateColumnSort>{});
    fillList(at, -1);
    refresh();
}

// With a null argument the user is asked for the name, otherwise the given text is taken as typed.
void ReportTemplateEditor::renameLine(const char* typed)
{
    const TemplateLine entry = lineAt(line);
    if (!currentTemplate() || readOnly || entry.isEnd() || !storeCurrent())
        return;
    ColumnSet* group = definition->sections.at(entry.group);
    FilterTerm* column = entry.isColumn() ? group->columns.at(entry.column) : nullptr;
    String text;
    if (typed) {
        text = typed;
    } else {
        String caption;
        if (column)
            caption.format("%s \"%s\"", Text(MsgRename), FieldName(*column).c_str());
        else
            caption.format("%s \"%s\"", Text(MsgRename),
                           group->name.isEmpty() ? Text(MsgUnnamedGroup) : group->name.c_str());
        // The dialog starts from the text in use: a column's caption, or its field name if it has
        // none.
        text = column ? (column->caption.isEmpty() ? FieldName(*column) : column->caption) : group->name;
        InputDialog ask(this, caption.c_str(), Text(MsgRenamePrompt), &text);
        ask.run(1);
        if (!ask.accepted)
            return;
    }
    if (column) {
        // An empty caption means the field's own name. Storing a typed copy of that name would fix
        // it as a caption instead of letting it follow the field.
        column->caption = text.equals(FieldName(*column)) ? String() : text;
    } else {
        group->name = text.equalsNoCase(Text(MsgUnnamedGroup)) ? String() : text;
    }
    fillList(entry.group, entry.column);
    refresh();
}

void ReportTemplateEditor::copyGroup()
{
    const TemplateLine entry = lineAt(line);
    if (!entry.isGroup() || !storeCurrent())
        return;
    ColumnSet* group = definition->sections.at(entry.group);
    // Without this the clone would lack sort positions changed since the last save, as those are
    // still kept in sorts.
    StoreSortPositions(*group, *sortsOf(entry.group));
    // The copy is independent of the definition and survives loadTemplate, so a group can be
    // pasted into another template of this editor.
    copiedGroup.reset(group->clone());
}

void ReportTemplateEditor::pasteGroup()
{
    if (!copiedGroup || !currentTemplate() || readOnly || !storeCurrent())
        return;
    const TemplateLine entry = lineAt(line);
    const int at = entry.isEnd() ? definition->sections.count() : entry.group;
    // Pastes a clone and keeps copiedGroup, so the same group can be pasted again.
    ColumnSet* copy = copiedGroup->clone();
    definition->sections.insertAt(copy, at);
    // The pasted group's sort positions come from the column set, where copyGroup stored them.
    sorts.insert(sorts.begin() + std::min<int>(at, int(sorts.size())), SortPositionsOf(*copy));
    fillList(at, -1);
    refresh();
}

void ReportTemplateEditor::fitWidths()
{
    if (!currentTemplate() || !storeCurrent())
        return;
    if (Ask(this, Text(MsgFitQuestion), Text(MsgFitTip), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    FitGroupWidths(definition->sections, false);
    // Rebuilds the rows to show the new widths and binds the pages to the changed column again.
    fillList(lineAt(line).group, lineAt(line).column);
    refresh();
}

void ReportTemplateEditor::print()
{
    ReportTemplateKind* kind = currentTemplate();
    if (!kind || !job || !settings || !printingAllowed() || !storeCurrent())
        return;
    // Checked before anything is sorted or numbered, so a refused print leaves the job as it was.
    if (job->anySheetInUse()) {
        Ask(this, Text(MsgPartsInUse), Text(MsgPartsInUseTitle), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Sorting comes first so that the numbers are given in the sorted order.
    job->sortSheets(false);
    job->numberSheets();
    saveTemplate();
    // A copy of the set-up that borrows this template alone, marked for the print.
    ReportSettings copy(*settings, false);
    // The kinds belong to the original settings. Ownership is given up before the list is emptied,
    // so that neither this nor the end of the copy deletes them.
    copy.ownsKinds = false;
    copy.kinds.setSize(0);
    copy.kinds.insertAt(kind);
    // The kind is shared with the original settings, so its mark is put back after the print.
    const int wasActive = kind->active;
    kind->active = 1;
    {
        PrintDialog dialog(this, &copy, job, PrintDialog::ModePrint, Text(MsgPrintTitle));
        dialog.outputFile = printFile;
        dialog.run(1);
    }
    kind->active = wasActive;
    copy.kinds.setSize(0);
}

// Works directly on the definition in memory, as do the font and page frame dialogs. The file
// changes at the next save.
void ReportTemplateEditor::editOptions()
{
    if (!currentTemplate() || !storeCurrent())
        return;
    TemplateOptionsDialog dialog(this, *definition,
                                 templateType() == ReportTypeItems || templateType() == ReportTypeAncillaries);
    dialog.run(1);
}

void ReportTemplateEditor::editPrintFont()
{
    if (!currentTemplate() || !storeCurrent())
        return;
    PrintFontDialog dialog(this, &definition->font);
    dialog.run(1);
}

void ReportTemplateEditor::editPageFrame()
{
    if (!currentTemplate() || !storeCurrent() || !settings)
        return;
    // Declared before the dialog that gets its address, so it is destroyed after it.
    PrinterDC printer(settings->reportProfile.c_str());
    PageFrameDialog dialog(this, &definition->headerLayout, &definition->font, &printer);
    dialog.filePath = settings->reportsFolder;
    // The name is joined on without a separator, so the folder text has to end with one for the
    // file to lie inside it.
    dialog.filePath.append("Default.nzn");
    dialog.run(1);
}

// Stores the template's name, by which fillTemplates finds it again at the next opening. With no
// template selected the earlier name is kept.
void ReportTemplateEditor::rememberLastEdited()
{
    if (!settings)
        return;
    if (String* slot = LastEditedSlot(*settings, templateType()); slot && currentTemplate())
        *slot = currentTemplate()->name;
}

// The low word of wParam is the id of the control that sent the command.
int ReportTemplateEditor::onToolCommand(WindowMessage& m)
{
    switch (int(m.wParam & 0xFFFF)) {
    case ItemTemplates: chooseTemplate(templateCombo ? templateCombo->getCurSel() : -1); break;
    case ItemNew: newTemplate(); break;
    case ItemRename: renameTemplate(nullptr); break;
    case ItemFitWidths: fitWidths(); break;
    // The printer button opens the print font dialog; choosing a printer is not part of it.
    case ItemPrinter: editPrintFont(); break;
    case ItemPageLayout: editPageFrame(); break;
    case ItemOptions: editOptions(); break;
    case ItemPrint: print(); break;
    case ItemDeleteTemplate: deleteTemplate(); break;
    default: break;
    }
    return 1;
}

int ReportTemplateEditor::onButtonCommand(WindowMessage& m)
{
    switch (int(m.wParam & 0xFFFF)) {
    case ItemAdd: addColumn(); break;
    case ItemDelete: deleteLine(); break;
    case ItemUp: moveLine(-1); break;
    case ItemDown: moveLine(1); break;
    case ItemNewGroup: newGroup(); break;
    default: break;
    }
    return 1;
}

int ReportTemplateEditor::onMenuCommand(WindowMessage& m)
{
    switch (int(m.wParam & 0xFFFF)) {
    case MenuCopyGroup: copyGroup(); break;
    case MenuPasteGroup: pasteGroup(); break;
    case MenuRename: renameLine(nullptr); break;
    case MenuDelete: deleteLine(); break;
    default: break;
    }
    return 1;
}

int ReportTemplateEditor::onLineChosen(WindowMessage&)
{
    if (columnList)
        selectLine(columnList->currentIndex());
    return 1;
}

int ReportTemplateEditor::onContextMenuMessage(WindowMessage& m)
{
    HWND list = GetDlgItem(handle(), ItemColumns);
    // Returning 0 leaves clicks on other windows to other handlers.
    if (reinterpret_cast<HWND>(m.wParam) != list || !currentTemplate())
        return 0;
    // The coordinates are signed, because screens left of or above the main one have negative
    // positions: a low word of 0xFF38 means -200, not 65336.
    POINT at{short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
    // A position of -1 means the menu was called from the keyboard, so it opens near the list's
    // top left corner for the line already selected.
    if (m.lParam == -1) {
        RECT r;
        GetWindowRect(list, &r);
        at = {r.left + 8, r.top + 8};
    } else {
        POINT inside = at;
        ScreenToClient(list, &inside);
        const int hit = columnList->indexAt(IntPoint(inside.x, inside.y));
        // A right click selects the row under it first, so the menu acts on what the user pointed
        // at.
        if (hit >= 0)
            selectLine(hit);
    }
    // Read after selectLine, which may have been refused. The menu then fits the line that is
    // really selected.
    const TemplateLine entry = lineAt(line);
    // The application takes a menu tracked this way and deletes it afterwards: it must come from the heap.
    auto* menu = new PopupMenu(this, IntPoint(at.x, at.y));
    menu->appendText(Text(MsgCopyGroup), MenuCopyGroup);
    menu->appendText(Text(MsgPasteGroup), MenuPasteGroup);
    menu->appendSeparator();
    menu->appendText(Text(MsgRename), MenuRename);
    menu->appendText(Text(MsgDelete), MenuDelete);
    menu->enable(MenuCopyGroup, entry.isGroup());
    menu->enable(MenuPasteGroup, copiedGroup != nullptr && !readOnly);
    menu->enable(MenuRename, !entry.isEnd() && !readOnly);
    menu->enable(MenuDelete, !entry.isEnd() && !readOnly);
    menu->track(false, TPM_LEFTALIGN, nullptr);
    return 1;
}

// Returns 1 and leaves accepted alone when the pages refuse a value; otherwise stores, saves and
// returns 0 with accepted set.
int ReportTemplateEditor::validate()
{
    if (!storeCurrent())
        return 1;
    saveTemplate();
    accepted = 1;
    return 0;
}

// Nothing is stored or saved here, so changes since the last save are dropped. Templates left
// earlier through the combo were already handed to saveTemplate.
int ReportTemplateEditor::onCancel()
{
    return 0;
}

void ReportTemplateEditor::onDestroy()
{
    // Done here rather than in validate so that a cancelled dialog is remembered too. It comes
    // before the base class takes the window down.
    rememberLastEdited();
    Dialog::onDestroy();
}

namespace {
// A null job counts as having nothing to print, so the editor can be opened without one.
bool HasItems(const Job* job)
{
    return job && job->itemCount() > 0;
}

bool HasSheets(const Job* job)
{
    return job && !job->sheets.isEmpty();
}
} // namespace

bool ItemReportEditor::printingAllowed() const
{
    return HasItems(printedJob());
}

bool AncillaryReportEditor::printingAllowed() const
{
    return HasItems(printedJob());
}

// Nest, part and tool reports need sheets in the job, while item and ancillary reports need items.
bool NestReportEditor::printingAllowed() const
{
    return HasSheets(printedJob());
}

bool PartReportEditor::printingAllowed() const
{
    return HasSheets(printedJob());
}

bool ToolReportEditor::printingAllowed() const
{
    return HasSheets(printedJob());
}

// Runs the editor that fits the type until it closes. True means the type was known, not that the
// user accepted; an unknown type returns false and leaves the settings unsaved.
bool RunReportTemplateEditor(Window* owner, int templateType, ReportSettings& settings, Job* job)
{
    std::unique_ptr<ReportTemplateEditor> editor;
    switch (templateType) {
    case ReportTypeItems: editor = std::make_unique<ItemReportEditor>(owner, &settings, job); break;
    case ReportTypeAncillaries: editor = std::make_unique<AncillaryReportEditor>(owner, &settings, job); break;
    case ReportTypeNests: editor = std::make_unique<NestReportEditor>(owner, &settings, job); break;
    case ReportTypeParts: editor = std::make_unique<PartReportEditor>(owner, &settings, job); break;
    case ReportTypeTools: editor = std::make_unique<ToolReportEditor>(owner, &settings, job); break;
    default: return false;
    }
    editor->run(1);
    // The editor is destroyed before the save, so that the name it records on closing is in the
    // settings when they are written.
    editor.reset();
    settings.save();
    return true;
}

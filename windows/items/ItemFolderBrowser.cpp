/*
 * Lets the user pick item files to open, or a folder and name to save under, and leaves the answer
 * in chosen. Both constructors end in start, which settles the folder settings and the first
 * folder; onInit then builds the tool bar, the list and the tree, in that order because the tree
 * is given the list. Selections arrive in onSelectionNotice, which writes the name box, and tool
 * buttons go through onToolCommand to the list. On OK, validate turns the box into paths;
 * shownName tells acceptOpen whether the text still stands for the selection.
 */
#include "windows/items/ItemFolderBrowser.h"

#include "controls/Panel.h"
#include "controls/ToolBar.h"
#include "foundation/Colour.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/LayoutRule.h"
#include "jobs/ItemFile.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemFolderTree.h"

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int MsgBrowserCaption = 1378;
constexpr int MsgBrowserSave = 777;
constexpr double BrowserListShare = 66.0;

// The tool bar: command, image and tip; a zero command is a separator. The images are the program's shared
// tool images; the shared strip has none of the four views, whose images are drawn (ViewImage).
enum : int { ImageFolderUp = 28, ImageCut = 3, ImageCopy = 8, ImagePaste = 5, ImageDelete = 10, ImageInformation = 38 };
// Negative, so that they cannot be taken for an index into the shared strip: onInit draws these
// with ViewImage and uses the index that addBitmap returns instead.
enum : int { DrawnLargeIcons = -1, DrawnSmallIcons = -2, DrawnList = -3, DrawnDetails = -4 };
struct BrowserTool {
    int command;
    int image;
    int tip;
};
constexpr BrowserTool BrowserTools[] = {
    {CmdItemFolderTop, ImageFolderUp, 1634}, {0, 0, 0},
    {CmdItemCut, ImageCut, 1167}, {CmdItemCopy, ImageCopy, 1168}, {CmdItemPaste, ImagePaste, 1169}, {0, 0, 0},
    {CmdItemDelete, ImageDelete, 2694}, {CmdItemProperties, ImageInformation, 264}, {0, 0, 0},
    {CmdItemLargeIcons, DrawnLargeIcons, 1986}, {CmdItemSmallIcons, DrawnSmallIcons, 1987},
    {CmdItemListView, DrawnList, 1988}, {CmdItemDetails, DrawnDetails, 284},
};

// The same grey that ViewImage paints as background. The two have to change together, or the mask
// no longer matches the drawn pictures.
const Colour ToolMask(192, 192, 192);

// A 16 x 16 picture of a list view: its rows as squares, with lines for their texts.
Bitmap* ViewImage(int kind)
{
    Bitmap* picture = Bitmap::constructDib(IntPoint(16, 16));
    if (!picture || !picture->hbitmap())
        return picture;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture->hbitmap());
    HBRUSH back = CreateSolidBrush(RGB(192, 192, 192));
    HBRUSH square = CreateSolidBrush(RGB(0, 0, 128));
    HBRUSH line = CreateSolidBrush(RGB(0, 0, 0));
    RECT all{0, 0, 16, 16};
    FillRect(dc, &all, back);
    // FillRect leaves out the right and bottom edges, so w and h are exact pixel counts: x 1 with
    // w 6 fills columns 1 to 6.
    auto box = [dc](HBRUSH brush, int x, int y, int w, int h) {
        RECT r{x, y, x + w, y + h};
        FillRect(dc, &r, brush);
    };
    switch (kind) {
    // Four squares in columns 1 to 6 and 9 to 14, which leaves a one pixel border and a two pixel
    // gap.
    case DrawnLargeIcons:
        for (int x : {1, 9})
            for (int y : {1, 9})
                box(square, x, y, 6, 6);
        break;
    // Two columns of three rows: a square in columns 1 to 3 with its line in 5 and 6, then the
    // same eight pixels further right.
    case DrawnSmallIcons:
        for (int x : {1, 9})
            for (int y : {2, 7, 12}) {
                box(square, x, y, 3, 3);
                box(line, x + 4, y + 1, 2, 1);
            }
        break;
    case DrawnList:
        for (int x : {1, 9})
            for (int y : {2, 7, 12}) {
                box(square, x, y, 2, 2);
                box(line, x + 3, y, 3, 1);
            }
        break;
    // The details view has a single column, with a long line in columns 5 to 14 standing for the
    // texts of a row.
    default:
        for (int y : {2, 7, 12}) {
            box(square, 1, y, 3, 3);
            box(line, 5, y + 1, 10, 1);
        }
        break;
    }
    // A bitmap can be selected into one device context at a time, so the picture is released here
    // before it is handed out, and the context gives back its own bitmap before it is deleted.
    SelectObject(dc, old);
    DeleteObject(back);
    DeleteObject(square);
    DeleteObject(line);
    DeleteDC(dc);
    return picture;
}

// A menu text as a tip: without its '&'.
String TipText(int message)
{
    // Copies all but the '&' marks, so "Cu&t" becomes "Cut". The dictionary text is read without a
    // null check.
    String tip;
    for (const char* c = DictionaryText(message); *c; ++c)
        if (*c != '&')
            tip.appendChar(*c);
    return tip;
}

// The form in which names are shown in the name box and compared with the rows: folder, extension
// and outer blanks are gone.
String NameWithoutExtension(const char* path)
{
    String name = FileNamePart(path, false);
    CutExtension(name);
    name.trim(0);
    return name;
}

// A failed query counts as no file, and so does a folder. A name without a folder is looked up
// from the current directory, as Windows does.
bool IsExistingFile(const String& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

ItemFolderBrowser::ItemFolderBrowser(Window* parent, const char* caption, const char* path,
                                     ItemFolder* initialFolder, ItemFolderSettings* settings, bool multiSelect)
    : Dialog(parent, ResourceRef(TemplateId), 1, 1), caption(caption ? caption : ""), settings(settings),
      multiSelect(multiSelect)
{
    start(path, initialFolder);
}

ItemFolderBrowser::ItemFolderBrowser(Window* parent, const char* caption, const char* path,
                                     ItemFolder* initialFolder, ItemFolderSettings* settings,
                                     const char* const* fileTypes, bool folderOnly)
    : Dialog(parent, ResourceRef(TemplateId), 1, 1), caption(caption ? caption : ""), settings(settings)
{
    saveMode = 1;
    nameEnabled = folderOnly ? 0 : 1;
    // Keeps the texts and steps over the patterns: from text A, pattern, text B, pattern, null it
    // takes A and B. A list that ends right after a text keeps that text and stops there, before
    // anything behind the null is read. A null list gives no texts, and onInit then shows the
    // default caption text as the one type.
    for (const char* const* type = fileTypes; type && type[0]; type += type[1] ? 2 : 1) {
        typeTexts.push_back(String(type[0]));
        if (!type[1])
            break;
    }
    start(path, initialFolder);
}

void ItemFolderBrowser::start(const char* path, ItemFolder* folder)
{
    setFlags(DialogCentre);
    // The tree and initialFolder point into the settings, so a set loaded here is held in
    // ownSettings for the life of the dialog.
    if (!settings) {
        ownSettings = std::make_unique<ItemFolderSettings>(String(WorkingFolder()).plus("FOLDERS.INI").c_str());
        ownSettings->load();
        settings = ownSettings.get();
    }
    // A folder given by the caller wins; the path is searched for one only when there is none.
    initialFolder = folder;
    const String given(path ? path : "");
    if (given.isEmpty())
        return;
    if (!initialFolder) {
        const DWORD attributes = GetFileAttributesA(given.c_str());
        const bool isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        const String folderPath = isFolder ? AsFolderPath(given.c_str()) : FolderPart(given.c_str(), false);
        const DWORD folderAttributes = GetFileAttributesA(folderPath.c_str());
        // folderForPath cuts the last component off what it gets, as it expects a file. The "x" is
        // there to be cut: "D:/Items/x" leads back to "D:/Items/", while the bare folder path
        // would depend on how its end is split.
        if (folderAttributes != INVALID_FILE_ATTRIBUTES && (folderAttributes & FILE_ATTRIBUTE_DIRECTORY))
            initialFolder = settings->folderForPath(AsFolderPath(folderPath.c_str()).plus("x").c_str());
    }
    fileName = NameWithoutExtension(given.c_str());
    // fileName changes with the selection in the save form; this copy keeps the first name, so
    // that the box can return to it when nothing is selected.
    initialName = fileName;
}

ItemFolderBrowser::~ItemFolderBrowser() = default;

// One name stands bare; several are quoted with a blank after each, as in "Door" "Window", and no
// names give an empty text. acceptOpen splits typed text at the same quotes.
String ItemFolderBrowser::nameBoxText(const std::vector<String>& names)
{
    if (names.size() == 1)
        return names.front();
    String text;
    for (const String& name : names)
        text.appendFormat("\"%s\" ", name.c_str());
    return text;
}

String ItemFolderBrowser::nameBox() const
{
    char text[2048] = "";
    GetDlgItemTextA(handle(), ItemName, text, int(sizeof text));
    return String(text);
}

void ItemFolderBrowser::setNameBox(const char* text)
{
    SetDlgItemTextA(handle(), ItemName, text ? text : "");
}

void ItemFolderBrowser::focusItem(int itemId)
{
    if (HWND item = GetDlgItem(handle(), itemId))
        SetFocus(item);
}

int ItemFolderBrowser::onInit(WindowMessage&)
{
    HWND h = handle();
    setText(caption.isEmpty() ? DictionaryText(MsgBrowserCaption) : caption.c_str());

    // The file types: only their texts show, and the choice changes nothing.
    if (typeTexts.empty())
        typeTexts.push_back(String(DictionaryText(MsgBrowserCaption)));
    for (const String& type : typeTexts)
        SendDlgItemMessageA(h, ItemType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.c_str()));
    SendDlgItemMessageA(h, ItemType, CB_SETCURSEL, 0, 0);
    setNameBox(fileName.c_str());
    EnableWindow(GetDlgItem(h, ItemName), nameEnabled ? TRUE : FALSE);

    // The template's area only marks the place: the tree beside the list.
    ShowWindow(GetDlgItem(h, ItemArea), SW_HIDE);
    area = new Panel(this, LayoutRule::constructWithRect(DialogItemRect(h, ItemArea)),
                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0);
    // The group docks to the right with the tool bar and the list in it; the tree, added to the
    // area later, fills what is left.
    group = new Panel(area, new ProportionalDockLayoutRule(DockRight, BrowserListShare),
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0);
    tools = new ToolBar(group, new DockLayoutRule(DockTop, 0), WS_CHILD | WS_VISIBLE, ItemToolBar);
    tools->useSharedImages();
    for (const BrowserTool& tool : BrowserTools) {
        if (tool.command == 0) {
            tools->addSeparator();
            continue;
        }
        int image = tool.image;
        if (image < 0)
            image = tools->addBitmap(ViewImage(image), true, ToolMask);
        // An index outside the image list, such as a failed addBitmap may give, falls back to
        // image 0, so the button still appears.
        tools->addButton(tool.command, image >= 0 && image < tools->imageCount() ? image : 0, TipText(tool.tip).c_str());
        // A tool bar sends its commands to its parent window, which is the group and not the
        // dialog, hence the handler there.
        group->onCommand(this, &ItemFolderBrowser::onToolCommand, tool.command);
    }
    tools->layout();
    // LVS_SHOWSELALWAYS keeps the selected rows visible while the focus is in the name box or the
    // tree. The save form leaves multiSelect false and so gets a list with single selection.
    const unsigned listStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP | WS_BORDER |
                               LVS_REPORT | LVS_SHOWSELALWAYS | (multiSelect ? 0u : unsigned(LVS_SINGLESEL));
    list = new ItemFileList(group, new FillLayoutRule(), listStyle | WS_VISIBLE, ItemList, nullptr, false, false,
                            -1, false);
    if (saveMode)
        list->setSelectFirst(false);
    group->addHandler(this, &ItemFolderBrowser::onSelectionNotice, MsgItemFileSelection);
    tree = new ItemFolderTree(area, new FillLayoutRule(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP |
                                                             WS_BORDER, ItemTree, settings, list);
    area->layoutRule()->arrange();
    // The list's update requests come here (a modal dialog is no child of the frame).
    setUpdateRoot(true);
    // Comes before the search below, which goes through the rows the list has by then.
    if (initialFolder)
        tree->selectFolder(initialFolder);

    if (!fileName.isEmpty()) {
        for (int row = 0; row < list->itemCount(); ++row)
            if (ItemFileEntry* entry = list->entryAt(row); entry && NameWithoutExtension(entry->path.c_str())
                                                                         .equalsNoCase(fileName.c_str()))
                list->selectItems(list->itemIndex(row), false);
        // Selecting the folder and the rows can send notices that rewrite the box, so the starting
        // name is put back last.
        setNameBox(fileName.c_str());
    }
    if (saveMode)
        SetDlgItemTextA(h, IDOK, DictionaryText(MsgBrowserSave));
    if (!saveMode)
        SetFocus(list->handle());
    else if (nameEnabled)
        focusItem(ItemName);
    else
        SetFocus(tree->handle());
    postUpdateRequest();
    return 0;
}

// The buttons carry the list's own command numbers, so the number is passed on unchanged. The
// update request follows because a command can alter what the buttons depend on: view, selection
// or clipboard.
int ItemFolderBrowser::onToolCommand(WindowMessage& m)
{
    if (list)
        list->runCommand(int(LOWORD(m.wParam)));
    postUpdateRequest();
    return 1;
}

int ItemFolderBrowser::onUpdateRequest(WindowMessage& m)
{
    Dialog::onUpdateRequest(m);
    // An update request may come before onInit has made the controls.
    if (!tools || !list)
        return 0;
    const bool shown = list->isShown();
    const bool rows = list->firstSelected() >= 0;
    tools->enableButton(CmdItemFolderTop, list->goToFolderTop(0) == 0);
    for (int command : {CmdItemCut, CmdItemCopy, CmdItemDelete, CmdItemProperties})
        tools->enableButton(command, rows);
    tools->enableButton(CmdItemPaste, shown && !list->clipboard().isEmpty());
    // The view is a number in these bits and not a set of flags: LVS_ICON is 0, and LVS_LIST is 3,
    // which contains LVS_REPORT, 1. Hence the comparison of the whole masked value below; a bit
    // test would check two buttons at once in the list view.
    const unsigned style = unsigned(GetWindowLongPtrA(list->handle(), GWL_STYLE)) & LVS_TYPEMASK;
    // The two arrays run in parallel: a command and its style share the same index.
    const int views[] = {CmdItemLargeIcons, CmdItemSmallIcons, CmdItemListView, CmdItemDetails};
    const unsigned styles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    for (int i = 0; i < 4; ++i) {
        tools->enableButton(views[i], shown);
        tools->checkButton(views[i], shown && style == styles[i]);
    }
    return 0;
}

int ItemFolderBrowser::onSelectionNotice(WindowMessage& m)
{
    if (reinterpret_cast<ItemFileList*>(m.lParam) != list || !list)
        return 0;
    if (saveMode) {
        if (!nameEnabled)
            return 1;
        // Selecting an item file offers its name for saving. Links and other rows leave the box as
        // it is, and an empty selection brings back initialName.
        ItemFileEntry* one = list->selectedEntry();
        if (one && one->kind == ItemFileItem) {
            fileName = NameWithoutExtension(one->path.c_str());
            chosen = {one->path};
            setNameBox(fileName.c_str());
        } else if (list->firstSelected() < 0 && !initialName.isEmpty()) {
            setNameBox(initialName.c_str());
        }
        return 1;
    }
    // Rebuilt from scratch on each notice. A link contributes its target to chosen but its own
    // name to the box, so the two lists differ in more than the extension.
    chosen.clear();
    std::vector<String> names;
    const DynPtrArray<ListViewItem>& rows = list->itemArray();
    for (int position : list->selectedPositions()) {
        auto* entry = static_cast<ItemFileEntry*>(rows.at(position));
        if (!entry || (entry->kind != ItemFileItem && entry->kind != ItemFileLink))
            continue;
        const String& path = entry->kind == ItemFileLink ? entry->target : entry->path;
        chosen.push_back(path);
        names.push_back(NameWithoutExtension(entry->path.c_str()));
    }
    shownName = nameBoxText(names);
    setNameBox(shownName.c_str());
    return 1;
}

bool ItemFolderBrowser::acceptOpen()
{
    // Without a list there is nothing to check, and nothing is chosen.
    if (!list)
        return true;
    const String typed = nameBox();
    // The text is what the selection wrote, so the stored paths are used. They could not be
    // regained from the text, which lacks extensions and link targets. With nothing chosen the
    // dialog stays open.
    if (typed.equals(shownName))
        return !chosen.empty();
    std::vector<String> paths;
    const std::string text(typed.c_str());
    size_t at = 0;
    // Cuts the text at each quote and drops blank pieces: "a.x" "b.x" gives an empty piece, a.x, a
    // blank, b.x and an empty piece, so two names. Text without quotes is one name, blanks
    // included. The test is <= because at equals the size after a closing quote, where substr
    // still returns an empty string.
    while (at <= text.size()) {
        const size_t quote = text.find('"', at);
        String name(text.substr(at, quote == std::string::npos ? std::string::npos : quote - at).c_str());
        name.trim(0);
        if (!name.isEmpty()) {
            // The folder on show is tried first. Otherwise the name is kept as typed, which lets a
            // full path through.
            const String inFolder = list->currentPath().plusString(name);
            paths.push_back(list->isShown() && IsExistingFile(inFolder) ? inFolder : name);
        }
        if (quote == std::string::npos)
            break;
        at = quote + 1;
    }
    // All or nothing: one missing file, or no name at all, refuses the whole entry and leaves
    // chosen as it was.
    bool allThere = !paths.empty();
    for (const String& path : paths)
        if (!IsExistingFile(path))
            allThere = false;
    if (!allThere) {
        MessageBeep(MB_ICONWARNING);
        focusItem(ItemName);
        return false;
    }
    chosen = paths;
    return true;
}

bool ItemFolderBrowser::acceptSave()
{
    String name = nameBox();
    name.trim(0);
    fileName = name;
    // Without a folder on show there is no place to save in, so the focus goes back to the name
    // box, or to the tree when the name is fixed.
    if (!list || !list->isShown()) {
        if (nameEnabled)
            focusItem(ItemName);
        else if (tree)
            SetFocus(tree->handle());
        return false;
    }
    if (!nameEnabled) {
        chosen = {list->currentPath()};
        return true;
    }
    if (name.isEmpty()) {
        focusItem(ItemName);
        return false;
    }
    // The name is joined directly to the folder, just as typed. Whether such a file exists already
    // is not checked here, so that is left to the caller.
    chosen = {list->currentPath().plusString(name)};
    return true;
}

// Answers 0 to close and 1 to stay open. accepted is set on success alone, so a cancelled dialog
// leaves it false.
int ItemFolderBrowser::validate()
{
    const bool ok = saveMode ? acceptSave() : acceptOpen();
    if (!ok)
        return 1;
    accepted = true;
    return 0;
}

// An index out of range gives an empty string, so callers may ask for path 0 without looking at
// the count.
String ItemFolderBrowser::chosenPath(int i) const
{
    return i >= 0 && i < int(chosen.size()) ? chosen[size_t(i)] : String();
}

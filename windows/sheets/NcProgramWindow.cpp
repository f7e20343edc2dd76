/*
 * Shows an NC program as a list of lines beside its drawing and lets the user step or play through
 * it. reload is the way in for a program: it reads the file into fileLines, has the reader parse
 * them, fills the list, builds the elements and has the view compute its sides. After that the
 * selected line is the shared state, and the list, the step commands and the play timer change it
 * through selectLine, which moves the drawing and the status bar along. List rows, file lines and
 * the reader's line numbers have to stay one to one.
 */
#include "windows/sheets/NcProgramWindow.h"

#include "controls/ImageButton.h"
#include "controls/ProgressBox.h"
#include "controls/PropertySheet.h"
#include "controls/StatusBar.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/ProgramPaths.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "frame/NcMachineChoice.h"
#include "nc/NcProgramReader.h"
#include "plugins/common/PluginAbi.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachinePluginPages.h"
#include "windows/sheets/NcProgramView.h"

#include <windows.h>
#include <shellapi.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

enum : int {
    NcMsgLength = 120,
    NcMsgNoPlugin = 538,
    NcMsgOpenTitle = 628,
    NcMsgReadDone = 713,
    NcMsgAllFiles = 840,
    NcMsgMachineSheet = 924,
    NcMsgWindowTitle = 925,
    NcMsgReading = 926,
    NcMsgTime = 1274,
    NcMsgNcProgram = 1720,
    NcMsgZoom = 1807,
    NcMsgMeasure = 1808,
    NcMsgShowAll = 5201,
    NcMsgZoomIn = 10850,
    NcMsgZoomOut = 10851,
    NcMsgRulers = 1813,
    NcMsgMachineSettings = 1825,
    NcMsgFirstLine = 1827,
    NcMsgLastLine = 1828,
    NcMsgPlayForwards = 1829,
    NcMsgPlayBackwards = 1830,
    NcMsgStop = 1831,
    NcMsgStepForward = 1832,
    NcMsgStepBack = 1833,
    NcMsgKeyStepBack = 1793,
    NcMsgKeyStepForward = 1794,
};

enum : int { NcZoomAll = 3802, NcZoomIn = 3800, NcZoomOut = 3801 };

// The seven play buttons along the status bar: id, tooltip, image, the command it stands for.
struct NcPlayButton {
    int id;
    int tooltip;
    int image;
    int command;
};
// The order is that of the buttons from left to right. The image is an index into NcButtonBitmaps,
// not a resource number: button 10203 has image 6, which is bitmap 10003. Changing the order of
// either table means changing these indexes.
const NcPlayButton NcPlayButtons[] = {
    {10205, NcMsgFirstLine, 1, CmdNcFirstLine},     {10204, NcMsgPlayBackwards, 4, CmdNcPlayBackwards},
    {10203, NcMsgStepBack, 6, CmdNcStepBack},       {10200, NcMsgStop, 0, CmdNcStop},
    {10202, NcMsgStepForward, 5, CmdNcStepForward}, {10201, NcMsgPlayForwards, 3, CmdNcPlayForwards},
    {10206, NcMsgLastLine, 2, CmdNcLastLine},
};
// The images 0 to 6 come from these bitmaps, in this order.
const int NcButtonBitmaps[] = {10000, 10005, 10006, 10001, 10004, 10002, 10003};
constexpr int NcButtonImageSize = 18;
constexpr int NcReadCheckLines = 1000;   // Escape is looked at once per so many lines

// Takes the first character of the user's time separator, and a colon when Windows gives none.
char NcTimeSeparator()
{
    char text[8] = {};
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, text, sizeof text) > 0 && text[0] ? text[0] : ':';
}

// A menu item's text with its key after a tab; a text that names its own key keeps it, and a key without
// a text names none.
String NcMenuText(int message, const char* key)
{
    String text(DictionaryText(message));
    if (key && *key && !std::strchr(text.c_str(), '\t')) {
        text.append("\t");
        text.append(key);
    }
    return text;
}

// A parse of lines that were no program (binary bytes read as text) answers only empty blocks.
bool NcHoldsCommands(const NcProgramReader& reader)
{
    for (int i = 0; i < reader.commandCount(); ++i)
        if (reader.command(i) && reader.command(i)->code != 0)
            return true;
    return false;
}

} // namespace

// A kind outside 0 to 3 is drawn red, and so is the -1 that fillList uses when there is no reader.
Colour NcLineKindColour(int kind)
{
    switch (kind) {
    case 0: return Colour::fromValue(GetSysColor(COLOR_WINDOWTEXT));
    case 1: return Colour(192, 192, 192);
    case 2: return Colour(0, 0, 255);
    case 3: return Colour(0, 127, 0);
    default: return Colour(255, 0, 0);
    }
}

// The cast to unsigned keeps characters above 127, which would otherwise count as negative and
// turn into blanks. With dropCaret, a caret, X1, a tab and Y2 become "X1 Y2"; only a caret in the
// first place is dropped.
String NcShownLine(const String& line, bool dropCaret)
{
    std::string text(line.c_str());
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127)
            c = ' ';
    if (dropCaret && !text.empty() && text[0] == '^')
        text.erase(0, 1);
    return String(text.c_str());
}

// Splits a time into whole units and sixtieths, so 1.5 gives 1:30. A negative time or one that is
// not finite shows as 0:00.
String NcTimeText(double time, char separator)
{
    if (!std::isfinite(time) || time < 0)
        time = 0;
    int whole = static_cast<int>(std::floor(time));
    int sixtieths = static_cast<int>(std::floor((time - whole) * 60 + 0.5));
    // Rounding can fill up the sixtieths: 2.995 gives 59.7, rounded to 60, which is carried over
    // and shown as 3:00 instead of 2:60.
    if (sixtieths >= 60) {
        ++whole;
        sixtieths = 0;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%i%c%02i", whole, separator, sixtieths);
    return String(text);
}

// ------------------------------------------------------------------------------------------------
// NcLineList

NcLineList::NcLineList(Window* parent, LayoutRule* rule)
    : ListBox(parent, rule,
              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                  LBS_NOINTEGRALHEIGHT,
              ListId)
{
    // Courier New of 8 points at the screen's resolution.
    HDC screen = GetDC(nullptr);
    // A negative height asks Windows for the character height without the inner leading. At 96
    // dots per inch, 8 points give -11, and the rows set below become 14 pixels high.
    const int pixels = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font.reset(Font::constructFromFace("Courier New", IntPoint(0, pixels), FW_NORMAL));
    setFont(font.get(), false, false);
    if (handle())
        SendMessageA(handle(), LB_SETITEMHEIGHT, 0, std::abs(pixels) + 3);
}

NcLineList::~NcLineList() = default;

// The item data holds the line kind plus one, as fillList stores it, so the one is taken off again
// here.
Colour NcLineList::rowColour(int index)
{
    return NcLineKindColour(static_cast<int>(itemData(index)) - 1);
}

// Paints the whole row, as an owner-drawn list has to. A selected row takes the highlight colours
// in place of its kind's colour.
int NcLineList::drawItem(void* record)
{
    auto* item = static_cast<DRAWITEMSTRUCT*>(record);
    if (!item || item->CtlType != ODT_LISTBOX || !item->hDC)
        return 0;
    const int index = static_cast<int>(item->itemID);
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    const bool chosen = (item->itemState & ODS_SELECTED) != 0;
    COLORREF ink;
    if (chosen) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        FillRect(dc, &r, backgroundBrush() ? backgroundBrush()->hbrush() : GetSysColorBrush(COLOR_WINDOW));
        ink = index >= 0 ? rowColour(index).value : GetSysColor(COLOR_WINDOWTEXT);
    }
    if (item->itemState & ODS_FOCUS)
        FrameRect(dc, &r, GetSysColorBrush(COLOR_ACTIVEBORDER));
    // Windows sends the index -1 when an empty list has the focus; then only the background and
    // the focus frame are drawn.
    if (index >= 0) {
        const String text = itemText(index);
        // The context belongs to the list box, so its former font is put back after the text.
        HGDIOBJ old = font && font->hfont() ? SelectObject(dc, font->hfont()) : nullptr;
        SetTextColor(dc, ink);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, r.left + 2, r.top + 1, text.c_str(), static_cast<int>(text.length()));
        if (old)
            SelectObject(dc, old);
    }
    return 1;
}

// ------------------------------------------------------------------------------------------------
// NcProgramWindow

NcProgramWindow::NcProgramWindow(Window* client, Machine* machine, const char* path, bool askOnFailure)
    : MdiChild(client, "", LayoutRule::constructWithRect(IntRect(0, 0, 900, 600)),
               WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN),
      ncMachine(machine ? machine : GetDatabase().currentMachine()), filePath(path ? path : ""),
      playTimer(this, &NcProgramWindow::timerTick, PlayInterval)
{
    create();
    reader = std::make_unique<NcProgramReader>(ncMachine, askOnFailure);
    buildMenu();
    buildStatusBar();
    list = new NcLineList(this, new ProportionalDockLayoutRule(DockRight, 33));
    list->onSelChange(this, &NcProgramWindow::onListSelect);
    view = new NcProgramView(this, reader.get(), new FillLayoutRule(), WS_CHILD | WS_VISIBLE);
    view->bindZoomCommands(this);
    if (layoutRule())
        layoutRule()->rearrange();
    // A machine whose plug-in did not load is set up first; the reader is then made anew for it.
    const bool offered = askOnFailure && reader && !reader->module() && ncMachine;
    // editMachine is told not to reload, since the reload below follows whether or not the user
    // accepted the pages. Passing offered on makes that reload build a new reader, which can load
    // the plug-in chosen there.
    if (offered)
        editMachine(false);
    if (!reload(true, offered, true) && askOnFailure)
        openAnother();
    selected = -1;
    // reload writes the title before it makes a new reader or changes the file's extension, so the
    // title is written once more for what is now open.
    setTitle();
    if (list && list->handle())
        SetFocus(list->handle());
}

NcProgramWindow::~NcProgramWindow()
{
    // The timer calls back with a pointer to this window, so it is stopped before anything is
    // taken down.
    playTimer.stop();
    delete buttonImages;
}

void NcProgramWindow::buildMenu()
{
    Menu* bar = Menu::constructNew(-1, this);
    Menu* file = Menu::constructPopup(-1, this);
    file->appendText(DictionaryText(NcMsgOpenTitle), CmdNcOpen);
    file->appendText(DictionaryText(NcMsgMachineSettings), CmdNcMachineSettings);
    bar->appendSubmenu(file, DictionaryText(NcMsgNcProgram));
    Menu* playing = Menu::constructPopup(-1, this);
    playing->appendText(DictionaryText(NcMsgFirstLine), CmdNcFirstLine);
    playing->appendText(DictionaryText(NcMsgLastLine), CmdNcLastLine);
    playing->appendSeparator();
    playing->appendText(DictionaryText(NcMsgPlayBackwards), CmdNcPlayBackwards);
    playing->appendText(DictionaryText(NcMsgPlayForwards), CmdNcPlayForwards);
    playing->appendText(DictionaryText(NcMsgStop), CmdNcStop);
    playing->appendSeparator();
    // The key is only part of the menu text here; nothing in this method binds it to the command.
    playing->appendText(NcMenuText(NcMsgStepBack, DictionaryText(NcMsgKeyStepBack)).c_str(), CmdNcStepBack);
    playing->appendText(NcMenuText(NcMsgStepForward, DictionaryText(NcMsgKeyStepForward)).c_str(), CmdNcStepForward);
    bar->appendSubmenu(playing, DictionaryText(NcMsgPlayForwards));
    Menu* zoom = Menu::constructPopup(-1, this);
    zoom->appendText(DictionaryText(NcMsgZoom), CmdNcZoomTool);
    zoom->appendText(DictionaryText(NcMsgMeasure), CmdNcMeasureTool);
    zoom->appendSeparator();
    zoom->appendText(NcMenuText(NcMsgShowAll, "F5").c_str(), NcZoomAll);
    zoom->appendText(NcMenuText(NcMsgZoomIn, "F3").c_str(), NcZoomIn);
    zoom->appendText(NcMenuText(NcMsgZoomOut, "F4").c_str(), NcZoomOut);
    zoom->appendSeparator();
    zoom->appendText(DictionaryText(NcMsgRulers), CmdNcRulers);
    bar->appendSubmenu(zoom, DictionaryText(NcMsgZoom));
    setMenu(bar, true);
    onInitMenuPopup(this, &NcProgramWindow::onMenuPopup);
}

// The check marks are set each time a menu opens, so code that changes the tool or the rulers need
// not update the menu. One visible ruler is enough for its mark.
int NcProgramWindow::onMenuPopup(WindowMessage&)
{
    Menu* menu = childMenu();
    if (!menu || !view)
        return 0;
    menu->check(CmdNcZoomTool, view->currentToolIndex() == 0);
    menu->check(CmdNcMeasureTool, view->currentToolIndex() == 1);
    menu->check(CmdNcRulers, view->hasRuler(RulerTop) || view->hasRuler(RulerLeft));
    return 0;
}

// setTitle writes to pane 0, and showStatus writes the position, distance and time to panes 1 to
// 3. The button panes are added after the text panes so that these indexes hold.
void NcProgramWindow::buildStatusBar()
{
    status = new StatusBar(this, "", 0, StatusBarId);
    status->setHeight(status->height() * 3 / 2);
    status->addTextPane(128, "", 0);
    status->addTextPane(128, "", 0);
    status->addTextPane(128, "", 0);
    if (StatusPane* first = status->pane(0))
        first->width = 256;
    buttonImages = new ImageList(IntPoint(NcButtonImageSize, NcButtonImageSize), ILC_COLOR24 | ILC_MASK, 0, 1);
    for (int bitmap : NcButtonBitmaps)
        buttonImages->addStrip(new Bitmap(ResourceRef(bitmap)), IntPoint(NcButtonImageSize, NcButtonImageSize), 0, 1,
                               true, Colour(192, 192, 192));
    tips = new ToolTip(this, 0);
    for (const NcPlayButton& b : NcPlayButtons) {
        auto* button = new ImageButton(status, nullptr, WS_CHILD | WS_VISIBLE, b.id, "", buttonImages, b.image,
                                       false, nullptr, false);
        if (tips)
            tips->addTool(button, DictionaryText(b.tooltip));
        status->addPane(new StatusPane(status, button, 32, 0));
        status->onCommand(this, &NcProgramWindow::onPlayButton, b.id);
    }
    status->layoutPanes();
}

void NcProgramWindow::setTitle()
{
    String title(DictionaryText(NcMsgWindowTitle));
    title.append(" [");
    title.append(filePath.c_str());
    title.append("]");
    setText(title.c_str());
    if (!status)
        return;
    String plugin = reader && reader->module() ? reader->description() : String(DictionaryText(NcMsgNoPlugin));
    char text[512];
    std::snprintf(text, sizeof text, "%s [%s]", ncMachine ? ncMachine->name.c_str() : "", plugin.c_str());
    status->setPaneText(text, 0);
}

String NcProgramWindow::paneText(int pane) const
{
    StatusPane* p = status ? status->pane(pane) : nullptr;
    return p ? p->text() : String();
}

// Fails only when the file cannot be opened. An empty file counts as read and leaves fileLines
// empty, which reload then treats as no program.
bool NcProgramWindow::readFile(StatusPopup* popup)
{
    if (list)
        list->clear();
    fileLines.clear();
    if (popup)
        popup->setText("%s\n\n%s", DictionaryText(NcMsgReading), filePath.c_str());
    std::ifstream in(filePath.c_str(), std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const double size = static_cast<double>(in.tellg());
    in.seekg(0, std::ios::beg);
    std::string line;
    while (std::getline(in, line)) {
        // The file is read in binary mode, so the carriage return of a Windows line ending is
        // still there. It has to go before the trimming, or it would be turned into a trailing
        // blank.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Trimmed, and control characters and DEL shown as blanks; the reader sees the line as shown.
        const size_t first = line.find_first_not_of(" \t");
        const size_t last = line.find_last_not_of(" \t");
        line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        // The caret stays in the stored line, because the reader parses these lines; fillList
        // drops it for display.
        fileLines.push_back(NcShownLine(String(line.c_str()), false));
        if (fileLines.size() % NcReadCheckLines == 0) {
            if (popup && size > 0)
                popup->setProgress(size, static_cast<double>(in.tellg()));
            // The lines read so far stay, and the read still counts as done.
            if (KeyHeldNow(VK_ESCAPE))
                break;
        }
    }
    if (popup) {
        popup->setText("%s", DictionaryText(NcMsgReadDone));
        popup->setProgress(1, 1);
    }
    return true;
}

// Needs the parse to be over, since the colours come from the reader's line kinds. Each line gets
// a row, blank ones too, because selectLine takes a row index as a line index. Redrawing is off
// meanwhile, so that a long program does not repaint the list for each row.
void NcProgramWindow::fillList()
{
    if (!list)
        return;
    list->clear();
    SendMessageA(list->handle(), WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < static_cast<int>(fileLines.size()); ++i) {
        const int kind = reader ? reader->lineKind(i) : -1;
        list->addItem(NcShownLine(fileLines[static_cast<size_t>(i)], true).c_str(), kind + 1);
    }
    SendMessageA(list->handle(), WM_SETREDRAW, TRUE, 0);
    list->updateHorizontalExtent();
    list->invalidate();
}

// With fit the selection is dropped and the whole program fitted into the view; with newProgram
// the reader is made anew for the machine; without read the lines already held are parsed again.
// The answer is 1 when the text held at least one command, otherwise 0 with the list and the
// reader emptied. Playing stops first, so that no tick steps through lines that are being
// replaced.
int NcProgramWindow::reload(bool fit, bool newProgram, bool read)
{
    play(0);
    setTitle();
    if (newProgram) {
        // The old reader lets its plug-in go before the new one loads it: a plug-in keeps one program state
        // per process, which an unload after the new load would take from the new reader.
        if (view)
            view->setProgram(nullptr);
        // The view has let go of the reader just above, so it holds no pointer to the one
        // destroyed here.
        reader.reset();
        reader = std::make_unique<NcProgramReader>(ncMachine, true);
        if (view)
            view->setProgram(reader.get());
    } else if (reader) {
        reader->prepare(filePath.c_str());
    }
    const IntPair size = IntPair(148, 64).inPixels();
    std::unique_ptr<StatusPopup> popup =
        handle() ? std::make_unique<StatusPopup>(this, "", IntPoint(size.x, size.y), 0, -1) : nullptr;
    if (popup)
        popup->show();
    int result = 0;
    bool done = !read;
    if (read) {
        // When the named file does not exist, its name is tried with the machine's own extension.
        // With the extension cnc, parts/A1.txt becomes parts/A1.cnc. In jobs.old/A1 the dot
        // belongs to the folder, so nothing is cut off and the result is jobs.old/A1.cnc.
        if (!filePath.isEmpty() && GetFileAttributesA(filePath.c_str()) == INVALID_FILE_ATTRIBUTES && reader &&
            reader->module() && ncMachine) {
            std::string p(filePath.c_str());
            const size_t slash = p.find_last_of("/\\"), dot = p.find_last_of('.');
            if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                p.erase(dot);
            p += ".";
            p += ncMachine->ncExtension.c_str();
            filePath = p.c_str();
        }
        done = readFile(popup.get());
    }
    // The parse's second stage of the popup: its status lines and its progress by lines.
    if (reader && popup) {
        reader->status = [&popup](const char* text) { popup->setText("%s", text); };
        reader->progress = [&popup](double total, double position) { popup->setProgress(total, position); };
    }
    const bool parsed = done && reader && !fileLines.empty() && reader->parseText(fileLines, nullptr, true) > 0;
    // The two callbacks hold a reference to the local popup, so they are removed before this
    // method returns.
    if (reader) {
        reader->status = nullptr;
        reader->progress = nullptr;
    }
    if (parsed && NcHoldsCommands(*reader)) {
        fillList();
        // The elements come before the sides, because computeSides counts them and adds up their
        // areas.
        reader->buildElements();
        if (view)
            view->computeSides();
        result = 1;
    } else {
        if (list)
            list->clear();
        if (reader)
            reader->clear();
        if (view)
            view->computeSides();
    }
    if (fit) {
        // Set directly and not through selectLine, which would repaint a range of lines from the
        // former program. With the current command at -1 the view shows the axes and the frame but
        // no elements until a line is selected.
        selected = -1;
        if (view) {
            view->setCurrentCommand(-1);
            if (result)
                view->fitProgram();
        }
        if (list)
            list->deselectAll();
    }
    if (view)
        view->invalidate();
    showStatus();
    return result;
}

// The one place where the selected line moves. A line past the end becomes the last one, which is
// -1 when there are no lines; -1 stands for no selection and empties the drawing.
void NcProgramWindow::selectLine(int line)
{
    const int count = static_cast<int>(fileLines.size());
    if (line >= count)
        line = count - 1;
    const int old = selected;
    // Stored before the list is told, so that a selection notice from the list finds the same line
    // in onListSelect and does not start a second round.
    selected = line;
    if (list && list->currentIndex() != line)
        list->select(line, false);
    if (view)
        view->showUpTo(old, line);
    showStatus();
}

// Shows the tool's position, the distance and the time as the reader gives them for the selected
// line. Without a selection the three panes are emptied.
void NcProgramWindow::showStatus()
{
    if (!status)
        return;
    if (selected < 0 || !reader) {
        for (int pane = 1; pane <= 3; ++pane)
            status->setPaneText("", pane);
        return;
    }
    const Point3 at = reader->positionAfterLine(selected);
    String position("(");
    position.append(DisplayNumber(at.x).c_str());
    position.append(",");
    position.append(DisplayNumber(at.y).c_str());
    position.append(")");
    status->setPaneText(position.c_str(), 1);
    const Units units = CurrentUnits();
    String distance(DictionaryText(NcMsgLength));
    distance.append(" ");
    distance.append(DisplayNumber(reader->lengthAtLine(selected)).c_str());
    const String unit = units.unitName(UnitCode(BaseLength));
    if (!unit.isEmpty()) {
        distance.append(" ");
        distance.append(unit.c_str());
    }
    status->setPaneText(distance.c_str(), 2);
    String time(DictionaryText(NcMsgTime));
    time.append(" ");
    time.append(NcTimeText(reader->timeAtLine(selected), NcTimeSeparator()).c_str());
    // The program's time runs in minutes, its sixtieths in seconds.
    const String timeUnit = units.unitName(UnitCode((uint32_t(UnitTime) << 16) | 0x100));
    if (!timeUnit.isEmpty()) {
        time.append(" ");
        time.append(timeUnit.c_str());
    }
    status->setPaneText(time.c_str(), 3);
}

int NcProgramWindow::step(int direction)
{
    const int target = selected + direction;
    if (direction == 0 || target < 0 || target >= static_cast<int>(fileLines.size()))
        return 0;
    selectLine(target);
    return 1;
}

// A direction of 1 plays forwards, -1 backwards and 0 stops. The timer is stopped in each case, so
// a change of direction starts it afresh.
void NcProgramWindow::play(int direction)
{
    playTimer.stop();
    playStep = direction;
    if (direction != 0)
        playTimer.start(false);
}

// Once step has no further line, the timer is stopped here. Playing backwards with nothing
// selected therefore ends at its first tick.
int NcProgramWindow::playTick()
{
    if (playStep == 0 || !step(playStep))
        play(0);
    return 1;
}

int NcProgramWindow::timerTick(void* owner)
{
    return static_cast<NcProgramWindow*>(owner)->playTick();
}

// Does not stop the playing: after a click in the list the next tick goes on from the chosen line.
int NcProgramWindow::onListSelect(WindowMessage&)
{
    if (list && list->currentIndex() != selected)
        selectLine(list->currentIndex());
    return 1;
}

int NcProgramWindow::openAnother()
{
    const String machineFilter = NcProgramFilterText(ncMachine), pattern = NcProgramPattern(ncMachine);
    const String all(DictionaryText(NcMsgAllFiles));
    // Pairs of a description and a pattern, closed by a null pointer. They point into the strings
    // above, which have to live as long as the dialog.
    const char* filters[] = {machineFilter.c_str(), pattern.c_str(), all.c_str(), "*.*", nullptr};
    String start = filePath;
    if (start.isEmpty())
        ProgramPaths::pathString(start, PathCnc, nullptr, false, false);
    OpenFileDialog dialog(this, DictionaryText(NcMsgOpenTitle), start.c_str(), filters, 1, false);
    if (!dialog.chosen || dialog.fileName().isEmpty())
        return 0;
    filePath = dialog.fileName();
    // The machine is unchanged, so the reader is kept and only prepared for the new file.
    return reload(true, false, true);
}

// Answers 1 only when all the pages were accepted, and only then is the machine saved. The reload
// asks for a new reader, because the pages may have changed which plug-in the machine uses.
int NcProgramWindow::editMachine(bool reloadAfter)
{
    if (!ncMachine)
        return 0;
    play(0);
    PropertySheet sheet(this, DictionaryText(NcMsgMachineSheet), PSH_NOAPPLYNOW, false);
    AddMachinePages(sheet, *ncMachine);
    sheet.run(1);
    if (!sheet.allAccepted())
        return 0;
    ncMachine->saveToFolder(true);
    if (reloadAfter)
        reload(true, true, true);
    return 1;
}

int NcProgramWindow::onCommand(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    for (const NcPlayButton& b : NcPlayButtons)
        if (id == b.id) {
            // A button's id is replaced by the command it stands for and sent through this method
            // again, so buttons and menu share one path. This relies on no command having the id
            // of a button. The focus then returns to the list, which the click may have taken it
            // from.
            m.wParam = static_cast<WPARAM>(b.command);
            onCommand(m);
            if (list && list->handle())
                SetFocus(list->handle());
            return 1;
        }
    switch (id) {
    case CmdNcZoomTool: if (view) view->selectTool(0); return 1;
    case CmdNcMeasureTool: if (view) view->selectTool(1); return 1;
    case CmdNcOpen: openAnother(); return 1;
    case CmdNcMachineSettings: editMachine(true); return 1;
    // Playing stops before the jump; otherwise the next tick would move on from the line just
    // chosen.
    case CmdNcFirstLine: play(0); if (!fileLines.empty()) selectLine(0); return 1;
    case CmdNcLastLine: play(0); if (!fileLines.empty()) selectLine(static_cast<int>(fileLines.size()) - 1); return 1;
    case CmdNcPlayBackwards: play(-1); return 1;
    case CmdNcPlayForwards: play(1); return 1;
    case CmdNcStop: play(0); return 1;
    // The two steps leave the timer alone, so a step made while playing only shifts the line that
    // the next tick starts from.
    case CmdNcStepBack: step(-1); return 1;
    case CmdNcStepForward: step(1); return 1;
    case CmdNcRulers:
        if (view) {
            if (view->hasRuler(RulerTop) || view->hasRuler(RulerLeft))
                view->hideAllRulers();
            else {
                view->showRuler(RulerTop, 24);
                view->showRuler(RulerLeft, 48);
            }
            // The rulers change the room left for the drawing, so the same box is fitted into it
            // again.
            view->showBox(view->shownBox);
        }
        return 1;
    case CmdNcClose: close(); return 1;
    case CmdNcNothing: return 1;
    default: return MdiChild::onCommand(m);
    }
}

int NcProgramWindow::onClose(WindowMessage& m)
{
    // No tick should reach the window while it is closing.
    play(0);
    return MdiChild::onClose(m);
}

int NcProgramWindow::onConsoleCommand(ConsoleLine* line)
{
    if (!line)
        return 0;
    std::string text(line->text.c_str());
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    // Only the first word counts: in "  explore now" it starts at 2 and the next blank is at 9,
    // which gives seven characters. Without a further blank the word runs to the end of the text.
    const std::string word = text.substr(first, text.find_first_of(" \t", first) - first);
    if (String(word.c_str()).equalsNoCase("explore")) {
        String folder;
        ProgramPaths::pathString(folder, PathCnc);
        ShellExecuteA(nullptr, "open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return 1;
    }
    // 0 tells the caller that the command was not handled here.
    return 0;
}

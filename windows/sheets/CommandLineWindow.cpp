/*
 * Passes what the user types to the sheet tool that prompted last and logs the prompts and
 * replies. prompt() sets that tool and the input mode, and Return in the edit box runs through
 * onEditKey to processLine. There the tool is offered the line as a word before it is read as a
 * point or as the end of the command. The tool is not owned, so forget() has to be called before
 * it goes; until another tool prompts, typed lines are then dropped.
 */
#include "windows/sheets/CommandLineWindow.h"

#include "controls/EditBox.h"
#include "controls/TextOutputWindow.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "windows/sheets/SheetViewTool.h"
#include "windows/sheets/TypedLine.h"

#include <windows.h>

namespace {

enum : int { ClMsgAxisX = 169, ClMsgAxisY = 170 };
constexpr int ClOutputLineLimit = 512;
// The edit box's height: 10 dialog units.
constexpr int ClEditHeightUnits = 10;

// Makes a new font at each call, so the log and the edit box do not share one. The callers check
// for null and then leave the control's font as it is.
Font* ClFixedFont()
{
    return Font::constructFromFace("Courier New", IntPoint(0, -13), FW_NORMAL, FF_MODERN, FIXED_PITCH);
}

} // namespace

CommandLineWindow::CommandLineWindow(Window* parent, LayoutRule* rule, unsigned style)
    : Panel(parent, rule, style, 0)
{
    // The high word is the height of the dialog base unit, and a vertical dialog unit is an eighth
    // of it. With a base height of 16 this gives 10 * 16 / 8 + 4 = 24 pixels.
    const int editHeight = MulDiv(ClEditHeightUnits, HIWORD(GetDialogBaseUnits()), 8) + 4;
    edit = new EditBox(this, new DockLayoutRule(DockBottom, editHeight), WS_CHILD | WS_VISIBLE | WS_BORDER |
                                                                            ES_AUTOHSCROLL, EditId, &typed);
    // Takes off the sunken edge, so that only the thin WS_BORDER frame remains.
    SetWindowLongPtrA(edit->handle(), GWL_EXSTYLE,
                      GetWindowLongPtrA(edit->handle(), GWL_EXSTYLE) & ~LONG_PTR(WS_EX_CLIENTEDGE));
    edit->addHandler(this, &CommandLineWindow::onEditKey, WM_KEYDOWN);
    edit->addHandler(this, &CommandLineWindow::onEditChar, WM_CHAR);
    log = new TextOutputWindow(this, new FillLayoutRule(), WS_CHILD | WS_VISIBLE, ClOutputLineLimit);
    SetWindowLongPtrA(log->handle(), GWLP_ID, OutputId);
    if (Font* font = ClFixedFont())
        log->setFont(font);
    if (Font* font = ClFixedFont())
        edit->setFont(font, false, true);
    // Both children exist only now, so this is where the edit box gets its strip at the bottom and
    // the log the rest.
    if (layoutRule())
        layoutRule()->rearrange();
}

CommandLineWindow::~CommandLineWindow() = default;

void CommandLineWindow::prompt(SheetViewTool* tool, int newMode, const char* text)
{
    // The new tool replaces the former one without telling it. A null tool is logged as "?" and
    // leaves typed lines without a receiver.
    handler = tool;
    mode = newMode;
    String axes;
    if (mode == 1)
        axes.format("%s %s", DictionaryText(ClMsgAxisX), DictionaryText(ClMsgAxisY));
    if (log)
        log->printf("\n<%s> %s %s", tool ? tool->name().c_str() : "?", text ? text : "", axes.c_str());
}

void CommandLineWindow::print(const char* text)
{
    if (log)
        log->printf("\n%s", text ? text : "");
}

void CommandLineWindow::forget(SheetViewTool* tool)
{
    // A tool that is no longer the current one must not cut off the tool that has prompted since.
    if (handler == tool)
        handler = nullptr;
}

String CommandLineWindow::typedText() const
{
    return edit ? const_cast<EditBox*>(edit)->text() : String();
}

void CommandLineWindow::setTypedText(const char* text)
{
    typed = String(text ? text : "");
    if (edit)
        edit->setText(typed);
}

void CommandLineWindow::processLine(const char* text)
{
    if (!handler)
        return;
    String line(text ? text : "");
    line.trim();
    // The tool's own words come before any reading as a point. A blank line is not offered to it.
    const int taken = line.isEmpty() ? 0 : handler->enterWord(line.c_str());
    const TypedLine read =
        ReadTypedLine(line.c_str(), taken != 0, mode == 1, handler->anchorPoint(), CurrentUnits().isImperial());
    switch (read.kind) {
    case TypedLineKind::Word: setTypedText(""); break;
    case TypedLineKind::Unknown:
        // The text stays in the box for correcting.
        if (log)
            log->printf("\n%s \"%s\"", "\xAB" "Unknown Command" "\xBB", line.c_str());
        break;
    // The box is cleared before the tool is called, here and for a point, so text the tool may set
    // in answer is not wiped.
    case TypedLineKind::Finish:
        setTypedText("");
        handler->endCommand(false);
        break;
    case TypedLineKind::Point:
        setTypedText("");
        handler->enterPoint(read.point);
        break;
    }
}

void CommandLineWindow::cancel()
{
    if (handler)
        handler->endCommand(true);
}

int CommandLineWindow::onEditKey(WindowMessage& m)
{
    switch (m.wParam) {
    case VK_RETURN:
    case VK_SELECT: {
        // A copy, because processLine may clear the box and typed while it still works on the
        // line.
        const String line = typedText();
        typed = line;
        processLine(line.c_str());
        return 1;
    }
    case VK_ESCAPE:
        cancel();
        return 0;
    default: return 0;
    }
}

int CommandLineWindow::onEditChar(WindowMessage& m)
{
    // A single-line edit beeps at Return and Escape; both are the window's keys.
    return m.wParam == '\r' || m.wParam == 27 ? 1 : 0;
}

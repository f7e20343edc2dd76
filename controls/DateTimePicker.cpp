/*
 * Binds the system date and time control to a DateTime: load passes the variable through setDate
 * into the control, and save copies date() back, only the date part or only the time part. The
 * control keeps a date of its own even when the user has none, so showsNoneValue records that
 * state and the display format is swapped for a quoted text. showFormat sets both together, and
 * date() trusts the flag before it asks the control.
 */
#include "controls/DateTimePicker.h"

#include "foundation/Dictionary.h"
#include "framework/Application.h"

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int NoneMessage = 38; // "None"

} // namespace

String QuotedFormatLiteral(const String& text)
{
    // Example: d'accord becomes 'd''accord', which the control shows as d'accord.
    String quoted("'");
    for (const char* c = text.c_str(); *c; ++c) {
        if (*c == '\'')
            quoted.appendChar('\'');
        quoted.appendChar(*c);
    }
    quoted.appendChar('\'');
    return quoted;
}

DateTimePicker::DateTimePicker(Window* parent, LayoutRule* rule, unsigned style, int controlId, DateTime* variable)
    : Control(parent, rule, style | WS_CHILD, controlId, -1, -1, ValueNone), target(variable)
{
    setControlClass(DATETIMEPICK_CLASSA);
    // The window must exist before load, because setDate does nothing without a handle.
    create();
    load();
}

DateTimePicker::DateTimePicker(Window* dialog, int itemId, DateTime* variable)
    : Control(dialog, itemId, -1, -1, ValueNone), target(variable)
{
    setControlClass(DATETIMEPICK_CLASSA);
    load();
}

bool DateTimePicker::isTimePicker()
{
    // DTS_TIMEFORMAT has more than one bit and shares one with DTS_UPDOWN, so the whole mask is
    // compared; a plain non-zero test would take an up-down date picker for a time picker.
    return (style() & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
}

String DateTimePicker::noneText() const
{
    return ownNoneText.isEmpty() ? String(TheDictionary().text(NoneMessage)) : ownNoneText;
}

DateTime DateTimePicker::date()
{
    if (showsNoneValue)
        return DateTime();
    SYSTEMTIME t{};
    if (!handle() || SendMessageA(handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID)
        return DateTime(true);
    DateTime value;
    FromSystemTime(value, t);
    return value;
}

int DateTimePicker::setDate(const DateTime& value)
{
    if (!handle())
        return 0;
    DateTime shown = value;
    if (isTimePicker() && !value.isDateValid()) {
        shown.setNow();
        shown.copyTime(value);
    }
    SYSTEMTIME t = AsSystemTime(shown);
    SendMessageA(handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
    showFormat(value);
    return 1;
}

void DateTimePicker::showFormat(const DateTime& value)
{
    showsNoneValue = 0;
    if (isTimePicker() || !handle())
        return;
    if (value.isDateValid()) {
        Application* app = TheApp();
        const String format = app ? app->shortDateFormat : String("dd/MM/yyyy");
        SendMessageA(handle(), DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format.c_str()));
        return;
    }
    const String literal = QuotedFormatLiteral(noneText());
    SendMessageA(handle(), DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(literal.c_str()));
    // Set last, since the flag was cleared on entry and the time picker and valid date paths must
    // leave it so.
    showsNoneValue = 1;
}

int DateTimePicker::onNotify(WindowMessage& m)
{
    auto* header = reinterpret_cast<NMHDR*>(m.lParam);
    if (header && handle() && header->hwndFrom == handle() && header->code == DTN_DATETIMECHANGE) {
        // The flag goes first: while it is set, date() answers an empty date without reading the
        // control, and the user's new choice would be lost.
        showsNoneValue = 0;
        showFormat(date());
    }
    return 0;
}

int DateTimePicker::onKeyDown(WindowMessage& m)
{
    if (m.wParam == VK_DELETE && isDatePicker())
        setDate(DateTime());
    return Control::onKeyDown(m);
}

void DateTimePicker::enable(bool flag)
{
    showFormat(date());
    Control::enable(flag);
}

int DateTimePicker::save()
{
    if (!target)
        return 0;
    if (handle() && !IsWindowEnabled(handle()))
        return 1;
    const DateTime value = date();
    if (isTimePicker())
        target->copyTime(value);
    else
        target->copyDate(value);
    return 1;
}

int DateTimePicker::load()
{
    return target ? setDate(*target) : 0;
}

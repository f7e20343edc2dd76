#pragma once
// The system date and time picker bound to a DateTime. A date picker may show a text instead of a date
// ("None" unless the program gives its own); the Delete key clears the date, and saving then stores a zero
// date part. A time picker (style DTS_TIMEFORMAT) saves only the time part of its variable.

#include "controls/Control.h"
#include "foundation/DateTime.h"

// The picker's display format that shows a text as written: in single quotes, inner quotes doubled, so
// that letters such as d, M or y in a translation are not read as date fields.
String QuotedFormatLiteral(const String& text);

class DateTimePicker : public Control {
public:
    // Both forms load the variable.
    DateTimePicker(Window* parent, LayoutRule* rule, unsigned style, int controlId, DateTime* variable);
    DateTimePicker(Window* dialog, int itemId, DateTime* variable);

    int onNotify(WindowMessage& m) override;
    int onKeyDown(WindowMessage& m) override;
    void enable(bool flag) override;
    // The picker binds its variable itself: 0 without one; 1 and no change while disabled.
    int save() override;
    int load() override;

    bool isTimePicker();
    bool isDatePicker() { return !isTimePicker(); }
    // The own text, or the dictionary's "None" while it is empty.
    String noneText() const;
    void setNoneText(const char* text) { ownNoneText = text ? text : ""; }
    bool showsNone() const { return showsNoneValue != 0; }

    // All zero while the text shows; the current local time when the control has no valid date.
    DateTime date();
    // 1; 0 without a window. A time picker given no date shows the time on today's date.
    int setDate(const DateTime& value);
    // The application's short date format, or the none text for a value without a date.
    void showFormat(const DateTime& value);

private:
    String ownNoneText;
    int showsNoneValue = 0;
    DateTime* target = nullptr; // not owned
};

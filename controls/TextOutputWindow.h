#pragma once
// A read-only scrolling panel of text lines for consoles and logs: text and printf output appended at the
// end, tabs expanded to columns of 16, at most maxLines − 1 lines kept (the oldest go), a view that follows
// the end until the user scrolls away from it, and a context menu to choose the font and text colour.
// Text from outside the program (command output, file names, log lines) goes through append, never as
// printf's format.

#include "controls/Panel.h"
#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdarg>

class Font;
class ScrollBar;

// The context menu's one command.
constexpr int TextOutputFontCommand = 999;

// The text a part of appended text leaves on its line: tabs become spaces up to the next column that is a
// multiple of 16, counted from the line's start (startColumn: the length of the line it continues).
String ExpandTabs(const char* text, int length, int startColumn);

class TextOutputWindow : public Panel {
public:
    // lineLimit: the system passes 512. anchorTop keeps the view at the first line instead of the end.
    TextOutputWindow(Window* parent, LayoutRule* rule, unsigned style, int lineLimit, bool anchorTop = false);
    ~TextOutputWindow() override;

    using Window::setFont;

    void clientRect(IntRect& out) override;
    int eraseBackground(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    int onFocus(WindowMessage& m) override;
    int onKeyDown(WindowMessage& m) override;
    int onContextMenu(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    // Answers 1.
    int append(const char* text);
    // Drops every line; the view follows the end again.
    void clear();
    // Formats into a bounded buffer (1024 bytes; longer results are cut) and appends; answers the number of
    // characters appended, 0 for a null format.
    int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int printV(const char* format, va_list args);
    // The font is taken over (the previous one deleted).
    void setFont(Font* font);
    void setBackColour(const Colour& colour, bool redraw);
    void setTextColour(const Colour& colour, bool redraw);
    void setHighlightColour(const Colour& colour, bool redraw);
    void setFrameWidth(int width, bool redraw);
    void refreshScrollBars();
    // Runs the font dialog and applies what the user chose; 1 when confirmed.
    int chooseFont();

    int lineCount() const { return lines.count(); }
    const String& line(int index) const;
    // Every line, joined by CR LF: what WM_GETTEXT answers.
    String shownText() const;
    int firstShownLine() const { return topLine; }
    int firstShownColumn() const { return leftColumn; }
    bool followsEnd() const { return followEnd != 0; }
    int rowHeight() const { return lineHeight; }
    int columnWidth() const { return charWidth; }
    int longestLineLength() const { return longestLine; }
    int lineLimit() const { return maxLines; }
    const Colour* textColourSet() const { return textColour; }
    Font* currentFont() const;

private:
    void measure();
    int onVerticalScroll(WindowMessage& m);
    int onHorizontalScroll(WindowMessage& m);
    // A scroll notice of a bar: the view's first line (or column) moves as far as the bar did and the
    // content scrolls with it; 0 while the panel sets its bars itself.
    int followView(ScrollBar* bar, int& shownPosition, int& first, bool vertical);
    // Moves the bar's position by delta (clamped by the bar) and lets the notice scroll the view.
    void scrollBy(ScrollBar* bar, int delta);
    int visibleRows();
    Colour colourOr(const Colour* colour, int systemIndex) const;

    int maxLines = 512;
    int topLine = 0;
    int leftColumn = 0;
    int longestLine = 0;
    int charWidth = 0;
    int lineHeight = 0;
    int lineOpen = 0;
    int updating = 0;
    int followEnd = 1;
    int anchorTop = 0;
    Colour* highlightColour = nullptr; // owned; null: the system colours
    Colour* backColour = nullptr;
    Colour* textColour = nullptr;
    int frameWidth = 0;
    DynPtrArray<String> lines;         // owning, oldest first
    int verticalPosition = 0;          // the bars' positions the view shows
    int horizontalPosition = 0;
};

#pragma once
// The plug-ins' own small text: one heap text that is never null (an empty text is one byte holding the
// terminator). Plug-ins link nothing of the program, so this stands in for its String here.

#include <cstdarg>
#include <cstdio> // settles the ANSI printf family on MinGW, as the program's String has it

#if defined(__MINGW_PRINTF_FORMAT)
#define PLUGIN_PRINTF(fmtIndex, argIndex) __attribute__((format(__MINGW_PRINTF_FORMAT, fmtIndex, argIndex)))
#else
#define PLUGIN_PRINTF(fmtIndex, argIndex) __attribute__((format(printf, fmtIndex, argIndex)))
#endif

// The longest formatted text a plug-in writes in one piece; longer ones are cut to this.
inline constexpr int PluginFormatLimit = 1023;

// Formats into a fresh heap text of at most PluginFormatLimit characters (the caller frees it with free).
char* PluginFormatV(const char* format, va_list args);
// A heap copy of the text (null stays null); freed with free.
char* PluginDuplicate(const char* text);

class PluginString {
public:
    PluginString();
    explicit PluginString(const char* text);
    PluginString(const PluginString& other);
    PluginString& operator=(const PluginString& other);
    ~PluginString();

    // Copies the text; a null or empty text makes it empty.
    void assign(const char* text);
    void assignFormat(const char* format, ...) PLUGIN_PRINTF(2, 3);
    void appendFormat(const char* format, ...) PLUGIN_PRINTF(2, 3);
    void append(const char* text);
    // A heap copy of the characters first to last inclusive (first below 0 taken as 0; last beyond the text
    // or before first taken as the last character); null when first is at or past the end.
    char* substring(int first, int last) const;
    // A heap copy of the text through the first occurrence of c, keeping only the rest; null (the text kept)
    // when c does not occur.
    char* cutThrough(char c);
    char characterAt(int i) const;
    int length() const;
    bool equals(const char* text) const;
    bool isEmpty() const { return text[0] == '\0'; }
    const char* c_str() const { return text; }
    void clear() { assign(nullptr); }

private:
    char* text;
};

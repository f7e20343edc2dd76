#pragma once
// The system's one 8-bit text (ANSI code page), plus the small text buffers that cross into other code.
// Positions are 1-based; storage comes from the memory pool.

#include <cstdarg>
#include <cstdio> // settles which printf the format checks describe (the ANSI one on MinGW)

template <class T> class DynPtrArray;

#if defined(__MINGW_PRINTF_FORMAT)
#define STRING_PRINTF(fmtIndex, argIndex) __attribute__((format(__MINGW_PRINTF_FORMAT, fmtIndex, argIndex)))
#elif defined(__GNUC__)
#define STRING_PRINTF(fmtIndex, argIndex) __attribute__((format(printf, fmtIndex, argIndex)))
#else
#define STRING_PRINTF(fmtIndex, argIndex)
#endif

class String {
public:
    // step <= 0 means the default growth step of 32.
    explicit String(int step = 32);
    String(const char* text, int step = 32);
    // The copy takes the given step, not the other's.
    String(const String& other, int step = 32);
    String(String&& other) noexcept;
    virtual ~String();

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const char* text) { return assign(text); }

    // Storage and access.
    int length() const { return len; }
    int capacity() const { return cap; }
    int growthStep() const { return step; }
    bool isEmpty() const { return len == 0; }
    void free();
    void reserve(int n);
    // Never null: an empty text when there is no buffer.
    const char* c_str() const;
    const char* chars() const { return c_str(); }
    // The raw buffer (null when empty) for code that writes into it after reserve(); call syncLength after.
    char* buffer() { return buf; }
    // Pointer to the character at pos; out of range a shared zero byte that is harmless to write.
    char* at(int pos);
    const char* at(int pos) const;
    char firstChar() const;
    char lastChar() const;
    bool isDigitAt(int pos) const;
    // Re-reads the length after outside code wrote into the buffer; answers whether a buffer remains.
    bool syncLength();

    // Assignment and building.
    String& assign(const char* text);
    String& append(const char* text);
    String& appendString(const String& other);
    String& appendChar(char c);
    String& appendRepeated(char c, int n);
    String plus(const char* text) const;
    String plusString(const String& other) const;
    String plusChar(char c) const;
    String& dropRight(int n);
    // pos <= 0 counts from the end: 0 inserts at the end, -1 before the last character.
    String& insertRepeated(char c, int pos, int n);
    // pos 0 or past the end appends.
    String& insertAt(const char* text, int pos);
    String& toUpper();
    String& toLower();
    // mode 0 both ends, 1 the right end only, -1 the left end only.
    String& trim(int mode = 0);
    String& keepRange(int first, int last);
    String cut(int first, int last);
    String& format(const char* fmt, ...) STRING_PRINTF(2, 3);
    String& appendFormat(const char* fmt, ...) STRING_PRINTF(2, 3);
    String& formatV(const char* fmt, va_list args);
    String& appendFormatV(const char* fmt, va_list args);
    int replaceFileChars();
    bool isIdentifier(bool fix);
    String& trimZeros(bool dropPoint);
    // Keeps a separator-delimited list with repeat counts: "Bolt(2),Nut" + "Bolt" gives "Bolt(3),Nut".
    String& addCounted(const char* text, char separator);

    // Search and comparison.
    bool equals(const String& other) const;
    bool equalsNoCase(const char* text) const;
    int findChar(char c, int start = 1, int step = 1) const;
    int find(const char* text, int start = 1, bool ignoreCase = false) const;
    // -1 when this sorts first; runs of digits compare by value ("a2" before "a10").
    int compareNatural(const char* text, bool ignoreCase = false, bool ignoreBlanks = false) const;
    // Glob match with '*' and '?'.
    bool matchWildcard(const char* pattern, bool ignoreCase = false) const;
    // 0 when equal ignoring ASCII case and treating '\' and '/' alike.
    int comparePath(const char* text) const;

    // Parsing: each removes what it read from the front.
    int takeInt();
    unsigned takeUnsigned();
    double takeDecimal();
    // Inches; with imperial, feet and inches such as 2'-6" give 30.
    double takeLength(bool imperial);
    String takeToken();
    String takeField(char separator);
    // mode 0: stop at a word character; 1: stop at a non-blank; 2 and above: stop at a number.
    String takeLeading(const char* stopSet, int mode);
    String takeToNumber();
    int toInt();
    double toDouble();
    // Appends a new String per field between double quotes; answers how many were added.
    int splitQuotedNames(DynPtrArray<String>& array, const char* folder);

    // Number formatting: each replaces the contents.
    String& setInt(int value, bool grouping = false);
    String& setFixed(double value, int minDecimals, int maxDecimals, bool grouping = false);
    String& formatNumber(double value, int minDecimals, int maxDecimals, bool grouping, bool imperial);

private:
    void releaseBuffer();
    void setText(const char* text, int n);
    void appendText(const char* text, int n);
    void removeFront(int n);

    char* buf = nullptr;
    int len = 0;
    int cap = 0;
    int step = 32;
};

// text + other; only a copy of other when text is null.
String StringConcat(const char* text, const String& other);

// parts 0: rounded whole units; 1: units and minutes; 2 and above: units, minutes and seconds,
// joined by the locale's time separator.
void FormatAngle(String& string, double value, int parts);
void FormatHoursMinutes(String& string, double value, int withMinutes);

// A plain growable character buffer for handing texts to other code.
class CharBuffer {
public:
    CharBuffer(const char* text = nullptr);
    CharBuffer(const CharBuffer& other);
    CharBuffer& operator=(const CharBuffer& other);
    ~CharBuffer();

    void assign(const char* text);
    const char* c_str() const;
    String toString() const;
    void appendChar(char c);
    // pos < 1 counts from the end, 0 meaning after the last character; clamped to length + 1.
    void insertChar(char c, int pos);
    char* at(int pos);
    void clear();
    int length() const { return len; }
    int capacity() const { return cap; }

private:
    void grow(int newLength);

    char* data = nullptr;
    int cap = 0;
    int len = 0;
};

// The UTF-16 copy of an ANSI text for wide platform calls.
class WideString {
public:
    WideString(const char* text = nullptr);
    WideString(const WideString& other) = delete;
    WideString& operator=(const WideString& other) = delete;
    ~WideString();

    void assign(const char* text);
    void clear();
    // Never null: an empty text when there is no data.
    const wchar_t* c_str() const;
    // Code units including the terminator; 0 when empty.
    int count() const { return units; }

private:
    wchar_t* data = nullptr;
    int units = 0;
};

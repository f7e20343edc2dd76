/*
 * Keeps text in a pool-allocated buffer with an explicit length, and builds editing, searching,
 * parsing and number formatting on it. Almost every change goes through setText, appendText or
 * removeFront, which rest on reserve and releaseBuffer, so the terminating zero and the pointers
 * into the own buffer are dealt with in few places. Positions are 1-based and 0 means "not found".
 * The take... methods consume what they read from the front, so a parser calls them one after
 * another on the same string. An empty string usually has no buffer at all, so code here tests len
 * or buf before touching the bytes. Two smaller holders follow, one for growing narrow text and
 * one for UTF-16 conversion, both on the same pool.
 */
#include "foundation/String.h"

#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/MemoryPool.h"
#include "foundation/Trig.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Stands in for a missing buffer or a null argument, so that c_str() never answers null and
// comparisons need no separate case.
const char emptyText[1] = {0};
// Handed out for positions out of range; reset on each such call, so a stray write is harmless. One per
// thread, as workers read their own texts meanwhile.
thread_local char zeroByte = 0;
const wchar_t emptyWide[1] = {0};

// Null counts as length 0, which is what lets the methods below take a null text as an empty one.
int TextLength(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Only the 26 ASCII letters change; bytes above 127 pass through untouched, whatever the C locale.
// Lower and IsLetter keep to the same limit, so every case-blind comparison here does too.
char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char DecimalChar()
{
    return TheLocaleChars().decimal;
}

// Writes a magnitude by subtracting powers of ten, with the thousands separator after the thousands,
// millions, ... places once a digit is out.
void AppendMagnitude(String& s, uint64_t magnitude, bool grouping)
{
    // Zero needs its own case: the loop below suppresses leading zeros and would write nothing for
    // it.
    if (magnitude == 0) {
        s.appendChar('0');
        return;
    }
    const char separator = grouping ? TheLocaleChars().thousands : 0;
    // 10^19 is the largest power of ten that fits 64 bits; place is its exponent and goes down
    // with it.
    uint64_t power = 10000000000000000000ull;
    int place = 19;
    bool started = false;
    for (; power > 0; power /= 10, --place) {
        int digit = 0;
        while (magnitude >= power) {
            magnitude -= power;
            ++digit;
        }
        if (digit || started) {
            s.appendChar(static_cast<char>('0' + digit));
            started = true;
            // A separator follows the digit of place 3, 6, 9 and so on: 1234567 writes 1 at place
            // 6, then a separator, 234, a separator at place 3, then 567. Place 0 is excluded, so
            // none trails the units.
            if (separator && place > 0 && place % 3 == 0)
                s.appendChar(separator);
        }
    }
}

// Formats into a stack buffer and grows when the text is longer, so nothing is cut off.
template <class Sink>
void FormatInto(const char* fmt, va_list args, Sink sink)
{
    char local[1024];
    va_list copy;
    // vsnprintf uses up the list it is given, and a longer text needs a second pass, so each
    // attempt works on its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(local, sizeof local, fmt, copy);
    va_end(copy);
    if (n >= 0 && n < static_cast<int>(sizeof local)) {
        sink(local, n);
        return;
    }
    // Some run-times answer -1 instead of the needed length: double until it fits.
    std::size_t size = n >= 0 ? static_cast<std::size_t>(n) + 1 : 2 * sizeof local;
    for (;;) {
        // The block goes back to the pool as soon as sink returns, so a sink must copy the text
        // and not keep the pointer.
        char* big = static_cast<char*>(TheMemoryPool().allocate(size));
        va_copy(copy, args);
        int m = std::vsnprintf(big, size, fmt, copy);
        va_end(copy);
        if (m >= 0 && static_cast<std::size_t>(m) < size) {
            sink(big, m);
            TheMemoryPool().free(big);
            return;
        }
        TheMemoryPool().free(big);
        // An attempt that failed at 1 GiB or more ends the loop; a format that answers -1 every
        // time would otherwise double without end.
        if (size >= (std::size_t(1) << 30)) {
            sink(local, TextLength(local));
            return;
        }
        size = m >= 0 ? static_cast<std::size_t>(m) + 1 : size * 2;
    }
}

// Normalises a 1-based range as cut and keepRange share it.
void NormaliseRange(int length, int& first, int& last)
{
    if (first < 1) {
        first += length;
        if (first < 1)
            first = 1;
    }
    if (last < 1) {
        last += length;
        if (last < 1)
            last = 1;
    }
    if (last < first)
        std::swap(first, last);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction and storage

String::String(int step) : step(step > 0 ? step : 32) {}

String::String(const char* text, int step) : step(step > 0 ? step : 32)
{
    setText(text, TextLength(text));
}

// The growth step comes from the argument and is not inherited from other.
String::String(const String& other, int step) : step(step > 0 ? step : 32)
{
    setText(other.buf, other.len);
}

// The buffer changes hands without a copy. other is left as a valid empty string, so its
// destructor has nothing to free.
String::String(String&& other) noexcept : buf(other.buf), len(other.len), cap(other.cap), step(other.step)
{
    other.buf = nullptr;
    other.len = 0;
    other.cap = 0;
}

String::~String()
{
    releaseBuffer();
}

String& String::operator=(const String& other)
{
    // Two strings that share a buf value here are both without a buffer, hence both empty, and
    // there is nothing to copy. The target keeps its own growth step.
    if (&other != this && other.buf != buf)
        setText(other.buf, other.len);
    return *this;
}

String& String::operator=(String&& other) noexcept
{
    // Moving a string onto itself would otherwise free the very text it is about to take.
    if (&other != this) {
        releaseBuffer();
        buf = other.buf;
        len = other.len;
        cap = other.cap;
        other.buf = nullptr;
        other.len = 0;
        other.cap = 0;
    }
    return *this;
}

// Returns to the state of a fresh string. All three fields must change together, since other
// methods take len > 0 as proof that buf is there. The growth step survives.
void String::releaseBuffer()
{
    if (buf)
        TheMemoryPool().free(buf);
    buf = nullptr;
    len = 0;
    cap = 0;
}

void String::free()
{
    releaseBuffer();
}

// Makes room for n characters plus the terminating zero, keeping the present text. Capacity only
// grows here, except that 0 gives the buffer up.
void String::reserve(int n)
{
    if (n < 0)
        return;
    if (n == 0) {
        releaseBuffer();
        return;
    }
    if (cap >= n + 1)
        return;
    // Rounds up to a multiple of step, past the size needed: with step 32 and n = 40, 41 / 32 + 1
    // = 2 steps, so 64 bytes.
    int newCap = step * ((n + 1) / step + 1);
    buf = static_cast<char*>(TheMemoryPool().realloc(buf, static_cast<std::size_t>(newCap)));
    cap = newCap;
    // A first allocation has no terminator yet; insertRepeated relies on finding one when it
    // shifts the tail of an empty string.
    buf[len] = 0;
}

const char* String::c_str() const
{
    return buf ? buf : emptyText;
}

// Writing through this pointer does not change len. After a zero byte has been written to shorten
// the text, syncLength() has to measure it again.
char* String::at(int pos)
{
    if (buf && pos >= 1 && pos <= len)
        return buf + pos - 1;
    zeroByte = 0;
    return &zeroByte;
}

const char* String::at(int pos) const
{
    if (buf && pos >= 1 && pos <= len)
        return buf + pos - 1;
    zeroByte = 0;
    return &zeroByte;
}

char String::firstChar() const
{
    return len > 0 ? buf[0] : 0;
}

char String::lastChar() const
{
    return len > 0 ? buf[len - 1] : 0;
}

bool String::isDigitAt(int pos) const
{
    return pos >= 1 && pos <= len && IsDigit(buf[pos - 1]);
}

// For use after other code has written straight into a reserved buffer: len is taken from the
// first zero byte found. An empty result releases the buffer, so the answer is whether any text is
// left.
bool String::syncLength()
{
    if (!buf)
        return false;
    // Outside code may have filled the buffer to the brim without a terminator.
    buf[cap - 1] = 0;
    len = static_cast<int>(std::strlen(buf));
    if (len == 0)
        releaseBuffer();
    return buf != nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Building

void String::setText(const char* text, int n)
{
    if (!text || n <= 0) {
        releaseBuffer();
        return;
    }
    if (buf && text >= buf && text < buf + cap) {
        // A part of our own text: the buffer is big enough already, only move it down.
        std::memmove(buf, text, static_cast<std::size_t>(n));
        len = n;
        buf[len] = 0;
        return;
    }
    // The text lies outside the buffer from here on, so reallocating cannot pull it away and a
    // plain memcpy will do. It needs no terminator of its own, as n alone decides how much is
    // copied.
    reserve(n);
    std::memcpy(buf, text, static_cast<std::size_t>(n));
    len = n;
    buf[len] = 0;
}

void String::appendText(const char* text, int n)
{
    if (!text || n <= 0)
        return;
    if (buf && text >= buf && text < buf + cap) {
        // reserve may move the block, which would leave text pointing at freed memory; the offset
        // finds the same characters again afterwards. Appending a string to itself works this way:
        // "ab" becomes "abab", with n measured beforehand.
        std::ptrdiff_t offset = text - buf;
        reserve(len + n);
        text = buf + offset;
    } else {
        reserve(len + n);
    }
    std::memmove(buf + len, text, static_cast<std::size_t>(n));
    len += n;
    buf[len] = 0;
}

void String::removeFront(int n)
{
    if (n <= 0)
        return;
    if (n >= len) {
        releaseBuffer();
        return;
    }
    // The extra byte in the count carries the terminating zero along, so none has to be written.
    // The capacity stays as it was.
    std::memmove(buf, buf + n, static_cast<std::size_t>(len - n + 1));
    len -= n;
}

String& String::assign(const char* text)
{
    // The whole own text assigned to itself is no change. A pointer further into the buffer goes
    // on to setText, which keeps just that tail.
    if (text && text == buf)
        return *this;
    setText(text, TextLength(text));
    return *this;
}

String& String::append(const char* text)
{
    appendText(text, TextLength(text));
    return *this;
}

String& String::appendString(const String& other)
{
    appendText(other.buf, other.len);
    return *this;
}

String& String::appendChar(char c)
{
    appendText(&c, 1);
    return *this;
}

String& String::appendRepeated(char c, int n)
{
    if (n <= 0)
        return *this;
    reserve(len + n);
    std::memset(buf + len, c, static_cast<std::size_t>(n));
    len += n;
    buf[len] = 0;
    return *this;
}

String String::plus(const char* text) const
{
    String result(*this);
    result.append(text);
    return result;
}

String String::plusString(const String& other) const
{
    String result(*this);
    result.appendString(other);
    return result;
}

String String::plusChar(char c) const
{
    String result(*this);
    result.appendChar(c);
    return result;
}

String StringConcat(const char* text, const String& other)
{
    String result(text);
    result.appendString(other);
    return result;
}

String& String::dropRight(int n)
{
    if (n <= 0 || len == 0)
        return *this;
    if (n >= len) {
        releaseBuffer();
        return *this;
    }
    len -= n;
    buf[len] = 0;
    return *this;
}

String& String::insertRepeated(char c, int pos, int n)
{
    if (n <= 0)
        return *this;
    // A positive pos inserts before that character, 0 at the end, and a negative one counts back
    // from the end: with length 5, pos -2 gives index 3, before the fourth character. Anything
    // further out is pulled to the nearest end.
    int index = pos <= 0 ? len + pos : pos - 1;
    if (index < 0)
        index = 0;
    if (index > len)
        index = len;
    reserve(len + n);
    std::memmove(buf + index + n, buf + index, static_cast<std::size_t>(len - index + 1));
    std::memset(buf + index, c, static_cast<std::size_t>(n));
    len += n;
    return *this;
}

String& String::insertAt(const char* text, int pos)
{
    int n = TextLength(text);
    if (n == 0)
        return *this;
    // Unlike insertRepeated, 0 and negative positions do not count from the end here: whatever is
    // not an existing character means append.
    if (pos < 1 || pos > len)
        return append(text);
    String copy(text); // the text may lie in our own buffer
    int index = pos - 1;
    reserve(len + n);
    std::memmove(buf + index + n, buf + index, static_cast<std::size_t>(len - index + 1));
    std::memcpy(buf + index, copy.buf, static_cast<std::size_t>(n));
    len += n;
    return *this;
}

String& String::toUpper()
{
    for (int i = 0; i < len; ++i)
        buf[i] = Upper(buf[i]);
    return *this;
}

String& String::toLower()
{
    for (int i = 0; i < len; ++i)
        buf[i] = Lower(buf[i]);
    return *this;
}

// A negative mode trims the left side only, a positive one the right side only, and 0 both. Blanks
// are spaces and tabs, so line ends stay.
String& String::trim(int mode)
{
    if (len == 0)
        return *this;
    int end = len;
    if (mode >= 0)
        while (end > 0 && IsBlank(buf[end - 1]))
            --end;
    int start = 0;
    if (mode <= 0)
        while (start < end && IsBlank(buf[start]))
            ++start;
    // Nothing but blanks remained, so the buffer goes too. The right end was settled first, which
    // keeps the search for the start from running past it.
    if (end == start) {
        releaseBuffer();
        return *this;
    }
    len = end;
    buf[len] = 0;
    removeFront(start);
    return *this;
}

String& String::keepRange(int first, int last)
{
    if (len == 0)
        return *this;
    NormaliseRange(len, first, last);
    // A range wholly beyond the end still keeps the last character: with length 5, 8..9 becomes
    // 5..5. cut takes nothing in that case.
    first = std::min(first, len);
    last = std::min(last, len);
    // The tail goes before the front, because removing the front first would shift the position
    // that last refers to.
    len = last;
    buf[len] = 0;
    removeFront(first - 1);
    return *this;
}

// Takes the range out of this string and hands it back: cut(2, 3) on "abcdef" answers "bc" and
// leaves "adef".
String String::cut(int first, int last)
{
    String result;
    if (len == 0)
        return result;
    NormaliseRange(len, first, last);
    if (first > len)
        return result;
    if (last > len)
        last = len;
    // For the whole text the buffer itself moves to the result, which leaves this string empty
    // without copying.
    if (first == 1 && last == len) {
        result = static_cast<String&&>(*this);
        return result;
    }
    result.setText(buf + first - 1, last - first + 1);
    // Closes the gap, terminating zero included: in the example above, 6 - 3 + 1 = 4 bytes, "def"
    // and the zero.
    std::memmove(buf + first - 1, buf + last, static_cast<std::size_t>(len - last + 1));
    len -= last - first + 1;
    return result;
}

String& String::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    formatV(fmt, args);
    va_end(args);
    return *this;
}

String& String::appendFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    appendFormatV(fmt, args);
    va_end(args);
    return *this;
}

String& String::formatV(const char* fmt, va_list args)
{
    if (!fmt) {
        releaseBuffer();
        return *this;
    }
    // Formatted apart from our buffer first: the arguments may point into it.
    FormatInto(fmt, args, [this](const char* text, int n) { setText(text, n); });
    return *this;
}

String& String::appendFormatV(const char* fmt, va_list args)
{
    if (!fmt)
        return *this;
    // The text is complete before appendText may move the buffer, so the arguments can point into
    // this string.
    FormatInto(fmt, args, [this](const char* text, int n) { appendText(text, n); });
    return *this;
}

// Replaces one byte by one, so the length stays. Path separators and the colon are in the set, so
// this suits a bare name and not a path: "C:\a" becomes "C##a". The answer is 1 whether or not
// anything was replaced.
int String::replaceFileChars()
{
    static const char forbidden[] = "\"'*,/:;<=>?\\`|";
    for (int i = 0; i < len; ++i)
        if (std::strchr(forbidden, buf[i]))
            buf[i] = '#';
    return 1;
}

// The answer describes the text as it was before any fixing, and an empty string passes. With fix,
// letters go to upper case, '^' becomes '~', and '_' and characters not allowed become '-': "a_b^c
// d" turns into "A-B~C-D" and answers false because of the blank.
bool String::isIdentifier(bool fix)
{
    bool identifier = true;
    for (int i = 0; i < len; ++i) {
        char c = buf[i];
        bool allowed = IsLetter(c) || IsDigit(c) || c == '-' || c == '|' || c == '~' || c == '^' || c == '_';
        if (!allowed)
            identifier = false;
        if (fix) {
            if (c == '^')
                c = '~';
            else if (c == '_' || !allowed)
                c = '-';
            buf[i] = Upper(c);
        }
    }
    return identifier;
}

// Meant for text that has decimals: "2.500" becomes "2.5", and "3.00" becomes "3." or, with
// dropPoint, "3". No decimal point is looked for, so "100" would shrink to "1". The first
// character is never dropped as a zero, which keeps "0" whole.
String& String::trimZeros(bool dropPoint)
{
    while (len > 1 && buf[len - 1] == '0')
        --len;
    // The locale's decimal separator too: setFixed writes that one.
    if (dropPoint && len > 0 && (buf[len - 1] == '.' || buf[len - 1] == DecimalChar()))
        --len;
    if (len == 0)
        releaseBuffer();
    else
        buf[len] = 0;
    return *this;
}

// Treats the string as a list of entries with counts: adding "Nut" to "Nut;Bolt" gives
// "Nut(2);Bolt", adding it again "Nut(3);Bolt". An entry not yet in the list goes to the end,
// after a separator unless the list is empty. Case matters.
String& String::addCounted(const char* text, char separator)
{
    int n = TextLength(text);
    if (n == 0)
        return *this;
    for (int start = 1; len > 0;) {
        int pos = find(text, start);
        if (pos == 0)
            break;
        start = pos + 1;
        // Only a whole entry counts: "WingNut" is not another "Nut".
        if (pos > 1 && buf[pos - 2] != separator)
            continue;
        int after = pos + n; // 1-based position just after the match
        if (after > len || buf[after - 1] == separator) {
            insertAt("(2)", after);
            return *this;
        }
        // An entry with a count has its digits replaced in place, and the new number may be
        // longer: in "Nut(9)" the digit at position 5 is cut out and "10" inserted there. Any
        // other character after the match, as in "Nutty", sends the search on.
        if (buf[after - 1] == '(' && isDigitAt(after + 1)) {
            int digitsEnd = after + 1;
            long long count = 0;
            while (isDigitAt(digitsEnd)) {
                // Further digits are skipped once the count has reached a thousand million, so it
                // cannot overflow.
                if (count < 1000000000)
                    count = count * 10 + (buf[digitsEnd - 1] - '0');
                ++digitsEnd;
            }
            char number[24];
            std::snprintf(number, sizeof number, "%lld", count + 1);
            cut(after + 1, digitsEnd - 1);
            insertAt(number, after + 1);
            return *this;
        }
    }
    if (len > 0)
        appendChar(separator);
    return append(text);
}

// ---------------------------------------------------------------------------------------------------------
// Search and comparison

bool String::equals(const String& other) const
{
    return len == other.len && (len == 0 || std::memcmp(buf, other.buf, static_cast<std::size_t>(len)) == 0);
}

bool String::equalsNoCase(const char* text) const
{
    const char* a = c_str();
    const char* b = text ? text : emptyText;
    for (;; ++a, ++b) {
        if (Upper(*a) != Upper(*b))
            return false;
        if (*a == 0)
            return true;
    }
}

// Only the sign of step matters: negative searches from start back to the first character. A start
// outside the text finds nothing and is not pulled into range.
int String::findChar(char c, int start, int step) const
{
    if (start < 1 || start > len)
        return 0;
    if (step >= 0) {
        for (int i = start; i <= len; ++i)
            if (buf[i - 1] == c)
                return i;
    } else {
        for (int i = start; i >= 1; --i)
            if (buf[i - 1] == c)
                return i;
    }
    return 0;
}

int String::find(const char* text, int start, bool ignoreCase) const
{
    int n = TextLength(text);
    if (n == 0 || len == 0)
        return 0;
    // Negative starts count from the end, so -3 in a text of length 10 means 7. 0 means the
    // beginning here, unlike in cut and keepRange, where it is the last character.
    if (start < 0)
        start += len;
    if (start <= 0)
        start = 1;
    for (int i = start; i + n - 1 <= len; ++i) {
        int k = 0;
        if (ignoreCase)
            while (k < n && Upper(buf[i - 1 + k]) == Upper(text[k]))
                ++k;
        else
            while (k < n && buf[i - 1 + k] == text[k])
                ++k;
        if (k == n)
            return i;
    }
    return 0;
}

namespace {

// Advances i past the sign and all digits, even those no longer added to the value, so the caller
// goes on after the number. A sign without digits reads as 0.
long long ReadNumber(const char* s, int n, int& i)
{
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && IsDigit(s[i]); ++i)
        if (value < 100000000000000000ll) // longer runs compare by their leading digits
            value = value * 10 + (s[i] - '0');
    return negative ? -value : value;
}

} // namespace

// Orders texts with runs of digits compared as numbers, so "M8" comes before "M10". Empty texts go
// last. 0 does not mean identical: "07" and "7" are equal here.
int String::compareNatural(const char* text, bool ignoreCase, bool ignoreBlanks) const
{
    const char* a = c_str();
    const char* b = text ? text : emptyText;
    int na = len;
    int nb = TextLength(b);
    // Narrows the two views only; the string itself is not changed.
    if (ignoreBlanks) {
        while (na > 0 && IsBlank(*a))
            ++a, --na;
        while (na > 0 && IsBlank(a[na - 1]))
            --na;
        while (nb > 0 && IsBlank(*b))
            ++b, --nb;
        while (nb > 0 && IsBlank(b[nb - 1]))
            --nb;
    }
    if (na == 0 && nb == 0)
        return 0;
    if (na == 0)
        return 1;
    if (nb == 0)
        return -1;

    int i = 0, j = 0;
    while (i < na || j < nb) {
        char ca = i < na ? a[i] : 0;
        char cb = j < nb ? b[j] : 0;
        // A sign belongs to a number at the start of the text, or where the other text has a digit
        // at this point: "A-2" against "A5" compares -2 with 5. When both have a '-' in the middle
        // it is an ordinary character.
        bool signA = (ca == '+' || ca == '-') && (i == 0 || IsDigit(cb));
        bool signB = (cb == '+' || cb == '-') && (j == 0 || IsDigit(ca));
        bool numberA = IsDigit(ca) || signA;
        bool numberB = IsDigit(cb) || signB;
        if (numberA && numberB) {
            long long va = ReadNumber(a, na, i);
            long long vb = ReadNumber(b, nb, j);
            if (va != vb)
                return va < vb ? -1 : 1;
            continue;
        }
        if (numberA)
            return -1;
        if (numberB)
            return i >= na ? -1 : 1;
        // Runs of blanks are passed over on both sides, so "a b" equals "ab". This is reached only
        // when neither side stands at a number.
        if (ignoreBlanks && (IsBlank(ca) || IsBlank(cb))) {
            while (i < na && IsBlank(a[i]))
                ++i;
            while (j < nb && IsBlank(b[j]))
                ++j;
            continue;
        }
        // The signed comparison fixes the order whether plain char is signed or not: bytes above
        // 127 come before ASCII. The end of a text counts as 0, so "ab" comes before "abc".
        signed char xa = static_cast<signed char>(ignoreCase ? Upper(ca) : ca);
        signed char xb = static_cast<signed char>(ignoreCase ? Upper(cb) : cb);
        if (xa != xb)
            return xa < xb ? -1 : 1;
        ++i;
        ++j;
    }
    return 0;
}

bool String::matchWildcard(const char* pattern, bool ignoreCase) const
{
    const char* p = pattern ? pattern : emptyText;
    // An empty text matches an empty pattern only; even "*" does not match it.
    if (len == 0)
        return *p == 0;
    if (*p == 0)
        return false;
    // Standard glob: on a mismatch go back to the last '*' and let it swallow one more character.
    const char* t = buf;
    // Where to resume after a mismatch: the pattern just after the last '*', and the text position
    // tried for it. With "a*bd" on "abcbd", the first "b" fails at "c"; the star then swallows "b"
    // and "c", and "bd" matches at the end.
    const char* starP = nullptr;
    const char* starT = nullptr;
    while (*t) {
        if (*p == '*') {
            while (*p == '*')
                ++p;
            if (*p == 0)
                return true;
            starP = p;
            starT = t;
            continue;
        }
        bool same = *p == '?' || (ignoreCase ? Upper(*p) == Upper(*t) : *p == *t);
        if (*p && same) {
            ++p;
            ++t;
        } else if (starP) {
            p = starP;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (*p == '*')
        ++p;
    return *p == 0;
}

// Both separators count as equal and ASCII case is ignored, so "C:\Data" and "c:/data" give 0.
// Only the sign of other answers has a meaning, as the value may be a difference of two bytes.
int String::comparePath(const char* text) const
{
    if (len == 0)
        return (!text || !*text) ? 0 : -1;
    if (!text)
        return 1;
    auto convert = [](char c) { return c == '\\' ? '/' : Upper(c); };
    for (const char* a = buf;; ++a, ++text) {
        char ca = convert(*a);
        char cb = convert(*text);
        if (ca != cb) {
            if (cb == 0)
                return 1;
            return static_cast<unsigned char>(ca) - static_cast<unsigned char>(cb);
        }
        if (ca == 0)
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Parsing

int String::takeInt()
{
    int i = 0;
    bool negative = false;
    if (i < len && (buf[i] == '+' || buf[i] == '-')) {
        negative = buf[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < len && IsDigit(buf[i]); ++i)
        if (value <= INT_MAX)
            value = value * 10 + (buf[i] - '0');
    removeFront(i);
    if (negative)
        value = -value;
    // A number too long for an int ends at the nearest limit, though all its digits have been
    // consumed. The loop stops adding digits beyond INT_MAX, so the 64-bit value itself cannot
    // overflow.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// A '-' is not accepted: the answer is then 0 and the text stays as it is.
unsigned String::takeUnsigned()
{
    int i = 0;
    if (i < len && buf[i] == '+')
        ++i;
    unsigned long long value = 0;
    for (; i < len && IsDigit(buf[i]); ++i)
        if (value <= UINT_MAX)
            value = value * 10 + static_cast<unsigned>(buf[i] - '0');
    removeFront(i);
    return value > UINT_MAX ? UINT_MAX : static_cast<unsigned>(value);
}

// Accepts the locale's decimal separator only, and no exponent: "1e5" reads as 1 and leaves "e5".
// A second separator ends the number.
double String::takeDecimal()
{
    const char separator = DecimalChar();
    int i = 0;
    bool negative = false;
    if (i < len && (buf[i] == '+' || buf[i] == '-')) {
        negative = buf[i] == '-';
        ++i;
    }
    // Digits gathered as one integer and scaled once, so "2.34" reads as the same double as 2.34.
    uint64_t mantissa = 0;
    int fractionDigits = 0;
    int wholeOverflow = 0;
    bool fraction = false;
    for (; i < len; ++i) {
        char c = buf[i];
        if (c == separator && !fraction) {
            fraction = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        // The limit keeps the 64-bit mantissa from overflowing. Whole digits beyond it are only
        // counted, and scaled back in at the end; decimals beyond it are dropped, being finer than
        // a double can hold.
        if (mantissa < 100000000000000000ull) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            if (fraction)
                ++fractionDigits;
        } else if (!fraction) {
            ++wholeOverflow;
        }
    }
    removeFront(i);
    double value = static_cast<double>(mantissa);
    if (fractionDigits > 0)
        value /= std::pow(10.0, fractionDigits);
    if (wholeOverflow > 0)
        value *= std::pow(10.0, wholeOverflow);
    return negative ? -value : value;
}

// The imperial form answers inches: 5'-6" gives 5 * 12 + 6 = 66, and with a leading minus -66.
// Without a foot mark the text is read as inches alone.
double String::takeLength(bool imperial)
{
    if (!imperial)
        return takeDecimal();
    int run = 0;
    // Looks ahead without consuming, because only the mark after the digits tells whether they are
    // feet.
    while (run < len && (buf[run] == '-' || IsDigit(buf[run])))
        ++run;
    bool hasFeet = run > 0 && run < len && buf[run] == '\'';
    double feet = 0;
    bool negative = false;
    if (hasFeet) {
        // The sign is read from the text: "-0'-6" is negative although its feet are 0.
        negative = firstChar() == '-';
        feet = takeInt() * 12.0;
        if (firstChar() == '\'')
            removeFront(1);
    }
    trim(-1);
    // The dash after the feet joins the two parts and is no sign. Left in place, it would make
    // takeDecimal read 5'-6 as 60 - 6.
    if (hasFeet && (firstChar() == '-' || IsBlank(firstChar()))) {
        removeFront(1);
        trim(-1);
    }
    double inches = takeDecimal();
    if (firstChar() == '"')
        removeFront(1);
    return negative ? feet - inches : feet + inches;
}

// Quotes are dropped and protect whatever stands between them; an unclosed one runs to the end.
// The character that ends the token stays, so a text starting with such a character yields an
// empty token and is not shortened. A loop has to remove separators itself, for example with
// takeLeading.
String String::takeToken()
{
    String token;
    bool quoted = false;
    int i = 0;
    for (; i < len; ++i) {
        char c = buf[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !IsLetter(c) && !IsDigit(c) && c != '_' && c != '\\')
            break;
        token.appendChar(c);
    }
    removeFront(i);
    return token;
}

// The separator is consumed but not returned. Without one the whole rest is the last field and
// this string ends up empty. Two separators in a row give an empty field.
String String::takeField(char separator)
{
    int pos = findChar(separator);
    String field;
    if (pos == 0) {
        field = static_cast<String&&>(*this);
    } else {
        field.setText(buf, pos - 1);
        removeFront(pos);
    }
    field.trim(0);
    return field;
}

// Takes everything before the first stopping character, which stays. Mode 0 or less stops where a
// token can start, mode 1 at the first character that is no blank, and higher modes where a number
// can start; stopSet adds further characters.
String String::takeLeading(const char* stopSet, int mode)
{
    const char* stops = stopSet ? stopSet : emptyText;
    const char separator = DecimalChar();
    // strchr also finds the terminating zero of the set, so a zero byte has to be ruled out first.
    auto inStops = [stops](char c) { return c != 0 && std::strchr(stops, c) != nullptr; };
    bool quoted = false;
    int i = 0;
    for (; i < len; ++i) {
        char c = buf[i];
        // Digits inside quotes do not count as a number: in "M8" 12, with the quotes in the text,
        // mode 2 stops at 12. The other modes stop at the quote itself.
        if (quoted) {
            if (c == '"')
                quoted = false;
            continue;
        }
        bool stop;
        if (mode <= 0)
            stop = IsLetter(c) || IsDigit(c) || c == '"' || c == '\\' || c == '_' || inStops(c);
        else if (mode == 1)
            stop = !IsBlank(c) || inStops(c);
        else
            stop = IsDigit(c) || c == '+' || c == '-' || c == separator || inStops(c);
        if (stop)
            break;
        if (c == '"')
            quoted = true;
    }
    String run;
    if (i >= len) {
        run = static_cast<String&&>(*this);
    } else {
        run.setText(buf, i);
        removeFront(i);
    }
    return run;
}

// The line end is a stop as well, so a number on the next line is not reached.
String String::takeToNumber()
{
    return takeLeading("\n", 2);
}

// Consumes the leading text as well as the number. A sign stops the skipping even without digits
// after it: "a-b5" answers 0 and leaves "b5".
int String::toInt()
{
    takeToNumber();
    return takeInt();
}

double String::toDouble()
{
    takeToNumber();
    return takeDecimal();
}

// Splitting at each quote makes the gaps between names fields too; these are blank after trimming
// and are skipped. The string itself stays whole, as a copy is consumed.
int String::splitQuotedNames(DynPtrArray<String>& array, const char* folder)
{
    String rest(*this);
    int added = 0;
    while (!rest.isEmpty()) {
        String field = rest.takeField('"');
        if (field.isEmpty())
            continue;
        String* element = new String(field);
        if (folder && *folder) {
            // The folder is put in front as it stands, so it must end with a separator. When no
            // such file exists the element keeps the plain name.
            String path = StringConcat(folder, field);
            if (FileExists(path.c_str()))
                *element = path;
        }
        array.insertAt(element, -1);
        ++added;
    }
    return added;
}

// ---------------------------------------------------------------------------------------------------------
// Number formatting

String& String::setInt(int value, bool grouping)
{
    releaseBuffer();
    // Widened first, because the smallest int has no positive counterpart of its own type.
    long long v = value;
    if (v < 0) {
        appendChar('-');
        v = -v;
    }
    AppendMagnitude(*this, static_cast<uint64_t>(v), grouping);
    return *this;
}

String& String::setFixed(double value, int minDecimals, int maxDecimals, bool grouping)
{
    releaseBuffer();
    maxDecimals = std::clamp(maxDecimals, 0, 6);
    minDecimals = std::clamp(minDecimals, 0, maxDecimals);
    if (!std::isfinite(value))
        return format("%f", value);
    // The magnitude is rounded: the shared rounding truncates negative values, and -2.126 must not show
    // as -2.12.
    bool negative = value < 0;
    value = RoundTo(std::fabs(value), maxDecimals, 0);
    double whole = std::trunc(value);
    // Keeps the conversion to 64 bits below within range. Numbers this large are left to the C
    // library and get no thousands separators.
    if (whole >= 9.0e18)
        return format("%s%.*f", negative ? "-" : "", maxDecimals, value);

    long long scale = 1;
    for (int k = 0; k < maxDecimals; ++k)
        scale *= 10;
    uint64_t magnitude = static_cast<uint64_t>(whole);
    long long fraction = static_cast<long long>(RoundHalfUp((value - whole) * static_cast<double>(scale)));
    if (fraction >= scale) {
        // Representation noise rounded the fraction up to a whole unit.
        fraction -= scale;
        ++magnitude;
    }
    // Tested after rounding, so that -0.001 at two decimals shows as 0 without a minus.
    if (negative && value > 0)
        appendChar('-');
    AppendMagnitude(*this, magnitude, grouping);

    long long divisor = scale / 10;
    // Writes minDecimals digits in any case and more only while something is left: 2.5 with 0 to 3
    // decimals has the fraction 500 and ends as 2.5, with at least 2 as 2.50. With maxDecimals 0
    // the divisor is 0, but the loop is not entered.
    for (int written = 0; written < maxDecimals && (written < minDecimals || fraction != 0); ++written) {
        if (written == 0)
            appendChar(DecimalChar());
        appendChar(static_cast<char>('0' + fraction / divisor));
        fraction %= divisor;
        divisor /= 10;
    }
    return *this;
}

// The imperial form splits a value in inches: 18.25 has 1 foot and 6.25 inches over, written
// 1'-6.25". A part that is zero is left out, and a value of zero shows as 0". takeLength reads
// this notation back.
String& String::formatNumber(double value, int minDecimals, int maxDecimals, bool grouping, bool imperial)
{
    if (!imperial)
        return setFixed(value, minDecimals, maxDecimals, grouping);
    releaseBuffer();
    if (!std::isfinite(value))
        return format("%f\"", value);
    // Rounded before the split, so 35.999 shows as 3'- rather than 2'-12".
    bool negative = value < 0;
    value = RoundTo(std::fabs(value), std::clamp(maxDecimals, 0, 6), 0);
    if (negative && value > 0)
        appendChar('-');
    double feet = std::trunc(value / 12.0);
    double inches = value - feet * 12.0;
    if (inches < 0.5e-6) // rounding noise of the subtraction
        inches = 0;
    if (feet != 0) {
        AppendMagnitude(*this, static_cast<uint64_t>(feet), grouping);
        append("'-");
    }
    if (inches != 0) {
        String text;
        text.setFixed(inches, minDecimals, maxDecimals, false);
        appendString(text);
        appendChar('"');
    }
    if (feet == 0 && inches == 0) {
        releaseBuffer();
        append("0\"");
    }
    return *this;
}

namespace {

// Whole units, then sixtieths; the last part is rounded and carries into the one before it at 60.
void FormatSexagesimal(String& string, double value, int parts)
{
    const char separator = TheLocaleChars().time;
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    long long whole = static_cast<long long>(magnitude);
    double rest = (magnitude - static_cast<double>(whole)) * 60.0;
    long long minutes, seconds = 0;
    if (parts == 1) {
        minutes = std::llround(rest);
    } else {
        minutes = static_cast<long long>(rest);
        seconds = std::llround((rest - static_cast<double>(minutes)) * 60.0);
        // Seconds must carry before minutes are checked, as one carry can cause the next: 1.9999
        // gives 1, 59 and 60 after rounding, which becomes 2, 0 and 0.
        if (seconds >= 60) {
            seconds = 0;
            ++minutes;
        }
    }
    if (minutes >= 60) {
        minutes = 0;
        ++whole;
    }
    // The parts are computed without a sign, so it is written as text: -0.5 keeps its minus
    // although the whole part is 0. A value that rounds to zero in all parts gets none.
    const char* sign = negative && (whole || minutes || seconds) ? "-" : "";
    if (parts == 1)
        string.format("%s%lld%c%02lld", sign, whole, separator, minutes);
    else
        string.format("%s%lld%c%02lld%c%02lld", sign, whole, separator, minutes, separator, seconds);
}

void FormatRounded(String& string, double value)
{
    string.format("%lld", std::llround(value));
}

} // namespace

void FormatAngle(String& string, double value, int parts)
{
    if (parts <= 0)
        FormatRounded(string, value);
    else
        FormatSexagesimal(string, value, parts >= 2 ? 2 : 1);
}

void FormatHoursMinutes(String& string, double value, int withMinutes)
{
    if (withMinutes <= 0)
        FormatRounded(string, value);
    else
        FormatSexagesimal(string, value, 1);
}

// ---------------------------------------------------------------------------------------------------------
// CharBuffer

CharBuffer::CharBuffer(const char* text)
{
    assign(text);
}

CharBuffer::CharBuffer(const CharBuffer& other)
{
    assign(other.data);
}

CharBuffer& CharBuffer::operator=(const CharBuffer& other)
{
    if (&other != this) {
        // The copy is finished before anything here changes; after the swap it holds the old
        // buffer and frees it at the end of the block.
        CharBuffer copy(other);
        std::swap(data, copy.data);
        std::swap(cap, copy.cap);
        std::swap(len, copy.len);
    }
    return *this;
}

CharBuffer::~CharBuffer()
{
    clear();
}

// Provides capacity only, in blocks of 16: a length of 20 gets 32 bytes. Neither len nor the
// terminator is set, so each caller writes both afterwards.
void CharBuffer::grow(int newLength)
{
    if (newLength <= 0) {
        clear();
        return;
    }
    if (cap < newLength + 1) {
        int newCap = 16 * ((newLength + 1) / 16 + 1);
        data = static_cast<char*>(TheMemoryPool().realloc(data, static_cast<std::size_t>(newCap)));
        cap = newCap;
    }
}

void CharBuffer::assign(const char* text)
{
    int n = TextLength(text);
    if (n == 0) {
        clear();
        return;
    }
    // Text from within the own buffer is moved down, since it fits already and the ranges may
    // overlap.
    if (data && text >= data && text < data + cap) {
        std::memmove(data, text, static_cast<std::size_t>(n));
    } else {
        grow(n);
        std::memcpy(data, text, static_cast<std::size_t>(n));
    }
    len = n;
    data[len] = 0;
}

const char* CharBuffer::c_str() const
{
    return data ? data : emptyText;
}

String CharBuffer::toString() const
{
    return String(data);
}

void CharBuffer::appendChar(char c)
{
    insertChar(c, 0);
}

void CharBuffer::insertChar(char c, int pos)
{
    // Position 0 means the end, which is what appendChar uses; -1 inserts before the last
    // character. Positions further out are pulled to the nearest end.
    int index = pos >= 1 ? pos - 1 : len + pos;
    if (index < 0)
        index = 0;
    if (index > len)
        index = len;
    grow(len + 1);
    std::memmove(data + index + 1, data + index, static_cast<std::size_t>(len - index));
    data[index] = c;
    ++len;
    data[len] = 0;
}

char* CharBuffer::at(int pos)
{
    if (data && pos >= 1 && pos <= len)
        return data + pos - 1;
    zeroByte = 0;
    return &zeroByte;
}

void CharBuffer::clear()
{
    if (data)
        TheMemoryPool().free(data);
    data = nullptr;
    cap = 0;
    len = 0;
}

// ---------------------------------------------------------------------------------------------------------
// WideString

WideString::WideString(const char* text)
{
    assign(text);
}

WideString::~WideString()
{
    clear();
}

// Converts from the system's ANSI code page. Empty input or a failed conversion leaves no buffer,
// and c_str() then answers an empty text.
void WideString::assign(const char* text)
{
    clear();
    if (!text || !*text)
        return;
    // Without a target the call only counts. The length -1 makes it include the terminating zero,
    // so "ab" needs 3 units, and units holds that count as well.
    int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (needed <= 0)
        return;
    // A wchar_t takes 2 bytes on Windows, while the pool counts in bytes.
    data = static_cast<wchar_t*>(TheMemoryPool().allocate(2 * static_cast<std::size_t>(needed)));
    units = MultiByteToWideChar(CP_ACP, 0, text, -1, data, needed);
    if (units <= 0)
        clear();
}

void WideString::clear()
{
    if (data)
        TheMemoryPool().free(data);
    data = nullptr;
    units = 0;
}

const wchar_t* WideString::c_str() const
{
    return data ? data : emptyWide;
}

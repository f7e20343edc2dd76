/*
 * Keeps a zero-terminated text in a malloc buffer that each string owns alone. The text pointer is
 * never null, as an empty string still holds one byte. Changes build the new buffer first and free
 * the old one afterwards. Buffers handed out as char* belong to the caller, who releases them with
 * std::free.
 */
#include "plugins/common/PluginString.h"

#include <cstdlib>
#include <cstring>

char* PluginFormatV(const char* format, va_list args)
{
    char* out = static_cast<char*>(std::malloc(PluginFormatLimit + 1));
    if (!out)
        return nullptr;
    // Longer results are cut at PluginFormatLimit characters and stay terminated.
    int n = std::vsnprintf(out, PluginFormatLimit + 1, format ? format : "", args);
    if (n < 0)
        out[0] = '\0';
    return out;
}

char* PluginDuplicate(const char* text)
{
    if (!text)
        return nullptr;
    size_t n = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy)
        std::memcpy(copy, text, n + 1);
    return copy;
}

namespace {
char* PluginEmptyText()
{
    char* text = static_cast<char*>(std::malloc(1));
    if (!text)
        std::abort(); // one byte: there is no sensible way on without it
    text[0] = '\0';
    return text;
}
}

PluginString::PluginString() : text(PluginEmptyText()) {}

// Starts from an empty buffer because assign frees the old one; if the copy fails, the string
// stays empty.
PluginString::PluginString(const char* from) : text(PluginEmptyText())
{
    assign(from);
}

PluginString::PluginString(const PluginString& other) : text(PluginEmptyText())
{
    assign(other.text);
}

PluginString& PluginString::operator=(const PluginString& other)
{
    if (this != &other)
        assign(other.text);
    return *this;
}

PluginString::~PluginString()
{
    std::free(text);
}

void PluginString::assign(const char* from)
{
    // Copied before the old buffer is freed, so from may point into this very string.
    char* copy = from && from[0] ? PluginDuplicate(from) : PluginEmptyText();
    if (!copy)
        return;
    std::free(text);
    text = copy;
}

void PluginString::assignFormat(const char* format, ...)
{
    if (!format) {
        assign(nullptr);
        return;
    }
    va_list args;
    va_start(args, format);
    char* formatted = PluginFormatV(format, args);
    va_end(args);
    // If formatting got no memory, this assigns null and empties the string, whereas appendFormat
    // then leaves it as it was.
    assign(formatted);
    std::free(formatted);
}

void PluginString::appendFormat(const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    char* formatted = PluginFormatV(format, args);
    va_end(args);
    append(formatted);
    std::free(formatted);
}

void PluginString::append(const char* more)
{
    if (!more || !more[0])
        return;
    size_t a = std::strlen(text);
    size_t b = std::strlen(more);
    char* joined = static_cast<char*>(std::malloc(a + b + 1));
    if (!joined)
        return;
    std::memcpy(joined, text, a);
    // One byte more than the length brings the terminator along.
    std::memcpy(joined + a, more, b + 1);
    std::free(text);
    text = joined;
}

// Both ends are inclusive: 1 to 3 of "HELLO" gives "ELL". A last that is too large or below first
// means up to the end, so 3 to 1 gives "LO".
char* PluginString::substring(int first, int last) const
{
    int n = length();
    if (first < 0)
        first = 0;
    if (first >= n)
        return nullptr;
    if (last >= n || last < first)
        last = n - 1;
    int size = last - first + 1;
    char* out = static_cast<char*>(std::malloc(size + 1));
    if (!out)
        return nullptr;
    std::memcpy(out, text + first, size);
    out[size] = '\0';
    return out;
}

// With ';', "A;B;C" answers "A;" and keeps "B;C". If either copy fails, the string stays whole.
char* PluginString::cutThrough(char c)
{
    const char* at = std::strchr(text, c);
    // strchr also finds the terminator, and the rest after it would lie outside the buffer.
    if (!at || c == '\0')
        return nullptr;
    int end = static_cast<int>(at - text);
    char* head = substring(0, end);
    char* rest = PluginDuplicate(at + 1);
    if (!head || !rest) {
        std::free(head);
        std::free(rest);
        return nullptr;
    }
    std::free(text);
    text = rest;
    return head;
}

char PluginString::characterAt(int i) const
{
    return i >= 0 && i < length() ? text[i] : '\0';
}

int PluginString::length() const
{
    return static_cast<int>(std::strlen(text));
}

bool PluginString::equals(const char* other) const
{
    return std::strcmp(text, other ? other : "") == 0;
}

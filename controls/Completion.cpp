#include "controls/Completion.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

String piece(const char* text, int from, int count)
{
    return String(std::string(text + from, static_cast<size_t>(count)).c_str());
}

char lowerLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The number of characters of the candidate matched from text position a (0-based), or 0 when a character
// differed before either ended.
int matchedLength(const String& candidate, const char* text, int length, int a)
{
    const char* c = candidate.c_str();
    int m = 0;
    while (c[m] && a + m < length) {
        if (lowerLetter(c[m]) != lowerLetter(text[a + m]))
            return 0;
        ++m;
    }
    return m;
}

enum class FreeKind { PureNumber, Number, Word, Run };

// The free-text token that starts at 0-based a.
CompletionToken freeToken(const char* text, int length, int a, const char* delimiters, bool wholeRun)
{
    CompletionToken token;
    token.start = a + 1;
    const char first = text[a];
    auto isDelimiter = [&](char c) { return std::strchr(delimiters, c) != nullptr; };
    int p = a + 1;
    if (first == '"' || first == '[') {
        const char close = first == '"' ? '"' : ']';
        while (p < length && text[p] != close)
            ++p;
        if (p < length) {
            token.end = p + 1;
            token.complete = 1;
        } else {
            token.end = length + 1;
        }
        token.text = piece(text, a, (token.complete ? token.end : length) - a);
        return token;
    }
    FreeKind kind = wholeRun                                                             ? FreeKind::Run
                    : isDigit(first)                                                       ? FreeKind::PureNumber
                    : (first == '.' || first == '+' || first == '-' || first == '#') ? FreeKind::Number
                    : isLetter(first)                                                    ? FreeKind::Word
                                                                                         : FreeKind::Run;
    for (; p < length; ++p) {
        const char c = text[p];
        bool goesOn = false;
        switch (kind) {
        case FreeKind::PureNumber:
        case FreeKind::Number:
            if (isDigit(c) || c == '.') {
                goesOn = true;
                if (c == '.')
                    kind = FreeKind::Number;
            } else if (kind == FreeKind::PureNumber && isLetter(c)) {
                goesOn = true;
                kind = FreeKind::Word;
            }
            break;
        case FreeKind::Word:
            goesOn = isLetter(c) || isDigit(c);
            break;
        case FreeKind::Run:
            goesOn = !isDelimiter(c);
            break;
        }
        if (!goesOn)
            break;
    }
    token.complete = p < length ? 1 : 0;
    token.end = token.complete ? p : length + 1;
    token.text = piece(text, a, p - a);
    return token;
}

} // namespace

CompletionField* CompletionFieldFor(std::vector<CompletionField>& fields, int index, bool repeat)
{
    const int n = static_cast<int>(fields.size());
    if (index < 0 || n == 0)
        return nullptr;
    if (index >= n) {
        if (!repeat)
            return nullptr;
        index %= n;
    }
    return &fields[static_cast<size_t>(index)];
}

std::vector<CompletionToken> TokeniseCompletion(const String& text, std::vector<CompletionField>& fields, bool repeat,
                                                const char* delimiters)
{
    std::vector<CompletionToken> tokens;
    const char* s = text.c_str();
    const int length = text.length();
    int a = 0;
    for (int i = 0; a < length; ++i) {
        CompletionField* d = CompletionFieldFor(fields, i, repeat);
        if (!d)
            break;
        while (a < length && std::strchr(delimiters, s[a]))
            ++a;
        if (a >= length)
            break;
        if (d->provider)
            d->provider(*d, tokens, i);
        int best = -1;
        int bestLength = 0;
        for (size_t k = 0; k < d->candidates.size(); ++k) {
            const int m = matchedLength(d->candidates[k], s, length, a);
            if (m > bestLength) {
                best = static_cast<int>(k);
                bestLength = m;
            }
        }
        if (best >= 0) {
            CompletionToken token;
            token.candidate = best;
            token.start = a + 1;
            token.end = a + bestLength;
            token.complete = (bestLength == d->candidates[size_t(best)].length() || a + bestLength < length) ? 1 : 0;
            tokens.push_back(token);
            a += bestLength;
            continue;
        }
        CompletionToken token = freeToken(s, length, a, delimiters, d->wholeRuns != 0);
        a = token.complete ? token.end : length;
        tokens.push_back(token);
    }
    return tokens;
}

int CurrentCompletionField(const std::vector<CompletionToken>& tokens, int caret)
{
    const int c = caret + 1;
    for (int k = static_cast<int>(tokens.size()) - 1; k >= 0; --k) {
        const CompletionToken& t = tokens[size_t(k)];
        if (t.start <= c && (c <= t.end || !t.complete))
            return k;
        if (k + 1 < static_cast<int>(tokens.size()) && t.start < c && c < tokens[size_t(k) + 1].start)
            return k;
    }
    return static_cast<int>(tokens.size());
}

std::vector<int> SuggestionMatches(const std::vector<String>& suggestions, const String& typed)
{
    std::vector<int> out;
    const int n = typed.length();
    for (size_t i = 0; i < suggestions.size(); ++i) {
        const String& s = suggestions[i];
        if (s.length() >= n && matchedLength(typed, s.c_str(), s.length(), 0) == n)
            out.push_back(static_cast<int>(i));
    }
    return out;
}

String SuggestionCommonPrefix(const std::vector<String>& suggestions)
{
    if (suggestions.empty())
        return String();
    const String& first = suggestions.front();
    int shared = first.length();
    for (const String& s : suggestions) {
        int m = 0;
        while (m < shared && m < s.length() && lowerLetter(first.c_str()[m]) == lowerLetter(s.c_str()[m]))
            ++m;
        shared = m;
    }
    return piece(first.c_str(), 0, shared);
}

int AddSuggestionTexts(std::vector<String>& suggestions, const std::vector<String>& texts)
{
    int added = 0;
    for (const String& t : texts) {
        if (t.isEmpty())
            continue;
        const bool present = std::any_of(suggestions.begin(), suggestions.end(),
                                         [&](const String& s) { return s.compareNatural(t.c_str(), true) == 0; });
        if (!present) {
            suggestions.push_back(t);
            ++added;
        }
    }
    return added;
}

IntRect CompletionPopupRect(const IntRect& edit, int indent, int rowHeight, int rows, int listWidth,
                            const IntRect& workArea, const IntPoint& border)
{
    IntRect r;
    r.left = edit.left + indent;
    r.top = edit.bottom;
    r.right = r.left + listWidth + 2 * border.x + 20;
    r.bottom = r.top + 2 * border.y + rows * rowHeight;
    const int excess = r.right - workArea.right;
    if (excess > 0) {
        r.left -= excess;
        r.right -= excess;
    }
    return r;
}

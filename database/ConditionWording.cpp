/*
 * Translates field conditions between their stored form and readable words. setFields() decides
 * which fields can be named; definitions() turns them, the operators and the joining words into
 * completion parts. encode() tokenises typed text with those parts and writes ids and characters,
 * while describe() walks the stored text itself and puts the words back. Both directions rely on
 * list positions: an operator, joining word or named value is identified by its index.
 */
#include "database/ConditionWording.h"

#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum : int { MsgAnd = 527, MsgNotEqual = 2882, MsgOr = 2883 };

// The position of a character here is the index of its word in operators, so '!' at 3 stands for
// the not-equal word. Both lists have to change together.
constexpr const char* OperatorChars = "<>=!";

// The fields whose named values are listed in their own order; the others are sorted.
bool KeepsValueOrder(int fieldId)
{
    for (int id : {9, 40, 116, 285, 291, 295})
        if (id == fieldId)
            return true;
    return false;
}

// An empty or reversed range gives an empty text, so callers needn't check that a gap exists.
std::string Piece(const std::string& text, size_t from, size_t to)
{
    return from < to ? text.substr(from, to - from) : std::string();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text a token covers, 0-based [from, to).
void TokenRange(const CompletionToken& token, int length, int& from, int& to)
{
    // Tokens count from 1 and include their end, so start 1 and end 3 become [0, 3). An end beyond
    // the text is cut back to its length.
    from = token.start - 1;
    to = token.end < length ? token.end : length;
    if (to < from)
        to = from;
}

} // namespace

ConditionWording::ConditionWording()
{
    loadWords();
}

void ConditionWording::loadWords()
{
    const Dictionary& dictionary = TheDictionary();
    // Same order as OperatorChars; describe() and encode() index one by the other.
    operators = {String("<"), String(">"), String("="), String(dictionary.text(MsgNotEqual))};
    joins = {String(dictionary.text(MsgAnd)), String(dictionary.text(MsgOr))};
}

void ConditionWording::setFields(const int* ids, const std::vector<String>* captions)
{
    // Words are fetched again here, so calling setFields() after a language change brings them up
    // to date.
    loadWords();
    // Cleared ahead of the null check, so a null list leaves no field on offer.
    offered.clear();
    if (!ids)
        return;
    const TableRegistry& registry = GetTableRegistry();
    for (size_t i = 0; ids[i] != 0; ++i) {
        const ReportField* known = registry.find(ids[i]);
        if (!known)
            continue;
        ConditionField field;
        field.fieldId = ids[i];
        // i counts places in ids, including unknown ids that are skipped, so captions has to run
        // parallel to ids and not to offered.
        if (captions && i < captions->size() && !(*captions)[i].isEmpty())
            field.caption = (*captions)[i];
        else
            field.caption = known->captionText;
        field.caption.trim();
        // Checked after trimming, so a caption of blanks drops the field. Of a repeated id only
        // the first is kept.
        if (field.caption.isEmpty() || fieldWithId(field.fieldId))
            continue;
        // The choice number becomes the index in namedValues, and that index is what a stored "#n"
        // value means; no choice may be left out here.
        for (int c = 0; c < known->choiceCount(); ++c) {
            String text;
            known->choiceText(text, c);
            field.namedValues.push_back(text);
        }
        offered.push_back(std::move(field));
    }
}

// The pointer leads into offered and is good only until the next setFields().
const ConditionField* ConditionWording::fieldWithId(int id) const
{
    for (const ConditionField& field : offered)
        if (field.fieldId == id)
            return &field;
    return nullptr;
}

const ConditionField* ConditionWording::fieldOfToken(const CompletionToken& token) const
{
    // definitions() lists the captions in the order of offered, so the candidate number is also
    // the index of the field.
    if (token.candidate >= 0 && size_t(token.candidate) < offered.size())
        return &offered[size_t(token.candidate)];
    // A field typed as "#id" is the offered one with that id.
    const char* typed = token.text.c_str();
    if (typed[0] == '#' && typed[1] >= '0' && typed[1] <= '9')
        return fieldWithId(std::atoi(typed + 1));
    return nullptr;
}

const ConditionField* ConditionWording::fieldOfValue(const std::vector<CompletionToken>& tokens, int i) const
{
    // Tokens run field, operator, value, so the field stands two before the value. An i equal to
    // tokens.size() is allowed: the value may still be about to follow.
    return i >= 2 && size_t(i) <= tokens.size() ? fieldOfToken(tokens[size_t(i) - 2]) : nullptr;
}

std::vector<CompletionField> ConditionWording::definitions() const
{
    std::vector<CompletionField> parts(4);
    parts[0].id = PartField;
    parts[0].sorted = 1;
    for (const ConditionField& field : offered)
        parts[0].candidates.push_back(field.caption);
    parts[1].id = PartOperator;
    parts[1].candidates = operators;
    parts[1].defaultIndex = 2;
    parts[2].id = PartValue;
    parts[2].wholeRuns = 1;
    // The lambda holds this, so the parts mustn't be used after the ConditionWording is gone. It
    // answers 1 when it replaced the candidates and 0 when they already fit the field.
    parts[2].provider = [this](CompletionField& part, const std::vector<CompletionToken>& tokens, int i) {
        const ConditionField* field = fieldOfValue(tokens, i);
        std::vector<String> values = field ? field->namedValues : std::vector<String>();
        // Without a field there are no values and nothing to sort; fields that keep their value
        // order are left unsorted.
        const int sorted = field && !KeepsValueOrder(field->fieldId) ? 1 : 0;
        bool same = values.size() == part.candidates.size() && sorted == part.sorted;
        for (size_t k = 0; same && k < values.size(); ++k)
            same = values[k].equals(part.candidates[k]);
        if (same)
            return 0;
        part.candidates = std::move(values);
        part.sorted = sorted;
        part.defaultIndex = 0;
        return 1;
    };
    parts[3].id = PartJoin;
    parts[3].candidates = joins;
    return parts;
}

// Gives a stored value its readable form: a valid "#n" becomes the named value, text already
// opened by a quote or bracket stays, and anything else is quoted only if it wouldn't read back as
// one free value.
String ConditionWording::valueWords(const ConditionField* field, const String& value) const
{
    const std::string text(value.c_str());
    // Only '#' followed by nothing but digits counts. "#2" gives the third named value, since
    // indexes start at 0; with three values "#3" is out of range and goes on as plain text.
    if (field && !field->namedValues.empty() && text.size() > 1 && text[0] == '#' &&
        text.find_first_not_of("0123456789", 1) == std::string::npos) {
        const long n = std::strtol(text.c_str() + 1, nullptr, 10);
        if (n >= 0 && size_t(n) < field->namedValues.size())
            return field->namedValues[size_t(n)];
    }
    if (text.empty() || text[0] == '"' || text[0] == '[')
        return value;
    // The value must come back as one free value: alone in the value part, it is one token that is not
    // a named value.
    std::vector<CompletionField> alone(1);
    alone[0].id = PartValue;
    alone[0].wholeRuns = 1;
    if (field)
        alone[0].candidates = field->namedValues;
    const std::vector<CompletionToken> tokens = TokeniseCompletion(value, alone, false);
    // One token has to cover the value from its first character to its end without matching a
    // named value; otherwise encode() could split it or store it as "#n".
    if (tokens.size() == 1 && tokens[0].candidate < 0 && tokens[0].start == 1 && tokens[0].end >= value.length())
        return value;
    // Double quotes are preferred. A value containing one, such as 5" pipe, becomes [5" pipe]; if
    // it also contains ']', neither form fits and it stays bare.
    const char* open = text.find('"') == std::string::npos ? "\"" : text.find(']') == std::string::npos ? "[" : nullptr;
    if (!open)
        return value;
    String quoted(open);
    quoted.appendString(value);
    quoted.append(open[0] == '"' ? "\"" : "]");
    return quoted;
}

// For "#12<5&#40=#2" the first segment gives the caption of field 12, "<" and "5"; then comes the
// word for '&'; the second gives the caption of field 40, "=" and that field's third named value.
String ConditionWording::describe(const String& stored) const
{
    const std::string text(stored.c_str());
    std::string out;
    size_t at = 0;
    // Allowing at to equal the size gives an empty text, or one ending in a separator, a last
    // empty segment, which then leaves the loop.
    while (at <= text.size()) {
        const size_t separator = text.find_first_of("&|", at);
        const std::string segment = Piece(text, at, separator == std::string::npos ? text.size() : separator);
        const size_t hash = segment.find('#');
        const char* body = segment.c_str() + (hash == std::string::npos ? 0 : hash + 1);
        char* idEnd = nullptr;
        const long id = std::strtol(body, &idEnd, 10);
        const char* opAt = hash == std::string::npos ? nullptr : std::strpbrk(idEnd, OperatorChars);
        // No '#', no digits after it or no operator behind the id: the segment is copied
        // unchanged.
        if (!opAt || idEnd == body) {
            out += segment;
        } else {
            out += segment.substr(0, hash);
            const ConditionField* field = fieldWithId(int(id));
            if (field) {
                out += field->caption.c_str();
            } else {
                // A field that isn't offered keeps its "#id", which encode() passes on as typed.
                out += '#';
                out += std::to_string(id);
            }
            out += ' ';
            // strpbrk stopped at one of these characters, so strchr finds it and the difference is
            // a valid index: '=' gives 2.
            out += operators[size_t(std::strchr(OperatorChars, *opAt) - OperatorChars)].c_str();
            const char* valueAt = opAt + 1;
            while (*valueAt == ' ' || *valueAt == '(' || *valueAt == ')')
                ++valueAt;
            std::string value(valueAt);
            // Trailing blanks are set aside so that quotes enclose the value alone, and are put
            // back after it.
            const size_t last = value.find_last_not_of(" \t");
            const std::string trailing = last == std::string::npos ? value : value.substr(last + 1);
            value = last == std::string::npos ? std::string() : value.substr(0, last + 1);
            if (!value.empty()) {
                out += ' ';
                out += valueWords(field, String(value.c_str())).c_str();
            }
            out += trailing;
        }
        if (separator == std::string::npos)
            break;
        // Blanks are added around the joining word only where none stand already.
        if (!out.empty() && !IsBlank(out.back()))
            out += ' ';
        out += joins[text[separator] == '&' ? 0 : 1].c_str();
        at = separator + 1;
        if (at < text.size() && !IsBlank(text[at]))
            out += ' ';
    }
    return String(out.c_str());
}

String ConditionWording::encode(const String& readable) const
{
    std::vector<CompletionField> parts = definitions();
    const std::vector<CompletionToken> tokens = TokeniseCompletion(readable, parts, true);
    const std::string text(readable.c_str());
    const int length = int(text.size());
    std::string out;
    int done = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CompletionToken& token = tokens[i];
        int from = 0, to = 0;
        TokenRange(token, length, from, to);
        // Whatever lies between the previous token and this one, such as blanks, is carried over
        // as typed.
        out += Piece(text, size_t(done), size_t(from));
        const std::string typed = Piece(text, size_t(from), size_t(to));
        done = to;
        // A candidate counts as chosen once it is typed whole; a beginning at the end stays as typed.
        auto chosen = [&](const std::vector<String>& candidates) {
            const int c = token.candidate;
            return c >= 0 && size_t(c) < candidates.size() && candidates[size_t(c)].length() == int(typed.size())
                       ? c
                       : -1;
        };
        // Tokens repeat in fours, and the remainder plus 1 is the part id: token 6 gives 6 % 4 + 1
        // = 3, a value. The enum values have to stay 1 to 4 in this order.
        switch (int(i % 4) + 1) {
        case PartField: {
            const int c = chosen(parts[0].candidates);
            out += c >= 0 ? "#" + std::to_string(offered[size_t(c)].fieldId) : typed;
            break;
        }
        case PartOperator: {
            const int c = chosen(operators);
            // A whole operator word becomes its character, and a typed '!' is accepted as it is.
            // Anything else becomes '?', which is not an operator character.
            if (c >= 0)
                out += OperatorChars[c];
            else if (typed.size() == 1 && std::strchr(OperatorChars, typed[0]))
                out += typed;
            else
                out += '?';
            break;
        }
        case PartValue: {
            // The reverse of valueWords(): the third named value is stored as "#2", while free or
            // quoted values stay as typed.
            const ConditionField* field = fieldOfValue(tokens, int(i));
            const int c = field ? chosen(field->namedValues) : -1;
            out += c >= 0 ? "#" + std::to_string(c) : typed;
            break;
        }
        case PartJoin: {
            const int c = chosen(joins);
            out += c == 0 ? "&" : c == 1 ? "|" : typed;
            break;
        }
        }
    }
    // Text after the last token is kept; without tokens this is the whole input.
    out += Piece(text, size_t(done), text.size());
    return String(out.c_str());
}

// Segments of only blanks, tabs and round brackets pass, so an empty condition answers true.
// "#12<5&" passes as well, but "#12<5&7" fails on its second segment.
bool ConditionWording::namesEveryField(const String& stored)
{
    const std::string text(stored.c_str());
    size_t at = 0;
    while (true) {
        const size_t separator = text.find_first_of("&|", at);
        const std::string segment = Piece(text, at, separator == std::string::npos ? text.size() : separator);
        if (segment.find_first_not_of(" \t()") != std::string::npos && segment.find('#') == std::string::npos)
            return false;
        if (separator == std::string::npos)
            return true;
        at = separator + 1;
    }
}

/*
 * Turns JSON text into a tree of JsonValue, and quotes text for writing. ReadJsonFile loads the
 * whole file and hands it to a JsonReader, which walks it by recursive descent: value picks the
 * kind from the first character and calls itself for members and items. Its methods share one
 * position and one ok flag; a failure clears the flag, and nothing in the descent sets it again,
 * so the enclosing loops end too.
 */
#pragma once
// A small JSON reader and writer for the nesting benchmark's data sets, jobs and results: objects, arrays,
// numbers, strings and the three literals. The reader answers false (with where it stopped) on anything
// else, so a damaged job is told, never half read.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace nestbench {

// kind tells which field counts. A Bool has no field of its own: number holds 1 for true and 0 for
// false. Members keep the order of the text, duplicates included.
struct JsonValue {
    enum Kind { Null, Bool, Number, Text, Array, Object } kind = Null;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The first of several equal keys wins. A value read as another kind has no members and so
    // answers null.
    const JsonValue* find(const char* key) const
    {
        for (const auto& [name, value] : members)
            if (name == key)
                return &value;
        return nullptr;
    }
    double num(const char* key, double fallback = 0) const
    {
        // A missing key and a value of another kind both give the fallback, so true or "5" does
        // not pass as a number.
        const JsonValue* v = find(key);
        return v && v->kind == Number ? v->number : fallback;
    }
};

class JsonReader {
public:
    explicit JsonReader(std::string text) : s(std::move(text)) {}
    // Meant for one call per reader with an empty value: the position is not set back, and
    // members, items and text are added to what out holds. After a failure out keeps what was read
    // until then.
    bool read(JsonValue& out)
    {
        ok = true;
        value(out, 0);
        space();
        // Text after the value, as in {} x, fails the whole read.
        if (ok && at != s.size())
            ok = false;
        return ok;
    }
    // The byte offset at which reading stopped.
    size_t where() const { return at; }

private:
    // Nesting deeper than any job needs is refused rather than followed down the stack.
    static constexpr int DeepestNesting = 64;

    void space()
    {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t'))
            ++at;
    }
    void value(JsonValue& v, int depth)
    {
        space();
        // The outermost value has depth 0, so 65 levels are read and the 66th is refused. Empty
        // input fails here too.
        if (at >= s.size() || depth > DeepestNesting) {
            ok = false;
            return;
        }
        const char c = s[at];
        if (c == '{') {
            v.kind = JsonValue::Object;
            ++at;
            space();
            // Empty braces are handled ahead of the loop, which demands a key on each round; that
            // is also why {"a":1,} fails.
            if (at < s.size() && s[at] == '}') {
                ++at;
                return;
            }
            while (ok) {
                JsonValue key;
                space();
                string(key);
                space();
                if (!ok || at >= s.size() || s[at] != ':') {
                    ok = false;
                    return;
                }
                ++at;
                JsonValue member;
                value(member, depth + 1);
                v.members.emplace_back(key.text, std::move(member));
                space();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == '}') {
                    ++at;
                    return;
                }
                ok = false;
            }
        } else if (c == '[') {
            v.kind = JsonValue::Array;
            ++at;
            space();
            if (at < s.size() && s[at] == ']') {
                ++at;
                return;
            }
            while (ok) {
                JsonValue item;
                value(item, depth + 1);
                v.items.push_back(std::move(item));
                space();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == ']') {
                    ++at;
                    return;
                }
                ok = false;
            }
        } else if (c == '"') {
            string(v);
        } else if (s.compare(at, 4, "true") == 0 || s.compare(at, 5, "false") == 0 || s.compare(at, 4, "null") == 0) {
            v.kind = s[at] == 'n' ? JsonValue::Null : JsonValue::Bool;
            v.number = s[at] == 't';
            // The position moves last, since the two lines above still read the letter it points
            // at.
            at += s[at] == 'f' ? 5 : 4;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            char* end = nullptr;
            v.kind = JsonValue::Number;
            v.number = std::strtod(s.c_str() + at, &end);
            // A lone minus sign converts nothing, so end stays at the start and the read fails.
            if (end == s.c_str() + at)
                ok = false;
            at = size_t(end - s.c_str());
        } else {
            ok = false;
        }
    }
    void string(JsonValue& v)
    {
        // Object keys arrive here without a look at their first character, so the opening quote is
        // checked here.
        if (at >= s.size() || s[at] != '"') {
            ok = false;
            return;
        }
        v.kind = JsonValue::Text;
        ++at;
        while (at < s.size() && s[at] != '"') {
            // The backslash and the character after it are consumed together, so an escaped quote
            // does not end the text.
            if (s[at] == '\\' && at + 1 < s.size()) {
                ++at;
                v.text += s[at] == 'n' ? '\n' : s[at] == 't' ? '\t' : s[at];
                if (s[at] == 'u')
                    at += 4;
            } else {
                v.text += s[at];
            }
            ++at;
        }
        if (at >= s.size()) {
            ok = false;
            return;
        }
        ++at;
    }

    std::string s;
    size_t at = 0;
    bool ok = true;
};

// False when the file cannot be read or is no whole JSON value; error then says which.
inline bool ReadJsonFile(const std::string& path, JsonValue& out, std::string* error = nullptr)
{
    // Binary mode keeps the byte offset in the error message true to the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    JsonReader reader(buffer.str());
    if (reader.read(out))
        return true;
    if (error)
        *error = path + " is no JSON text (stopped at byte " + std::to_string(reader.where()) + ")";
    return false;
}

// A text as a JSON string, quotes included.
inline std::string JsonQuoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace nestbench

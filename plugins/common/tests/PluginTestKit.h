#pragma once
// A scripted host context for plug-in tests: numbers and texts by name from two tables, as the program's
// parameter source would answer them, behind the same C operation table.

#include "plugins/common/PluginAbi.h"
#include "plugins/common/PostProcessor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace plugintest {

struct ScriptedHost {
    PplHostContext context{};
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    std::string answer; // the one text buffer, overwritten by each text query

    ScriptedHost()
    {
        context.operations = &operations();
        context.hostFolder = nullptr;
    }
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    PplHostContext* get() { return &context; }

    static ScriptedHost& of(PplHostContext* context) { return *reinterpret_cast<ScriptedHost*>(context); }
    static int32_t number(PplHostContext* context, const char* name, double* value)
    {
        auto& host = of(context);
        auto found = host.numbers.find(name ? name : "");
        if (found == host.numbers.end())
            return 0;
        *value = found->second;
        return 1;
    }
    static const char* text(PplHostContext* context, const char* name)
    {
        auto& host = of(context);
        auto found = host.texts.find(name ? name : "");
        if (found == host.texts.end())
            return nullptr;
        host.answer = found->second;
        return host.answer.c_str();
    }
    static const PplHostOperations& operations()
    {
        static const PplHostOperations table = {
            sizeof(PplHostOperations),
            [](PplHostContext* c, const char* name, const char*, double* value) { return number(c, name, value); },
            [](PplHostContext* c, const char* name, int32_t, double* value) { return number(c, name, value); },
            [](PplHostContext* c, const char* name, const char*) { return text(c, name); },
            [](PplHostContext* c, const char* name, int32_t) { return text(c, name); },
            [](PplHostContext* c, const char* name, double* value) { return number(c, name, value); },
        };
        return table;
    }
};

// One block a parser answered, copied out (code -1 when it answered nothing).
struct ParsedCommand {
    int code = -1;
    std::vector<double> values;
    std::string text;
};

// One parse from the position on; the block is freed here.
inline ParsedCommand ParseOnce(PostProcessor& post, const char* line, int& at)
{
    ParsedCommand p;
    PplArgs* args = post.parse(line, at);
    if (args) {
        p.code = args->code;
        for (int i = 0; i < args->count; ++i)
            p.values.push_back(args->values[i]);
        p.text = args->text ? args->text : "";
    }
    PplArgsDestroy(args);
    return p;
}

// A written program's text with its line ends as "\n".
inline std::string WrittenText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string plain;
    for (char c : all.str())
        if (c != '\r')
            plain += c;
    return plain;
}


// A whole buffer through parseBinary as the host drives it: on while the position moves (an answer of
// nothing included), a few answers from one place allowed; the position must stay inside the buffer.
inline std::vector<ParsedCommand> ParseBuffer(PostProcessor& post, const std::vector<unsigned char>& bytes)
{
    std::vector<ParsedCommand> out;
    const int length = static_cast<int>(bytes.size());
    int at = 0;
    int stalled = 0;
    while (at < length && stalled <= 3) {
        const int before = at;
        PplArgs* args = post.parseBinary(bytes.data(), at, length);
        EXPECT_GE(at, before) << "the position only moves on";
        EXPECT_LE(at, length) << "the position stays inside the buffer";
        if (args) {
            ParsedCommand p;
            p.code = args->code;
            for (int i = 0; i < args->count; ++i)
                p.values.push_back(args->values[i]);
            p.text = args->text ? args->text : "";
            out.push_back(p);
            PplArgsDestroy(args);
        } else if (at <= before) {
            break;
        }
        stalled = at <= before ? stalled + 1 : 0;
    }
    return out;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The codes of a run of commands, for comparing whole sequences.
inline std::vector<int> Codes(const std::vector<ParsedCommand>& commands)
{
    std::vector<int> codes;
    for (const ParsedCommand& c : commands)
        codes.push_back(c.code);
    return codes;
}

}

// vpltest PLUGIN [--host FOLDER] [--script FILE]
// Loads a post-processor plug-in by path through the program's own host, prints the answers of the three
// checks, and replays a call script against a scripted host context. Script lines (blank lines and lines
// starting with '#' are skipped):
//     number NAME VALUE          the host answers VALUE for the number NAME from now on
//     text NAME VALUE            ... and VALUE for the text NAME
//     block EXPORT V0 V1 ... [T] a block export called with these values (and a text, quoted)
//     EXPORT ARGS...             any other export through its forwarding operation
// A text argument is a word, a quoted text, or "@" with a count and one character (@1500R). Not shipped.

#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/String.h"
#include "nc/PostParameterSource.h"
#include "nc/PostProcessorModule.h"
#include "nc/PostProcessorPlugin.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

namespace {

std::map<std::string, double> ScriptNumbers;
std::map<std::string, std::string> ScriptTexts;
std::string ScriptTextAnswer;

int32_t ScriptNumber(const char* name, double* value)
{
    auto found = ScriptNumbers.find(name ? name : "");
    if (found == ScriptNumbers.end())
        return 0;
    *value = found->second;
    return 1;
}

const char* ScriptText(const char* name)
{
    auto found = ScriptTexts.find(name ? name : "");
    if (found == ScriptTexts.end())
        return nullptr;
    ScriptTextAnswer = found->second;
    return ScriptTextAnswer.c_str();
}

const PplHostOperations ScriptOperations = {
    sizeof(PplHostOperations),
    [](PplHostContext*, const char* name, const char*, double* value) { return ScriptNumber(name, value); },
    [](PplHostContext*, const char* name, int32_t, double* value) { return ScriptNumber(name, value); },
    [](PplHostContext*, const char* name, const char*) { return ScriptText(name); },
    [](PplHostContext*, const char* name, int32_t) { return ScriptText(name); },
    [](PplHostContext*, const char*, double*) -> int32_t { return 0; },
};

std::vector<std::string> ScriptWords(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            word = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
            if (word.size() > 1 && word[0] == '@') {
                char c = word.back();
                word = std::string(static_cast<size_t>(std::atoi(word.c_str() + 1)), c);
            }
        }
        words.push_back(word);
    }
    return words;
}

class ScriptRun {
public:
    explicit ScriptRun(PostProcessorModule& module) : module(module) {}

    bool line(const std::vector<std::string>& w)
    {
        const std::string& name = w[0];
        if (name == "number" && w.size() == 3) {
            ScriptNumbers[w[1]] = std::atof(w[2].c_str());
            return true;
        }
        if (name == "text" && w.size() == 3) {
            ScriptTexts[w[1]] = w[2];
            return true;
        }
        if (name == "block" && w.size() >= 2) {
            std::vector<double> values;
            const char* text = nullptr;
            for (size_t i = 2; i < w.size(); ++i) {
                char* end = nullptr;
                double v = std::strtod(w[i].c_str(), &end);
                if (end && *end == '\0' && !w[i].empty())
                    values.push_back(v);
                else
                    text = w[i].c_str();
            }
            callBlock(w[1].c_str(), text, values);
            std::printf("%s ->", w[1].c_str());
            for (int i = 0; module.args() && i < module.args()->count(); ++i)
                std::printf(" %g", module.args()->value(i));
            std::printf("\n");
            return true;
        }
        return call(w);
    }

private:
    double d(const std::vector<std::string>& w, size_t i) const { return i < w.size() ? std::atof(w[i].c_str()) : 0; }
    int n(const std::vector<std::string>& w, size_t i) const { return i < w.size() ? std::atoi(w[i].c_str()) : 0; }
    const char* t(const std::vector<std::string>& w, size_t i) const { return i < w.size() ? w[i].c_str() : ""; }

    void callBlock(const char* name, const char* text, const std::vector<double>& v)
    {
        // The forwarding call takes its values as a list; up to eight are enough for every block export.
        double a[8] = {};
        for (size_t i = 0; i < v.size() && i < 8; ++i)
            a[i] = v[i];
        switch (v.size()) {
        case 0: module.callWithValues(name, text, {}); break;
        case 1: module.callWithValues(name, text, {a[0]}); break;
        case 2: module.callWithValues(name, text, {a[0], a[1]}); break;
        case 3: module.callWithValues(name, text, {a[0], a[1], a[2]}); break;
        case 4: module.callWithValues(name, text, {a[0], a[1], a[2], a[3]}); break;
        default: module.callWithValues(name, text, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}); break;
        }
    }

    bool call(const std::vector<std::string>& w)
    {
        using Step = std::function<void(const std::vector<std::string>&)>;
        PostProcessorModule& m = module;
        const std::map<std::string, Step> steps = {
            {"PPLFileCreate",
             [&m, this](auto& w) { std::printf("PPLFileCreate -> %i\n", m.PPLFileCreate(t(w, 1), n(w, 2))); }},
            {"PPLFileClose", [&m](auto&) { std::printf("PPLFileClose -> %i\n", m.PPLFileClose()); }},
            {"PPLFileErase", [&m, this](auto& w) { std::printf("PPLFileErase -> %i\n", m.PPLFileErase(t(w, 1))); }},
            {"PPLInitialise",
             [&m, this](auto& w) { m.PPLInitialise(n(w, 1), d(w, 2), d(w, 3), d(w, 4), d(w, 5), d(w, 6), d(w, 7)); }},
            {"PPLActiveFeatures", [&m, this](auto& w) { m.PPLActiveFeatures(t(w, 1)); }},
            {"PPLSetDecimalPlaces", [&m, this](auto& w) { m.PPLSetDecimalPlaces(n(w, 1)); }},
            {"PPLMainUnit", [&m, this](auto& w) { m.PPLMainUnit(n(w, 1)); }},
            {"PPLSetKerf", [&m, this](auto& w) { m.PPLSetKerf(n(w, 1)); }},
            {"PPLMetricUnits", [&m](auto&) { m.PPLMetricUnits(); }},
            {"PPLInchUnits", [&m](auto&) { m.PPLInchUnits(); }},
            {"PPLRelativeMotion", [&m](auto&) { m.PPLRelativeMotion(); }},
            {"PPLAbsoluteMotion", [&m](auto&) { m.PPLAbsoluteMotion(); }},
            {"PPLAtHome", [&m, this](auto& w) { m.PPLAtHome(n(w, 1)); }},
            {"PPLAtCorner", [&m, this](auto& w) {
                 double x = 0, y = 0;
                 m.PPLAtCorner(n(w, 1), x, y);
                 std::printf("PPLAtCorner -> %g %g\n", x, y);
             }},
            {"PPLRemark", [&m, this](auto& w) { m.PPLRemark("%s", t(w, 1)); }},
            {"PPLTraverseTo", [&m, this](auto& w) { m.PPLTraverseTo(d(w, 1), d(w, 2)); }},
            {"PPLLineTo", [&m, this](auto& w) { m.PPLLineTo(d(w, 1), d(w, 2)); }},
            {"PPLPierce", [&m, this](auto& w) { m.PPLPierce(d(w, 1), d(w, 2)); }},
            {"PPLCross", [&m, this](auto& w) {
                 if (auto f = reinterpret_cast<PplPointExport>(m.lookUp("PPLCross", true)))
                     f(d(w, 1), d(w, 2));
             }},
            {"PPLPark", [&m, this](auto& w) { m.PPLPark(d(w, 1), d(w, 2)); }},
            {"PPLClockwiseArcTo", [&m, this](auto& w) { m.PPLClockwiseArcTo(d(w, 1), d(w, 2), d(w, 3), d(w, 4)); }},
            {"PPLAnticlockwiseArcTo",
             [&m, this](auto& w) { m.PPLAnticlockwiseArcTo(d(w, 1), d(w, 2), d(w, 3), d(w, 4)); }},
            {"PPLClockwiseCircle", [&m, this](auto& w) { m.PPLClockwiseCircle(d(w, 1), d(w, 2)); }},
            {"PPLAnticlockwiseCircle", [&m, this](auto& w) { m.PPLAnticlockwiseCircle(d(w, 1), d(w, 2)); }},
            {"PPLText",
             [&m, this](auto& w) { m.PPLText(t(w, 1), d(w, 2), d(w, 3), d(w, 4), d(w, 5), d(w, 6)); }},
            {"PPLSlowCorner", [&m, this](auto& w) { m.PPLSlowCorner(d(w, 1), d(w, 2)); }},
            {"PPLToolSelect", [&m, this](auto& w) { m.PPLToolSelect(t(w, 1)); }},
            {"PPLToolDeselect", [&m](auto&) { m.PPLToolDeselect(); }},
            {"PPLToolOn", [&m](auto&) { m.PPLToolOn(); }},
            {"PPLToolOff", [&m](auto&) { m.PPLToolOff(); }},
            {"PPLLeadInStart", [&m](auto&) { m.PPLLeadInStart(); }},
            {"PPLLeadInEnd", [&m](auto&) { m.PPLLeadInEnd(); }},
            {"PPLLeadOutStart", [&m](auto&) { m.PPLLeadOutStart(); }},
            {"PPLLeadOutEnd", [&m](auto&) { m.PPLLeadOutEnd(); }},
            {"PPLMultipleTorches", [&m, this](auto& w) { m.PPLMultipleTorches(n(w, 1), d(w, 2), t(w, 3)); }},
            {"PPLAutoReload", [&m, this](auto& w) { m.PPLAutoReload(n(w, 1), n(w, 2)); }},
            {"PPLProgramEnd", [&m, this](auto& w) { m.PPLProgramEnd(n(w, 1), n(w, 2), d(w, 3)); }},
            {"PPLToolSupport", [&m](auto&) { std::printf("PPLToolSupport -> %s\n", m.PPLToolSupport().c_str()); }},
            {"PPLGlobalSupport",
             [&m, this](auto& w) { std::printf("PPLGlobalSupport -> %s\n", m.PPLGlobalSupport(t(w, 1)).c_str()); }},
        };
        auto found = steps.find(w[0]);
        if (found == steps.end()) {
            std::fprintf(stderr, "vpltest: unknown script line \"%s\"\n", w[0].c_str());
            return false;
        }
        found->second(w);
        return true;
    }

    PostProcessorModule& module;
};

}

int main(int argc, char** argv)
{
    const char* pluginPath = nullptr;
    const char* host = nullptr;
    const char* script = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--host" && i + 1 < argc)
            host = argv[++i];
        else if (arg == "--script" && i + 1 < argc)
            script = argv[++i];
        else
            pluginPath = argv[i];
    }
    if (!pluginPath) {
        std::fprintf(stderr, "usage: vpltest PLUGIN [--host FOLDER] [--script FILE]\n");
        return 2;
    }

    // A path typed by hand is taken from here, and the program's plug-in folder is vpltest's own.
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(pluginPath, MAX_PATH, full, nullptr);
    if (n > 0 && n < MAX_PATH)
        pluginPath = full;
    char self[MAX_PATH];
    n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    ProgramPaths& paths = TheProgramPaths();
    paths.addPath(PathMain, n > 0 && n < MAX_PATH ? FolderPart(self, false).c_str() : ".");
    paths.loaded = 1;

    auto* context = new PostParameterSource;
    context->operations = &ScriptOperations;
    PostProcessorPlugin plugin;
    bool loaded = plugin.load(pluginPath, host, false, context);
    PostProcessorModule* module = plugin.module();
    auto isPost = module ? reinterpret_cast<PplIsBrxPostProcessorExport>(module->lookUp("IsBrxPostProcessor", true))
                         : nullptr;
    auto version = module ? reinterpret_cast<PplFileVersionExport>(module->lookUp("FileVersion", true)) : nullptr;
    const char* description = isPost ? isPost() : nullptr;
    std::printf("IsBrxPostProcessor: %s\n", description ? description : "(none)");
    std::printf("FileVersion: %i\n", version ? version() : 0);
    std::printf("Create: %i\n", plugin.created());
    if (!loaded)
        return 1;

    if (!script)
        return 0;
    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "vpltest: cannot read %s\n", script);
        return 2;
    }
    ScriptRun run(*module);
    std::string line;
    int failures = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> words = ScriptWords(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        if (!run.line(words))
            ++failures;
    }
    module->reportMissing = 1;
    String missing = module->missingExports();
    if (!missing.isEmpty())
        std::printf("missing exports:\n%s", missing.c_str());
    return failures ? 1 : 0;
}

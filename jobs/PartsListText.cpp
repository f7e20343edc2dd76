#include "jobs/PartsListText.h"

#include "foundation/NumberText.h"
#include "foundation/PlainText.h"

namespace {

bool IsListBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string ListTrimmed(const char* text, size_t n)
{
    size_t first = 0;
    while (first < n && IsListBlank(text[first]))
        ++first;
    while (n > first && IsListBlank(text[n - 1]))
        --n;
    return std::string(text + first, n - first);
}

// The fields of a line, each trimmed of blanks and tabs.
void SplitListFields(const std::string& line, std::vector<std::string>& fields)
{
    fields.clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        const size_t end = comma == std::string::npos ? line.size() : comma;
        fields.push_back(ListTrimmed(line.data() + start, end - start));
        if (comma == std::string::npos)
            return;
        start = comma + 1;
    }
}

PartsListColumn ListColumnOfWord(const std::string& word)
{
    static const struct {
        const char* word;
        PartsListColumn kind;
    } words[] = {{"DIM", PartsListColumn::Dimension}, {"OPTION", PartsListColumn::Option},
                 {"AREA", PartsListColumn::Area},     {"WEIGHT", PartsListColumn::Weight},
                 {"ALIAS", PartsListColumn::Alias},   {"ORDER", PartsListColumn::Order},
                 {"CADBLOCK", PartsListColumn::CadBlock}};
    for (const auto& w : words)
        if (SameNoCase(word, w.word))
            return w.kind;
    return PartsListColumn::Skipped;
}

bool IsNumericColumn(PartsListColumn kind)
{
    return kind == PartsListColumn::Dimension || kind == PartsListColumn::Option || kind == PartsListColumn::Area ||
           kind == PartsListColumn::Weight;
}

}  // namespace

void PartsListText::read(const std::vector<std::string>& lines)
{
    *this = PartsListText();
    std::vector<PartsListColumn> kinds;
    bool headerTested = false;
    std::vector<std::string> fields;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string line = ListTrimmed(lines[n].data(), lines[n].size());
        if (line.empty() || line[0] == ';')
            continue;
        if (!revisionGiven && StartsWithNoCase(line, "REVISION")) {
            const size_t equals = line.find('=');
            revision = equals == std::string::npos ? std::string()
                                                   : ListTrimmed(line.data() + equals + 1, line.size() - equals - 1);
            revisionGiven = true;
            continue;
        }
        SplitListFields(line, fields);
        const bool header = !headerTested && SameNoCase(fields[0], "NAME");
        headerTested = true;
        if (header) {
            for (size_t i = 1; i < fields.size(); ++i)
                kinds.push_back(ListColumnOfWord(fields[i]));
            continue;
        }
        PartsListTextRow row;
        row.line = int(n + 1);
        row.name = fields[0];
        bool refusedRow = false;
        for (size_t i = 1; i < fields.size() && !refusedRow; ++i) {
            PartsListField field;
            field.kind = i - 1 < kinds.size() ? kinds[i - 1] : PartsListColumn::Dimension;
            if (field.kind == PartsListColumn::Skipped)
                continue;
            if (!IsNumericColumn(field.kind)) {
                field.text = fields[i];
            } else if (!fields[i].empty() && !ReadWholeNumber(fields[i], field.number)) {
                refused.push_back({row.line, int(i + 1), ShownValue(fields[i])});
                refusedRow = true;
            } else if (field.kind == PartsListColumn::Dimension && !WithinCoordinateLimit(field.number)) {
                // A part of 1e308 mm would develop into sums that overflow: no duct is that size.
                refused.push_back({row.line, int(i + 1), ShownValue(fields[i]), true});
                refusedRow = true;
            }
            row.fields.push_back(field);
        }
        if (!refusedRow)
            rows.push_back(std::move(row));
    }
}

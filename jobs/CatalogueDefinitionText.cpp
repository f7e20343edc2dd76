/*
 * Splits a comma-separated definition line into a name and its fields, and turns a single field
 * into a number, reporting blank, comment or malformed input by returning false.
 */
#include "jobs/CatalogueDefinitionText.h"

#include "foundation/NumberText.h"

#include <cerrno>
#include <cstdlib>

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool ReadCatalogueDefinitionLine(const std::string& text, CatalogueDefinitionLine& line)
{
    line.name.clear();
    line.fields.clear();
    std::string rest = Trimmed(text);
    if (rest.empty() || rest[0] == ';')
        return false;
    bool first = true;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string field = Trimmed(rest.substr(0, comma));
        // Empty fields between commas are kept, but a trailing comma adds none: "A,,1," gives the
        // name A and the fields "" and "1".
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        if (first)
            line.name = std::move(field);
        else
            line.fields.push_back(std::move(field));
        first = false;
    }
    // For ",5" the result is false although fields already holds "5".
    return !line.name.empty();
}

bool ReadCatalogueDimension(const std::string& field, double& value)
{
    const std::string text = Trimmed(field);
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "12mm" fails. strtod accepts "inf" and "nan" without an
    // error, hence the two comparisons.
    return errno == 0 && end && *end == 0 && value == value && value - value == 0 && WithinCoordinateLimit(value);
}

#include "jobs/OlderJobSheetList.h"

#include "foundation/DeviceName.h"

std::vector<OlderJobSheetName> ReadOlderJobSheetNames(const std::string& text)
{
    std::vector<OlderJobSheetName> names;
    size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The second line of each record of three.
        if (line % 3 == 2) {
            std::string name = text.substr(start, end - start);
            while (!name.empty() && (name.back() == '\r' || name.back() == ' ' || name.back() == '\t'))
                name.pop_back();
            if (!name.empty()) {
                // Worked out before the name is moved into the list, which leaves its content
                // unspecified.
                const bool device = IsDeviceName(name.c_str());
                names.push_back({line, std::move(name), device});
            }
        }
        start = end + 1;
    }
    return names;
}

/*
 * Turns a Windows path into a relative archive name in three passes: strip the prefix, skip the
 * root, then rebuild the steps without dots.
 */
#include "frame/SupportEntryName.h"

#include <vector>

namespace {

bool Slash(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

std::string SupportEntryNameOf(const std::string& given)
{
    std::string path = given;
    // "\\?\UNC\srv\share\a.txt" first becomes "//srv\share\a.txt"; the server is then skipped as
    // the root, which leaves "share/a.txt".
    if (path.size() >= 4 && Slash(path[0]) && Slash(path[1]) && (path[2] == '?' || path[2] == '.') && Slash(path[3])) {
        path.erase(0, 4);
        if (path.size() >= 4 && (path[0] == 'U' || path[0] == 'u') && (path[1] == 'N' || path[1] == 'n') &&
            (path[2] == 'C' || path[2] == 'c') && Slash(path[3]))
            path = "//" + path.substr(4);
    }
    size_t at = 0;
    if (path.size() >= 2 && path[1] == ':') {
        at = 2;
    } else if (path.size() >= 2 && Slash(path[0]) && Slash(path[1])) {
        at = 2;
        while (at < path.size() && !Slash(path[at]))
            ++at;
    }
    if (at < path.size() && Slash(path[at]))
        ++at;
    std::vector<std::string> steps;
    std::string step;
    // The loop makes one pass beyond the last character, so the final step is closed by the same
    // code as the others.
    for (;; ++at) {
        if (at >= path.size() || Slash(path[at])) {
            if (step == "..") {
                // For "C:/a/../../b" the second ".." finds no step left, and the whole name is
                // given up.
                if (steps.empty())
                    return std::string();
                steps.pop_back();
            } else if (!step.empty() && step != ".") {
                steps.push_back(step);
            }
            step.clear();
            if (at >= path.size())
                break;
        } else {
            step += path[at];
        }
    }
    std::string name;
    for (const std::string& s : steps) {
        if (!name.empty())
            name += '/';
        name += s;
    }
    return name;
}

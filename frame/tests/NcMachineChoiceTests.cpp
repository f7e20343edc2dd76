// Which machine reads back a file chosen in the frame's Open NC Program dialog, by the filter chosen and the
// file's extension; the dialog is asked only where that leaves the machine in doubt.

#include "frame/NcMachineChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NcMachineChoice, TheFilterOrTheExtensionChoosesAndADoubtAsks)
{
    struct Case {
        const char* what;
        std::vector<const char*> extensions;
        int filter;        // 0-based; the one after the machines' is "*.*"
        const char* file;
        int machine;
        bool doubtful;
        bool ask;
    };
    const std::vector<Case> cases = {
        {"one machine never asks, whatever the file", {"B3"}, 1, "C:/cnc/a.txt", 0, false, false},
        {"one machine, its own filter", {"B3"}, 0, "C:/cnc/a.nc", 0, false, false},
        {"two sharing nc, *.*: the first, doubtful", {"nc", "nc"}, 2, "C:/cnc/12.nc", 0, true, true},
        {"*.* and one extension matching", {"nc", "B3"}, 2, "C:/cnc/12.B3", 1, false, false},
        {"*.* and no machine of the extension", {"nc", "B3"}, 2, "C:/cnc/12.txt", -1, false, true},
        {"*.* compares exactly", {"nc", "B3"}, 2, "C:/cnc/12.b3", -1, false, true},
        {"*.* and a file without extension", {"nc", "B3"}, 2, "C:/cnc.old/12", -1, false, true},
        {"a machine's filter and its extension", {"nc", "B3"}, 0, "C:/cnc/12.nc", 0, false, false},
        {"a machine's filter and another extension", {"nc", "B3"}, 1, "C:/cnc/12.nc", 1, true, true},
        {"a machine's filter compares exactly", {"nc", "B3"}, 0, "C:/cnc/12.NC", 0, true, true},
        {"a machine's filter and no extension", {"nc", "B3"}, 1, "C:\\cnc.old\\12", 1, true, true},
    };
    for (const Case& c : cases) {
        std::vector<String> extensions;
        for (const char* e : c.extensions)
            extensions.emplace_back(e);
        const NcMachineChoice choice = ChooseNcMachine(extensions, c.filter, c.file);
        EXPECT_EQ(choice.machine, c.machine) << c.what;
        EXPECT_EQ(choice.doubtful, c.doubtful) << c.what;
        EXPECT_EQ(choice.ask, c.ask) << c.what;
    }
}

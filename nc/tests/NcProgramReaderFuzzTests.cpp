// The reader itself over damaged programs: the real plug-ins under Wine, every query of the program window
// after each parse. The native sanitizer run (tools/fuzz) covers the plug-ins' parsers far more deeply; this
// covers what it cannot build natively, the reader class, its plug-in module and its element building.

#include "fuzz/FuzzMutator.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "nc/NcProgramReader.h"
#include "nc/tests/NcTestKit.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class NcProgramReaderFuzz : public nctest::TableTest {
protected:
    // A part and an item of whatever the parse kept, in both modes.
    static void makeParts(NcProgramReader& reader)
    {
        int material = -1, gauge = -1, quantity = 1;
        delete reader.makePart(material, gauge, quantity, true, 1);
        delete reader.makeItem(false);
    }
    // Every parse and query on mutated copies of the fixtures; the input in hand is kept in a file first, so
    // a crash leaves it behind.
    void fuzz(const char* plugin, std::vector<std::string> fixtures, int iterations, long commandsEach = 10)
    {
        machine.pluginPath = nctest::PluginPath(plugin);
        NcProgramReader reader(&machine, false);
        ASSERT_EQ(reader.plugin().created(), 1) << plugin;
        std::vector<std::string> corpus;
        for (const std::string& fixture : fixtures)
            corpus.push_back(FileText(SOURCE_DIR "/" + fixture));
        const std::string kept = std::string(BINARY_DIR "/nc/reader-fuzz-") + plugin + ".bin";
        FuzzRandom random(1);
        long commands = 0;
        long elements = 0;
        for (int i = 0; i < iterations; ++i) {
            const std::string input = FuzzMutate(random, corpus[random.below(corpus.size())], corpus);
            std::ofstream(kept, std::ios::binary) << input;
            std::vector<String> lines;
            std::istringstream text(input);
            std::string line;
            while (std::getline(text, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                lines.emplace_back(line.c_str());
            }
            commands += reader.parseText(lines, nullptr, i % 2 == 1);
            elements += reader.buildElements();
            for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
                (void)reader.lineKind(l);
                (void)reader.lineElements(l, true);
                (void)reader.positionAfterLine(l);
                (void)reader.lengthAtLine(l);
                (void)reader.timeAtLine(l);
            }
            for (int e = 0; e < reader.elementCount(); ++e)
                (void)reader.element(e)->endPoint();
            makeParts(reader);
            const std::vector<unsigned char> bytes(input.begin(), input.end());
            std::vector<String> binaryLines;
            commands += reader.parseBinary(bytes, nullptr, &binaryLines);
            elements += reader.buildElements();
            makeParts(reader);
        }
        DeleteFileA(kept.c_str());
        // Most damaged programs still hold readable blocks: a reader that gave up on all would pass unseen.
        EXPECT_GT(commands, commandsEach * iterations) << plugin;
        EXPECT_GT(elements, iterations) << plugin;
    }
};

TEST_F(NcProgramReaderFuzz, DamagedProgramsThroughEveryPlugin)
{
    fuzz("zovizpost",
         {"plugins/zovizpost/tests/golden/zoviz-cut.B3", "plugins/zovizpost/tests/golden/zoviz-features.B3",
          "fuzz/regressions/huge-numbers.B3"},
         500);
    machine.coordinateMode = 1;
    fuzz("p57post", {"plugins/p57post/tests/golden/p57-cut.B3", "plugins/p57post/tests/golden/p57-frame.B3",
                     "fuzz/regressions/huge-numbers.ESSI"}, 500);
    nctest::CopyUserPostConfig(machine, "essi");
    fuzz("userpost", {"plugins/userpost/tests/golden/user-essi.USR", "fuzz/regressions/huge-numbers.ESSI"}, 300);
    machine.coordinateMode = 0;
    nctest::CopyUserPostConfig(machine, "rs274");
    fuzz("userpost", {"plugins/userpost/tests/golden/user-rs274.USR", "fuzz/regressions/huge-numbers.B3"}, 300);
    // The input filters: part files of other systems, text and binary.
    fuzz("campost", {"plugins/tests/fixtures/part.CAM"}, 300);
    fuzz("vexa3post", {"plugins/tests/fixtures/square.CMP"}, 300, 3);
    fuzz("cadpost", {"plugins/tests/fixtures/named.CAD", "plugins/tests/fixtures/headered.CAD"}, 300, 3);
}

}

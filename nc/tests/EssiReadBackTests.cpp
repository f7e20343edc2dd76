// ESSI and user-defined programs read back through p57post and userpost: the same contours as the call
// scripts drew, and the cut length of the tally.

#include "geometry/CircleElement.h"
#include "geometry/PathElement.h"
#include "nc/NcProgramReader.h"
#include "nc/tests/NcTestKit.h"
#include "tables/machines/Machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProgramReadBack : public nctest::TableTest {
protected:
    // The program's cutting elements' end points, and the reader's cut length.
    void readBack(const char* program, std::vector<Point3>& ends, int& circles, double& length)
    {
        NcProgramReader reader(&machine, false);
        ASSERT_EQ(reader.plugin().created(), 1);
        std::vector<String> lines;
        ASSERT_TRUE(NcProgramReader::readProgramLines(program, lines));
        reader.parseText(lines, nullptr, false);
        reader.buildElements();
        circles = 0;
        for (int i = 0; i < reader.elementCount(); ++i) {
            ends.push_back(reader.element(i)->endPoint());
            circles += reader.element(i)->typeId() == CircleElement::TypeId;
        }
        length = reader.totalLength();
    }

    // The call scripts' cut: from (100, 100) a line, a clockwise quarter, two lines; a circle about (450, 300).
    void expectTheCut(const char* program)
    {
        SCOPED_TRACE(program);
        std::vector<Point3> ends;
        int circles = 0;
        double length = 0;
        readBack(program, ends, circles, length);
        const double cut = 100 + 25 * 3.14159265358979 + 150 + 50 + 100.008 * 3.14159265358979;
        EXPECT_NEAR(length, cut, cut * 0.001);
        EXPECT_EQ(circles, 1);
        const double expected[][2] = {{100, 100}, {200, 100}, {250, 50}, {100, 50}, {100, 100}, {400, 300}, {400, 300}};
        ASSERT_EQ(ends.size(), std::size(expected));
        for (size_t i = 0; i < ends.size(); ++i) {
            EXPECT_NEAR(ends[i].x, expected[i][0], 0.01) << i;
            EXPECT_NEAR(ends[i].y, expected[i][1], 0.01) << i;
        }
    }
};

TEST_F(ProgramReadBack, P57Program)
{
    machine.pluginPath = nctest::PluginPath("p57post");
    machine.coordinateMode = 1;
    expectTheCut(SOURCE_DIR "/plugins/p57post/tests/golden/p57-cut.B3");
}

TEST_F(ProgramReadBack, UserPostPrograms)
{
    machine.pluginPath = nctest::PluginPath("userpost");
    nctest::CopyUserPostConfig(machine, "rs274");
    expectTheCut(SOURCE_DIR "/plugins/userpost/tests/golden/user-rs274.USR");
    nctest::CopyUserPostConfig(machine, "essi");
    machine.coordinateMode = 1;
    expectTheCut(SOURCE_DIR "/plugins/userpost/tests/golden/user-essi.USR");
}

}

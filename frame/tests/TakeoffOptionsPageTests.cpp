// The takeoff options page's copies: every switch lands in its own field of the takeoff settings and back,
// and the print-out lists the switches under their groups as on or off.

#include "frame/TakeoffOptionsPage.h"

#include "foundation/Dictionary.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Plain(int message)
{
    std::string text;
    for (const char* c = TheDictionary().text(message); *c; ++c)
        if (*c != '&')
            text += *c;
    return text;
}

class TakeoffOptionsTest : public nesttest::NestingTest {};

TEST_F(TakeoffOptionsTest, EverySwitchHasAFieldOfItsOwnAndComesBack)
{
    TakeoffSettings& settings = db->takeoff();
    TakeoffOptionValues values = TakeoffOptionValues::from(settings);
    ASSERT_EQ(values.switches.size(), 36u);
    for (size_t i = 0; i < values.switches.size(); ++i)
        values.switches[i] = int32_t(100 + i);
    values.factor = 250;
    values.storeInto(settings);
    const TakeoffOptionValues back = TakeoffOptionValues::from(settings);
    EXPECT_EQ(back.switches, values.switches) << "no two switches share a field";
    EXPECT_EQ(settings.insulationFactor, 250);
    EXPECT_EQ(settings.percentageDimensions, 119) << "the twentieth switch is the percentage dimensions'";
    EXPECT_EQ(settings.detailListOption, 135) << "the last switch is the locked options'";
}

TEST_F(TakeoffOptionsTest, ThePrintOutListsTheSwitchesUnderTheirGroups)
{
    TakeoffSettings& settings = db->takeoff();
    TakeoffOptionValues values = TakeoffOptionValues::from(settings);
    for (int32_t& on : values.switches)
        on = 0;
    *const_cast<int32_t*>(values.switchOf(&TakeoffSettings::percentageDimensions)) = 1;
    TablePrintout out("Takeoff Options");
    PrintTakeoffOptions(out, values);
    std::vector<std::string> lines;
    std::istringstream text(out.plainText().c_str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[0], TheDictionary().text(3761));
    EXPECT_EQ(lines[1], std::string("  ") + TheDictionary().text(185));
    EXPECT_EQ(lines[2], std::string("    ") + Plain(3762) + "    " + Plain(460));
    EXPECT_EQ(lines[17], std::string("  ") + Plain(459) + "    " + Plain(459))
        << "the percentage dimensions, on, without the menus' mnemonic marks";
    EXPECT_EQ(values.switchOf(&TakeoffSettings::modelSegments), nullptr) << "not a switch of this page";
}

} // namespace

// The unit chooser as a drop-down list on a window: the units it lists for a bound length, an unset code
// shown disabled, and a choice stored back into the code.

#include "DatabaseTestKit.h"
#include "controls/tests/ControlHost.h"

#include "database/UnitComboBox.h"

#include <string>

using namespace dbtest;

namespace {

struct UnitComboFixture : ::testing::Test {
    Database db;
    ControlHost* host = nullptr;

    void SetUp() override
    {
        Prepare();
        SetCurrentDatabase(&db);
        host = new ControlHost();
        for (int id : {70, 71})
            host->addItem("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, id, IntRect(10, 10 + 40 * (id - 70), 150, 160));
    }
    void TearDown() override
    {
        delete host;
        SetCurrentDatabase(nullptr);
        PumpMessages(5);
    }
    // The texts the control lists, each followed by ';'.
    static std::string listed(UnitComboBox* box)
    {
        std::string all;
        for (int i = 0; i < box->ComboBox::count(); ++i)
            all += std::string(box->itemText(i).c_str()) + ";";
        return all;
    }
};

constexpr uint32_t FootCode = 0x40000100;

TEST_F(UnitComboFixture, ALengthListsBothSystemsAndAChoiceStoresItsCode)
{
    UnitCode length(0x100);
    auto* units = new UnitComboBox(host, 70, &length, true);
    ASSERT_NE(units->handle(), nullptr);
    units->load();
    EXPECT_EQ(listed(units), "mm;m;in;ft;") << "the metric family, then the imperial one";
    EXPECT_EQ(units->getCurSel(), 1);
    EXPECT_TRUE(IsWindowEnabled(units->handle()));

    units->setCurSel(0);
    units->save();
    EXPECT_EQ(length.value(), 0u) << "a length of the installation's system follows the installation";
    units->setCurSel(3);
    units->save();
    EXPECT_EQ(length.value(), FootCode);

    UnitCode unset(UnitCodeUnset);
    auto* none = new UnitComboBox(host, 71, &unset, true);
    none->load();
    EXPECT_EQ(listed(none), std::string(TheDictionary().text(38)) + ";");
    EXPECT_EQ(none->getCurSel(), 0);
    EXPECT_FALSE(IsWindowEnabled(none->handle()));
}

} // namespace

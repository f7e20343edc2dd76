#pragma once
// Helpers of the item model tests: a test owner that records what the item asks of it, fixture material
// thicknesses, a small item class of the tests' own under a test class id, and a fixture with a scratch
// database made current (so each test starts from default takeoff settings).

#include "database/Database.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/Trig.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {

// Class ids of the tests' own classes; no stored class of the system uses them.
constexpr int32_t TestItemId = 99001;
constexpr int32_t TestAttachmentId = 99002;

// Records what the item asks of its owner; every answer is a field.
class TestOwner : public ItemOwner {
public:
    String name() const override { return String(ownerName.c_str()); }
    String description() const override { return String(ownerDescription.c_str()); }
    int settingWord() const override { return setting; }
    void setSettingWord(int value) override { setting = value; }
    int drawingModeWord() const override { return drawingMode; }
    int itemKind() const override { return kind; }
    void materialAndGauge(int& m, int& g) const override { Pair(material, m, g); }
    void linerMaterialAndGauge(int& m, int& g) const override { Pair(liner, m, g); }
    int linerSide() const override { return linerChoice; }
    void secondMaterialAndGauge(int& m, int& g) const override { Pair(secondMaterial, m, g); }
    bool isDoubleWalled() const override { return doubleWalled; }
    int passSide(int pass) const override { return sides[pass == 1 ? 1 : 0]; }
    int passValue(int pass) const override { return values[pass == 1 ? 1 : 0]; }
    bool passSidesEqual() const override { return sides[0] == sides[1]; }
    double connectorLength(int reference, int side) const override
    {
        auto found = connectorLengths.find({reference, side});
        return found == connectorLengths.end() ? 0 : found->second;
    }
    bool connectorReference(int n, int side, ConnectorReferenceFacts& out) const override
    {
        auto found = connectors.find({n, side});
        if (found == connectors.end())
            return false;
        out = found->second;
        return true;
    }
    void resetConnectorMode(int n, int side) override
    {
        auto found = connectors.find({n, side});
        if (found != connectors.end())
            found->second.mode = 0;
    }
    void setConnectorQuantity(int n, int side, int quantity) override { connectorQuantities[{n, side}] = quantity; }
    void swapConnectorSizes(int a, int b, int side) override
    {
        auto first = connectors.find({a, side}), second = connectors.find({b, side});
        if (first == connectors.end() || second == connectors.end() || first == second)
            return;
        std::swap(first->second.firstSize, second->second.firstSize);
        std::swap(first->second.secondSize, second->second.secondSize);
    }
    bool seamReference(int n, int side, SeamReferenceFacts& out) const override
    {
        auto found = seams.find({n, side});
        if (found == seams.end())
            return false;
        out = found->second;
        return true;
    }
    void addConnector(int type, const char* label, int mode) override
    {
        calls.push_back("addConnector " + std::to_string(type) + " " + label + " " + std::to_string(mode));
    }
    int changeConnectorType(int index, int type, const char* label, int force) override
    {
        calls.push_back("changeConnectorType " + std::to_string(index) + " " + std::to_string(type) + " " +
                        (label ? label : "") + " " + std::to_string(force));
        return changeAnswer;
    }
    void addDamper(int number, const char* label) override
    {
        calls.push_back("addDamper " + std::to_string(number) + " " + label);
    }
    void setSilencer(int a, int b, int c) override
    {
        calls.push_back("setSilencer " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    void addSeam(int kind, int number, const char* label) override
    {
        calls.push_back("addSeam " + std::to_string(kind) + " " + std::to_string(number) + " " + label);
    }
    void clearConnectorStrips() override
    {
        calls.push_back("clearConnectorStrips");
        strips = 0;
        stripRecords.clear();
    }
    int connectorStripCount() const override { return strips; }
    void addConnectorStrip(const ConnectorStrip& strip) override
    {
        stripRecords.push_back(strip);
        strips = int(stripRecords.size());
    }
    bool connectorStrip(int i, ConnectorStrip& out) const override
    {
        if (i < 0 || i >= int(stripRecords.size()))
            return false;
        out = stripRecords[size_t(i)];
        return true;
    }
    const NotchElement* notchTemplate() const override { return notch; }
    bool splitsPaths() const override { return splitPaths; }
    int applySpecification(int use) override
    {
        calls.push_back("applySpecification " + std::to_string(use));
        // A build that collects strips fills them while it develops; the fixture stands in for that.
        strips = stripsAfterBuild;
        return 0;
    }
    void updateConnectorPositions(int side) override { calls.push_back("updateConnectorPositions " + std::to_string(side)); }
    void refreshAttachmentPositions() override { calls.push_back("refreshAttachmentPositions"); }
    void refreshParameterAttachment() override { calls.push_back("refreshParameterAttachment"); }
    bool usableSheetLength(double& out) const override
    {
        if (hasBlankList)
            out = sheetLength;
        return hasBlankList;
    }
    void setBlankDivision(int count, double remainder) override
    {
        fullPieces = count;
        lastRemainder = remainder;
    }
    void setUsableSheetLength(double length) override
    {
        if (hasBlankList)
            sheetLength = length;
    }
    void clearBlankPieces() override { blankPieces.clear(); }
    void addBlankPiece(const BlankPieceFacts& piece) override
    {
        if (hasBlankList)
            blankPieces.push_back(piece);
    }
    int blankPieceCount() const override { return int(blankPieces.size()); }
    bool blankPiece(int i, BlankPieceFacts& out) const override
    {
        if (i < 0 || i >= int(blankPieces.size()))
            return false;
        out = blankPieces[size_t(i)];
        return true;
    }
    void setBlankPieceEdges(int i, int seam1, int kind1, int seam2, int kind2) override
    {
        if (i < 0 || i >= int(blankPieces.size()))
            return;
        BlankPieceFacts& piece = blankPieces[size_t(i)];
        piece.seam1 = seam1;
        piece.seamKind1 = kind1;
        piece.seam2 = seam2;
        piece.seamKind2 = kind2;
    }
    int damperReferenceCount() const override { return int(dampers.size()); }
    bool damperReference(int n, DamperReferenceFacts& out) const override
    {
        if (n < 1 || n > int(dampers.size()))
            return false;
        out = dampers[size_t(n - 1)];
        return true;
    }
    int splitterRecordIndex(int n) const override
    {
        return n >= 0 && n < int(splitterRecords.size()) ? splitterRecords[size_t(n)] : 0;
    }
    int airturnRecordIndex(int n) const override
    {
        return n >= 0 && n < int(airturnRecords.size()) ? airturnRecords[size_t(n)] : 0;
    }
    void setAirturnSizes(int n, double x, double y, double angle, double s) override
    {
        airturnSizes[n] = {x, y, angle, s};
    }
    void switchOffAirturns(int n) override { switchedOffAirturns.push_back(n); }
    // Every part is too large while tooLarge is set; each trial records how many parts were tried.
    bool partsTooLarge(const DynPtrArray<Part>& tried, std::vector<int32_t>& indexes) override
    {
        trials.push_back(tried.count());
        for (int i = 0; tooLarge && i < tried.count(); ++i)
            indexes.push_back(i);
        return !indexes.empty();
    }

    std::vector<int> splitterRecords;          // the splitter table's record of each set
    std::vector<int> airturnRecords;           // the air turn table's record of each set
    std::map<int, std::vector<double>> airturnSizes;
    std::vector<int> switchedOffAirturns;
    std::string ownerName = "Bend 1";
    std::string ownerDescription = "Supply run";
    int setting = 0;
    int drawingMode = 0;
    int kind = 1;
    std::pair<int, int> material{1, 0};
    std::pair<int, int> liner{2, 0};
    int linerChoice = 0;
    std::pair<int, int> secondMaterial{1, 1};
    bool doubleWalled = false;
    int sides[2] = {0, 0};
    int values[2] = {0, 0};
    std::map<std::pair<int, int>, double> connectorLengths;
    // References by (number, side).
    std::map<std::pair<int, int>, ConnectorReferenceFacts> connectors;
    std::map<std::pair<int, int>, int> connectorQuantities;   // what the item set, by reference and side
    std::map<std::pair<int, int>, SeamReferenceFacts> seams;
    int changeAnswer = 1;
    std::vector<ConnectorStrip> stripRecords;
    const NotchElement* notch = nullptr;
    bool splitPaths = false;
    int strips = 0;
    int stripsAfterBuild = 0;
    std::vector<std::string> calls;
    // The blank list: kept when hasBlankList; the last division recorded.
    bool hasBlankList = false;
    double sheetLength = 0;
    int fullPieces = -1;
    double lastRemainder = 0;
    std::vector<BlankPieceFacts> blankPieces;
    // Damper references 1, 2 ... in order.
    std::vector<DamperReferenceFacts> dampers;
    bool tooLarge = false;
    std::vector<int> trials;

private:
    static void Pair(const std::pair<int, int>& pair, int& material, int& gauge)
    {
        material = pair.first;
        gauge = pair.second;
    }
};

// A notch that counts its living copies, to show that one refused or cloned is neither lost nor kept
// twice.
class CountedNotch : public NotchElement {
public:
    CountedNotch() : NotchElement(5, 90, 1, 1) { ++live(); }
    ~CountedNotch() override { --live(); }
    PathElement* clone() const override { return new CountedNotch; }
    static int& live()
    {
        static int count = 0;
        return count;
    }
};

// The material table's thicknesses of the fixtures: material 1 gauges 0 and 1, material 2 (a liner)
// gauge 0.
inline bool FixtureThickness(int material, int gauge, double& thickness)
{
    static const std::map<std::pair<int, int>, double> table = {{{1, 0}, 0.8}, {{1, 1}, 1.25}, {{2, 0}, 25.0}};
    auto found = table.find({material, gauge});
    if (found == table.end())
        return false;
    thickness = found->second;
    return true;
}

// A record a parameter may keep, to show that it is stored and copied with the parameter.
class TestAttachment : public ParameterAttachment {
public:
    static constexpr int32_t TypeId = TestAttachmentId;
    explicit TestAttachment(int32_t word = 0) : word(word) { ++live(); }
    TestAttachment(const TestAttachment& other) : ParameterAttachment(), word(other.word) { ++live(); }
    ~TestAttachment() override { --live(); }
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override
    {
        archive.ioInt(word);
        return archive.endBlock();
    }
    ParameterAttachment* clone() const override { return new TestAttachment(*this); }
    static int& live()
    {
        static int count = 0;
        return count;
    }
    int32_t word;
};

// What developFlatPattern saw in one pass.
struct PassSeen {
    int secondPass;
    int adjustedPass;
    double width;        // parameter 0
    std::string title;   // partName after setTitle(351)
};

// The tests' item class. With a pattern number it makes four parameters (width 400, a length with the
// special values [553, 554] and a fallback, an angle, a depth) and two options (a range 0 to 20 at 12,
// a choice of three at 1); with 0 it makes nothing, as every item class does for the registry.
class TestItem : public Item {
public:
    static constexpr int32_t TypeId = TestItemId;

    explicit TestItem(int32_t patternNumber = 0) : Item(nullptr)
    {
        ++live();
        if (patternNumber == 0)
            return;
        static const int32_t special[] = {553, 554, -1};
        addParameter(new Parameter(0, 400, 351, UnitKindLength, ParameterInput, 0));
        auto* lengthParameter = new Parameter(1, SpecialValueBase, 352, UnitKindLength, ParameterInput, 0);
        lengthParameter->setSpecialValues(special);
        lengthParameter->fallback = 300;
        addParameter(lengthParameter);
        addParameter(new Parameter(2, 45, 353, UnitKindPlain, ParameterInput, 0));
        addParameter(new Parameter(3, 200, 354, UnitKindLength, ParameterInput, 0));
        addOption(new RangeOption(0, 12, 0, 20, 360));
        static const int32_t choices[] = {34, 142, 143, -1};
        addOption(new ChoiceOption(1, 1, 361, choices));
        this->patternNumber = patternNumber;
    }
    ~TestItem() override { --live(); }

    int32_t classId() const override { return TypeId; }
    int category() override { return categoryAnswer; }
    int applyOnormLabels() override { return ++calculations; }
    void readDimensions() override
    {
        ensureCalculated();
        if (failCalculation)
            CheckedSqrt(-1);
    }
    void developFlatPattern() override
    {
        Item::developFlatPattern();
        setTitle(351);
        seen.push_back({secondPass, adjustedPass, parameterValue(0), partName.c_str()});
        Part* part = new Part;
        part->name = partName;
        parts.insertAt(part);
    }
    int checkDimensions(int) override { return checkAnswer; }
    void adjustDimensionsForThickness() override { addDoubleThickness(0); }
    double length() override { return lengthAnswer; }
    double secondLength() override { return secondLengthAnswer; }
    int wantsSecondPass() override { return wantsPass; }
    int validatesAfterBuild() override { return validates; }

    static int& live()
    {
        static int count = 0;
        return count;
    }

    int categoryAnswer = CategoryAll;
    int checkAnswer = DimensionsValid;
    bool failCalculation = false;
    int calculations = 0;
    double lengthAnswer = 0;
    double secondLengthAnswer = 0;
    int wantsPass = 1;
    int validates = 0;
    std::vector<PassSeen> seen;
};

// The classes and the dictionary, once per test program.
inline void Prepare()
{
    static bool done = [] {
        dbtest::Prepare();
        RegisterParameterClasses();
        RegisterType<TestAttachment>(TestAttachment::TypeId);
        GetTypeRegistry().add([](int32_t) -> Persistent* { return MakeItem<TestItem>(0); }, TestItem::TypeId);
        return true;
    }();
    (void)done;
}

// A scratch database made current, the fixture thicknesses installed, the boxes recorded.
class ItemTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        Prepare();
        DatabaseFolderTest::SetUp();
        TheItemModelHooks().materialThickness = FixtureThickness;
        TakeMathError();
    }
    void TearDown() override
    {
        TheItemModelHooks() = ItemModelHooks();
        DatabaseFolderTest::TearDown();
    }
    TakeoffSettings& takeoff() { return GetDatabase().takeoff(); }
};

} // namespace itemtest

/*
 * Holds the common behaviour of an item: its stored record, copying, one-time preparation,
 * validation, titles and the default answers of its virtual operations. Reading or copyFrom fills
 * the record, ensureCalculated then brings the parameters up to date once, and validate tests the
 * values before it lets readDimensions use them. The secondPass flag is shared state: validate
 * switches it for each pass, and the titles take their suffix from it. The later methods are
 * mostly neutral answers for derived classes to replace, and several of them build on category, so
 * overriding that one changes the others too.
 */
#include "items/model/Item.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/DebugLog.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/Trig.h"
#include "foundation/TypeRegistry.h"
#include "geometry/Part.h"
#include "items/model/ItemOwner.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Numbers of texts in the dictionary. validate also hands 351, 361 and 2324 to its caller through
// messageChosen, so they are more than a private detail.
enum : int {
    MessageItem = 239,
    MessageDimension = 351,
    MessageIsNotValid = 360,
    MessageInvalidDimensions = 361,
    MessageDescription = 500,
    MessageSideTop = 1112,
    MessageSideBottom = 1113,
    MessageSideLeft = 1114,
    MessageSideRight = 1115,
    MessageDimensionsDoNotFit = 2324,
    MessageFirstPass = 4869,
    MessageSecondPass = 4870
};

// Pattern numbers 800 to 899 are variants of 600 to 699.
constexpr int VariantPatternOffset = 200;

// Keeps the item's pass flag for a validation and puts it back however the check ends.
class PassKeeper {
public:
    // Holds a reference to the flag itself, so the flag must outlive the keeper.
    explicit PassKeeper(int32_t& flag) : flag(flag), saved(flag) {}
    ~PassKeeper() { flag = saved; }
    PassKeeper(const PassKeeper&) = delete;
    PassKeeper& operator=(const PassKeeper&) = delete;

private:
    int32_t& flag;
    int32_t saved;
};

} // namespace

// The owner is kept as a plain pointer that the destructor does not delete. It may be null; the
// code here that calls the owner tests for that first.
Item::Item(ItemOwner* owner) : owner(owner)
{
}

Item::~Item()
{
    // An item destroyed in the middle of an adjusted pass holds clones; its own parameters are the saved
    // ones and are freed too.
    if (adjustedPass)
        endAdjustedPass();
    // The lists hold plain pointers, so their objects must be deleted explicitly.
    delete model;
    discardDrawingState();
    parts.deleteAllObjects();
    parameters.deleteAllObjects();
    options.deleteAllObjects();
}

// ------------------------------------------------------------------------------------------------
// The stored record

int Item::io(Archive& archive)
{
    bool reading = archive.isReading();
    if (reading) {
        // Without this, reading into an item already in use would append to its old parameters and
        // options.
        parameters.deleteAllObjects();
        options.deleteAllObjects();
        connectorPairs.clear();
    }
    archive.ioInt(attachmentVersion);
    archive.ioInt(patternNumber);
    archive.ioInt(parameterSetVersion);
    archive.ioInt(classWord);

    // Every list that holds objects claims a count; an object the block does not hold, or one of another
    // class, is a damaged file, so that a half-read item is never handed back.
    auto ioObjects = [&](auto& list, auto read) {
        // Null entries are not written, so the count covers only real objects: a list of three
        // with one null writes a count of 2.
        int count = 0;
        if (!reading) {
            for (auto* object : list)
                count += object ? 1 : 0;
            archive.ioCount(count);
            for (auto* object : list)
                if (object)
                    archive.writeObject(object);
            return;
        }
        archive.ioCount(count);
        // The failure test ends the loop early when a damaged block claims more objects than it
        // holds.
        for (int i = 0; i < count && !archive.failed(); ++i) {
            auto* object = read();
            if (!object) {
                archive.failDamaged();
                break;
            }
            list.insertAt(object);
        }
    };
    ioObjects(parameters, [&] { return archive.readObjectAs<Parameter>(); });
    ioObjects(options, [&] { return archive.readObjectAs<Option>(); });
    // An infinite dimension comes only from a damaged file or a foreign writer (the archive reads NaN as 0).
    if (reading && !archive.failed() && finiteValues() != DimensionsValid)
        archive.failDamaged();

    int pairs = int(connectorPairs.size());
    archive.ioCount(pairs, 8);
    // Sizing the list before the loop lets the same loop serve both directions: it fills new pairs
    // when reading and writes the existing ones otherwise.
    if (reading)
        connectorPairs.resize(size_t(pairs));
    for (ConnectorPair& pair : connectorPairs) {
        archive.ioInt(pair.first);
        archive.ioInt(pair.second);
    }

    archive.ioInt(onormCode);
    IoIntList(archive, classInts);

    int count = points.count();
    if (reading)
        points.clear();
    archive.ioCount(count);
    for (int i = 0; i < count && !archive.failed(); ++i) {
        if (!reading) {
            Point3D point = points.at(i);
            archive.writeObject(&point);
            continue;
        }
        Point3D* point = archive.readObjectAs<Point3D>();
        if (!point) {
            archive.failDamaged();
            break;
        }
        points.insertAt(*point);
        // points keeps its elements by value, so the object read from the archive is only a
        // carrier and is freed once copied.
        delete point;
    }
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// Copies and calculation

Item* Item::clone(ItemOwner* newOwner) const
{
    // The registry makes an object of this item's own class, so the copy is not cut down to the
    // base. The cast fails for null as well as for an object that is no Item, and deleting null
    // does nothing.
    Persistent* object = GetTypeRegistry().create(classId());
    Item* copy = dynamic_cast<Item*>(object);
    if (!copy) {
        delete object;
        return nullptr;
    }
    copy->copyFrom(*this);
    // Without a new owner the copy shares this item's owner.
    copy->setOwner(newOwner ? newOwner : owner);
    return copy;
}

void Item::copyFrom(const Item& other)
{
    // Copying an item onto itself would delete its parameters and options before they could be
    // cloned.
    if (&other == this)
        return;
    attachmentVersion = other.attachmentVersion;
    patternNumber = other.patternNumber;
    parameterSetVersion = other.parameterSetVersion;
    classWord = other.classWord;
    onormCode = other.onormCode;

    parameters.deleteAllObjects();
    // A null entry stays a null entry, because parameters are addressed by index and the later
    // ones must keep their places.
    for (Parameter* p : other.parameters)
        parameters.insertAt(p ? p->clone() : nullptr);
    options.deleteAllObjects();
    for (Option* o : other.options)
        options.insertAt(o ? o->clone() : nullptr);
    connectorPairs = other.connectorPairs;

    classInts.insert(classInts.end(), other.classInts.begin(), other.classInts.end());
    for (auto* node = other.points.head(); node; node = node->next)
        points.insertAt(node->value);
}

int Item::ensureCalculated()
{
    if (calculated)
        return 0;
    // calculated is still 0 while these three steps run, so an override of any of them must not
    // call ensureCalculated, or it would recurse. The result of applyOnormLabels reaches only the
    // call that does the work; once the flag is set, further calls return 0.
    upgradeParameters();
    prepareParameters();
    int result = applyOnormLabels();
    calculated = 1;
    return result;
}

// ------------------------------------------------------------------------------------------------
// Validation

int Item::validate(int showMessages, int showBox, int* messageChosen)
{
    PassKeeper keepPass(secondPass);
    int passes = needsSecondPass() ? 2 : 1;
    bool valid = true;
    if (messageChosen)
        *messageChosen = 0;
    // A failed pass ends the loop, so the caller hears of one problem at a time and the second
    // pass is tried only after a valid first.
    for (int pass = 1; pass <= passes && valid; ++pass) {
        secondPass = pass == 2 ? 1 : 0;
        String message(TheDictionary().text(MessageInvalidDimensions));
        int number = MessageInvalidDimensions;
        bool box = true;
        // The finite check comes before checkDimensions, so a class's own checks do not meet
        // infinite or NaN values. An answer of 0 or more is a parameter index, so the named result
        // codes must stay outside that range.
        int rc = hasNoPattern() ? int(DimensionsRefused) : finiteValues();
        if (rc == DimensionsValid)
            rc = checkDimensions(showMessages);
        // An index the item has no parameter for (or none listed to name) is said without a letter.
        if (rc >= 0 && (!parameter(rc) || parameter(rc)->letter() == '?'))
            rc = DimensionsRefused;
        if (rc == DimensionsValid) {
            // The first call discards an error left by earlier arithmetic, so the second reports
            // only what readDimensions raised. Such an error keeps the general message 361.
            TakeMathError();
            readDimensions();
            valid = !TakeMathError();
        } else if (rc == DimensionsDoNotFit) {
            message.assign(TheDictionary().text(MessageDimensionsDoNotFit));
            number = MessageDimensionsDoNotFit;
            valid = false;
        } else if (rc == DimensionsInvalidSilently) {
            // The caller gets message number 0, the same as for a valid item, so only the return
            // value tells the two apart.
            box = false;
            number = 0;
            valid = false;
        } else if (rc >= 0) {
            // For a parameter with the letter B this gives text 351, then B, then text 360.
            message.format("%s %c %s", TheDictionary().text(MessageDimension), parameter(rc)->letter(),
                           TheDictionary().text(MessageIsNotValid));
            number = MessageDimension;
            valid = false;
        } else {
            valid = false;
        }
        if (!valid && messageChosen)
            *messageChosen = number;
        // showBox only controls the box; messageChosen is filled in either way.
        if (!valid && box && showBox) {
            String caption;
            if (owner) {
                String name = owner->name();
                String description = owner->description();
                if (!name.isEmpty())
                    caption.appendFormat(" %s:-%s", TheDictionary().text(MessageItem), name.c_str());
                if (!description.isEmpty())
                    caption.appendFormat("  %s:-%s", TheDictionary().text(MessageDescription), description.c_str());
            }
            FoundationMessage(message.c_str(), caption.c_str(), HookOk | HookIconWarning);
        }
    }
    // Clears an error that a failed pass may have left behind, so it does not surface in a later
    // calculation.
    TakeMathError();
    return valid ? 1 : 0;
}

int Item::finiteValues() const
{
    // Returns the index of the first parameter whose value or fallback is infinite or NaN, which
    // validate turns into its letter. Options have no such index, so a bad one gives the general
    // refusal.
    for (int n = 0; n < parameters.count(); ++n) {
        const Parameter* p = parameters.at(n);
        if (p && !(std::isfinite(p->value) && std::isfinite(p->fallback)))
            return n;
    }
    for (const Option* o : options)
        if (o && !std::isfinite(o->value))
            return DimensionsRefused;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Titles, corners, ONorm, draw flags

String Item::passSuffix()
{
    String suffix;
    // An item with a single pass gets an empty suffix, so its titles stay plain.
    if (needsSecondPass())
        suffix.format(" (%s)", TheDictionary().text(secondPass ? MessageSecondPass : MessageFirstPass));
    return suffix;
}

void Item::noteTitle(int message)
{
    // Each message is kept once, in the order of first use.
    if (std::find(titlesGiven.begin(), titlesGiven.end(), message) == titlesGiven.end())
        titlesGiven.push_back(message);
}

void Item::setTitle(int message)
{
    noteTitle(message);
    setTitleText(TheDictionary().text(message));
}

void Item::setTitleText(const char* text)
{
    // Free text has no message number, so nothing is noted in titlesGiven; a null text leaves just
    // the pass suffix.
    partName.assign(text ? text : "");
    partName.appendString(passSuffix());
}

void Item::setCurrentPartName(int message)
{
    Part* part = partAt(-1);
    // Returning before noteTitle keeps a name that no part received out of titlesGiven.
    if (!part)
        return;
    noteTitle(message);
    part->name.assign(TheDictionary().text(message));
    part->name.appendString(passSuffix());
}

int Item::sideNameMessage(int side)
{
    // Sides run clockwise from the top, while the message numbers run top, bottom, left, right;
    // side 1 is therefore 1115 and cannot be found by adding to 1112.
    switch (side) {
    case 0:
        return MessageSideTop;
    case 1:
        return MessageSideRight;
    case 2:
        return MessageSideBottom;
    case 3:
        return MessageSideLeft;
    default:
        return 0;
    }
}

int Item::onormSetting()
{
    return GetDatabase().takeoff().itemModeA;
}

double Item::onormMinimumArea(double x, int code)
{
    // A zero area stays zero instead of being raised to the minimum.
    if (x == 0 || code == 0)
        return x;
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    // This group is tested first, so minimumAreaMode cannot move it to factor A. With areaFactorB
    // at 0.5 the floor is 500000: 300000 is raised to it and 800000 stays.
    if (IsOneOf(code, 40, 41, 50, 51))
        return std::max(x, takeoff.areaFactorB * 1e6);
    if (IsOneOf(code, 21, 31, 60, 61, 62, 70, 71, 80) || takeoff.minimumAreaMode)
        return std::max(x, takeoff.areaFactorA * 1e6);
    return x;
}

double Item::onormMinimumFirst(double x)
{
    // Unlike the area, a zero is raised here too whenever the minimum is positive.
    return std::max(x, GetDatabase().takeoff().minimumValueA);
}

double Item::onormMinimumSecond(double x)
{
    return std::max(x, GetDatabase().takeoff().minimumValueB);
}

int Item::effectiveDrawFlag()
{
    int primary = primaryDrawFlag();
    // The owner's word counts only when the primary flag is exactly 1; optionChoice selects the
    // alternate flag whatever the primary is.
    bool alternate = (primary == 1 && owner && owner->drawingModeWord() == 1) || GetDatabase().takeoff().optionChoice;
    return alternate ? alternateDrawFlag() : primary;
}

// ------------------------------------------------------------------------------------------------
// Base bodies of the virtual operations

int Item::setSize(double)
{
    return 0;
}

int Item::takeDimensionRecord(const DimensionRecord&)
{
    return 0;
}

int Item::category()
{
    return CategoryAll;
}

int Item::kind()
{
    return patternNumber >= 2000 && patternNumber <= 2099 ? ItemKindFine : ItemKindOrdinary;
}

void Item::prepareParameters()
{
}

int Item::applyOnormLabels()
{
    return 0;
}

double Item::onormDerivedValue()
{
    return 0.0;
}

int Item::onormFlag()
{
    return 0;
}

double Item::onormDimensionValue(int)
{
    return 0.0;
}

const char* Item::onormShortName()
{
    return "";
}

double Item::onormSecondDerivedValue()
{
    return 0.0;
}

double Item::onormSecondDimensionValue(int)
{
    return 0.0;
}

void Item::readDimensions()
{
}

void Item::developFlatPattern()
{
    resetParts(1);
}

int Item::checkDimensions(int)
{
    return DimensionsValid;
}

void Item::adjustDimensionsForThickness()
{
}

void Item::fillModel(Pattern3d*)
{
}

int Item::dumpParameters()
{
    for (int n = 0; n < parameters.count(); ++n)
        TheDebugLog().printf("\n%i %f", n, parameters.at(n) ? parameters.at(n)->value : 0.0);
    // This is the last index, not the count: -1 for an item without parameters.
    return parameters.count() - 1;
}

void Item::upgradeParameters()
{
}

double Item::parameterInDisplayOrder(int i, UnitCode& unit)
{
    Parameter* p = parameterInOrder(i);
    if (!p)
        return 0;
    // Values from SpecialValueBase up are markers, not measures. A marker gives way to the
    // fallback, with the caller's unit untouched; a fallback equal to the base means there is
    // none, so the marker itself is returned and the unit is unset.
    if (p->value >= SpecialValueBase) {
        if (p->fallback != SpecialValueBase)
            return p->fallback;
        unit = UnitCode(UnitCodeUnset);
    }
    return p->value;
}

int Item::redeclaresAttachments()
{
    return 1;
}

void Item::declareConnectors()
{
}

int Item::hasDuctEnds()
{
    int c = category();
    // Every other category has duct ends, including the CategoryAll of the base class.
    return c == CategorySheetMetal || c == CategoryNonDuct ? 0 : 1;
}

int Item::splitterSetCount()
{
    return 0;
}

int Item::airturnSetCount()
{
    return 0;
}

int Item::needsLengthRecord()
{
    return 0;
}

int Item::defaultConnectorIndex()
{
    return 0;
}

int Item::isRoundOrOval()
{
    int c = category();
    return c == CategoryRound || c == CategoryOval ? 1 : 0;
}

int Item::refinesModelFaces()
{
    return isRoundOrOval();
}

int Item::drawsLinesInFlatViews()
{
    return hasDuctEnds();
}

int Item::primaryDrawFlag()
{
    return 1;
}

int Item::alternateDrawFlag()
{
    return 0;
}

double Item::length()
{
    return 0.0;
}

int Item::addConnectionPoints(DynPtrArray<ConnectionPoint>&)
{
    return 0;
}

double Item::costMeasure()
{
    return length();
}

double Item::secondLength()
{
    return 0.0;
}

double Item::effectiveLength(int& isFirst)
{
    double a = length();
    double b = secondLength();
    isFirst = 1;
    // Answers only when exactly one length is non-zero: 0 and 300 give 300 with isFirst 0, while
    // 200 and 300 give 0 with isFirst left at 1.
    if (a != 0 && b == 0)
        return a;
    if (a == 0 && b != 0) {
        isFirst = 0;
        return b;
    }
    return 0;
}

int Item::connectorKind(int i)
{
    // An index outside the list gives -1, as do the two connector pair getters below.
    return i >= 0 && i < int(connectorKinds.size()) ? connectorKinds[size_t(i)] : -1;
}

int Item::classCode()
{
    return -1;
}

int Item::connectorPairFirst(int i)
{
    return i >= 0 && i < int(connectorPairs.size()) ? connectorPairs[size_t(i)].first : -1;
}

int Item::connectorPairSecond(int i)
{
    return i >= 0 && i < int(connectorPairs.size()) ? connectorPairs[size_t(i)].second : -1;
}

int Item::adjustableParameterPair(int&, int&)
{
    // The two references are not written, so a caller may use them only after a non-zero answer.
    return 0;
}

int Item::setParameter(int n, double value)
{
    Parameter* p = parameter(n);
    // Only input parameters can be set. The value is stored unchecked and calculated is not
    // cleared; an infinite value is found later by validate.
    if (!p || p->state != ParameterInput)
        return 0;
    p->value = value;
    return 1;
}

int Item::setValueByKind(int, double, int, int)
{
    return 0;
}

int Item::offersField148()
{
    return 0;
}

int Item::offersField411()
{
    return 0;
}

int Item::offersField447()
{
    return 0;
}

void Item::radiusToThroat()
{
}

void Item::radiusToCentre()
{
}

int Item::ownerSetting()
{
    return owner ? owner->settingWord() : 0;
}

int Item::validatesAfterBuild()
{
    return 0;
}

int Item::yesFlag(int)
{
    return 1;
}

int Item::valueFor(String&)
{
    return 0;
}

void Item::optionDialog()
{
}

int Item::baseCode()
{
    // Pattern 850 becomes 650, while 799 and 900 are returned unchanged.
    return patternNumber >= 800 && patternNumber <= 899 ? patternNumber - VariantPatternOffset : patternNumber;
}

int Item::wantsSecondPass()
{
    return 0;
}

int Item::classFlagA()
{
    return 0;
}

int Item::keepsExtraAttachment()
{
    return 0;
}

int Item::classFlagB()
{
    return 1;
}

int Item::detailWindowFlag()
{
    return 0;
}

int Item::modelDrawFlag()
{
    return 0;
}

const char* Item::helpTopic()
{
    // No topic is null here, unlike onormShortName with its empty string, so callers must test
    // before using the text.
    return nullptr;
}

int Item::offersField491()
{
    return 0;
}

int Item::offersField492()
{
    return 0;
}

int Item::jobItemFlag()
{
    return 0;
}

int Item::reportFlagA()
{
    return 0;
}

int Item::reportFlagB()
{
    return 0;
}

int Item::reportFlagC()
{
    return 0;
}

double Item::onormValue()
{
    return 0.0;
}

int Item::applyOptionStates()
{
    return 0;
}

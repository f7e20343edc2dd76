#pragma once
// The parametric catalogue item: the base of every catalogue fitting (the item classes) and of every
// pattern component. An item is described by numbered dimensions (parameters) and numbered choices
// (options), develops its own flat parts and 3D model from them, declares its connectors and seams to the
// job item that owns it, and is stored inside job, item and catalogue files.
//
// An item is known twice: by its class (classId) and by its pattern number, the catalogue number of the
// fitting variant, stored with the item; one class serves several pattern numbers. Pattern numbers 800 to
// 899 are variants of 600 to 699 (baseCode); 2000 to 2099 are items of kind 10, whose flat-pattern
// tolerances are ten times finer.
//
// Life of an item: its class constructor (argument: the pattern number) appends the parameters and
// options and stores the number; with pattern number 0 (the class registry, before reading) it creates
// none, because reading fills both. Then it is read or cloned, owned by a job item, calculated once
// (ensureCalculated) and rebuilt any number of times by buildParts and the model build.
//
// The 69 virtual operations below stand in their fixed slot order, numbered by slot; one without a slot
// follows them. Every one has a base body, so the base class is itself a usable (bare) item, registered
// under 1004. The model build, which makes `model` and hands it to fillModel once or twice, comes with the
// 3D model.
//
// Parameter and option accessors: n indexes the parameter list, k the option list; an index outside the
// list or an empty slot is a missing parameter or option, and every accessor answers for that case.
//
// Passes: a build runs once, or twice when needsSecondPass holds (material thickness or a double-walled job
// item). In one of the two passes, the adjusted pass, the parameters are clones that
// adjustDimensionsForThickness has changed; the item's own parameters are back after it.

#include "database/UnitCode.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/PointList.h"

#include <cstdint>
#include <vector>

class ConnectionPoint;
class CrossSection;
class Island;
class IslandPath;
class ItemOwner;
class NotchElement;
class Part;
class Passer;
class PathElement;
class Pattern3d;
class Point3;
class Window;
struct ConnectorRecordFacts;
struct ConnectorReferenceFacts;
struct ConnectorStrip;
struct SeamRecordFacts;
struct SeamReferenceFacts;

// Category bits answered by Item::category; classes combine them (6, 0xA, 0xC, 0xE).
enum : int {
    CategoryRectangular = 0x2,
    CategoryRound = 0x4,
    CategoryOval = 0x8,
    CategorySheetMetal = 0x10,          // a sheet-metal item without a duct section
    CategoryRunTimeParameters = 0x20,   // class 1263, whose parameters are added at run time
    CategoryNonDuct = 0x80,
    CategoryRoundAlternative = 0x100,
    CategoryAll = 0x19E                 // the base's answer: 2, 4, 8, 0x10, 0x80 and 0x100
};

// Kinds answered by Item::kind.
enum : int { ItemKindOrdinary = 1, ItemKindModelOnly = 9, ItemKindFine = 10 };

// What Item::checkDimensions answers besides a parameter index (which names the parameter out of range).
enum : int {
    DimensionsValid = -1,
    DimensionsRefused = -2,          // message 361
    DimensionsDoNotFit = -3,         // message 2324
    DimensionsInvalidSilently = -4   // invalid, no box
};

// One declared connector's two ints.
struct ConnectorPair {
    int32_t first = -1;
    int32_t second = -1;
};

// A duct-end edge between two plane points with the remaining arguments of Item::drawEdgeWithConnectors.
struct ConnectorEdgeSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t end = 0;
    int32_t startNotchEnd = 0;
    int32_t finishNotchEnd = 0;
    int32_t startMark = 0;
    int32_t finishMark = 0;
    int32_t selector = 0;
    int32_t allowanceMode = 0;
    double startNotchValue = 0;
    double finishNotchValue = -1;
    double extraAllowance = 0;
    int32_t startNotch = 0;
    int32_t finishNotch = 0;
};

// A seam line between two plane points with the remaining arguments of Item::drawSeamLine.
struct SeamLineSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t seam = 0;
    int32_t side = 0;
    int32_t letter = 0;
    int32_t jobNotch = 0;
};

// The hole size codes of the running-spacing routines (they count only with the codes flag).
enum : int { HoleCodeMarkLine = -1000, HoleCodeMarkCut = -1001, HoleCodeNothing = -1002 };
// What the running-spacing routines answer when no next hole follows.
constexpr double NoNextHole = 2147483647.0;

class Item : public Persistent {
public:
    static constexpr int32_t TypeId = 1004;

    explicit Item(ItemOwner* owner = nullptr);
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // ================================================================================================
    // The virtual operations, in slot order, with the base bodies.

    // 0. Frees the parameters, options, parts, connector pairs and kinds, points, the model and the texts.
    ~Item() override;
    // 1. The class id (1004 for the base). Item classes override classId; the archive's typeId answers it.
    virtual int32_t classId() const { return TypeId; }
    int32_t typeId() const final { return classId(); }
    // 2. The stored record: attachmentVersion, patternNumber, parameterSetVersion, classWord; the parameter
    //    count and the parameters (class id and body each); the option count and the options; the connector
    //    pair count and the pairs (two int32 each); onormCode; the classInts count and values; the point
    //    count and the points, each a Point3D in its own block. Every item class stores this same body
    //    under its own class id, so a class's working values are never stored. Reading first deletes the
    //    parameters, options and pairs and empties classInts and points; an object is read back as the
    //    class its stored id names, so a newer class's extra parameters survive an older program.
    int io(Archive& archive) override;
    // 3. endIo: Persistent's, which closes the block.
    // 4. Sets the one main size (converting units when an option asks); answers 1 when taken. Base: 0.
    virtual int setSize(double size);
    // 5. Fills values from a dimension record with takeRecordDimension and its kin. Base: 0.
    virtual int takeDimensionRecord(const DimensionRecord& record);
    // 6. The category bits. Base: 414 (CategoryAll).
    virtual int category();
    // 7. 10 for pattern numbers 2000 to 2099, else 1; model-only classes answer 9.
    virtual int kind();
    // 8. Resets parameter states before the first calculation (resetParameterState and the like).
    virtual void prepareParameters();
    // 9. When the ONorm setting is on and onormCode fits: relabels the dimensions (messages 2225 to 2238)
    //    and sets their order. Its answer is ensureCalculated's. Base: nothing, 0.
    virtual int applyOnormLabels();
    // 10-15. ONorm report values. Base: 0, an empty text.
    virtual double onormDerivedValue();
    virtual int onormFlag();
    virtual double onormDimensionValue(int code);
    virtual const char* onormShortName();
    virtual double onormSecondDerivedValue();
    virtual double onormSecondDimensionValue(int code);
    // 16. Ensures the item is calculated, copies the parameter values into the class's working fields and
    //     derives values. A failing calculation raises the maths-error flag (see validate).
    virtual void readDimensions();
    // 17. Draws the flat parts. Base: resetParts with the part name cleared.
    virtual void developFlatPattern();
    // 18. DimensionsValid (-1), the index of a parameter out of range, or another negative answer (the
    //     enum above; validate shows the message). Base: -1.
    virtual int checkDimensions(int showMessages);
    // 19. Adds or subtracts thickness and section allowances on the clones of the adjusted pass.
    virtual void adjustDimensionsForThickness();
    // 20. Builds the 3D entities into the model (the item's `model`, which the model build makes).
    virtual void fillModel(Pattern3d* model);
    // 21. Writes "\n%i %f" (index, value) for every parameter to the debug log; answers count - 1.
    virtual int dumpParameters();
    // 22. Brings a parameter list read from an older file forward: for each later version v, guarded by
    //     parameterSetVersion < v, appends what v added and raises the version. Runs once, from
    //     ensureCalculated.
    virtual void upgradeParameters();
    // 23. The value of the parameter at display position i (0 when none); for a special value the
    //     fallback when set, otherwise the value stays and unit becomes the unset code 0xF0000.
    virtual double parameterInDisplayOrder(int i, UnitCode& unit);
    // 24. 1 lets the job item rebuild the item's connector and seam declarations on a refresh while it keeps
    //     the user's choices.
    virtual int redeclaresAttachments();
    // 25. Declares the connectors and seams to the owning job item.
    virtual void declareConnectors();
    // 26. 0 when the category is exactly 0x10 or exactly 0x80, else 1.
    virtual int hasDuctEnds();
    // 27, 28. How many splitter and air-turn sets the job item keeps for the item. Base: 0.
    virtual int splitterSetCount();
    virtual int airturnSetCount();
    // Whether the job item keeps a length record (its sheet division) for the item beyond the job item's
    // own rule, and which connector declaration takes the remembered connector size. Base: 0 and 0.
    virtual int needsLengthRecord();
    virtual int defaultConnectorIndex();
    // 29. 1 when the category is exactly 4 or exactly 8.
    virtual int isRoundOrOval();
    // Whether the finished model's four-sided faces are split into a finer grid for depth sorting, and the 3D
    // view offers the DXF save without that split. Base: isRoundOrOval, which the round classes answer.
    virtual int refinesModelFaces();
    // Whether the 3D view with faces off draws the model's outlines in its front, side and top views too.
    // Base: hasDuctEnds (0 for the sheet-metal and non-duct categories).
    virtual int drawsLinesInFlatViews();
    // 30, 31. Named draw flags, but their answers are end numbers: the end whose connector mark the 3D view
    //     draws (primary), and the other end (alternate); effectiveDrawFlag chooses between them. Base: 1, 0.
    virtual int primaryDrawFlag();
    virtual int alternateDrawFlag();
    // 32. The fitting's length. Base: 0.
    virtual double length();
    // 33. Appends connection points for the item's ends; answers 1 when it did. Base: 0.
    virtual int addConnectionPoints(DynPtrArray<ConnectionPoint>& list);
    // 34. The job item's costing measure. Base: length.
    virtual double costMeasure();
    // 35. A second length. Base: 0.
    virtual double secondLength();
    // 36. a = length, b = secondLength: a when only a is non-zero (isFirst 1), b when only b is (isFirst 0),
    //     0 when both or neither are (isFirst 1).
    virtual double effectiveLength(int& isFirst);
    // 37. Entry i of connectorKinds (the fourth argument of the connector declaration), -1 past the end.
    virtual int connectorKind(int i);
    // 38. Base: -1.
    virtual int classCode();
    // 39, 40. The first and second int of connector pair i; -1 when there is none.
    virtual int connectorPairFirst(int i);
    virtual int connectorPairSecond(int i);
    // 41. Which of two fixed parameters are unlocked inputs (-1 for the others); answers 1 when the class
    //     has such a pair. Base: 0.
    virtual int adjustableParameterPair(int& first, int& second);
    // 42. Sets the value of an input (state 0) parameter and answers 1; 0 for a missing parameter or
    //     another state.
    virtual int setParameter(int n, double value);
    // 43. Sets a parameter from an outside value. Base: 0.
    virtual int setValueByKind(int valueKind, double value, int a, int end);
    // 44-46. Whether the job item's record form shows its fields 148, 411 and 447. Base: 0.
    virtual int offersField148();
    virtual int offersField411();
    virtual int offersField447();
    // 47, 48. Turn a bend radius given to the centre line into the throat radius (radius - diameter / 2,
    //     label message 6) and back (message 116).
    virtual void radiusToThroat();
    virtual void radiusToCentre();
    // 49. The owning job item's setting word; 0 without owner.
    virtual int ownerSetting();
    // 50. 1 makes buildParts validate with a box. Base: 0.
    virtual int validatesAfterBuild();
    // 51. Whether the job item's form offers seam entry `entry` (0-based) of the item. Base: 1.
    virtual int yesFlag(int entry);
    // 52. Puts the label of the class's option command into text; answers 1 when it did. Base: 0.
    virtual int valueFor(String& text);
    // 53. Opens the class's option chooser.
    virtual void optionDialog();
    // 54. patternNumber, less 200 for pattern numbers 800 to 899.
    virtual int baseCode();
    // 55. 1 when the class builds a second (thickness) pass; see needsSecondPass. Base: 0.
    virtual int wantsSecondPass();
    // 56-60. Yes/no answers read by item classes, components, the job item and the windows. Base: 0, 0, 1,
    //     0, 0.
    virtual int classFlagA();
    virtual int keepsExtraAttachment();
    virtual int classFlagB();
    virtual int detailWindowFlag();
    virtual int modelDrawFlag();
    // 61. The file name of the class's help topic; none (null) for the base.
    virtual const char* helpTopic();
    // 62-64. Base: 0.
    virtual int offersField491();
    virtual int offersField492();
    virtual int jobItemFlag();
    // 65-67. Read by the report field catalogue. Base: 0.
    virtual int reportFlagA();
    virtual int reportFlagB();
    virtual int reportFlagC();
    // 68. Base: 0.
    virtual double onormValue();
    // After the slots: puts the options' choices into the states of the parameters they govern (an input
    // or a calculated value); answers 1 when the class has such options. Whoever writes option values into
    // an item from outside (stored values, a parts-list row, the item harness) calls it afterwards. Base: 0.
    virtual int applyOptionStates();

    // ================================================================================================
    // Copies, calculation, builds, validation

    // A new object of the same class through the class registry, with everything copyFrom copies, owned by
    // the given job item or, without one, by this item's owner. Null when the class is not registered.
    Item* clone(ItemOwner* newOwner = nullptr) const;
    // attachmentVersion, patternNumber, parameterSetVersion, classWord and onormCode; clones of the other
    // item's parameters, options and connector pairs in place of this one's; the other's classInts and
    // points appended.
    void copyFrom(const Item& other);
    void setOwner(ItemOwner* newOwner) { owner = newOwner; }

    // Once per object: upgradeParameters, prepareParameters, applyOnormLabels; answers the last one's
    // answer, later calls 0 at once.
    int ensureCalculated();

    // A catalogue class's item of pattern 0: the empty object reading fills, which only the item base was
    // built for. Such an item (a damaged file, a pattern from outside no class makes) is refused by validate
    // and develops neither parts nor a model.
    bool hasNoPattern() const;
    // Develops the flat parts, in one or two passes: empties the owner's connector strips, prepares the
    // owner (prepareOwnerParts), runs developFlatPattern per pass (the first pass's parts end up in front),
    // draws the owner's connector strip parts, mirrors every part when the takeoff settings ask, and
    // validates with a box when validatesAfterBuild answers 1. With a window the mouse is captured and the
    // wait cursor shown meanwhile. Answers 1 when the item is valid or was not asked to validate, 0 for an
    // item of no pattern (no part).
    int buildParts(int recalculate, Window* window);
    // Builds the 3D model: calculates, orders the parameters, prepares the owner (prepareOwnerParts), puts a
    // new Pattern3d bound to this item in place of the old one (deleted) and runs fillModel once per pass
    // as buildParts runs developFlatPattern; then the model takes its extents and, unless keepModelOpen,
    // refines its faces for depth sorting. Answers 0 when no model could be made (model is then none), as
    // for an item of no pattern.
    int buildModel(int recalculate, int keepModelOpen);
    // Without an owner nothing. 1: the owner refreshes its references and applies no specification;
    // 0 in a second pass: the owner places its side-1 connector references; otherwise it places its side-0
    // ones and refreshes its positioned attachments and the attachment that follows the parameters.
    void prepareOwnerParts(int flag);
    // One check per pass: finiteValues, then checkDimensions, then for a valid answer readDimensions with
    // the maths-error flag cleared before and read after. An invalid pass shows, with showBox, a warning box: message 351, the
    // parameter's letter and message 360 for a parameter index; 2324 for -3; 361 otherwise; nothing for
    // -4. Stops at the first invalid pass; answers 1 when every pass was valid. The message chosen (0 for
    // a valid item or a silent refusal) goes to message when given, with or without a box.
    int validate(int showMessages, int showBox, int* message = nullptr);
    // DimensionsValid when every parameter's value and fallback and every option's value is a number
    // (neither infinite nor NaN); else the index of the first parameter that is not, or DimensionsRefused
    // for an option. No class's range check can be trusted with a NaN, which fails every comparison.
    int finiteValues() const;

    // ================================================================================================
    // Material thickness and the second pass

    // wantsSecondPass answers 1 and either the thickness mode is on and thicknessAllowance or
    // linerThickness is not 0, or the owner is double-walled and the thickness mode is off.
    bool needsSecondPass();
    // The running pass's side for the owner's records: 1 in the second pass of a double-walled owner.
    int referenceSide() const;
    // Thickness mode on: linerThickness, negative for the inside choice, 0 without a choice. Off, with a
    // double-walled owner: the thickness of its second material, negative when the running pass is on the
    // inside. Otherwise 0.
    double thicknessAllowance();
    // The owner's material and gauge in the material table; 0 without owner.
    double materialThickness();
    // The same for the owner's liner pair.
    double linerThickness();
    // Parameter n grows by twice thicknessAllowance when it is active.
    void addDoubleThickness(int n);
    // By thicknessAllowance; sign 0 subtracts it.
    void addThickness(int n, int sign);
    // Parameter n becomes its value-or-fallback plus (sign 1) or minus (sign 0) thicknessAllowance x
    // tan(angle): the allowance measured across a mitred joint.
    void addThicknessAtAngle(int n, double angle, int sign);
    // Thickness mode only: adds the takeoff settings' section allowance of section kind 2, 4 or 8 (0: the
    // item's own category) to the value-or-fallback of parameter n and answers it; 0 otherwise.
    double addSectionAllowance(int n, int sectionKind);

    // ================================================================================================
    // Titles of the parts being built (a build that needs a second pass appends " (%s)" with message 4869
    // in the first pass and 4870 in the second)

    void setTitle(int message);
    void setTitleText(const char* text);
    // Names the part being built (the last finished one when none is).
    void setCurrentPartName(int message);
    // The title messages given since the parts were last reset, each once, in the order first given
    // (not stored: what the harness lists to find titles without a text).
    const std::vector<int32_t>& titleMessages() const { return titlesGiven; }

    // ================================================================================================
    // Corners and sides of a rectangular section, numbered 0 to 3

    static int nextCorner(int i) { return i == 3 ? 0 : i + 1; }
    static int previousCorner(int i) { return i == 0 ? 3 : i - 1; }
    static int oppositeCorner(int i) { return i < 2 ? i + 2 : i - 2; }
    // Side names: 0 message 1112, 1 1115, 2 1113, 3 1114, else 0.
    static int sideNameMessage(int side);

    // ================================================================================================
    // ONorm

    // The takeoff setting that switches the ONorm labels on.
    int onormSetting();
    // Codes 40, 41, 50, 51: the larger of x and areaFactorB x 1e6; codes 21, 31, 60, 61, 62, 70, 71, 80,
    // or any code while minimumAreaMode is on: the larger of x and areaFactorA x 1e6; x when x is 0 or
    // there is no code.
    double onormMinimumArea(double x, int code);
    // The larger of x and the takeoff settings' minimumValueA, respectively minimumValueB.
    double onormMinimumFirst(double x);
    double onormMinimumSecond(double x);

    // ================================================================================================
    // Draw flags and lengths

    // alternateDrawFlag when primaryDrawFlag is 1 and the owner's drawing mode word is 1, or when the
    // takeoff settings' optionChoice is set; otherwise primaryDrawFlag.
    int effectiveDrawFlag();

    // ================================================================================================
    // Parameters and options

    // The item owns what it is given; the group is set first.
    void addParameter(Parameter* parameter, int group = 0);
    void addOption(Option* option, int group = 0);
    Parameter* parameter(int n) const { return parameters.at(n); }
    Option* option(int k) const { return options.at(k); }

    // The value of an active parameter; for a missing or inactive one a scratch double that reads 0 at
    // every call (writes to it are lost).
    double& parameterValue(int n);
    // The value of an option that is active or keeps its value; the scratch double otherwise.
    double& optionValue(int k);
    // x is not the "not given" value 1e6.
    static bool isGiven(double x) { return x != SpecialValueBase; }
    bool isParameterActive(int n) const;
    bool isOptionActive(int k) const;
    bool isParameterLocked(int n) const;
    // State 0.
    bool isParameterInput(int n) const;
    // The search of the adjustable offsets: first and second become a and b when each is an unlocked input
    // (-1 otherwise, also for a missing parameter); answers 1 when either is.
    int unlockedInputPair(int a, int b, int& first, int& second) const;
    bool optionKeepsValue(int k) const;
    bool hasOptions() const { return options.count() > 0; }
    // value - 1e6 for a value of 1e6 or more, else -1 (an inactive parameter reads 0 and so gives -1).
    int parameterSpecialIndex(int n);
    bool isParameterPlain(int n) { return parameterSpecialIndex(n) == -1; }
    int optionSpecialIndex(int k);
    // The value; the fallback instead when the value is special, the parameter has special values and its
    // fallback is set. 0 for a missing parameter.
    double parameterValueOrFallback(int n);
    // Stores x as the fallback, or 1e6 when the parameter holds no special value.
    void setParameterFallback(int n, double x);
    // Special value 0 (not given): the length of connector reference `end` (0 without one); otherwise the
    // value. The answer is also stored as the fallback.
    double parameterOrConnectorValue(int n, int end);
    // Special value 0: 0; 1: a - b; 2: (a - b) / 2; otherwise the value.
    double specialValueOffset(int n, double a, double b);
    // As setParameter, but answers 2 and changes nothing for a locked parameter.
    int setParameterChecked(int n, double value);
    void setParameterPrimary(int n);          // state 0
    void setParameterSecondary(int n);        // state 1
    void markParameterCalculated(int n);      // state 3
    // State 3 and the value; answers the parameter (null when missing).
    Parameter* setCalculatedParameter(int n, double value);
    // State 2 and value 0.
    Parameter* hideParameter(int n);
    void setParameterValueAndState(int n, double value, int state);
    // A locked parameter answers its locked flag and keeps everything; otherwise state 1, the value, 0.
    int setParameterSecondaryValue(int n, double value);
    // An active, unlocked parameter becomes calculated when the takeoff settings ask for percentage
    // dimensions, else an input.
    void resetParameterState(int n);
    void setOptionState(int k, int state);                // the kind, keepsValue 0
    void setOptionStateKeepingValue(int k, int state);    // the kind unless 3, keepsValue 1
    Option* hideOption(int k);                            // kind 3, value 0
    void hideOptionWithValue(int k, double value);        // kind 3, the value
    void setOptionValueKept(int k, double value);         // the value, keepsValue 1
    void setParameterLabel(int n, int message);
    void setOptionLabel(int k, int message);
    // The special values of parameter n become [553].
    void setParameterSpecialValue(int n);
    // ... or the given list (ending with -1). Like every set-up helper here, a parameter or option the
    // item does not have (an item of no pattern, a damaged file) is passed over.
    void setParameterSpecialValues(int n, const int32_t* list);
    void clearParameterSpecialValues(int n);
    // A negative value becomes 1e6, the minimum 0, the special values [553].
    void setOptionSpecialValue(int k);
    void setOptionSpecialValues(int k, const int32_t* list);
    void setOptionMinimum(int k, double minimum);
    // Replaces the choices of a choice option (kind 2); list ends with -1.
    void setOptionChoices(int k, const int32_t* list);

    // Display order. Order keys place parameters in the dimension list (smaller first; equal keys in index
    // order); the list is rebuilt from them and gives each listed parameter its letter.
    // list: parameter indexes ending with 2147483647; the parameter at position i gets order key i.
    void setParameterDisplayOrder(const int32_t* list);
    // list: order keys ending with 2147483647, for parameters 0, 1, ...
    void setParameterOrderKeys(const int32_t* list);
    // Exchanges the two order keys unless each already holds the other's index.
    void swapParameterOrder(int n, int m);
    // For key v = 0 to count - 1, the listed parameters (Parameter::isListed) of key v in index order;
    // answers the list's length. A parameter left out has no display position.
    int rebuildParameterOrder(int includeLocked);
    Parameter* parameterInOrder(int i) const;
    // True for an inactive parameter or a special value, else low <= value <= high; false for a parameter
    // the item does not have.
    bool parameterInRange(int n, double low, double high);

    // From dimension records (numbers 1-based; a value of 1e6 is not taken).
    // Record dimension i into active input (state 0) parameter n.
    void takeRecordDimension(int i, int n, const DimensionRecord& record);
    // Record option value i into active option k.
    void takeRecordDimensionIntoOption(int i, int k, const DimensionRecord& record);
    // Further record value i into active option k.
    void takeRecordOption(int i, int k, const DimensionRecord& record);
    // Parameter n as a percentage (option k) of parameter m: when both are active, option k becomes a
    // number (keeping its value unless n is unlocked and the takeoff settings ask for percentage
    // dimensions); then with that setting and option k given, n is calculated as option k x 0.01 x m,
    // otherwise n is an input.
    void derivePercentParameter(int n, int m, int k);

    // ================================================================================================
    // Finished parts (the flat-pattern builder draws them)

    // Clears partRepeatCount (and with clearName partName) and deletes the finished parts.
    void resetParts(int clearName);
    // n = -1: the part being built, else the last finished one; otherwise finished part n; none outside.
    Part* partAt(int n);
    // Recomputes the extents of part n (-1 as partAt) with mask 2220 and mirrors it about its pivot; flag
    // keeps its bends.
    void mirrorPart(int n, int flag);

    // ================================================================================================
    // The flat-pattern builder (ItemBuilder*.cpp). A pen moves over the sheet in the item's length unit;
    // every stroke becomes an element of the current path, which belongs to the current island of the
    // current part. Operations that need a current part, island or path do nothing (and answer 0) without
    // one. Paths are named after the tool layer of a layer kind (0 "CT" cut contours, 1 "MT" bend and
    // marking lines, ... 6 "NT"); seam and connector paths carry the tag of the seam or connector selected
    // in the drawing state below.
    //
    // Tolerances are multiples of unitScale: 1 in imperial databases, 25 in metric ones, a tenth of that
    // when the owner records item kind 10. Strokes not longer than 0.0004 x unitScale are left out.

    double unitScale();

    // --- parts, islands, paths
    // Pen to (0, 0); a new empty part becomes current (one still being built is dropped).
    void beginPart();
    // The current part's preferred angle ([0, 360)) and the takeoff setting of the item's section.
    void setPartAngle(double angle);
    void beginIsland(int kind, int keep);
    // Pen to (0, 0); an island that finishIsland will not hand to a part: the caller takes currentIsland.
    void beginLooseIsland(int kind);
    void finishLooseIsland(int applyLeads);
    // A path named after the layer kind, with its compensation side; a path not finished is replaced.
    void beginPath(int direction, int layerKind);
    // "NT0", direction 0.
    void beginUnnamedPath();
    void beginSeamPath(int direction, int layerKind);
    // In the second pass of the thickness mode the path carries no connector: the selected connector's
    // allowance becomes the path's extra allowance instead.
    void beginConnectorPath(int direction, int layerKind);
    void beginUnlabelledConnectorPath(int direction, int layerKind);
    // A path with elements joins the current island; an empty one is deleted.
    void finishPath();
    // An island without paths is deleted; otherwise it takes the path value (when not 0) and, asked, its
    // layer's leads, is marked closed unless open (kind 0) and joins the current part.
    void finishIsland(int applyLeads, double pathValue);
    // With fit, the part is fitted (lines always, arcs when fitMode is not 0) within 0.004 x unitScale;
    // it takes the part name and repeat count given, the pass tag of a double-walled owner, and joins the
    // finished parts.
    void finishPart(int fit, int fitMode);
    Island* currentIslandOrLast();
    IslandPath* currentPathOrLast();
    PathElement* lastElement();
    bool endsWithNotch();
    void dropTrailingNotch();
    // One level: the current island, path and pen are kept aside while other paths and islands are drawn
    // into the current part, and come back (whatever was left unfinished meanwhile is dropped).
    void saveDrawingState();
    void restoreDrawingState();
    void removePart(int n);
    void setPartRepeatCount(int n) { partRepeatCount = n; }

    // --- pen and elements
    void penPosition(double& x, double& y) const;
    void setPenPosition(double x, double y);
    void resetCurrentPoint() { setPenPosition(0, 0); }
    void moveBy(double dx, double dy);
    void moveByPolar(double length, double angle);
    // Answers 1 when a line was drawn (and the pen moved), 0 when it was too short or had no path.
    int lineBy(double dx, double dy, int force = 0, int flipY = 0);
    void lineByPolar(double length, double angle);
    // By the difference b - a.
    void lineAlongSegment(const Point3& a, const Point3& b, int flipY = 0);
    void moveAlongSegment(const Point3& a, const Point3& b);
    void lineBySlope(double dx, double run, double rise);
    // From the pen to (0, 0); the pen stays.
    void lineToOrigin();
    // The arc that starts at the pen, its centre radius back along the start angle.
    void arcBy(double radius, double startAngle, double endAngle, int direction);
    void addCircle(double radius, double startAngle, int direction);
    void addPointElement();
    // Appends to currentPathOrLast (a clone when copy is set, else the element itself, which the item then
    // owns either way). Two notches never follow each other: after a notch nothing is added (answer 1).
    // Null: answer 0.
    int addElement(PathElement* element, int copy);
    // To the current path, without the notch rule.
    int appendElementDirect(PathElement* element, int copy);
    // Appends when there is a current path and the element is longer than minimum (a clone unless asIs;
    // an element handed over asIs and not taken is deleted).
    int addElementIfLonger(PathElement* element, double minimum, int asIs);
    void addPlaceholder(double value);
    void penToLastEnd();

    // --- notches and marks (sizes -1 and -2 take the size from the path's seam or connector)
    void addNotch(double size, double value);
    // style 0: (size, value, 1), 1: (size, value, 0), 2: (size, 0, 1), 3: nothing.
    void addSectionSizedElement(int style, int sectionKind);
    void addExtraNotch();
    int addEdgeNotch(double width);
    void addSeamMarkerNotch(double x);
    void addSeamNotch(int seam, int side, double x);
    void addSeamAllowanceNotch(int seam, int side);
    void addConnectorNotch(int end, int k, double x);
    void addNotchFrom(const NotchElement* notchTemplate, int end);
    void drawNotchTick();
    void addMarkElement(int atLastEnd);
    void markPathStart(double value);
    void markPathEnd(double value);
    void markPathEnds(double startValue, double endValue);
    // End kinds: 2 seam ends, 1 connector ends, 0 other ends.
    int markEndIfEnabled(int endKind, int atLastEnd, int onlyAsk);
    // After islands were added to the last finished part: the end of every outline path of that part
    // gets the end mark its switch asks for (connector paths groupingOptionA, untagged cut paths
    // groupingOptionB), unless the path ends in a mark already.
    void finishLastPartMarks();
    // A notch of the size at the pen (the item's notch size override wins when set); false when the size
    // is 0 and nothing was added.
    bool addDeductionElement(double size);
    void setPathExtraAllowance(double x);
    void setPathTableIndex(int index);
    void markPathForJobNotch();
    void connectorNotchPath(int side, int code, int endSelector, double value);
    void namedNotchPath(int notchIndex, int side);
    void connectorNamedNotchPath(int side, int code);

    // --- part geometry (partAt(-1) unless a part is named)
    void rotateCurrentPart(double angle);
    void setMirrorWhenPrepared();
    void addPartAttribute(const Point3& point, double startAngle, double endAngle);
    void setPartAttachment(double value, double angle, int kind);
    void addBend(double offset, double angle, int number, double extra);
    void addBendLine(double position, double angle, int number);
    void addIslandCopy(const Island* island, double dx, double dy);
    void addIslandCopyTo(int n, const Island* island, double dx, double dy);
    // The islands of the last finished part clipped to its outline, as ClipIslandsToOutline does, with the
    // takeoff settings' end-mark switches: an opening across the outline notches it, one outside goes.
    void regroupLastPartIslands();
    // Cuts the path into pieces of about step (a whole number of them) with a notch (allowance, value)
    // between neighbours, and after the last when the path is closed on itself. An allowance of
    // 2147483647 takes the path's own.
    void splitPaths(Island* island, IslandPath* path, double step, double value, double allowance);
    void splitCurrentPath(double step, double value);
    int splitIslandPaths(Island* island);
    void setIslandGaps(double width, int count, int atEnds);
    void setDefaultIslandGaps();

    // --- surface developments (ItemDevelopments.cpp). Rings are read by index; developed edges keep their
    // true 3D lengths, so the seams of a rolled or folded surface close.
    // One part: the surface between ringA and ringB from index from (-1: 0) to index to (-1: ringA's last),
    // triangulated rung by rung; ring B's rail runs along the bottom from (0, 0). stepA and stepB, when not
    // 0, replace the rail steps that move; straight (with stepA) lays rail A out straight at stepA apart.
    // The optional lists receive each outline edge's start point and direction in outline order; notchAt
    // holds the 1-based ring points that get a section notch. rotate lays ring B's chord along +x.
    void developTriangulated(PointList& ringA, PointList& ringB, int from, int to, double stepA, double stepB,
                             int straight, std::vector<double>* angles, std::vector<Point3>* points,
                             const std::vector<int32_t>* notchAt, int rotate, int fit, int fitMode);
    // Loose islands (kind 1, one "CT" path) handed to the caller: a ring laid out on a cylinder of the
    // diameter (axis along x), on a cone of the half angle (apex at the origin, axis along x), and on a
    // surface whose radius shrinks along x. extraNotches notches the images of points 0 and count / 2 - 1.
    Island* developCylinderRing(PointList& ring, double diameter, int applyLeads, int extraNotches);
    Island* developConeRing(PointList& ring, double halfAngle, int extraNotches);
    // A saddle whose points stand about a cone (apex at the origin, axis in the xy plane along axisAngle,
    // the given half angle), turned into the cone's frame and unrolled as developConeRing does.
    Island* drawSaddleOnConeDevelopment(const CrossSection& saddle, double axisAngle, double slope, int extraNotches);
    Island* developTaperedRing(PointList& ring, double slope, double taper, int extraNotches);
    // One part: the island and, with rectangular and both margins above 0, a rectangle round its box grown
    // by the margins (corner radius cornerRadius, the extra allowance on its path); otherwise the island's
    // outline at marginY (both margins above 0) or at the larger margin, round-cornered. Nothing when that
    // distance is not above 0.
    void drawCollarPart(Island* island, double marginX, double marginY, double cornerRadius, int rectangular,
                        double extraAllowance = 0);

    // --- declarations to the owner (nothing without one)
    void declareConnector(int first, int second, int type, int kind, const char* label, int mode);
    void declareConnectorMode2(int first, int second, int type, int kind, const char* label);
    void declareConnectorMode3(int first, int second, int type, int kind, const char* label);
    void declareConnectorWithDamper(int first, int second, int type, int kind, const char* label);
    void declareConnectorMode3WithDamper(int first, int second, int type, int kind, const char* label);
    void changeConnector(int n, int first, int second, int type, int kind, const char* label, int force);
    void declareSeam(int a, int b, const char* label);
    void setSilencer(int a, int b, int c);
    void addConnectorStrip(double diameter, double width, int end, const char* label, double value, int mode);
    void addConnectorStripForSizes(double sizeA, double sizeB, double width, int end, const char* label, double value);

    // --- lookups (n is a 1-based reference number of the running pass's side)
    bool connectorReference(int n, ConnectorReferenceFacts& out);
    bool seamReference(int n, SeamReferenceFacts& out);
    // The owner's reference n of the running pass's side takes mode 0; nothing without an owner.
    void resetConnectorMode(int n);
    // The owner's reference n of the running pass's side stands for quantity joints; nothing without an
    // owner.
    void setConnectorQuantity(int n, int quantity);
    // The depth a connector of two sizes stands out from its end: the record's length; 0 without a
    // connector reference.
    double connectorParameter3(int n);
    // The table record of the reference: false (out the none record's) without one.
    bool connectorDefinition(int n, ConnectorRecordFacts& out);
    bool seamDefinition(int n, SeamRecordFacts& out);
    double connectorAllowance(int n);
    double connectorValue(int n, int k);
    double connectorValue0(int n) { return connectorValue(n, 0); }
    double connectorValue1(int n) { return connectorValue(n, 1); }
    double connectorFifthValue(int n);
    bool hasConnectorAllowance(int n);
    double connectorSizeValue(int n);
    double connectorLengthSum(int n, int m);
    double seamValue(int n, int side);
    double seamValue0(int n) { return seamValue(n, 0); }
    double seamValue1(int n) { return seamValue(n, 1); }
    double seamExtraValue(int n, int side);
    double seamThicknessAllowance(int n);
    // The first end when every listed end's connector adds the same to its size; otherwise the maths
    // error flag goes up (validate then fails) and 0. The list of ends ends with 0.
    int sameConnectorKind(int end, ...);

    // --- sizes with connectors
    double sizeWithConnector(double size, int sectionType, int diameterMode, int end);
    double sizeWithConnectorAt(double size, int end) { return sizeWithConnector(size, 0, 0, end); }
    double sizeWithConnectorParam(double size, int sectionType, int option, int end);
    void growWithConnector(double& total, double& size, int sectionType, int option, int end);
    void sizesWithConnector(double& a, double& b, int sectionType, int option, int end);

    // --- settings read by item classes
    int segmentSetting();
    // The segment count of flat developments: the diameter table's default count (48 without a table).
    int patternSegmentSetting();
    // The segment count of the diameter table's row that covers the diameter (48 without a table).
    int diameterRowValue(double diameter);
    int connectorsInModelSetting();
    double notchSize(int sectionKind);
    double notchValue(int sectionKind);
    double edgeNotchValue();
    void setNotchSizeOverride(double x) { notchSizeOverride = x; }
    void clearNotchSizeOverride() { notchSizeOverride = UnsetOverride; }
    void setNotchValueOverride(double x) { notchValueOverride = x; }
    void clearNotchValueOverride() { notchValueOverride = UnsetOverride; }
    // The smallest i >= start, not below step, that is a multiple of both step and 4.
    static int roundUpToMultiple(int step, int start);

    // ================================================================================================
    // Drawing routines shared by the item classes (ItemDrawing.cpp). Each works on the drawing state above
    // and leaves the pen where it says. Hole islands are kind 1, outlines kind 2; "CT" is layer kind 0 and
    // "MT" layer kind 1. A loose island is left in currentIsland for the caller.

    // --- seam and connector selection for the next tagged path; a reference that is not there selects
    //     none (index 0, reference -1) and leaves the other fields alone
    void useSeam(int n, int side, int allowanceFlag, int letter);
    void useEndConnector(int n, int end, int allowanceFlag, int endSelector);

    // --- holes, slots and marks, centred at the pen
    // Nothing unless radius > 0. The finished island keeps keepFlag 0. Answers 1 when a hole was drawn. With
    // check (1, or 2 for the strict check) a hole the part checker refuses is deleted again, and the answer
    // is 0; a loose hole is not in a part yet and is not checked.
    int drawCircleHole(double radius, double startAngle, int loose, int check);
    int drawObroundHole(double length, double width, int loose);
    // radius -1: half the smaller side. The island turns by rotation about the pen.
    int drawSlotHole(double length, double width, double radius, int loose, int check, double rotation);
    // A copy of the part (none: partAt(-1)) through the part checker: strict refuses crossing contours,
    // otherwise islands outside every outline too. 0 when refused.
    int checkPart(Part* part, bool strict);
    int drawEllipseHole(double rx, double ry, int segments, int loose);
    // count lines through the pen along an elliptical arc; answers the last lineBy's answer (1 for none).
    int ellipseArcSegments(double rx, double ry, int count, double start, double end, int clockwise);
    void drawPointMark(int onCutLayer);
    // A hole of the diameter at the pen, or for the hole codes a point mark on the mark layer
    // (HoleCodeMarkLine), one on the cut layer (HoleCodeMarkCut) or nothing (HoleCodeNothing).
    void drawSizedHole(double diameter);
    void drawHoleCircle(double distance, double radius, double startAngle, int count);
    void drawCurvedSlots(double r, double halfWidth, double arcLength, double startAngle, int count);
    // count - 1 holes with a move after each (endGap after the first and before the last, innerGap
    // between), the last hole with lastToo; a count of 0 or less draws none. restore brings the pen back.
    void drawHoleRow(double radius, int count, double endGap, double innerGap, double angle, int lastToo,
                     int restore);
    void drawHoleGrid(int columns, int rows, double columnStep, double rowStep, double diameter);
    void drawSeamEndHoles(double length, double angle, int seam, int restore);

    // --- holes at a running spacing along a chain of edges; the answer is the distance from the end of
    //     this edge to the next hole (NoNextHole when the spacing is too small to step)
    double placeHolesAlongLine(double edgeLength, double angle, double diameter, double spacing, double toNext,
                               int codes, int check, double secondDiameter = -1);
    double placeHolesAlongArc(double radius, double startAngle, double endAngle, int clockwise, double diameter,
                              double spacing, double toNext, int codes, int check);
    void moveAlongArc(double radius, double from, double to);

    // --- outlines and plain parts
    // The pen is the top-left corner (with centred, the centre). Answers 1 when an island was finished.
    int drawRoundedRectangle(double height, double width, int outer, double radius, int loose, int centred,
                             double shift, double extraAllowance);
    void drawRectanglePart(double height, double width);
    void drawConeSegmentPart(double outerRadius, double innerRadius, double slope, double sweep, int innerSeam,
                             int secondConnector, int outerSeam, int firstConnector, int mirror);
    void drawArcStripPart(double radius, double height, double sweep, int bottomSeam, int leftConnector,
                          int topSeam, int rightConnector, int mirror);

    // --- edges with seams and connectors; the pen ends at the far end of the edge
    void drawEdgeWithConnectors(double length, double angle, int end, int startNotchEnd, int finishNotchEnd,
                                int startMark, int finishMark, int selector, int allowanceMode,
                                double startNotchValue, double finishNotchValue, double extraAllowance,
                                int startNotch, int finishNotch);
    void drawConnectorEdge(double length, double angle, int end, int startNotchEnd, int finishNotchEnd,
                           int selector, int allowanceMode, double extraAllowance, int finishNotch, int startNotch);
    // allowanceMode 0 draws the edge without a connector.
    void drawConnectorEdgeIf(double length, double angle, int end, int startNotchEnd, int finishNotchEnd,
                             int selector, int allowanceMode, int startNotch, int finishNotch);
    // The edge of drawConnectorEdge without an extra allowance.
    void drawPlainConnectorEdge(double length, double angle, int end, int startNotchEnd, int finishNotchEnd,
                                int selector, int allowanceMode, int finishNotch, int startNotch)
    {
        drawConnectorEdge(length, angle, end, startNotchEnd, finishNotchEnd, selector, allowanceMode, 0, finishNotch,
                          startNotch);
    }
    void drawSegmentEdgeWithConnectors(const ConnectorEdgeSegment& segment);
    void drawSeamLine(double length, double angle, int seam, int side, int letter, int jobNotch);
    void drawSeamLineBy(double dx, double dy, int seam, int side, int letter, int jobNotch);
    void drawSeamLineWithFlag(double length, double angle, int seam, int side, int allowanceFlag);
    void drawMarkLine(double length, double angle);
    void drawSegmentSeamLine(const SeamLineSegment& segment);
    // The seam's allowance stands out between two bevels: 45 degrees when the edge is at least three
    // allowances long, else steeper so that each bevel takes a third of the edge.
    void drawBevelledSeamEdge(double length, double angle, int seam, int side, double startRun, double finishRun);
    void drawLinePath(double length, double angle);
    void drawLinePathWithAllowance(double length, double angle, double value);
    void drawConnectorFoldLine(int end, double angle);
    void drawStiffenerHoles(int end, int selector, double length, double angle);
    void drawConnectorTabs(int end, double length, double angle);

    // --- outline point numbers of a round section of n segments (n + 8 points: the quadrant points are
    //     doubled)
    static int segmentIndexForAngle(double angle, int n, int fullTurn);
    static double angleForSegmentIndex(int i, int n, int fullTurn);

    // --- settings and owner questions read by item classes
    // Non-zero: triangulated developments draw their rungs as fold lines.
    int foldLineSetting();
    double edgeNotchSizeSetting();
    bool isOwnerKind10();
    // The item the owning job item holds (none without owner) and its costing measure (0 without).
    Item* ownerItem();
    double ownerItemMeasure();

    // ================================================================================================
    // Geometry services (ItemGeometry.cpp)

    // --- point numbers; the list is emptied first unless stated
    // Appends without emptying.
    void pointsAtAngles(double start, int count, std::vector<int32_t>& list, int n);
    // Codes 1000 to 1003; an unknown code leaves the list empty and answers code - 1003. Type 2
    // (rectangular) takes two points, type 4 (round) four, any other type one.
    int seamPositionPoints(int code, int type, std::vector<int32_t>& list, int n, int turn90, int turn180);
    // The seam layout that begins at start; labels (when given) receive the message numbers naming the seams.
    void seamPointsFrom(int start, int type, std::vector<int32_t>& list, int n, std::vector<int32_t>* labels);

    // --- plane geometry (degrees)
    int tangentHalfAngle(double a, double b, double c, double& length, double& angle);
    int tangentSearch(double a, double b, double c, double& length, double& angle, double d, double& result);
    static double mitreLength(double a, double b, double c, double angle);
    static void offsetSideLengths(double a, double b, double angle, double d, double& first, double& second,
                                  double e, double f, double g);
    void absorbConnectorAllowances(int endA, int endB, double& lengthA, double& lengthB, double angle,
                                   double& offset);
    static void slantFromRise(double rise, double run, double c, double d, double& angle, double& angle2,
                              double& longSide, double& shortSide);
    static void slantFromSizes(double a, double b, double run, double c, double d, double& angle, double& angle2,
                               double& longSide, double& shortSide);
    static double tangentLineAngle(double r, double y, double x, double dy);
    static double lineCircleAngle(double r, double y, double x, double dy, double turn, int mode);
    static double centreOffset(double x, double a, double b);
    static double centreOffsetSwapped(double x, double b, double a);
    static int sameNonZero(double a, double b, double c, double d, double& value);
    // The offset of a smaller size b against a larger a, from parameter n and option k.
    double offsetValue(int n, int k, double a, double b);
    // A branch's length (parameter n) and position (parameter k) between the conventions, for a main of size
    // a and a branch of size b at the angle c: shiftToEdgeA from the centre line to the surface, shiftToEdgeB
    // back. A position holding a special value is left alone.
    void shiftToEdgeA(double a, double b, int n, double c, int k);
    void shiftToEdgeB(double a, double b, int n, double c, int k);
    // Parameter n moves by half the size b (A adds, B subtracts) and, unless parameter k holds a special
    // value, by c / 2 (mode 2) or by OffsetByTangent(c / 2, d, n's old value).
    void shiftAlongA(int mode, double b, double c, int n, double d, int k);
    void shiftAlongB(int mode, double b, double c, int n, double d, int k);

    // --- offset fittings of two arcs and a straight
    static void offsetArcGeometryHalf(double a, double b, double c, double d, double e, double f, int half,
                                      double& r, double& angle, double& rest, double h);
    static void offsetLegGeometry(double a, double b, double c, double d, double e, double f, int half, double h,
                                  double turn, double& p, double& leg, double& rest, double& angle);
    static void offsetArcGeometry(double a, double b, double c, double d, double e, double f, double g, double& P,
                                  double& angleP, double& Q, double& angleQ);
    static void offsetRiseGeometry(double a, double b, double c, double d, double e, double f, double& p,
                                   double& q);
    static void offsetBendGeometry(double a, double b, double c, double& p, double& q);

    // --- attachment parts
    // Two equal bands of length min(a, b) x pi / 2 and the height, the connector on their long edge.
    void drawConnectorBandParts(double a, double b, double height, int end, double sideValue, double bottomValue);
    // Two holes of the owner's damper reference n, half a length apart along the edge from the pen at the
    // angle, set in by the damper's inset to the left of the edge (left) or to its right; the first lies
    // at the damper's position (degrees of the whole length). The pen comes back. 1 when drawn.
    int drawDamperHoles(int n, double angle, double length, int left);
    // The same pair on an arc about the pen (a cone's end): on the arc of radius + inset / cos(tilt) (less the
    // inset unless outward), running clockwise from start to end; the first at the damper's position of the
    // sweep, the second half the sweep on. The pen comes back. 1 when drawn.
    int drawDamperHolesOnArc(int n, double start, double end, double radius, double tilt, int outward);
    // One part per damper reference with a blade: the blade disc, titled with its number.
    void drawDamperBladeParts();
    // One rectangular part per piece of the owner's silencer, named by the piece.
    void drawSilencerParts();
    // The indexes of the finished parts that fit on no sheet of their material, as the owner's trial
    // finds them; true when there is one (false without an owner).
    bool findPartsTooLarge(std::vector<int32_t>& indexes);
    // The cutting tool's dimension (tool "TI04" of the current machine's "CT" table) for the owner's material;
    // 0 without a machine or table.
    double cutToolDimension();

    // --- questions about the owning job item
    const NotchElement* jobNotchTemplate();
    int jobSplitsPaths();
    int isPassSide1();
    int isDoubleWalled();
    int drawsThisPass();
    int variantBit() const { return (stateBits & 2) != 0; }
    int hasOpenSecondaryParameter() const;

    // ================================================================================================
    // Strip and wrap parts (ItemStrips.cpp); each builds one whole part, outlines clockwise from (0, 0).

    void drawStripPart(double height, const std::vector<double>& segments, Passer* passer, int selector,
                       int seamIndex, int closingSide, int shortFlag);
    void drawPanelWrapPart(double height, const std::vector<double>& panels, Passer* passer, int evenSelects,
                           int oneSide, int noEndNotches);
    void drawSlopedStripPart(double leftHeight, double rightHeight, const std::vector<double>& segments,
                             double topRise, double bottomRise, double startRun, double finishRun, Passer* passer,
                             int plainEnds, int leftSide);
    void drawTransitionWrapPart(const std::vector<double>& panelsA, const std::vector<double>& panelsB, double run,
                                double topRise, double bottomRise, double before, double after, Passer* passer,
                                int evenSelects, int endNotchA0, int endNotchA1, int endNotchB0, int endNotchB1,
                                int noCornerNotch, int noEndNotches, int forceNoMarks);
    // The strip round the throat of a bend: two straights and the corner between them. The passer must hold
    // two connectors (ints1), the seam (ints2) and the notch (one object); a wrong one stops it.
    void ThroatWrapper(double radius, double sweep, int chord, double before, double after, double height,
                       Passer* passer, double gap, int seamIndex);
    void drawWrapperCorner(double before, double radius, double after, double startAngle, double endAngle,
                           int chord, const PathElement* notch, int seamIndex);
    int wrapperSeamChoice(double radius, double startAngle, double endAngle, double before, double after,
                          int chord);
    bool wrapperCornerHasSeam(double before, double radius, double after, double startAngle, double endAngle,
                              int chord)
    {
        return wrapperSeamChoice(radius, startAngle, endAngle, before, after, chord) != -1;
    }
    void setWrapperStartFlag(int on) { partFlags = on ? 4 : 0; }
    void clearPartFlags() { partFlags = 0; }

    // ================================================================================================
    // Fields, in declaration order. Stored: attachmentVersion, parameterSetVersion, patternNumber,
    // onormCode, points, classInts, classWord, parameters, options, connectorPairs.

    int32_t stateBits = 0;                    // bit value 2: a variant switch; the model's connector solids
    int32_t attachmentVersion = 2;            // the job item sets it to currentAttachmentVersion after a refresh
    int32_t currentAttachmentVersion = 2;
    ItemOwner* owner = nullptr;               // not owned; none for a free-standing item
    int32_t parameterSetVersion = 1;
    int32_t patternNumber = 0;
    int32_t onormCode = 0;                    // 0: none
    int32_t partRepeatCount = 0;              // above 0: stamped on every finished part
    String spareText;
    int32_t modelHintA = 0;                   // flat model: the drawing fits the x-y extents with a margin
    int32_t calculated = 0;                   // ensureCalculated has run
    int32_t firstBuild = 1;                   // not stored: 1 from making until the job item first builds it
    PointList points;
    std::vector<int32_t> dimensionList;       // parameter indexes in display order
    Pattern3d* model = nullptr;               // owned, or none
    std::vector<int32_t> classInts;
    int32_t partFlags = 0;                    // of the part being drawn: 1 and 4 switch off corner notches
    int32_t secondPass = 0;                   // 1 while the second pass of a build runs
    int32_t adjustedPass = 0;                 // 1 while the parameters are the adjusted pass's clones
    // --- drawing state (the flat-pattern builder's; not stored)
    Part* currentPart = nullptr;              // owned until finished
    Island* currentIsland = nullptr;          // owned until finished
    IslandPath* currentPath = nullptr;        // owned until finished
    double penX = 0;
    double penY = 0;
    // The selected seam: its 1-based reference number (-1 none) and table index, and the tag it gives.
    int32_t seamReferenceNumber = -1;
    int32_t seamIndex = 0;
    int32_t seamSide = 0;
    int32_t seamAllowanceFlag = 0;
    int32_t seamLetter = 0;
    // The selected connector, the same way.
    int32_t connectorReferenceNumber = -1;
    int32_t connectorIndex = 0;
    int32_t connectorEnd = 0;
    int32_t connectorAllowanceFlag = 0;
    int32_t connectorEndSelector = 0;
    // saveDrawingState's one level.
    int32_t drawingStateSaved = 0;
    Island* savedIsland = nullptr;            // owned while saved
    IslandPath* savedPath = nullptr;          // owned while saved
    double savedPenX = 0;
    double savedPenY = 0;
    // ---
    String partName;                          // the name of the next finished part
    std::vector<int32_t> titlesGiven;         // not stored
    int32_t classWord = 0;
    DynPtrArray<Parameter> parameters;        // owning
    DynPtrArray<Parameter> savedParameters{false};   // the item's own parameters during the adjusted pass
    DynPtrArray<Option> options;              // owning
    DynPtrArray<Part> parts;                  // owning: the finished flat parts
    std::vector<ConnectorPair> connectorPairs;
    std::vector<int32_t> connectorKinds;
    int32_t outputMode = 1;                   // 0: built for output, not interactively
    int32_t modelHintB = 0;                   // plan only: drawn as view 1 with lines, never turned
    double notchSizeOverride = UnsetOverride;
    double notchValueOverride = UnsetOverride;

private:
    // " (%s)" with the pass's message when the build needs a second pass; empty otherwise.
    String passSuffix();
    void noteTitle(int message);
    void beginAdjustedPass();
    void endAdjustedPass();
    // The passes of a build: work(pass) for pass 1 and, when needsSecondPass, pass 2 with secondPass set,
    // the adjusted pass on adjusted copies of the parameters, prepareOwnerParts(0) after each.
    template <class Work> void runPasses(Work work);
    // One strip part per connector strip record of the owner whose mode the takeoff settings enable.
    void drawConnectorStrips();
    void drawConnectorStrip(const ConnectorStrip& strip);
    // Hands the owner a strip record for reference end.
    void appendConnectorStrip(double diameter, double secondSize, double width, int end, const char* label,
                              double value, int mode);
    // Deletes the unfinished part, island and path and the saved ones.
    void discardDrawingState();
    // A new line from the pen by (dx, dy) on the current path; the pen moves to its end.
    void appendLine(double dx, double dy);
    // A double-walled owner outside the thickness mode: the passes are its two walls.
    bool doubleWalledOwner();

    double scratchValue = 0;
};

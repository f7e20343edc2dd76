#pragma once
// The base of every plug-in controller: the NC file and everything between a drawing call and a line of
// text in it (the line being built, block numbers, remarks, deferred lead-in lines, units and motion
// bookkeeping, the coordinate transform, feeds, the program-level moves), and the parsing support the
// input filters build on. The exports of the shell call its virtual operations; dialects override them.

#include "plugins/common/CoordTransform.h"
#include "plugins/common/PluginAbi.h"
#include "plugins/common/PluginString.h"

#include <cstdio>
#include <initializer_list>

// The command codes every parser answers in PplArgs::code.
enum PplCommand : int32_t {
    PplNoCommand = 0,
    PplRemarkCommand = 1,
    PplToolOnCommand = 2,
    PplToolOffCommand = 3,
    PplMoveCommand = 6,
    PplArcCommand = 7,
    PplCircleCommand = 9,
    PplKerfCommand = 10,
    PplStopCommand = 11,
    PplFeedCommand = 13,
    PplUnitsCommand = 16,
    PplToolSelectCommand = 17,
    PplToolDeselectCommand = 18,
    PplPierceCommand = 19,
    PplTextCommand = 22,
    PplMultipleTorchesCommand = 23,
    PplContractCommand = 24,
    PplMarkCommand = 25,
    PplComponentCommand = 26,
    PplQuantityCommand = 27,
    PplMaterialCommand = 28,
    PplGaugeCommand = 29,
    PplOriginCornerCommand = 30,
    PplHomeCornerCommand = 31,
    PplBlockNumberCommand = 32,
    PplDwellCommand = 37,
    PplEndOfProgramCommand = 38,
};

// The integer part of a double, held inside the 32-bit range (a cast outside it is undefined).
int PluginWholePart(double v);

// The plug-in side's operations on a block; blocks it makes are freed with PplArgsDestroy (PPLDiscard).
PplArgs* PplArgsCreate(int32_t code, int32_t count);
void PplArgsDestroy(PplArgs* args);
// The address of value i; outside the block one shared double, zeroed on every such call.
double* PplArgsValue(PplArgs* args, int i);
// With a text, frees the old one and keeps a copy; answers the current text either way.
const char* PplArgsText(PplArgs* args, const char* newText);
// A parser's command: the code, its values in order and, when given, a copy of the text.
PplArgs* PplArgsWith(int32_t code, std::initializer_list<double> values, const char* text = nullptr);

class PostProcessor {
public:
    explicit PostProcessor(PplHostContext* context);
    virtual ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    // --- moves and words (dialects)
    virtual void moveLinear(double x, double y, const char* word);
    virtual void moveArcClockwise(double endX, double endY, double centreX, double centreY, const char* word);
    virtual void moveArcAnticlockwise(double endX, double endY, double centreX, double centreY, const char* word);
    virtual void writeWord(const char* letter, double value) = 0;
    virtual void writeX(double value) = 0;
    virtual void writeY(double value) = 0;
    virtual void writeI(double value) = 0;
    virtual void writeJ(double value) = 0;
    virtual void writeFeed(double feed) = 0;
    virtual void setPosition(double x, double y);
    virtual void dwell(double seconds);
    virtual void pause();
    virtual void optionalStop();
    virtual void kerfLeft(double reservedA, double reservedB);
    virtual void kerfRight(double reservedA, double reservedB);
    virtual void kerfOff();
    // The kerf side the host set (PPLSetKerf), written as the tool comes on.
    void applyKerfSetting();
    virtual void rapidOn();
    virtual void rapidOff();
    virtual double cutFeed();
    virtual int isCommandLetter(char c);
    virtual void slowCorner(double first, double second);
    virtual void setDecimalPlaces(int count) = 0;
    virtual int initialise(int corner, double width, double length, double unitFactor, double scale,
                           double originX, double originY);
    virtual int fileClose();
    virtual int fileCreate(const char* name, int binary);
    virtual int fileErase(const char* name);
    virtual void programStart(int number) = 0;
    virtual void partStart();
    virtual void programEnd() = 0;
    virtual void subroutineStart(int number);
    virtual void subroutineEnd();
    virtual void subroutineCall(int number, double a, double b, double c);
    // The text routines take a formatted text; the shell and the helpers below format first.
    virtual void writeWordsText(const char* text);
    virtual void writeBlockText(const char* text);
    virtual void newLine();
    virtual void remarkText(const char* text);
    virtual const char* remarkOpen();
    virtual const char* remarkClose();
    // The text remarkClose writes, without writing it (the parsers look for it).
    virtual const char* remarkCloseText();
    virtual void autoReload(int value, int second);
    virtual void metricUnits();
    virtual void inchUnits();
    virtual void relativeMotion();
    virtual void absoluteMotion();
    virtual void traverseTo(double x, double y, const char* word);
    virtual void lineTo(double x, double y);
    virtual void clockwiseArcTo(double endX, double endY, double centreX, double centreY);
    virtual void anticlockwiseArcTo(double endX, double endY, double centreX, double centreY);
    virtual void clockwiseCircle(double centreX, double centreY);
    virtual void anticlockwiseCircle(double centreX, double centreY);
    virtual void text(const char* text, double x, double y, double a, double b, double c);
    virtual void toolSelect(const char* code);
    virtual void toolDeselect();
    virtual void toolOn();
    virtual void toolOff();
    virtual void leadInStart();
    virtual void leadInEnd();
    virtual void overBurn();
    virtual void leadOutStart();
    virtual void leadOutEnd();
    virtual void heightEnable();
    virtual void heightDisable();
    virtual void heightFreeze();
    virtual void heightThaw();
    virtual void pierce(double x, double y);
    virtual void cross(double x, double y);
    virtual double pierceSize();
    virtual void multipleTorches(int count, double spacing, const char* text);
    virtual void suppressRemarks(int flag);
    virtual void park(double x, double y);
    virtual void endOfSheet(int move, int park, double gap);
    virtual void nextTable();
    virtual int toolRaise();
    virtual int toolLower();
    virtual int moreToolPasses(int count);
    virtual int vaporise();
    virtual int rounding();
    virtual const char* toolSupport();
    virtual const char* featureSupport();
    virtual const char* questionSupport();
    virtual const char* globalSupport(const char* toolCode);
    virtual const char* detailSupport(const char* toolCode);
    virtual const char* conditionSupport(const char* toolCode);
    virtual int textCapability(const char* toolCode);
    virtual int multiTorchCapability();
    virtual int skipSubs();
    virtual PplArgs* parse(const char* line, int& position);
    virtual PplArgs* parseBinary(const unsigned char* buffer, int& position, int length);
    virtual int isBinary();
    virtual PplArgs* parseRemark(const char* line, int& position);
    virtual PplArgs* parseOther(const char* line, int& position);
    virtual void position(double& x, double& y);

    // --- formatted forms of the text routines (at most PluginFormatLimit characters)
    void writeWords(const char* format, ...) PLUGIN_PRINTF(2, 3);
    void writeBlock(const char* format, ...) PLUGIN_PRINTF(2, 3);
    void remark(const char* format, ...) PLUGIN_PRINTF(2, 3);

    // --- helpers for the dialects
    double hostNumber(const char* name, double defaultValue);
    // The host's text copied into out; false (out emptied) when the host has none.
    bool hostText(const char* name, int number, PluginString& out);
    bool toolIs(const char* prefix) const;
    bool toolHas(const char* text) const;
    // The transform's step for a step in NC units (before initialise, with no factors yet, the step itself).
    void setResolutionFromStep(double step);
    int feedChanged(double feed, double factor);
    double smallArcFeed(double centreX, double centreY);
    void flushDeferred();
    void goHome();
    bool atHome();
    // The sheet corner as PPLAtCorner answers it.
    void cornerPoint(int corner, double& x, double& y) const;
    // What PPLAtHome does for a corner (the remark, the home point, the current position).
    void atHomeCorner(int corner);

    // --- the program frame of the two-table controllers (the P57 family's ESSI and Zoviz word address)
    // At a program's start the move to the next table comes from the block's fourth value; with one, the
    // program's table is chosen: odd numbers the first table's block, even numbers the second's.
    void chooseStartTable(int number, const char* firstTable, const char* secondTable);
    // A sheet's end: its values kept, the held-back lines written and the remark; with a move and a park
    // the central park block. The controller itself moves on to the next table.
    void endSheetOnTables(int move, int park, double gap, const char* parkCentral);
    // A program's end: with the reload its block (the word and the value), then the end block.
    void endProgramWithReload(bool reload, const char* reloadWord, int reloadValue, const char* endBlock);
    bool isCuttingTool() const { return toolIs("CT1") || toolIs("CT2"); }
    // The detail values of the cutting tools (none of the others), the tool being selected first.
    const char* cuttingDetailSupport(const char* code);

    // --- parsing support (positions are offsets into the line)
    // The start of every parse: false (the position at the end) when nothing but blanks is left.
    static bool parseStart(const char* line, int& position);
    static void skipBlanks(const char* line, int& position);
    static int parseInt(const char* line, int& position);
    static double parseNumber(const char* line, int& position, char decimal);
    static int intAfter(const char* line, const char* key);
    static double numberAfter(const char* line, const char* key);
    static bool findKeyword(const char* line, const char* key, int& position);
    double numberOrDefault(const char* line, char letter, double defaultValue);

    // --- state, in the order the dialects know it
    FILE* ncFile = nullptr;
    PluginString ncFileName;
    int decimals = 0;
    double parseScale = 1.0;
    int deferring = 0;
    int minimumLineLength = 2;
    int motionMode = 0;
    int kerfState = 0;
    int kerfSetting = 0;
    int toolState = 0;
    int units = 0;
    int mainUnit = 0;
    PluginString toolCode;
    PplHostContext* hostContext = nullptr; // not owned
    int cornerAboveLimit = 0;
    int cornerAboveSecondLimit = 0;
    double currentFeed = 0;
    int remarkIsOpen[2] = {0, 0}; // main output, deferred output
    int parseMotion = -1;
    int firstSheet = -1;
    int lastSheet = -1;
    int remarksSuppressed = 0;
    double homeX = 0;
    double homeY = 0;
    int multiTorchSet = 0;
    int multiTorchCount = 0;
    double multiTorchSpacing = 0;
    PluginString multiTorchText;
    double scale = 0;
    double unitFactor = 0;
    CoordTransform transform;
    PluginString pendingLine;
    PluginString blockTemplate;
    int blockCounter = 1;
    int blockStep = 1;
    int inRemark = 0;
    int leadIn = 0;
    int leadOut = 0;
    int expandValue = 0;
    int expandFlag = 0;
    PluginString activeFeatures;
    PluginString userResponses;
    int toolLowered = 0;
    PluginString lastPartName;
    int moveToNextTable = 0;
    int parkAtEnd = 0;
    double tableGap = 0;
    int pauseDone = 0;
    int latheMode = 0;
    double latheValue = 0;
    PplArgs* currentBlock = nullptr; // the caller's, never freed here
    int programNumber = 0;
    int sheetFlags = 0;
    int startPositionSet = 0;

protected:
    // Every character of the program passes here; whole takes what is pending even without a line end.
    void emit(const char* text, bool whole);
    // The output the next piece goes to: 1 the deferred lines, 0 the NC file.
    int currentOutput() const { return deferring ? 1 : 0; }

private:
    void writePiece(const char* piece);

    // Lead-in lines held back until the cut's feed is written. They stay in memory: a shared file in the
    // current folder mixed the lines of two workstations and its failure stopped unattended runs.
    PluginString deferredLines;
    bool deferredStarted = false;
};

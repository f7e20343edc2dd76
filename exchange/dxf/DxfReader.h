#pragma once
// The DXF reader: an ASCII drawing read as group-code/value pairs into the flat-part geometry. The
// constructor reads the layer table and the block definitions up to the ENTITIES section; readEntity then
// reads one entity at a time into the part it is given, each into the island of its layer and class
// (0 outline geometry, 1 texts, 2 points). Blocks are parts of their own; insertions copy them scaled,
// turned, mirrored and repeated in a grid; part-data blocks let the owner start a new part.
//
// Every handler belongs to the reader, so a preview and an import may read two drawings at once. A
// damaged file stops the reading with an error and a detail that names the line; its owner then imports
// nothing.

#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/String.h"
#include "geometry/DxfInsertRecord.h"
#include "tables/machines/LayerToolAssignment.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Island;
class Part;
class PathElement;

// Error codes of a reading.
enum : int {
    DxfNoError = 0,
    DxfFileNotOpened = 101,
    DxfDamaged = 102,        // ended without EOF, cancelled, or a line that no drawing holds
    DxfUnknownBlock = 103    // an insertion of a block the file lacks, or a block that inserts itself
};

// Island classes of the reader.
enum : int { DxfOutlineClass = 0, DxfTextClass = 1, DxfPointClass = 2, DxfClassCount = 3 };

// What a part-data insertion ("CR-PD") carries in its attributes BRXPD1 to BRXPD4.
struct DxfPartData {
    String text1;           // the material's name
    double real2 = 0;       // the thickness
    int32_t integer3 = 1;   // the quantity
    String text4;
};

// One BLOCK of the file: its geometry in a part of its own (named by the block, its origin the base
// point), its own layer records, its part data, and the insertions it holds itself.
class DxfBlock {
public:
    DxfBlock(const char* name, double baseX, double baseY);
    ~DxfBlock();
    DxfBlock(const DxfBlock&) = delete;
    DxfBlock& operator=(const DxfBlock&) = delete;

    const String& name() const;

    Part* part;                                  // owned
    DynPtrArray<LayerToolAssignment> layers;     // owned
    DxfPartData* partData = nullptr;             // owned, or none
    std::vector<DxfInsertRecord> insertions;     // expanded by the nested pass
    int expandState = 0;                         // 0 not yet, 1 under way, 2 done
};

// The reader's owner decides which part an insertion goes to (a part-data block may start a new one).
class DxfReaderOwner {
public:
    virtual ~DxfReaderOwner() = default;
    virtual Part* partForInsertion(const DxfPartData* partData) = 0;
};

// Where the reading reports how far it got through the file, in bytes.
class DxfProgress {
public:
    virtual ~DxfProgress() = default;
    virtual void pushStage(int total) = 0;
    virtual void setPosition(int position) = 0;
    virtual void popStage() = 0;
};

// The shop's settings the reader and the import read, copied once per drawing.
class DxfReadSetup {
public:
    DxfReadSetup() = default;
    DxfReadSetup(const DxfReadSetup&) = delete;
    DxfReadSetup& operator=(const DxfReadSetup&) = delete;

    // Copies of the current database's values and lists; the built-in defaults without a database.
    void loadFromDatabase();

    String outlineToolCode = "CT";
    String textToolCode = "MT";
    String pointToolCode = "PT";
    int32_t toolNumbers[DxfClassCount] = {1, 0, 0};   // per class: 0 none, 1 layer's tool, 2 "NT0", else default
    double polylineOffset = 0;   // the outline built round a polyline is half of it to each side
    double tolerance = 0.001;
    DynPtrArray<LayerToolAssignment> layerList;   // the set-up's DXF layer list (kinds 3 and 4), owned
    DynPtrArray<LayerToolAssignment> layerTable;  // the layer table's records, by position - 1, owned
    // The cutting side new paths of a tool code take; none: 0.
    int (*toolSide)(const char* code) = nullptr;

    // The first record of the list whose name equals the text ignoring case (kind 0 any).
    const LayerToolAssignment* findLayer(const char* name, int kind) const;
    // The 1-based position of the first layer-table record whose layer name equals the text ignoring
    // case; 0 for none.
    int findTableRecord(const char* toolName) const;
};

class DxfReader {
public:
    // Opens the file and reads it up to its ENTITIES section (layers, blocks). cancelFlag and progress may
    // be null; with outlinesOff polylines are not joined into chains and insertions do not ask the owner.
    DxfReader(const char* path, DxfReaderOwner* owner, const volatile int* cancelFlag, DxfProgress* progress,
              bool outlinesOff, DynPtrArray<LayerToolAssignment>* layers, const DxfReadSetup& setup);
    ~DxfReader();
    DxfReader(const DxfReader&) = delete;
    DxfReader& operator=(const DxfReader&) = delete;

    // Reads the next entity into the part, its layers into the list. Answers 0 once the reading is over.
    int readEntity(Part* part, DynPtrArray<LayerToolAssignment>* layers);
    bool isFinished() const { return ended; }
    // Deletes the layer records that received neither an outline nor a text island.
    void dropEmptyLayers();
    int error() const { return errorCode; }
    // What went wrong, naming the line, for a damaged file; empty otherwise.
    const String& errorDetail() const { return detail; }

    // Insertions inside block definitions wait for every block to be known: then each block is expanded
    // depth first, each once. A block that inserts itself, directly or not, is error 103.
    bool hasNestedInsertions() const { return nestedInsertions; }
    int expandNestedInsertions();
    const DynPtrArray<DxfBlock>& blocks() const { return blockList; }

    // Every island the reader made in the parts it read into: its layer, class and part.
    struct MadeIsland {
        String layer;
        int islandClass;
        Island* island;
        Part* part;
    };
    const std::vector<MadeIsland>& islandsMade() const { return made; }

    // The drawing's texts are UTF-8 (release 2007 and later).
    bool textsAreUtf8() const { return utf8; }

private:
    struct Entity;
    // --- lines and pairs
    bool fillBuffer();
    bool nextLine(std::string& line);
    // Reads the next pair into code and value; false (and the reading over) at the end or on damage.
    bool nextPair();
    void finish(bool normally);
    void fail(int code, const std::string& why);
    bool isName(const char* name) const;   // the pair is (0, name), ignoring case
    double number();
    int integer();
    double numberOf(const std::string& line);
    int integerOf(const std::string& line);
    String text() const;
    // Reads pairs until the next code 0, which stays pending; handler sees every other pair.
    template <class Handler> void readPairs(Handler handler);
    void skipToNextEntity();

    // --- sections
    void readHeader();
    void readTables();
    void readBlocks();
    void skipSection();
    // The entity whose name is pending, into the part; false for a name that is no supported entity.
    bool dispatch(Part* part);

    // --- entities
    // A record for a layer the drawing names: the text and colour given, the default tool numbers.
    LayerToolAssignment* newLayerRecord(const String& name, const char* toolCode, int32_t colour) const;
    void layerMet(Entity& entity);
    void readLine(Part* part, bool solid);
    void readCircle(Part* part, bool arc);
    void readEllipse(Part* part);
    void readLwPolyline(Part* part);
    void readPolyline(Part* part);
    void readSpline(Part* part);
    void readPoint(Part* part);
    void readText(Part* part, int kind);
    void readAttrib();
    void readInsert(Part* part);
    void addPolyline(Part* part, const String& layer, std::vector<double>& xs, std::vector<double>& ys,
                     std::vector<double>& bulges, std::vector<String>* vertexLayers, bool closed, bool mirrored);
    void addElement(Part* part, const String& layer, int islandClass, PathElement* element);
    Island* islandFor(Part* part, const String& layer, int islandClass);
    String cleanText(const std::string& raw) const;

    // --- blocks
    DxfBlock* findBlock(const String& name) const;
    int expandBlock(DxfBlock* block);
    // Copies of the block's geometry for every place of the insertion into the part; false when the
    // insertion asks for more copies than any drawing holds.
    bool copyBlock(const DxfBlock& block, const DxfInsertRecord& insertion, Part* target,
                   DynPtrArray<LayerToolAssignment>* targetLayers);

    File file;
    std::vector<char> buffer;
    size_t bufferStart = 0;
    size_t bufferEnd = 0;
    bool fileDone = false;
    int64_t consumed = 0;          // bytes taken from the file so far
    int64_t lineNumber = 0;
    int64_t lastReport = 0;

    int code = 0;
    std::string value;
    bool pending = false;          // the pair in code and value is not used yet
    bool ended = false;
    bool broken = false;           // damaged or cancelled: the entity being read is dropped
    long long copiesMade = 0;
    bool finishedNormally = false;
    int errorCode = DxfNoError;
    String detail;
    bool entitiesReached = false;
    bool inEntities = false;
    bool inBlocks = false;
    bool utf8 = false;
    bool nestedInsertions = false;

    DxfReaderOwner* owner;
    const volatile int* cancel;
    DxfProgress* progress;
    bool progressPushed = false;
    bool outlinesOff;
    const DxfReadSetup& setup;
    DynPtrArray<LayerToolAssignment>* currentLayers;
    DxfBlock* currentBlock = nullptr;   // the block being defined
    DynPtrArray<DxfBlock> blockList;    // owned
    std::vector<MadeIsland> made;
    // The island of a layer and class in a part, so a second part gets islands of its own.
    std::unordered_map<std::string, Island*> islandIndex;
};

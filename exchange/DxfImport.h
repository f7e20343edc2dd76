#pragma once
// One DXF drawing made into one part job item: the reader fills one part, or one part per part-data block
// insertion; each part with geometry joins the job item with the material and quantity its block names;
// then the drawing's layers are given their tools (from the set-up's DXF layer list and the layer table),
// the user may confirm them, and the islands take them. A drawing that could not be read whole leaves no
// job item, only its status text.

#include "exchange/dxf/DxfReader.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <memory>

class JobItem;
class Part;

// Shows the drawing's layers with their tools for the user to change; false when the user cancelled.
class DxfLayerConfirmer {
public:
    virtual ~DxfLayerConfirmer() = default;
    virtual bool confirm(DynPtrArray<LayerToolAssignment>& layers, Part& part, const char* path) = 0;
};

// The layer tool dialog installs itself here at start-up; without one nothing is asked.
struct DxfImportHooks {
    DxfLayerConfirmer* confirmer = nullptr;
};
DxfImportHooks& TheDxfImportHooks();

class DxfImport : public DxfReaderOwner {
public:
    DxfImport(const char* path, bool buildOutlines);
    ~DxfImport() override;
    DxfImport(const DxfImport&) = delete;
    DxfImport& operator=(const DxfImport&) = delete;

    // The shop's values the import reads (copied from the database when the import is made).
    DxfReadSetup& readSetup() { return setupValues; }

    // Reads the drawing; answers the error code. A cancel discards the part being filled.
    int read(const volatile int* cancelFlag, DxfProgress* progress);
    // Sets the status text and, after a reading without error, builds the job item. 1 when built.
    int makeJobItem();
    bool isConverted() const { return converted; }
    const String& statusText() const { return status; }
    int error() const { return errorCode; }
    // The job item, handed over (none is left behind).
    JobItem* takeJobItem();
    JobItem* jobItem() const { return item.get(); }
    DynPtrArray<LayerToolAssignment>& layers() { return drawingLayers; }

    // Every layer's tool from the set-up's import records, then from the layer table.
    void resolveLayerTools(volatile int* cancelFlag);
    // The user confirms the layer tools when the drawing has more than one layer; a cancel sets the flag.
    void confirmLayerTools(volatile int* cancelFlag, DxfLayerConfirmer* confirmer = nullptr);
    // The layers' tools given to their islands; layers that are off, and classes of tool number 0, lose
    // their islands.
    void applyLayerTools();

    Part* partForInsertion(const DxfPartData* partData) override;

private:
    void applyPartData(int partIndex, const String& partName);

    String path;
    bool outlinesOff;
    bool converted = false;
    int errorCode = 0;
    String status;
    DxfReadSetup setupValues;
    DynPtrArray<LayerToolAssignment> drawingLayers;   // owned
    DynPtrArray<Part> parts;                           // owned until the job item takes them
    Part* receiving = nullptr;                         // owned
    std::unique_ptr<DxfReader> reader;
    std::unique_ptr<JobItem> item;
};

#pragma once
// One catalogue item placed in a job: the item object it owns, the flat parts that item developed, and the
// attachments it declared while it built (connector and seam references for both pass sides, the
// connector strips), with the material, the double-wall choices and the words the item reads.
//
// This is the job item as far as the item model needs it: the owner services of ItemOwner, the
// declarations, the refreshes around a build and the hand-over of the parts. Its stored form, job parts,
// quantities and the further attachment lists (dampers, silencer, splitters, air turns, stiffeners) come
// with the rest of the jobs subsystem and the tables they name.

#include "database/FormRecord.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "items/model/ItemOwner.h"
#include "tables/materials/CostedItem.h"

#include <cstdint>
#include <vector>

class ConnectorReference;
class DuctSplit;
class File;
class JobPart;
class PartRef;
class Persistent;
class Item;
class NotchElement;
class Part;
class RolledShell;
class SeamReference;

// Category bits of a job item (those of its item object, and 0x1 for part-file items).
enum : int32_t {
    JobCategoryPartItem = 0x1,
    JobCategoryRunTimeParameters = 0x20,   // its section bits come from its connectors
    JobCategoryKeepsParts = 0x80           // takes its parts as sections of its first part
};

// The measures costing reads of a job item, as its costing last took them.
struct JobItemMeasures {
    double largestWidth = 0;           // the largest connection's width and depth
    double largestDepth = 0;
    int32_t connectionShapeKind = 0;
    double itemMeasure = 0;            // the costing measure (length)
    double areaMeasure = 0;
    double weightMeasure = 0;
    double metalWeight = 0;
    int32_t boughtIn = 0;              // excluded from cutting: bought in
    std::vector<double> connectionSizes;   // two values per connection, in connection order
};

class JobItem : public ItemOwner, public CostedItem, public FormRecord {
public:
    JobItem();
    ~JobItem() override;
    JobItem(const JobItem&) = delete;
    JobItem& operator=(const JobItem&) = delete;

    // Takes the item object (deleting the one held) and becomes its owner.
    void setItem(Item* newItem);
    Item* heldItem() const override { return item; }
    // The name, or "item number (name)" when there is an item number of its own.
    String fullName() const;
    // Sets mode and answers the previous one. Back to 0 (the catalogue state) the developed parts go, and
    // the material, gauge and item number are cleared.
    int setMode(int value);

    // --- job parts and their splits (JobPart.cpp)
    // Becomes a copy of the other item: its names, values and choices, a clone of its item object and its
    // developed parts, and clones of its job parts and part references. The edit lock stays this item's.
    void assign(const JobItem& other);
    // A new job part of the geometry (taken) numbered after the highest number given; answers it.
    JobPart* addPart(Part* geometry, int32_t partMaterial, int32_t partGauge);
    int jobPartIndex(const JobPart* part) const { return jobParts.indexOf(part); }
    // The part at index is replaced by the sections (their geometries are taken, the list emptied): the
    // part's geometry and identity move into a new part reference that the sections point to. Refused (0)
    // for a part with pieces placed, or an unlimited part cut into several.
    int replacePartWithSections(int index, DynPtrArray<Part>& sections, DynPtrArray<Persistent>* extras,
                                int fitToSheet);
    // Undoes the split recorded at refIndex, after every later split built on it; answers the restored part,
    // or none (no such reference, no section left, or a section with pieces placed).
    JobPart* restorePart(int refIndex);
    // Whether restorePart of the reference would succeed.
    bool canRestore(int refIndex) const;
    // 1 when every job part has passed its check; the flags of all parts ORed into flags.
    int partsCheckSummary(int32_t& flags) const;

    // --- the item's declarations, and choosing records
    // The item declares its connectors and seams afresh; for each position that the old and the new lists
    // share, the new reference takes the user's choice (and the record when it was chosen or the item is
    // developed) and, for connectors, the size given by hand.
    void redeclareAttachments();
    // Width and height of connector declaration index: the item's values (or fallbacks) of the two
    // parameters it named; 0 by 0 without item object or declaration.
    void connectorSize(int index, double& width, double& height) const;
    int connectorCount(int second) const;
    // Connector index (0-based) of the side-0 list, or the second-pass list with second set.
    ConnectorReference* connectorRef(int index, int second) const;
    SeamReference* seamRef(int index, int second) const;
    // Unless the user chose it, the record becomes record (-1 keeps it); the end takes the size of its
    // declaration.
    void setConnectorRecord(int index, int record, int second);
    void refreshConnectors(int second);
    // Takes the item's finished parts (takeParts) and the values its parameters and options hold; reason 6
    // (a development for the job) makes the item developed.
    void takePartsFromItem(Item* developed, int takeParts, int reason);
    // The seams measure their lengths again.
    void resetAttachmentTotals();
    // The usable sheet length of the blank list (sectionLength); the list is made when there is none.
    void setBlankLength(double length);

    // --- ItemOwner
    String name() const override { return itemName; }
    String description() const override { return extraText; }
    int settingWord() const override { return centreLineRadius; }
    int drawingModeWord() const override { return itemValue; }
    int itemKind() const override { return itemType; }
    void materialAndGauge(int& m, int& g) const override;
    void linerMaterialAndGauge(int& m, int& g) const override;
    int linerSide() const override { return linerChoice; }
    void secondMaterialAndGauge(int& m, int& g) const override;
    bool isDoubleWalled() const override { return secondPassEnabled != 0; }
    int passSide(int pass) const override { return pass == 1 ? secondPassSide : firstPassSide; }
    int passValue(int pass) const override { return pass == 1 ? secondPassValue : firstPassValue; }
    bool passSidesEqual() const override { return firstPassSide == secondPassSide; }
    double connectorLength(int referenceNumber, int side) const override;
    bool connectorReference(int referenceNumber, int side, ConnectorReferenceFacts& out) const override;
    void resetConnectorMode(int referenceNumber, int side) override;
    bool seamReference(int referenceNumber, int side, SeamReferenceFacts& out) const override;
    void addConnector(int type, const char* label, int mode) override;
    int changeConnectorType(int index, int type, const char* label, int force) override;
    void addDamper(int connectorNumber, const char* label) override;
    void setSilencer(int a, int b, int c) override;
    void addSeam(int kind, int number, const char* label) override;
    void clearConnectorStrips() override;
    int connectorStripCount() const override { return markers.count(); }
    void addConnectorStrip(const ConnectorStrip& strip) override;
    bool connectorStrip(int i, ConnectorStrip& out) const override;
    const NotchElement* notchTemplate() const override { return notchMark; }
    bool splitsPaths() const override { return splitPaths != 0; }
    // Without a specification table: the side-0 connectors take the sizes of their declarations and
    // lose the sizes given by hand. Answers 0 (no specification applied).
    int applySpecification(int useSpecification) override;
    void updateConnectorPositions(int side) override { refreshConnectors(side); }
    void refreshAttachmentPositions() override {}
    void refreshParameterAttachment() override {}
    bool usableSheetLength(double& out) const override;
    void setBlankDivision(int count, double remainder) override;

    // --- CostedItem
    void largestConnectionSize(double& width, double& depth) const override;
    int connectionShapeKind() const override { return measures.connectionShapeKind; }
    double itemMeasure() const override { return measures.itemMeasure; }
    double areaMeasure() const override { return measures.areaMeasure; }
    double weightMeasure() const override { return measures.weightMeasure; }
    double metalWeight() const override { return measures.metalWeight; }
    double copiedParameter(int n) const override;
    bool connectionSizes(int n, double& first, double& second) const override;
    double secondLength() const override;
    bool appliesTo(int code) const override;
    int costedMaterial() const override { return material; }
    int costedGauge() const override { return gauge; }

    // --- FormRecord: the members the record form panel edits (JobItemForm.cpp)
    String* textField(int fieldId) override;
    int* intField(int fieldId) override;
    double* doubleField(int fieldId) override;
    double* anglePair() override { return angles; }
    std::vector<double>& storedParameters() override { return parameterValues; }
    int* lockFlag(int lockTable, int entry) override;
    int entryCount(int fieldId) override;
    int itemMode() const override { return mode; }
    int itemCategoryBits() const override { return categoryBits; }
    bool hasItemObject() const override { return item != nullptr; }
    bool offersField(int fieldId) override;
    bool wantsSecondPass() override;
    bool seamWanted(int entry) override;
    int orderParameters(int includeLocked) override;
    bool orderedParameter(int index, FormParameter& out) override;
    void storeParameterValues() override;
    void convertRadius(bool toCentre) override;
    double computedWeight() override { return measures.weightMeasure; }
    double computedArea() override { return measures.areaMeasure; }
    double partsLength() override;
    bool statusAllowed(int value) override;
    String statusText(int value) override;
    String choiceText(int fieldId, int value) override;
    void refreshConnectorPlacement() override { refreshConnectors(0); }
    void refreshStiffenerPlacement() override {}
    void clearAncillaryValues() override {}
    void copyMoneyValue(int fieldId) override;
    void updateCost() override {}
    void updateInstallationCost() override {}
    void updateFabricationCost() override {}
    int extraFieldCount() override { return 0; }
    Control* makeExtraFieldEditor(int, Window*, LayoutRule*, int) override { return nullptr; }

    Item* item = nullptr;                              // owned; none for part-file items
    String itemName;                                   // the item's name in the job
    String itemNumber;
    String extraText;                                  // a free text: the item's description
    DynPtrArray<Part> parts;                           // owned: the developed parts, in the item's order
    // The job parts, numbered from 1, and the references of their splits; owned. The part editor works on
    // these; the developed parts above move into them when the job records are completed.
    DynPtrArray<JobPart> jobParts;
    DynPtrArray<PartRef> partRefs;
    File* lockFile = nullptr;                          // owned: the edit lock on the item's file (EditLock)
    int32_t lockDepth = 0;
    DynPtrArray<SeamReference> seams;                  // owned, in the item's seam numbers (n is element n - 1)
    DynPtrArray<ConnectorReference> connectors;        // owned, in the item's end numbers
    DynPtrArray<SeamReference> secondPassSeams;        // the same declarations for the second pass
    DynPtrArray<ConnectorReference> secondPassConnectors;
    DynPtrArray<RolledShell> markers;                  // owned: the connector strips the last build collected
    DuctSplit* blankList = nullptr;                    // owned, or none: how straight runs are cut to sheets
    NotchElement* notchMark = nullptr;                 // owned, or none: the notch template edges are marked with
    int32_t splitPaths = 0;                            // items split the paths of their islands at steps
    int32_t categoryBits = 0;
    int32_t itemType = 0;                              // 10 makes the item's tolerances ten times finer
    int32_t patternNumber = 0;
    int32_t partCount = 0;
    int32_t material = -1;                             // material and gauge indices; -1 none
    int32_t gauge = -1;
    int32_t materialB = -1;                            // the second wall's material and gauge
    int32_t gaugeB = -1;
    int32_t linerChoice = 0;                           // thickness mode: 1 liner inside, 2 outside, else none
    int32_t linerMaterial = -1;
    int32_t linerGauge = -1;
    int32_t secondPassEnabled = 0;                     // double-walled: the second pass builds the other wall
    int32_t firstPassSide = 0;                         // inside (1) or outside word of each pass
    int32_t secondPassSide = 0;
    int32_t firstPassValue = 0;                        // stamped on the parts of a double-walled build
    int32_t secondPassValue = 0;
    int32_t centreLineRadius = 0;                      // the item's radii measure to the centre line
    int32_t itemValue = 0;                             // the drawing mode word the item reads
    int32_t mode = 0;                                  // 0 catalogue state, 1 developed for the job
    std::vector<double> parameterValues;               // the item's values as last taken
    std::vector<double> optionValues;
    JobItemMeasures measures;

    // What the record form edits beside the members above.
    String orderNumber;                                // field 17
    String notes;                                      // field 20
    String pallet;                                     // field 174
    String drawingFile;                                // field 492: a drawing that goes with the item
    int32_t specificationIndex = 0;                    // 1-based; 0 none
    int32_t status = 0;                                // 0 to 10
    int32_t statusHeld = 0;                            // fields 480 and 481; negative: undecided
    int32_t countChoice = 0;                           // field 29; -100000: not given
    double weight = 0;                                 // by hand while weightSet, else the computed one
    double area = 0;
    int32_t weightSet = 0;
    int32_t areaSet = 0;
    int32_t weightFixed = 0;                           // lock words of the weight, area and material
    int32_t areaFixed = 0;
    int32_t kind3001Fixed = 0;
    double moneyValues[3] = {0, 0, 0};                 // fields 218, 219 and 220, each with its second value
    double moneySecondValues[3] = {0, 0, 0};
    int32_t moneyFixed[3] = {0, 0, 0};
    int32_t workScope = 0;                             // field 236: 1 leaves out supply and fabrication, 2 erection
    int32_t costChoice = 0;                            // field 322
    int32_t costingFlag = 0;                           // set while costing decides fields 322, 328 and 329
    double extraFabricationTime = 0;                   // field 328
    double extraErectionTime = 0;                      // field 329
    double angles[2] = {-360.0, -360.0};               // field 386; -360: none
    int32_t extraIntA = 0;                             // field 359
    int32_t extraIntB = 0;                             // field 387
    int32_t itemFlag = 0;                              // field 411
    int32_t handedFlag = 0;                            // field 413
    int32_t printedState = 0;                          // field 446, three states
    int32_t reinforcedFlag = 0;                        // field 447

private:
    // The item object's parameter values, in parameter order, into parameterValues.
    void takeParameterValues();
    DynPtrArray<ConnectorReference>& connectorList(int second) { return second ? secondPassConnectors : connectors; }
    const DynPtrArray<ConnectorReference>& connectorList(int second) const
    {
        return second ? secondPassConnectors : connectors;
    }
};

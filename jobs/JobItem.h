#pragma once
// One catalogue item placed in a job: the item object it owns (none for part-file items), the flat parts it
// developed as job parts with the references of their splits, the attachments its item declared
// (connectors and seams for both pass sides, dampers, a silencer, splitter and air turn sets, a stiffener,
// an ancillary, a blank list, supports, connector strips), its insulation, material, quantity, its
// identification and costing settings, and its revision history.
//
// The stored form is JobItem::io (JobItemIo.cpp); the record names and merges in JobItemRecords.cpp; the
// queries the rest of the system asks in JobItemQueries.cpp; what the record form edits in
// JobItemForm.cpp; the splits of its parts and its insulation parts in JobItemParts.cpp.

#include "database/FormRecord.h"
#include "database/UnitCode.h"
#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "items/model/ItemOwner.h"
#include "jobs/EditLock.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/Insulation.h"
#include "tables/materials/CostedItem.h"
#include "tables/materials/CustomFields.h"

#include "foundation/Point3.h"

#include <cstdint>
#include <functional>
#include <vector>

class AirturnReference;
class Bitmap;
class CostLine;
class DrawContext;
class IntPoint;
class IntRect;
class AncillaryReference;
class Archive;
class ConnectorReference;
class DamperReference;
class Database;
class DatabaseMerger;
class DuctSplit;
class File;
class Item;
class JobPart;
struct JobItemOlderValues;
class NotchElement;
class Part;
class PartRef;
class ParameterSet;
class PartsListImport;
class RevisionHistory;
class RolledShell;
class SeamReference;
class SelectionSet;
class SilencerReference;
class SplitterReference;
class StiffenerReference;
class SupportReference;
class ValueHistory;
struct JobItemFacts;
class Window;

// Category bits of a job item (those of its item object, and 0x1 for part-file items).
enum : int32_t {
    JobCategoryPartItem = 0x1,
    JobCategoryRectangular = 0x2,
    JobCategoryRound = 0x4,
    JobCategoryOval = 0x8,
    JobCategoryNonDuct = 0x10,
    JobCategoryRunTimeParameters = 0x20,   // its section bits come from its connectors
    JobCategoryNamedOnly = 0x40,
    JobCategoryKeepsParts = 0x80,          // takes its parts as sections of its first part
    JobCategoryRoundAlternative = 0x100,
    JobCategoryMask = 0x19E                // the bits that give an item a category
};

// Item types (itemType).
enum : int32_t {
    ItemTypeOlder = 4,        // only in older records; read as the item object's kind
    ItemTypeNotMade = 7,      // neither fabricated nor erected
    ItemTypeModelOnly = 9,
    ItemTypeNoParts = 10      // takes no parts from its item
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

class JobItem : public Persistent, public EditLock, public ItemOwner, public CostedItem, public FormRecord {
public:
    static constexpr int32_t TypeId = 3180996;

    JobItem();
    // Releases its edit lock, then deletes its item object, records and lists.
    ~JobItem() override;
    JobItem(const JobItem&) = delete;
    JobItem& operator=(const JobItem&) = delete;

    // --- copies (JobItem.cpp)
    // Becomes equal to the other. With clone its own parts and part references go and clones of the
    // other's come; without it the very same part and part-reference objects are taken over (the caller
    // gives up the other's ownership). The item object and the optional records are copied.
    void copyFrom(const JobItem& other, bool clone);
    JobItem* assign(const JobItem& other)
    {
        copyFrom(other, true);
        return this;
    }

    // --- stored form (JobItemIo.cpp)
    int32_t typeId() const override { return TypeId; }
    // Nine parts: parts; attachments; file and numbers; texts and costing; gauge, times and optional
    // records; value lists and custom values; material, type and further records; the item object; the
    // part references. Older records are converted after the read.
    int io(Archive& archive) override;
    // What a catalogue browser needs: parts 3 to 8 without parts, attachments or value lists.
    int ioSummary(Archive& archive);
    int endIo(Archive& archive) override { return ioSummary(archive); }

    // --- database references (JobItemRecords.cpp)
    // Direction 1 (before writing) stores the names of the records the indices name; direction 2 (after
    // reading) finds the indices again by those names (-1 for a name not found).
    void bindRecordNames(int direction, bool withSpecification, bool withCost);
    // Every record the item uses copied through the merger, its index rewritten in place. Answers 1.
    int remapRecords(DatabaseMerger& merger, bool withSpecification, bool withCost);

    // Takes the item object (deleting the one held) and becomes its owner.
    void setItem(Item* newItem);
    Item* heldItem() const override { return item; }
    Part* firstJobPartGeometry() const override;
    // The name, or "item number (name)" when there is an item number of its own.
    String fullName() const;
    // Sets mode and answers the previous one. Back to 0 (the catalogue state) the developed parts go, and
    // the material, gauge, specification and item number are cleared.
    int setMode(int value);
    int setMaterialChosenByHand(int value);

    // --- queries (JobItemQueries.cpp)
    int hasOwnParts() const;
    // Takes a material and gauge of its own: not given its sections by its connectors, and an item object,
    // a material chosen by hand or flat parts of its own to cut.
    int usesMaterial() const;
    int isExcludedFromCutting() const { return excludedFromCutting; }
    // Answers 1 when the flag now equals the value.
    int setExcludedFromCutting(int value);
    // Report filters: 1 not excluded, 2 excluded, 3 every item.
    int isSelectedByCuttingFilter(int filter) const;
    int includesSupply() const;
    int includesFabrication() const;
    int includesErection() const;
    // all: every bit of bits set; otherwise any.
    int hasCategory(int bits, bool all) const;
    int isPartItem(bool all = true) const { return hasCategory(JobCategoryPartItem, all); }
    int hasCategory32(bool all = true) const { return hasCategory(JobCategoryRunTimeParameters, all); }
    int isRectangular(bool all = true) const { return hasCategory(JobCategoryRectangular, all); }
    int isRound(bool all = true) const { return hasCategory(JobCategoryRound, all); }
    int isOval(bool all = true) const { return hasCategory(JobCategoryOval, all); }
    int isNonDuct(bool all = true) const { return hasCategory(JobCategoryNonDuct, all); }
    int keepsParts(bool all = true) const { return hasCategory(JobCategoryKeepsParts, all); }
    int isRoundAlternative(bool all = true) const { return hasCategory(JobCategoryRoundAlternative, all); }
    // What chooses the catalogue of the item's record fields.
    JobItemFacts fieldFacts() const;
    // The item's own choice of record fields (a copy is kept; null drops it).
    void setOwnFields(const SelectionSet* fields);
    // The category bits that give a category (0x19E).
    int maskedCategoryBits() const { return categoryBits & JobCategoryMask; }
    int hasCategoryBits() const { return maskedCategoryBits() != 0; }
    int hasNoCategory() const { return categoryBits == 0; }
    // The first of 0x100, 0x2, 0x4, 0x8, 0x10 that is set; 0 none.
    int mainCategory() const;
    // The connector section code of the main category: 1 rectangular, 2 round, 3 oval, else 0.
    int sectionType() const;
    int categoryForAttachment(int kind, int index) const;
    int specificationClass() const;
    // The names of the set bits joined by "/"; message 162 when none.
    static String categoryText(int bits);
    String categoryName() const { return categoryText(categoryBits); }
    // A negative type (scope): the item's own.
    String itemTypeName(int type) const { return itemTypeText(type < 0 ? itemType : type); }
    String workScopeName(int scope) const { return workScopeText(scope < 0 ? workScope : scope); }
    static String itemTypeText(int type);
    static String workScopeText(int scope);
    int allowsItemType(int type) const;
    // The cost record's name; "*stored name*" for a stored name not found; message 38 otherwise.
    String costName() const;
    int costRecordCode() const;
    // The item object's cost measure (0 without an item object); itemMeasure() is the one costing last
    // took.
    double itemObjectMeasure() const;
    // 0 when a part would go negative, or what the level asks is missing (0 quantity, 1 material and
    // gauge, 2 an item number).
    int isComplete(int level) const;
    double priceAllowance() const { return attachmentParameters.extraAmount; }
    double netCost();
    // The costing records the item names but that give no value, listed and asked about (Yes goes on);
    // 1 when none is missing, 0 without a window.
    int checkCostSetup(Window* window);

    // --- item files (ItemFile.cpp)
    // The item with the records it uses behind it as a database block.
    int saveToFile(const char* path, int archiveOptions);
    // nameFromFile: the records the file adds carry the file's name. fileRecords sees the file's records
    // before they are merged into the current database.
    int loadFromFile(const char* path, int archiveOptions, int loadFlags, bool nameFromFile,
                     const std::function<void(Database&)>& fileRecords = nullptr);
    int loadSummaryFromFile(const char* path, int archiveOptions, int loadFlags);
    // Load flags: 0x1 names from the path, 0x2 brought up to date from its item object.
    void afterLoad(int loadFlags, const char* path, bool fromFile);
    void setNamesFromPath(const char* path, bool nameOnly);
    void setIconPath(const char* picture, const char* itemFilePath);
    // The picture file that shows the item; empty when none exists. exists, when given, answers for the
    // file system (a list that read its folder once).
    String iconPath(const char* itemFilePath, const std::function<bool(const char*)>& exists = nullptr) const;
    int isInCollection(bool collection, bool calculated) const;
    // The job item's custom values from the database's item field definitions: anew, or brought in step.
    void syncCustomValues(bool rebuild);
    // Each part's output copy as a DXF drawing: base.DXF for one part, base-1.DXF ... for more.
    // Answers the number of files written.
    int exportPartsDxf(const char* basePath, int dxfOptions);
    // The item drawn into rect (ItemThumbnail.cpp): a double frame yellow while a part is unchecked, red
    // with a fault; its picture, else its first part; the glyphs of the faults from the bottom left.
    // Answers 1 when something was drawn.
    int drawThumbnail(DrawContext& target, const IntRect& rect, Colour background, bool useIconPath);
    // A bitmap compatible with the context (the screen's without one), or null when nothing was drawn.
    Bitmap* makeThumbnail(const IntPoint& size, Colour background, DrawContext* context, bool useIconPath);

    // --- what the job asks of costing (answers of the item's own records until costing lands)
    // Number 0 in every revision.
    int isUnnumbered() const { return (categoryBits & JobCategoryRunTimeParameters) && itemType == ItemTypeNotMade; }
    // Costing-state transitions 1 to 0, 0 to 1, and any but 1 to 2; 1 when it changed.
    int setState(int state);
    // Equal for a compact job file: settings, records and the item object's values (with scales: the
    // attachment scale factors too). Numbers, quantities and the texts a link carries are not compared.
    bool equals(const JobItem& other, bool withScales) const;

    // --- costing (JobItemCosting.cpp). The costing engine installs itself at start-up (JobItemServices.h)
    // and fills the cost record; until it does nothing is computed and the figures read 0. The cost
    // basis, classes and groups are the item's own.
    // Recomputes every unlocked slot of the cost record, adding the breakdown under parent when given.
    void computeCosts(CostLine* parent);
    // The sum of the cost parts the mask selects (1 material, 2 insulation, 4 fabrication, 8
    // installation) with the mark-ups its high bits select, per cost unit; lines under parent.
    double addCostLines(uint32_t mask, CostLine* parent);
    // One cost part of the record, with every mark-up or none; insulation is 0 unless it is costed apart.
    double materialCost(bool withMarkups) const;
    double insulationCost(bool withMarkups) const;
    double fabricationCost(bool withMarkups) const;
    double installationCost(bool withMarkups) const;
    // The cost record's by-measure flag once decided; while undecided, whether the pattern is a measured one.
    int costByMeasure() const;
    // Stores the undecided flag as costByMeasure answers it; answers the flag.
    int decideCostByMeasure();
    // 0x100 (length) when costed by measure, else 0x50000 (count).
    UnitCode costUnit() const;
    // A per-metre amount on a piece-costed item times the measure, a per-piece amount on an item costed
    // by measure over it; unchanged otherwise or for a measure of 0.
    double toCostBasis(double amount, bool amountIsPerMetre) const;
    // The labour layers' applicability code: 3 always, 1 a made item, 2 an excluded one.
    int labourApplies(int code) const;
    int isFittingRateItem() const { return isState1() && !isMeasuredPattern(); }
    // The job priced the item through its measure copy (costValueB, which the job sets to 1 for that).
    bool hasDerivedCosts() const { return costValueB == 1; }
    bool canBeRateItem() const;
    // The cost table's equivalent length of the item's main category in millimetres (inches); 0 when off.
    double fittingEquivalentLength() const;
    // "Item name [x quantity]", or with the measure and the run's length when costed by measure.
    String estimateText() const;
    // 1 when the other item would be costed the same (optionally with the same factors and held amounts).
    int hasSameCosting(const JobItem& other, bool compareFactors) const;
    double area() const;
    double totalWeight() const;
    double insulationArea() const;
    double cuttingTime() const;
    double fabricationTime() const;
    double installationTime() const;
    double connectorsFabricationTime() const;
    double stiffenersFabricationTime() const;
    double airturnsFabricationTime() const;
    double supportFabricationTime() const;
    double connectorsInstallationTime() const;
    double stiffenersInstallationTime() const;
    double supportInstallationTime() const;
    double insulationExtraTime() const;
    // The factor of the item's difficulty record; 1.0 for the none record.
    double difficultyFactor() const;
    // The cost measure in metres (feet), from the measure costing last took.
    double measureInLargeUnits() const;
    // A unit amount (per piece, or per metre when costed by measure) for the whole quantity.
    double quantityCost(double unitAmount) const;
    // A total back to the unit amount; the total unchanged when the divisor is 0.
    double unitCost(double total) const;
    // A job item that carries only a typed-in cost: the same items that stay unnumbered.
    int isFixedCostItem() const { return isUnnumbered(); }
    int isState1() const { return costState == 1; }
    // 0 to 9: rectangular 0/1, round 2/3, oval 4/5 (measured first), other 6, excluded 7, fixed cost 8,
    // the round alternative 9.
    int costClass() const;
    // Of a class, or -1 for the item's own.
    String costClassName(int costClassValue) const;
    // The name of a class that does not depend on the item (all but 7, the supplier's).
    static String costClassText(int costClassValue);
    // 1 excluded, 2 fixed cost, 0 the others.
    int costGroup() const;
    static String costGroupName(int group);

    // --- revisions
    void recordAddition(int revision, double costChange, int flag);
    void recordRemoval(int revision, double costChange, int flag);
    int isAbsentInRevision(int revision) const;
    int isPresentInRevision(int revision) const { return !isAbsentInRevision(revision); }

    // --- texts written in the parts (JobItemPartTexts.cpp)
    // Marks every text of the parts with the attribute the database's text mapping gives it (its prefix cut
    // off); answers how many got one. 0 while the mapping is switched off.
    int matchPartTexts();
    // Gives each marked text's value to its attribute and removes the text (an island left empty goes
    // too); material and gauge resolved from what the texts said. 1 when any text was applied.
    int applyPartTexts(bool nameAsTyped);
    // One attribute (0 to 13) from a text, trimmed; 1 when applied. Numbers are read with '.'.
    int applyAttribute(JobPart* part, const String& text, int attribute);
    // The part naming: the text that names the item, removed unless kept, then its fields. 1 when a
    // naming text was found; 0 while the naming is switched off.
    int nameFromPartTexts(bool nameAsTyped);
    // The naming fields of the text into their attributes; 1 when any was applied.
    int applyNameFields(bool nameAsTyped, const String& text);

    // --- parts and their splits (JobItemParts.cpp)
    // The part at index gives way to the sections (their geometries taken, the list emptied): its identity
    // and geometry go into a new part reference, which takes the extras. Refused (0) for a missing or
    // foreign part, a part with pieces placed, or an unlimited part cut into several. With fitToSheet each
    // section is turned to fit the first sheet of its gauge, where a turn makes it fit.
    int replacePartWithSections(int index, DynPtrArray<Part>& sections, DynPtrArray<Persistent>* extras,
                                int fitToSheet);
    // Undoes the split at refIndex, after every later split built on it; answers the restored part, or
    // none (no such reference, no section left, or a section with pieces placed).
    JobPart* restorePart(int refIndex);
    // Whether restorePart of the reference would succeed: it exists and has sections, none with pieces
    // placed.
    int canRestorePart(int refIndex) const;
    // Appends the parts of the newest reference numbered so; answers how many.
    int partsOfRef(int number, DynPtrArray<JobPart>& list) const;
    // Every part and part reference bound to this item after a read: owners, references, parents.
    void bindParts();
    // The insulation parts built again from the insulation record (JobItemParts.cpp): one per distinct
    // part shape when asked to make parts.
    void buildInsulationParts(int makeParts);

    // --- the item's declarations, and choosing records
    // The item declares its connectors, seams and dampers afresh; for each position that the old and the
    // new lists share, the new reference takes the user's choice (and the record when it was chosen or the
    // item is developed) and, for connectors, the size given by hand. The silencer keeps its record,
    // material and facing.
    void redeclareAttachments();
    // Width and height of connector declaration index: the item's values (or fallbacks) of the two
    // parameters it named; 0 by 0 without item object or declaration.
    void connectorSize(int index, double& width, double& height) const;
    int connectorCount(int second) const;
    // Connector index (0-based) of the side-0 list, or the second-pass list with second set.
    ConnectorReference* connectorRef(int index, int second) const;
    SeamReference* seamRef(int index, int second) const;
    // Unless the user chose it, the record becomes record (-1 keeps it); with the takeoff settings' clearing
    // switch every record but pattern 837's becomes 0, chosen or not. The end takes the size of its
    // declaration.
    virtual void setConnectorRecord(int index, int record, int second);
    void refreshConnectors(int second);
    // Takes the item's finished parts (takeParts) as job parts, their seam allowances raised and equal parts
    // merged (category 0x80: as the new sections of its first part), and the values its parameters and
    // options hold; reason 6 (a development for the job) makes the item developed. (JobItemDevelopment.cpp)
    void takePartsFromItem(Item* developed, int takeParts, int reason);
    // The seams measure their lengths again.
    void resetAttachmentTotals();
    // The usable sheet length of the blank list (sectionLength); the list is made when there is none.
    virtual void setBlankLength(double length);

    // --- development (JobItemDevelopment.cpp)
    // A catalogue-state item (or one of category 0x20) is refreshed from its item object; a developed one
    // has its declarations refreshed. With build the item object validates and develops its parts, which
    // the job item takes. 1 when done (the item is then developed); 0 for a failed validation or
    // development, or a refresh that was refused, which leaves the parts as they were.
    int recalculate(int build, int refreshDimensions, int takeSpecificationDefault);
    int rebuild() { return recalculate(1, 1, 1); }
    // --- the parts list (JobItemDevelopment.cpp). set: a new empty list when on, none when off.
    void setPartsListActive(int on);
    // A new active list whose template row holds the item's name and its unlocked option and dimension
    // values, in the order a row gives them back.
    void startPartsList();
    // Row index of the list into the item: the item takes the row's name, its option values go to the
    // unlocked options in order, its dimensions to the unlocked parameters in display order; the list's
    // area, weight, alias, order and CAD block columns to the job item. With rebuild and any value given the
    // rebuild answers; otherwise 1. 0 and nothing changed without an item object, in catalogue state, with
    // the list off or none, or for a row outside the list.
    int applyPartsListRow(int index, int rebuild);
    // For an item in catalogue state: the item-derived fields and the attachment lists afresh. 0 without
    // an item object or for a developed item.
    int refreshFromItem(int applySpecificationToo, int useRememberedSize);
    // For a developed item: the attachment lists afresh. 0 without an item object or in catalogue state.
    int refreshDeveloped();
    // The counted attachment lists follow the item object's counts.
    void syncSplitters();
    void syncAirturns();
    void syncStiffeners();
    void syncLengthRecord();
    // The length record's full sections and remainder as the development divides the item's length,
    // without developing it; nothing without a length record or an item object.
    void refreshExtraReference();
    void syncAncillary();
    // One developed part, merged into an equal part of the same material, gauge and limit when there is
    // one (the geometry is then deleted). Answers the index of the part that holds it; -1 without geometry.
    int addPart(Part* geometry, int partMaterial, int partGauge, int perItemCount = 1, int isUnlimited = 0,
                int markChecked = 0);
    // A part found on a stored sheet of an older job: one piece of it taken. Answers its index.
    int addSheetPart(Part* geometry, int partMaterial, int partGauge);
    // The item object's pattern is one of the measured runs.
    int isMeasuredPattern() const;

    // --- quantities (JobItemDevelopment.cpp)
    int isSingleCountPart() const;
    int isSingleUnlimitedPart() const;
    // A single unlimited part: the item count follows what the nests placed.
    void refreshQuantity();
    // After nests took or gave back pieces of the parts: the item's counts follow. Answers whether the
    // item changed.
    int refreshNestedState();
    int piecesToNest() const;
    int kind6Pieces() const;
    int totalPieces() const;
    // Every placed piece given back; remaining = perItem x quantity.
    void resetPartQuantities();
    int perItemSum(int insulationParts) const;
    int formedPieces() const;
    // Keeps the formed parts apart (or not) and gives every developed part's forming record the kind that
    // goes with it, so the lathe output sees the change without a new development.
    void setFormedPartsApart(int apart);
    int hasUnlimitedPart() const;
    // Placed pieces of the parts whose kind bit is in the mask (2 kind-6 nestable parts, 1 the others).
    int partQuantity(int kindMask) const;
    // The item count changed by delta, every part's remaining count with it; refused (0, nothing changed,
    // told when a window is given) when a part would go below 0.
    int changeQuantity(int delta, Window* window);
    // 0 when a part of the kind (insulation or not) has pieces placed in exactly the current material.
    int materialIsFree(int insulationParts) const;
    // The parts of the old material and gauge (or of none) take the new pair; the dampers' gauges follow
    // a change of material. Answers 1.
    int changeMaterial(int newMaterial, int newGauge);
    // bits: the fault bits of the checked parts (bit 0x1 only with keepCheckedBit); 1 when every part
    // is checked.
    int partsCheckSummary(int& bits, int keepCheckedBit) const;
    double cutLength() const;
    // The length of the seam edges that belong to seam reference seamIndex (1-based), of every seam edge
    // for 2147483647, times the parts' per-item counts.
    double seamLength(int seamIndex) const;
    // The indices of the parts that fit no sheet of their material. With showDialog and a window the
    // oversize dialog treats them first (unattended: splits them without asking), and only those it left
    // are answered. Answers whether any index was answered.
    int findUnfitParts(std::vector<int32_t>& indices, int showDialog, Window* window, int unattended);
    // The item's trial: copies of its finished parts as parts of this item's material and gauge, those
    // that fit no sheet listed by index.
    bool partsTooLarge(const DynPtrArray<Part>& tried, std::vector<int32_t>& indexes) override;

    // --- choosing records and sizes (JobItemAttachments.cpp). The record setters that a specification
    // calls are virtual so that a test can watch the order it calls them in.
    // Unless fixed, the seam takes the record and measures its length again.
    virtual void setSeamRecord(int index, int record);
    // With splitter (air turn) sets, unless fixed; without an item object or sets the record becomes 0.
    virtual void setSplitterRecord(int index, int record);
    virtual void setAirturnRecord(int index, int record);
    void setAncillaryValue(double value);
    // Unless fixed, the ancillary reference (when there is one) takes the record.
    virtual void setAncillaryRecord(int record);
    // Unless fixed, the shell's second seam (a round or oval shell's own seam) takes the record.
    virtual void setSecondSeam(int index, int record);
    // Unless fixed or record is -1 the damper takes the record; its size follows the connector it names.
    virtual void refreshDamper(int index, int record);
    virtual void takeDamperDefault(int index);
    // The support reference (when there is one) takes the record unless fixed; 0 while the takeoff
    // settings clear support records (patterns but 838). Its spacing: the duct's size and the item's
    // length taken again, then, unless fixed, the spacing (0 under the same switch), and the count.
    virtual void setSupportRecord(int record);
    virtual void setSupportSpacing(double spacing);
    // A specification leaves the gauge alone while it is fixed (kind 3001's flag).
    bool keepsGauge() const { return kind3001Fixed != 0; }
    // The item is cut into sections: it holds its blank list, an item object and item type 2, 3 or 6.
    bool hasLengthRecord() const;
    // The silencer's sizes are the item's values of the three parameters it names.
    void refreshSilencer();
    virtual void setStiffenerValue(int index, double value);
    virtual void setStiffenerCount(int index, int count);
    // Unless fixed the stiffener takes the record; the first one then lists its end sizes afresh.
    virtual void setStiffenerRecord(int index, int record);
    void refreshStiffeners();
    // With fix the references are marked fixed.
    void clearConnectorRecords(int fix);
    void clearSeamRecords(int fix);
    void clearStiffeners(int fix);
    // Among connectors with sizes given by hand: the size whose larger side is largest, the widest, the
    // largest width and height taken apart, and the largest width + height of a type (0 any).
    Size largestFixedConnectorSize() const;
    Size widestFixedConnectorSize() const;
    Size maxFixedConnectorSize() const;
    Size largestConnectorSizeOfType(int type) const;
    // Over the connectors the seam spans, the size whose larger side is largest.
    Size seamSize(int index) const;
    Size connectorOffsets(int index) const;
    // The size a specification row of the attachment kind reads (2000 a connector, 2001 a seam, 3006 an
    // air turn ...), as a rule turned so that the width is not the smaller side.
    Size attachmentSize(int kind, int index) const;
    // The fixed flag a specification must leave alone; null when the reference is absent or the kind is
    // not listed (the length record, 3014, only for index 0).
    int32_t* attachmentFixedFlag(int kind, int index);
    // The offsets of connector index (negative: the item's default one) kept as the remembered connector
    // size, and written into the default declaration's parameters where they are not locked.
    void rememberConnectorSize(int index);
    void applyRememberedConnectorSize();
    // An item the user has just finished for the job: with the take-off switch on, its default connector's
    // size is the one the next item starts with, kept in TAKEOFF.BRX so that it outlives the session.
    // 1 when a new size was kept.
    int keepLastUsedConnectorSize();
    void setMarkerValue(int index, double value);
    // The seam reference of a seam number (a girth piece's edge) that names a seam record; null for none
    // or a negative number.
    const SeamReference* seamOfNumber(int32_t number) const;
    // What the record of connector i (0-based) adds to the duct at its end: its allowance; 0 without the
    // reference or a connector table.
    double connectorRecordAllowance(int i) const;
    // The supports along the run: the run's length (the support reference made when missing) and, with
    // net, less the allowances of the first two connectors' records; the spacing, plus those allowances
    // unless raw or 0; how many and where (i from 0, positions from the run's start). A spacing of 0 or
    // less gives no supports.
    void setSupportLength(double value);
    double supportLength(bool net) const;
    double supportSpan(bool raw) const;
    int supportCount() const;
    double supportPosition(int i) const;
    // Support i's record number (0 for no such support) and its values: k 0 the position, 1 and 2 the
    // duct's two sizes; 0 for any other.
    int supportKindOf(int i) const;
    double supportValue(int i, int k) const;
    // A support reference, an item object and item type 2, 3 or 6.
    bool hasSupportLength() const;
    // The length record is the support reference (the record the stored form keeps in its place). Its
    // mode is the record, its value the spacing: both as setSupportRecord and setSupportSpacing choose
    // them, the refresh taking the first connector's offsets and section type and the item measure. The
    // reset sets record and spacing to 0 and, with fix, marks the reference fixed.
    void setLengthRecordMode(int mode);
    void refreshLengthRecord(double value);
    void resetLengthRecord(int fix);

    // --- ItemOwner
    String name() const override { return itemName; }
    String description() const override { return extraText; }
    int settingWord() const override { return centreLineRadius; }
    void setSettingWord(int value) override { centreLineRadius = value; }
    int drawingModeWord() const override { return itemValue; }
    int itemKind() const override { return itemType; }
    void materialAndGauge(int& m, int& g) const override;
    // The lining of the thickness mode: the insulation's material and gauge, and its side.
    void linerMaterialAndGauge(int& m, int& g) const override;
    int linerSide() const override { return insulation.side; }
    void secondMaterialAndGauge(int& m, int& g) const override;
    bool isDoubleWalled() const override { return secondPassEnabled != 0; }
    int passSide(int pass) const override { return pass == 1 ? secondPassSide : firstPassSide; }
    int passValue(int pass) const override { return pass == 1 ? secondPassValue : firstPassValue; }
    bool passSidesEqual() const override { return firstPassSide == secondPassSide; }
    double connectorLength(int referenceNumber, int side) const override;
    bool connectorReference(int referenceNumber, int side, ConnectorReferenceFacts& out) const override;
    void resetConnectorMode(int referenceNumber, int side) override;
    void setConnectorQuantity(int referenceNumber, int side, int quantity) override;
    void swapConnectorSizes(int a, int b, int side) override;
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
    // The current database's specification record of the item: the none record for 0, an empty slot or
    // a database without the table. (SpecApplication.cpp)
    const ParameterSet& specification() const;
    // With useSpecification and a specification named, applies it (applyToJobItem, SpecApplication.h) and
    // answers 1 when every look-up found a row, else 0. Otherwise the side-0 connectors take the sizes of
    // their declarations and lose the sizes given by hand, the dampers and the silencer their sizes, and
    // the answer is 0.
    int applySpecification(int useSpecification) override;
    void recordCategory(int category) override { categoryBits = category; }
    void updateConnectorPositions(int side) override { refreshConnectors(side); }
    void refreshAttachmentPositions() override {}
    void refreshParameterAttachment() override {}
    bool usableSheetLength(double& out) const override;
    void setBlankDivision(int count, double remainder) override;
    void setUsableSheetLength(double length) override;
    void clearBlankPieces() override;
    void addBlankPiece(const BlankPieceFacts& piece) override;
    int blankPieceCount() const override;
    bool blankPiece(int i, BlankPieceFacts& out) const override;
    void setBlankPieceEdges(int i, int seam1, int kind1, int seam2, int kind2) override;
    // The damper references whose record the damper table holds: its holes and blade, the blade's gauge the
    // one of the item's material nearest the record's thickness.
    int damperReferenceCount() const override;
    bool damperReference(int n, DamperReferenceFacts& out) const override;
    // The silencer table's pieces for the silencer's sizes: the closing pieces (kind 5) of the table's own
    // material and gauge, the length pieces (6) of the silencer's material at the gauge nearest their
    // thickness, the facings (7) of the material of that name holding their thickness.
    void silencerParts(std::vector<SilencerPartFacts>& out) const override;
    // The positions of the stiffener: where each crosses the duct, its end, and its tie bars on the two
    // sides as the hole rows of the two selectors.
    int stiffenerPositionCount() const override;
    // The splitter and air turn sets as the item's pieces read them (n 0-based).
    int splitterRecordIndex(int n) const override;
    int airturnRecordIndex(int n) const override;
    void setAirturnSizes(int n, double x, double y, double angle, double s) override;
    void switchOffAirturns(int n) override;
    bool stiffenerPosition(int i, StiffenerPositionFacts& out) const override;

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
    int* referenceIndex(int fieldId, int entry) override;
    int referenceKind(int fieldId, int entry) override;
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
    // The form's status is the item type.
    bool statusAllowed(int value) override { return allowsItemType(value) != 0; }
    String statusText(int value) override;
    String choiceText(int fieldId, int value) override;
    void refreshConnectorPlacement() override { refreshConnectors(0); }
    void refreshStiffenerPlacement() override {}
    void clearAncillaryValues() override {}
    void copyMoneyValue(int fieldId) override;
    void updateCost() override { computeCosts(nullptr); }
    void updateInstallationCost() override { computeCosts(nullptr); }
    void updateFabricationCost() override { computeCosts(nullptr); }
    // The item's custom field values; the editor is that of the value numbered number.
    int extraFieldCount() override;
    Control* makeExtraFieldEditor(int number, Window* parent, LayoutRule* rule, int controlId) override;

    // --- the records and lists it owns
    DynPtrArray<PartRef> partRefs;                     // the references of split parts
    DynPtrArray<JobPart> parts;                        // the job parts, numbered from 1
    DynPtrArray<SeamReference> seams;                  // in the item's seam numbers (n is element n - 1)
    DynPtrArray<ConnectorReference> connectors;        // in the item's end numbers
    DynPtrArray<SeamReference> secondPassSeams;        // the same declarations for the second pass
    DynPtrArray<ConnectorReference> secondPassConnectors;
    DynPtrArray<SplitterReference> splitters;          // one per splitter set of the item
    DynPtrArray<AirturnReference> airturns;            // one per air turn set
    DynPtrArray<RolledShell> markers;                  // the connector strips the last build collected
    DynPtrArray<StiffenerReference> stiffeners;        // at most one
    DynPtrArray<DamperReference> dampers;
    AncillaryReference* ancillary = nullptr;           // while the main category is a duct section
    SilencerReference* silencer = nullptr;
    DuctSplit* blankList = nullptr;                    // how straight runs are cut to sheets (the supports slot)
    SupportReference* supportReference = nullptr;      // the supports along a measured run
    RevisionHistory* revisionHistory = nullptr;        // made by the first recorded change
    PartsListImport* partsListRows = nullptr;
    SelectionSet* ownFields = nullptr;                 // the record fields its forms show; null: the window's
    NotchElement* notchMark = nullptr;                 // not stored: the notch template edges are marked with
    Item* item = nullptr;                              // none for part-file items

    // --- texts
    String cadBlock;
    String folder;                                     // of the item file, with its '/'
    String fileName;                                   // without folder and extension
    String itemNumber;
    String itemName;                                   // the item's name in the job
    String itemReference;                              // how a text import named the item
    String orderNumber;                                // field 17
    String extraText;                                  // a free text: the item's description
    String notes;                                      // field 20
    String spareText;                                  // kept, never interpreted
    String storedIconPath;                             // as short as it can be (setIconPath)
    String pallet;                                     // field 174
    // Names of the records the indices below name, kept for storing.
    String specificationName;
    String supplierItemName;
    String supplierName;
    String fabricationTimeName;
    String erectionTimeName;
    String storedCostName;                             // the cost record's (costName() shows it)

    // --- numbers
    int32_t sourceJobIndex = -1;                       // the merged job header it came from; -1 none
    int32_t groupNumber = 1;
    int32_t sequenceNumber = 0;
    int32_t supplierIndex = 0;                         // 1-based; 0 none, -1 a stored name not found
    int32_t supplierItemIndex = 0;
    int32_t fabricationTimeIndex = 0;
    int32_t erectionTimeIndex = 0;
    int32_t costValueA = 0;
    int32_t costValueB = 0;                            // 1: priced through the measure copy
    int32_t costState = 0;                             // 0, 1 or 2
    double extraFabricationTime = 0;                   // field 328, in extraFabricationTimeUnit
    double extraErectionTime = 0;                      // field 329
    UnitCode extraFabricationTimeUnit = UnitCode(0x20100);
    UnitCode extraErectionTimeUnit = UnitCode(0x20100);
    int32_t mergedIndexA = 0;                          // the fabrication rate (the cost table's first list)
    int32_t mergedIndexB = 0;                          // the erection rate (its second list)
    AttachmentParameters attachmentParameters;
    int32_t workScope = 0;                             // field 236: 1 leaves out supply and fabrication, 2 erection
    std::vector<double> optionValues;                  // the item object's values as last taken
    std::vector<double> parameterValues;
    std::vector<double> legacyValues;                  // kept from older imports
    // Not stored: what the older estimate import knew of the item (its three dimensions, the number of
    // the item file it came from, 1 for the first, and that it came from an estimate).
    std::vector<double> legacyDimensions;
    int32_t partFileNumber = 1;
    int32_t estimateImport = 0;
    int32_t categoryBits = 0;
    int32_t material = -1;                             // material and gauge indices; -1 none
    int32_t gauge = -1;
    int32_t specificationIndex = 0;                    // 1-based; 0 none, -1 a stored name not found
    int32_t itemType = 0;                              // 0 to 10; 10 makes the item's tolerances ten times finer
    int32_t quantity = 0;
    int32_t blanks = 0;                                // 1 for items made from part files
    int32_t patternNumber = 0;
    int32_t materialExtraRecord = 0;
    int32_t sourceKind = 0;
    int32_t partCount = 0;                             // the highest part number given
    int32_t costIndex = 0;                             // 1-based; 0 none, -1 a stored name not found
    int32_t materialB = -1;                            // the second wall's material and gauge
    int32_t gaugeB = -1;
    int32_t insulationMaterialB = -1;                  // a pair among insulation materials
    int32_t insulationGaugeB = -1;
    int32_t kind3001Fixed = 0;
    int32_t costingFlag = 0;                           // set while costing decides fields 322, 328 and 329
    int32_t excludedFromCutting = 0;
    Insulation insulation;                             // also the lining of the thickness mode
    int32_t itemFlag = 0;                              // field 411
    int32_t itemValue = 0;                             // the drawing mode word the item reads
    int32_t extraIntC = 0;                             // 1: without item object, edited in the part editor
    int32_t mode = 0;                                  // 0 catalogue state, 1 developed for the job
    int32_t modeAtLoad = 0;
    int32_t materialChosenByHand = 0;
    int32_t separateFormedParts = 0;
    int32_t secondPassEnabled = 0;                     // double-walled: the second pass builds the other wall
    int32_t firstPassSide = 0;                         // inside (1) or outside word of each pass
    int32_t secondPassSide = 0;
    int32_t selectionValue = 0;
    std::vector<int32_t> extraValues;
    CustomFieldValues customValues;
    ValueHistory* rateHistory;                         // owned, never null
    int32_t serviceCode = -1;                          // from the shape when negative after a read
    int32_t reportCode = -1;
    int32_t terminalButton = 0;                        // barcode terminal numbers; 0 none
    int32_t terminalProduct = 0;
    int32_t serviceRecord = -1;                        // number of a service record; -1 none
    int32_t restoreExclusion = 0;                      // made for one costing: its supplier had no price
    int32_t supplierPriced = 0;                        // the last costing took the material from a supplier
    int32_t extraIntA = 0;                             // field 359
    int32_t extraIntB = 0;                             // field 387
    int32_t partsListActive = 0;

    // --- not stored: what the item model and the record form read beside the record
    int32_t splitPaths = 0;                            // items split the paths of their islands at steps
    int32_t firstPassValue = 0;                        // stamped on the parts of a double-walled build
    int32_t secondPassValue = 0;
    int32_t centreLineRadius = 0;                      // field 148: the item's radii measure to the centre line
    JobItemMeasures measures;
    String drawingFile;                                // field 492: a drawing that goes with the item
    int32_t statusHeld = 0;                            // fields 480 and 481; negative: undecided
    int32_t costChoice = 0;                            // field 322
    double angles[2] = {-360.0, -360.0};               // field 386; -360: none
    int32_t handedFlag = 0;                            // field 413
    int32_t printedState = 0;                          // field 446, three states
    int32_t reinforcedFlag = 0;                        // field 447
    // What the texts of one parse said of the material: from the item's own at its start.
    String parsedMaterialName;
    double parsedThickness = 0;

private:
    // The takeoff settings' support-clearing switch holds for this item.
    bool clearsSupportRecords() const;
    // The support reference (which must exist) takes the size and the item measure; unless fixed, the
    // spacing (0 under the clearing switch); then the count.
    void takeSupportSpacing(const Size& size, double spacing);
    // The parse's material name and thickness from the item's material and gauge (empty and 0 without).
    void startTextParse();
    // Material and gauge from the parse, when it named a material and a thickness above 0.
    bool resolveParsedMaterial(int32_t& materialOut, int32_t& gaugeOut);
    // The item object's parameter values, in parameter order, into parameterValues.
    void takeParameterValues();
    DynPtrArray<ConnectorReference>& connectorList(int second) { return second ? secondPassConnectors : connectors; }
    const DynPtrArray<ConnectorReference>& connectorList(int second) const
    {
        return second ? secondPassConnectors : connectors;
    }
    // The nine parts in the archive's direction; the summary read's differences where summary is set.
    void ioRecord(Archive& archive, JobItemOlderValues& older, bool summary);
    // The conversions of an older record and the fields derived after a read.
    void afterRead(const JobItemOlderValues& older, bool summary);
    // The service code a read derives from the shape for a negative one.
    int32_t serviceCodeFromShape() const;
};

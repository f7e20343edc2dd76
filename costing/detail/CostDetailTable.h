#pragma once
// The working copy of a job's costs that the cost detail sheet shows and edits: job items gathered into
// rows (one per item, or one per group of alike items), each row a copy of its first item's cost record
// with its own kind factors, spread factor, held flag and booked amount. The sheet's pages call it; it
// opens no window. Whatever must be asked or told during a distribution goes through DistributionPrompts.
//
// Rows and members are 0-based; an index outside them reads as no item and contributes 0. Nothing of it is
// stored; OK writes the rows' factors, held flags and booked amounts back into the job items.
//
// The cost record names the held flag extraFlag and the booked amount extraAmount; factors are material,
// fabrication, installation, insulation, then the spread factor.

#include "tables/components/AttachmentParameters.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Job;
class JobItem;

// Told (done, count) as rows are built; the sheet shows it in its status popup.
using CostProgress = std::function<void(int, int)>;

// Option words of the value operations (bits as AttachmentParameters' valuation reads them).
enum : unsigned {
    CostRaw = 0xffffff,          // with extras, no percentage, no factor
    CostAll = 0xfffffff,         // with extras, every percentage and factor
    CostNoSpread = 0xbffffff,
    CostNoRowFactor = 0xdffffff,
    CostNoFactors = 0x9ffffff,
    CostNet = 0xf000000          // every percentage and factor, extras taken off
};

// The four cost kinds as bits; the index order of DistributionWeights and the kind arrays below.
enum CostKind : int { KindMaterial = 0, KindInsulation = 1, KindFabrication = 2, KindInstallation = 3, KindCount = 4 };

// A row: the cost record of its first item with the adjustments, and the entries it stands for. Stored
// (were it ever stored) exactly as the cost record; the members never are.
class CostRow : public AttachmentParameters {
public:
    CostRow() = default;
    // The base only: every slot, factor and flag; no members.
    CostRow(const CostRow& other) : AttachmentParameters(&other) {}
    CostRow& operator=(const CostRow&) = delete;

    int held() const { return extraFlag; }
    double booked() const { return extraAmount; }
    double kindFactor(int kind) const { return factors[FactorOf(kind)]; }
    void setKindFactor(int kind, double f) { factors[FactorOf(kind)] = f; }
    static int FactorOf(int kind);

    std::vector<int32_t> members;   // entry numbers; the first member's item represents the row
};

// Which kinds take a share of a distribution, and how much.
struct DistributionWeights {
    // Every kind flagged but insulation, which only the split mark-up mode costs; every weight 5.
    DistributionWeights();
    // Each flagged kind's weight x 100 / the flagged weights' sum; false (and zeros) when the sum is not
    // above 0.
    bool percentages(double out[KindCount]) const;

    int flags[KindCount] = {1, 0, 1, 1};
    int weights[KindCount] = {5, 5, 5, 5};
};

// What a distribution asks and tells; the sheet's pages answer with message boxes, tests with answers.
class DistributionPrompts {
public:
    virtual ~DistributionPrompts() = default;
    // A kind's share of a reduction would take it to nothing: go on?
    virtual bool confirmLowering() = 0;
    // The part of the amount that could not be placed (0.005 or more in size).
    virtual void reportRemainder(double remainder) = 0;
};

class CostDetailTable {
public:
    static constexpr int SavedPercentageCount = 10;

    CostDetailTable() = default;
    CostDetailTable(const CostDetailTable&) = delete;
    CostDetailTable& operator=(const CostDetailTable&) = delete;

    void setJob(Job* j) { job = j; }
    Job* jobOf() const { return job; }

    // --- rows
    int rowCount() const { return int(rows.size()); }
    CostRow* row(int r) const;
    JobItem* itemAt(int r, int member) const;
    // The entry's item, or null for a removed one or an index the job no longer has.
    JobItem* entryItem(int entry) const;
    int isFixedCostRow(int r) const;
    int memberCountWithItems(int r) const;

    // --- values (unit values; the amounts are times the row's cost quantity)
    double kindValue(int r, int kind, unsigned options) const;
    double kindAmount(int r, int kind, unsigned options) const { return kindValue(r, kind, options) * rowQuantity(r); }
    double materialValue(int r, unsigned o) const { return kindValue(r, KindMaterial, o); }
    double insulationValue(int r, unsigned o) const { return kindValue(r, KindInsulation, o); }
    double fabricationValue(int r, unsigned o) const { return kindValue(r, KindFabrication, o); }
    double installationValue(int r, unsigned o) const { return kindValue(r, KindInstallation, o); }
    double rowQuantity(int r) const;
    double unitTotal(int r, unsigned options) const;
    double rowTotal(int r, unsigned options) const { return unitTotal(r, options) * rowQuantity(r); }
    double applyFinalMarkup(int r, double value) const;
    double computeTotal();

    // --- building
    void initialise(const CostProgress& progress);
    void update(int flag, const CostProgress& progress);
    void recost(int flag);
    void buildRows(const CostProgress& progress);
    void refreshRow(int r, bool full);
    // 0 when already so, else 1.
    int setGroupAlike(int on);

    // --- fixed costs
    // The item (owned by the job once taken) gets an entry and a row of its own; 0 when the job refused it.
    int addFixedCostItem(JobItem* item);
    int removeFixedCostRow(int r);

    // --- distribution
    double setRowTargets(int r, const double targets[KindCount]);
    bool canRaise(int r, const double percentages[KindCount]) const;
    bool canLower(int r, const double percentages[KindCount]) const;
    int distributeAmount(const std::vector<int>& rowList, double amount, const DistributionWeights* weights,
                         DistributionPrompts& prompts);
    double spreadFixedCosts();

    // --- closing
    void applyToJob();
    // On cancel: the ten percentages back into the cost table, and the job recosted, only when one changed.
    void restoreCostTablePercentages();

    std::vector<int32_t> entries;                 // job item indexes; -1 for a removed item
    std::vector<std::unique_ptr<CostRow>> rows;
    double savedPercentages[SavedPercentageCount] = {};
    double spreadFactor = 1.0;
    int showWithPercentages = 1;
    int initialised = 0;
    int changed = 0;
    int groupAlike = 1;
    double total = 0.0;

private:
    bool splitMode() const;
    // Not held, and some weighted kind has a value above 0 under the options.
    bool hasValueToMove(int r, const double percentages[KindCount], unsigned options) const;
    // Loose grouping of rows i and j: alike first items and equal rows.
    bool rowsMerge(int i, int j) const;

    Job* job = nullptr;   // not owned
};

// The cost table's ten percentages in the saved order (mark-ups, second mark-ups, final, surcharge).
void ReadCostTablePercentages(double out[CostDetailTable::SavedPercentageCount]);

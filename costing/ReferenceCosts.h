#pragma once
// What one attachment of a job item costs: the six operations of its reference (price, weight, the two
// labour times and their costs; A fabrication, B installation), each per piece of the job item and with
// its detail line under the line given. The references live below the job item, so their costing lives
// here, where both are known.
//
// Every reference prices itself through its record; without one it costs nothing.

class AirturnReference;
class AncillaryTotals;
class AncillaryReference;
class Insulation;
class ConnectorReference;
class CostLine;
class JobItem;
class SeamReference;
class SplitterReference;
class StiffenerReference;
class SupportRecord;
class SupportReference;

enum AttachmentKind : int {
    AttachmentConnectors, AttachmentStiffeners, AttachmentAirturns, AttachmentSupports, AttachmentSplitters,
    AttachmentSeams, AttachmentAncillary, AttachmentKindCount
};

enum AttachmentPart : int {
    AttachmentMaterial, AttachmentWeight, AttachmentFabricationTime, AttachmentFabricationCost,
    AttachmentInstallationTime, AttachmentInstallationCost, AttachmentPartCount
};

struct ReferenceCosting {
    // The joints a connector reference stands for: its multiplier, times the sections of a straight cut
    // into sections, halved for a split or kind-1 drawing.
    static double jointCount(const ConnectorReference& reference, const JobItem& item, double n);
    static bool swapSides(const ConnectorReference& reference);

    static double price(const ConnectorReference& reference, const JobItem& item, CostLine* line);
    static double weight(const ConnectorReference& reference, const JobItem& item, CostLine* line);
    static double timeA(const ConnectorReference& reference, const JobItem& item);
    static double timeB(const ConnectorReference& reference, const JobItem& item);
    static double labourCostA(const ConnectorReference& reference, const JobItem& item, CostLine* line);
    static double labourCostB(const ConnectorReference& reference, const JobItem& item, CostLine* line);
    // The connector's ancillaries for this end into the totals; nothing without a connector.
    static void addAncillaryUsage(const ConnectorReference& reference, const JobItem& item, AncillaryTotals& totals);

    // Half the seam edges of the reference's seam number over the item's parts, in metres (feet).
    static double seamLength(const SeamReference& reference, const JobItem& item);
    static double price(const SeamReference& reference, const JobItem& item, CostLine* line);
    static double weight(const SeamReference& reference, const JobItem& item, CostLine* line);
    static double timeA(const SeamReference& reference, const JobItem& item);
    static double timeB(const SeamReference& reference, const JobItem& item);
    static double labourCostA(const SeamReference& reference, const JobItem& item, CostLine* line);
    static double labourCostB(const SeamReference& reference, const JobItem& item, CostLine* line);
};

struct SupportCosting {
    // L the larger and S the smaller of the reference's sizes; each figure times the support count.
    static double price(const SupportReference& reference, CostLine* line);
    static double weight(const SupportReference& reference, CostLine* line);
    static double timeA(const SupportReference& reference);
    static double timeB(const SupportReference& reference);
    static double labourCostA(const SupportReference& reference, CostLine* line);
    static double labourCostB(const SupportReference& reference, CostLine* line);
    static void addAncillaryUsage(const SupportReference& reference, AncillaryTotals& totals);
    // The support table's record the reference names (none without one) and the sizes every record
    // operation takes, larger first.
    static const SupportRecord* record(const SupportReference& reference);
    static double larger(const SupportReference& reference);
    static double smaller(const SupportReference& reference);
};

struct StiffenerCosting {
    // Sums over the reference's positions of the stiffener record's figures; 0 without a record.
    static double price(const StiffenerReference& reference, CostLine* line);
    static double weight(const StiffenerReference& reference, CostLine* line);
    static double timeA(const StiffenerReference& reference);
    static double timeB(const StiffenerReference& reference);
    static double labourCostA(const StiffenerReference& reference, CostLine* line);
    static double labourCostB(const StiffenerReference& reference, CostLine* line);
    static void addAncillaryUsage(const StiffenerReference& reference, AncillaryTotals& totals);
};

struct SplitterCosting {
    // Over the blades: 3 fixings each with a fixing spacing of 0, else the span over the spacing, 3 at least.
    static int fixingCount(const SplitterReference& reference);
    static double price(const SplitterReference& reference, CostLine* line);
    static double weight(const SplitterReference& reference, CostLine* line);
    // The fixings' time, and each blade's own time and time per metre of its span.
    static double timeA(const SplitterReference& reference);
    static double labourCostA(const SplitterReference& reference, CostLine* line);
    // The fixings, as counted above.
    static void addAncillaryUsage(const SplitterReference& reference, AncillaryTotals& totals);
};

struct AirturnCosting {
    // The record's figures for the set's four values, t the inside insulation's allowance; one child line
    // (the record's name, quantity 1) under line. An air turn has no installation time.
    static double price(const AirturnReference& reference, const Insulation* insulation, CostLine* line);
    static double weight(const AirturnReference& reference, const Insulation* insulation, CostLine* line);
    static double timeA(const AirturnReference& reference, const Insulation* insulation);
    static double labourCostA(const AirturnReference& reference, const Insulation* insulation, CostLine* line);
    static void addAncillaryUsage(const AirturnReference& reference, const Insulation* insulation,
                                  AncillaryTotals& totals);
    // One set as its record sizes it: the run length of its rails, one vane's length and the vanes, the
    // rails (2 side rails or none, 2 per joint between sections) and the outer and inner fixings, as the
    // record's ancillaries use them; all 0 without a record or when the record leaves the set out.
    struct Measures {
        double length = 0;
        double vaneLength = 0;
        int vanes = 0;
        int sideRails = 0;
        int jointRails = 0;
        int outerFixings = 0;
        int innerFixings = 0;
    };
    static Measures measures(const AirturnReference& reference, const Insulation* insulation);
};

struct AncillaryCosting {
    // The length the ancillary is charged by, in metres (feet): its own when set, else half the item's
    // path length over every part and tool.
    static double chargedLength(const AncillaryReference& reference, const JobItem& item);
    // The record's figures for that length; the line goes straight to the record's valuation.
    static double price(const AncillaryReference& reference, const JobItem& item, CostLine* line);
    static double weight(const AncillaryReference& reference, const JobItem& item, CostLine* line);
    static double timeA(const AncillaryReference& reference, const JobItem& item);
    // The time at the first fabrication rate, on a line of its own under line.
    static double labourCostA(const AncillaryReference& reference, const JobItem& item, CostLine* line);
    static void addAncillaryUsage(const AncillaryReference& reference, const JobItem& item, AncillaryTotals& totals);
};

// One cost part (AttachmentPart) of one reference.
double ConnectorCost(const ConnectorReference& reference, const JobItem& item, int part, CostLine* line);
double SeamCost(const SeamReference& reference, const JobItem& item, int part, CostLine* line);
double StiffenerCost(const StiffenerReference& reference, const JobItem& item, int part, CostLine* line);
double SupportCost(const SupportReference& reference, const JobItem& item, int part, CostLine* line);
double SplitterCost(const SplitterReference& reference, const JobItem& item, int part, CostLine* line);
double AirturnCost(const AirturnReference& reference, const JobItem& item, int part, CostLine* line);
double AncillaryCost(const AncillaryReference& reference, const JobItem& item, int part, CostLine* line);

// The ancillaries of the item's counted attachments into the totals (the exports' ancillary summary and the
// record filters read them): counted connectors, splitters, air turns, stiffeners, the support and the
// item's ancillary.
void CollectAncillaries(const JobItem& item, AncillaryTotals& totals);

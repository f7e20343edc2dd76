#pragma once
// One node of a job item's cost breakdown: a titled amount with its unit, an optional note and child
// lines. Costing routines and the attachment records build the tree while they compute, when the caller
// hands them a parent line; without one they compute the same numbers and build nothing. The tree lives
// in memory only and belongs to whoever built its root.

#include "database/UnitCode.h"
#include "foundation/String.h"

#include <functional>
#include <memory>
#include <vector>

class CostLine {
public:
    CostLine(const char* title, UnitCode perUnit = UnitCodeUnset, UnitCode valueUnit = UnitCodeUnset,
             double value = 0.0);
    ~CostLine();
    CostLine(const CostLine&) = delete;
    CostLine& operator=(const CostLine&) = delete;

    // Appends the child (the line owns it from now on) after the others; answers the child.
    CostLine* addChild(CostLine* child);
    int childCount() const { return int(children.size()); }
    CostLine* child(int index) const;

    // The caption of an attachment's line: the title, " @ a" ("x b" when b is set too) when a is not 0,
    // and " x quantity" unless it is one piece.
    static String describeAttachment(const char* title, double a, double b, double quantity,
                                     UnitCode quantityUnit);
    // The note of a labour line: the minutes and the hourly rate with their units.
    static String labourNote(double minutes, double rate);

    // The amount with its unit; money always with two decimals; empty while the value has no unit.
    String valueText() const;
    // The line as the tree and the printout show it, padded to the widths; the widths then become those
    // the line's own children line up with.
    String text(int& titleWidth, int& valueWidth) const;
    // The line as "\n" and one blank per level before its text, handed to out, then each child one level in
    // with the widths its siblings share. A printout starts its roots with widths 0, 0.
    using PrintSink = std::function<void(const String&)>;
    void print(const PrintSink& out, int indent, int titleWidth, int valueWidth) const;

    String title;
    String note;
    double value = 0.0;
    UnitCode perUnit = UnitCodeUnset;     // what the amount is per (piece, metre); unset: the title alone
    UnitCode valueUnit = UnitCodeUnset;   // the unit of the amount itself

private:
    std::vector<std::unique_ptr<CostLine>> children;
};

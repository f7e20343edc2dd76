#pragma once
// The history of the job item being reported across the job's revisions: one instance for its first
// state (when it was there from the start) and one per change up to the job's current revision, each with
// its state (1 added, 2 removed, 3 replaced), revision, revision name and date, cost and quantity change.

#include "database/ReportField.h"

class JobItem;
class RevisionHistory;

class RevisionField : public ReportField {
public:
    using ReportField::ReportField;
    RevisionField* clone() const override { return new RevisionField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override;
    void choiceText(String& out, int index) const override;
    int choiceOfValue(int value) const override;
    int valueOfChoice(int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

private:
    // What instance index stands for: the first state, or the history entry at entry. False past the end.
    struct Instance {
        bool firstState = false;
        int entry = -1;
        int state = 0;
    };
    bool instanceAt(int index, Instance& out) const;
    const JobItem* item() const;
    double quantityChange(const JobItem& item, const Instance& instance) const;
    UnitCode unitOfField(int id) const;
};

#pragma once
// One value per connector of the job item being reported: the references that name a connector and have
// a size, those of the main list first, then those of the branch list. Sizes, the connector record's
// values, counts for the item's quantity and the connector's share of the item's costs.

#include "database/ReportField.h"

class ConnectorReference;
class JobItem;

class ConnectorField : public ReportField {
public:
    using ReportField::ReportField;
    ConnectorField* clone() const override { return new ConnectorField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    void format(String& out, double value, UnitCode unit) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override;
    void choiceText(String& out, int index) const override;
    int choiceOfValue(int value) const override;
    int valueOfChoice(int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

    static UnitCode unitOfConnectorField(int id);
    // The instance-th qualifying reference over the main list, then the branch list; null past the end.
    static const ConnectorReference* instanceOf(const JobItem& item, int instance);

private:
    const JobItem* item() const;
    // 117 and 118 as whole counts, with "*" where the count was rounded or is odd.
    void countText(String& out, int id, double value) const;
};

#pragma once
// The picture of a job item's airturn: its run with the vanes drawn across it (at most 20), and its length,
// pitch, vane height and count written round it.

#include "reports/JobField.h"

#include <memory>

class AirturnReference;
class Part;
class ViewTransform;

class AirturnPictureField : public JobField {
public:
    AirturnPictureField(int id, const char* caption, const char* name, int typeFlags);
    AirturnPictureField(const AirturnPictureField& other);
    ~AirturnPictureField() override;
    AirturnPictureField* clone() const override { return new AirturnPictureField(*this); }

    // The vane count for the item's insulation; -1 without job item or airturn.
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    // Builds the vane part for the context's airturn; a run of length 0 leaves the outline alone.
    void layout();
    void prepare(const FieldElement*) override { layout(); }
    // False without job item or airturn; the name in design mode.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    const Part* vanePart() const { return vanes.get(); }

private:
    const AirturnReference* airturn() const;

    std::unique_ptr<ViewTransform> view;
    std::unique_ptr<Part> vanes;
};

#pragma once
// The flat part of the report row: its output geometry drawn black over its reference shape in grey, with
// the element's annotations, start marks, placement number and size; a tall part with a label turned on
// its side.

#include "reports/JobField.h"

#include <memory>

class JobPart;
class Part;
class PictureElement;
class ViewTransform;

class PartPictureField : public JobField {
public:
    PartPictureField(int id, const char* caption, const char* name, int typeFlags);
    // A copy starts without drawing data.
    PartPictureField(const PartPictureField& other);
    ~PartPictureField() override;
    PartPictureField* clone() const override { return new PartPictureField(*this); }

    // A new PictureElement.
    TextStyle* makeElement() const override;
    // The part picture page for the element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
    // The placement number: the layout's place on its sheet, from 1; -1 without a sheet.
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    // Rebuilds the output and reference parts of the row's job part for the element.
    void preparePicture(const PictureElement* element);
    // False without a job part; the name in design mode.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;

    const Part* outputPart() const { return output.get(); }
    const Part* referencePart() const { return reference.get(); }
    bool turned() const { return turnedOnSide; }

protected:
    // The geometry the picture is drawn from: the row's job part's; null without one.
    virtual const Part* pictureSource() const;
    // The output and reference parts made of it for the element; the reference may stay empty.
    virtual void makeParts(const PictureElement& element);

private:
    JobPart* jobPart() const;

    std::unique_ptr<ViewTransform> view;

protected:
    std::unique_ptr<Part> output;
    std::unique_ptr<Part> reference;

private:
    const void* preparedFor = nullptr;
    bool turnedOnSide = false;
};

// Whether the part carries a text label among its editor shapes.
bool PartCarriesLabel(const Part& part);

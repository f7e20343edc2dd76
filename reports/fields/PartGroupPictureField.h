#pragma once
// The picture of a part group: the whole part the members were cut from in grey, with the element's
// annotations, and each member part over it in black with its part number at its centre.

#include "reports/JobField.h"

#include <memory>
#include <vector>

class JobPart;
class Part;
class PartDrawingElement;
class ViewTransform;

class PartGroupPictureField : public JobField {
public:
    PartGroupPictureField(int id, const char* caption, const char* name, int typeFlags);
    // A copy starts without drawing data.
    PartGroupPictureField(const PartGroupPictureField& other);
    ~PartGroupPictureField() override;
    PartGroupPictureField* clone() const override { return new PartGroupPictureField(*this); }

    // A new PartDrawingElement.
    TextStyle* makeElement() const override;
    // The group picture page for the element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
    // The number of member parts of the row's group; -1 without one.
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    void preparePicture(const PartDrawingElement* element);
    // False without a group or its whole part; the name in design mode.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    int memberCount() const { return int(members.size()); }

private:
    std::unique_ptr<ViewTransform> view;
    std::unique_ptr<Part> groupPart;
    std::vector<std::unique_ptr<Part>> members;
    // What the picture was made from: rows make their groups afresh, so an address alone may come again.
    const void* preparedFor = nullptr;
    const Part* preparedSource = nullptr;
    std::vector<const JobPart*> preparedMembers;
};

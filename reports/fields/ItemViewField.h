#pragma once
// The 3D view of the current job item's model, drawn with the element's view settings and turned by its
// rotations.

#include "reports/JobField.h"

#include <memory>

class Pattern3d;

class ItemViewField : public JobField {
public:
    ItemViewField(int id, const char* caption, const char* name, int typeFlags);
    // A copy starts without a model.
    ItemViewField(const ItemViewField& other);
    ~ItemViewField() override;
    ItemViewField* clone() const override { return new ItemViewField(*this); }

    // A new View3DElement.
    TextStyle* makeElement() const override;
    // 1 when the job item holds an item object whose category is not the special one, else 0.
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    // Builds the model of the row's item (once per item) and draws it into rect. True; the name in design
    // mode.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    bool hasModel() const { return model != nullptr; }

private:
    std::unique_ptr<Pattern3d> model;
    const void* modelFor = nullptr;
};

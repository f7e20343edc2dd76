#include "reports/fields/ItemViewField.h"

#include "framework/DrawContext.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"
#include "items/model/View3DSettings.h"
#include "jobs/JobItem.h"
#include "reports/PictureElements.h"

namespace {
constexpr int ItemViewSpecialCategory = 32;
}

ItemViewField::ItemViewField(int id, const char* caption, const char* name, int typeFlags)
    : JobField(id, caption, name, typeFlags)
{
}

ItemViewField::ItemViewField(const ItemViewField& other) : JobField(other) {}

ItemViewField::~ItemViewField() = default;

TextStyle* ItemViewField::makeElement() const
{
    return new View3DElement();
}

double ItemViewField::numericValue(int, int, UnitCode, int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item && item->item && item->categoryBits != ItemViewSpecialCategory ? 1 : 0;
}

bool ItemViewField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    auto* item = static_cast<JobItem*>(contextObject());
    if (item != modelFor) {
        model.reset();
        modelFor = item;
    }
    const auto* view = dynamic_cast<const View3DElement*>(element);
    if (!view || !view->settings || !item || !item->item)
        return true;
    View3DSettings& settings = *view->settings;
    if (!model) {
        if (item->item->buildModel(0, 0) != 1 || !item->item->model)
            return true;
        model.reset(item->item->model->clone());
        model->rotateAll(settings.xRotation, settings.yRotation, settings.zRotation);
    }
    DrawContext* before = settings.drawTarget;
    settings.drawTarget = &dc;
    // The model's own drawing changes its view state: a copy keeps the field's model as built.
    std::unique_ptr<Pattern3d> drawn(model->clone());
    drawn->draw(settings, &rect);
    settings.drawTarget = before;
    return true;
}

#include "reports/fields/HeaderValueField.h"

#include "database/Database.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "jobs/JobItem.h"
#include "tables/materials/CustomFields.h"

namespace {
enum : int { ItemHeaderValues = 438, JobHeaderValues = 439, SubJobHeaderValues = 440 };
}

int HeaderValueField::instanceCount(int fieldId) const
{
    if (fieldId < 0)
        fieldId = id;
    const CustomFieldDefinitions* definitions = nullptr;
    if (fieldId == ItemHeaderValues)
        definitions = ItemFieldDefinitions(GetDatabase());
    else if (fieldId == JobHeaderValues || fieldId == SubJobHeaderValues)
        definitions = HeaderFieldDefinitions(GetDatabase());
    else
        return 1;
    return definitions ? definitions->definitions.count() : 0;
}

const CustomFieldValue* HeaderValueField::value(int fieldId, int index) const
{
    if (fieldId < 0)
        fieldId = id;
    const CustomFieldValues* owner = nullptr;
    const auto* item = static_cast<const JobItem*>(contextObject());
    switch (fieldId) {
    case ItemHeaderValues:
        owner = item ? &item->customValues : nullptr;
        break;
    case JobHeaderValues:
        owner = job() ? &job()->header.customFields : nullptr;
        break;
    case SubJobHeaderValues:
        if (item && job())
            if (const JobHeader* header = job()->sourceHeaderOfItem(*item))
                owner = &header->customFields;
        break;
    default: break;
    }
    return owner ? owner->values.at(index) : nullptr;
}

double HeaderValueField::numericValue(int fieldId, int index, UnitCode, int) const
{
    const CustomFieldValue* held = value(fieldId, index);
    return held ? held->asDouble() : 0;
}

void HeaderValueField::valueText(String& out, int fieldId, int index, UnitCode, int) const
{
    const CustomFieldValue* held = value(fieldId, index);
    out = held ? held->asText() : String();
}

#pragma once
// Silencer 1 over outer elements A, B (100 wide) and inner C, D (50 wide), with pieces 1000 long, and a
// job item's silencer reference to it, 330 wide, 300 high and 2000 long, with a facing.

#include "database/Database.h"
#include "jobs/JobItem.h"
#include "tables/components/Silencer.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SilencerTable.h"

#include <tuple>

inline void AddRowSilencer(Database& database, JobItem& item)
{
    static const bool registered = (RegisterSilencerTable(), true);
    (void)registered;
    SilencerTable& table = *SilencersOf(database);
    const std::tuple<const char*, double, int32_t> elements[] = {
        {"A", 100, SilencerOuterElement}, {"B", 100, SilencerOuterElement}, {"C", 50, SilencerInnerElement},
        {"D", 50, SilencerInnerElement}};
    for (auto [name, width, position] : elements) {
        auto* element = new SilencerElement(name);
        element->width = width;
        element->panelSize = width * 10;
        element->position = position;
        table.addElement(element);
    }
    auto* silencer = new Silencer("Row");
    silencer->outerA = 1;
    silencer->outerB = 2;
    silencer->innerA = 3;
    silencer->innerB = 4;
    silencer->airway = 10;
    silencer->maximumWidth = 1000;
    table.addSilencer(silencer);
    table.settings[SilencerTable::SettingPieceLength] = 1000;
    auto* reference = new SilencerReference(0, 0, 0, 1);
    reference->silencerIndex = 1;
    reference->setSizes(330, 300, 2000);
    reference->facingIndex = 1;
    delete item.silencer;
    item.silencer = reference;
}

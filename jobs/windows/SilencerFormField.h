#pragma once
// The record form's field 491 of a job item with a silencer: the silencer picker for the item's silencer
// reference (its entries for the item's actual width), and the infill material and facing pickers beside
// it; the caption opens the silencer page. Built again for each item the panel shows, so each picker is bound to
// the reference of the item shown.

void RegisterSilencerFormField();

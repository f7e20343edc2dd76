#pragma once

// Fills the item model's PartPreviewHooks::materialLookup with the current database's material table, so
// that the item parts preview shows material names and gauge thicknesses. Called once at start-up.
void InstallPreviewMaterialLookup();

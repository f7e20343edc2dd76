#pragma once
// The start-up step that makes the part geometry's stored classes known to the archive readers.
//
// The classes of later subsystems that live inside parts, islands, job items and sheets (job parts and
// items, seam, connector, splitter and air-turn references, connector strips, part references, the
// editor's shapes, text-attribute records, part attributes and the attachment record) are
// registered by those subsystems' own registrations, which run in the same start-up step.

void RegisterGeometryClasses();

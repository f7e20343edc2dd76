#pragma once
// The splitter and air turn fixtures of itemrun: a splitter record with its blade positions behind the
// item model's splitter look-ups, and an air turn record in the scratch database's air turn table, each
// named by the job item's sets.
//
// --splitter=CLEARANCE,FOLD1,FOLD2,PITCH,HOLE,END,BLANK,COVER/P1,P2,..  splitter record 1: the clearance
//     off each end, the two end folds, the largest hole pitch, the fixing size (or hole code), the first
//     hole's distance from the ends, 1 for a flat blank, 1 when the straight ends cover the extensions;
//     then the blade positions across the larger width
// --airturn=PITCH,VANEHOLE,RAILHOLE,RAILPITCH,SPREAD,MINIMUM  air turn record 1: the vane pitch, the hole
//     at each vane and along the rail (sizes or hole codes), the rail's hole pitch, the spread of a pair
//     across the rail and the smallest size that gets air turns
// --stiffener=SPACING,BARS,HOLE  a stiffener record of BARS tie bars a side at every position and at the
//     ends, through holes of diameter HOLE (0 none), the end rows four holes in from the ends, named by the
//     job item's stiffening at that spacing
// --damper=BLADE,THICKNESS  a damper record with a blade of that diameter, cut in the gauge nearest the
//     thickness, named by every damper of the job item

#include <string>
#include <vector>

class JobItem;

struct VaneFixtures {
    std::vector<double> splitter;    // eight values, then the positions; empty: no splitter record
    std::vector<double> airturn;     // six values; empty: no air turn record
    std::vector<double> stiffener;   // spacing, bars, hole; empty: no stiffener record
    std::vector<double> damper;      // blade diameter, thickness; empty: no damper record
};

// False for a value list that is not the switch's.
bool ParseSplitterFixture(const char* text, std::vector<double>& out);
bool ParseAirturnFixture(const char* text, std::vector<double>& out);
bool ParseStiffenerFixture(const char* text, std::vector<double>& out);
bool ParseDamperFixture(const char* text, std::vector<double>& out);
// Installs the records and names them in every splitter, air turn, stiffener and damper set the job
// item's item keeps.
void InstallVaneFixtures(const VaneFixtures& fixtures, JobItem& jobItem);

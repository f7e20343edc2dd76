#pragma once
// Leads that another system drew into a part's outline: a short straight piece standing across a corner
// joins the lead-in and the lead-out of a contour cut from that corner. The machine says how long its leads
// are; such a piece is taken out when the checker then recognises the two ends as a lead.

class Part;

struct OutlineLeadTest {
    bool shortLeads = false;   // pieces shorter than the length along both axes
    bool exactLeads = false;   // pieces as long as the length along both axes (within ten unit tolerances)
    double length = 0;
};

// Leads found in the part's islands; each island whose lead was recognised takes it as its lead setting.
// Islands without a recognised lead keep the lead they had.
int DetectOutlineLeads(Part& part, const OutlineLeadTest& test);

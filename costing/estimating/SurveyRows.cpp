/*
 * Sorts the lines of the open job, the estimate and the survey into groups of one kind and size,
 * then turns the groups into three row lists of equal length, so that a row number means the same
 * group in each. The survey's lines are placed first, then the estimate's and the job's, and a
 * group keeps the size of the line that founded it, so a heading follows the survey where it has
 * the size. The rows hold plain pointers to the lines, so the lists passed in must outlive them.
 */
#include "costing/estimating/SurveyRows.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int { TextRectangular = 34, TextRound = 142, TextOval = 385 };

struct Group {
    int kind;
    double width, height;
    std::vector<const SurveyItem*> lines[3];

    // A rectangular size also fits when turned: 300x400 joins a group of 400x300. An oval must
    // agree side for side, and for a round line the height is not looked at.
    bool fits(const SurveyItem& s, double t) const
    {
        if (s.kind != kind)
            return false;
        auto same = [t](double a, double b) { return std::fabs(a - b) <= t; };
        switch (kind) {
        case SurveyRound: return same(s.width, width);
        case SurveyOval: return same(s.width, width) && same(s.height, height);
        default:
            return (same(s.width, width) && same(s.height, height)) || (same(s.width, height) && same(s.height, width));
        }
    }
};

}  // namespace

String SurveyLengthText(double value)
{
    String format, text;
    CurrentUnits().numberFormat(&format, 0);
    text.format(format.c_str(), value);
    return text;
}

SurveyRows BuildSurveyRows(const SurveyList& job, const SurveyList& estimate, const SurveyList& survey)
{
    const double t = CurrentUnits().tolerance();
    std::vector<Group> groups;
    const SurveyList* lists[3] = {&job, &estimate, &survey};
    for (int which : {SurveySurveyList, SurveyEstimateList, SurveyJobList}) {
        for (const std::unique_ptr<SurveyItem>& line : *lists[which]) {
            // The first fitting group wins, and the line is measured against the founder's size,
            // which later members do not shift.
            auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.fits(*line, t); });
            if (found == groups.end()) {
                groups.push_back(Group{line->kind, line->width, line->height, {}});
                found = groups.end() - 1;
            }
            found->lines[which].push_back(line.get());
        }
    }
    // Only the larger side counts within a kind, so 400x300 and 400x200 tie, and the stable sort
    // leaves them in the order they were founded.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return std::max(a.width, a.height) < std::max(b.width, b.height);
    });
    Dictionary& dictionary = TheDictionary();
    SurveyRows rows;
    for (const Group& group : groups) {
        // Lines of kind 0 get neither a heading nor rows.
        if (group.kind == 0)
            continue;
        String text;
        if (group.kind == SurveyRound)
            text.format("%s %s", dictionary.text(TextRound), SurveyLengthText(group.width).c_str());
        else
            text.format("%s %sx%s", dictionary.text(group.kind == SurveyOval ? TextOval : TextRectangular),
                        SurveyLengthText(group.width).c_str(), SurveyLengthText(group.height).c_str());
        size_t most = 0;
        for (const auto& lines : group.lines)
            most = std::max(most, lines.size());
        for (int which = 0; which < 3; ++which) {
            std::vector<SurveyRow>& list = rows.lists[which];
            list.push_back(SurveyRow{true, text, nullptr});
            for (const SurveyItem* line : group.lines[which])
                list.push_back(SurveyRow{false, String(), line});
            // With one job line against three survey lines, the job's list gets two empty rows
            // here.
            for (size_t n = group.lines[which].size(); n < most; ++n)
                list.push_back(SurveyRow());
        }
    }
    return rows;
}

std::vector<String> SurveyRowTexts(const SurveyItem& line, int list)
{
    std::vector<String> cells(6);
    cells[0].format("%i", line.classId);
    cells[1] = line.description;
    if (line.angle != 0) {
        cells[2].format("%.1f", line.angle);
        cells[2].trimZeros(true);
    }
    if (list == SurveySurveyList) {
        cells[3].format("%i", line.quantity);
        cells[4] = SurveyLengthText(line.type == SurveyStraight ? line.qtyLength : line.measureTotal);
    } else {
        // A line not sold by measure shows a whole count, the fraction cut off; a rate item adds
        // its total measure after " =".
        if (line.byMeasure) {
            cells[3] = SurveyLengthText(line.qtyLength);
        } else {
            cells[3].format("%i", int(line.qtyLength));
            if (line.rateItem) {
                String rate;
                rate.format(" =%s", SurveyLengthText(line.measureTotal).c_str());
                cells[3].append(rate.c_str());
            }
        }
        // The same product that SurveyListTotal adds up.
        cells[4].format("%.2f", line.costs[3] * line.qtyLength);
    }
    if (const JobItem* item = line.representative())
        cells[5] = item->costName();
    return cells;
}

double SurveyListTotal(const SurveyList& list)
{
    double total = 0;
    for (const std::unique_ptr<SurveyItem>& line : list)
        total += line->costs[3] * line->qtyLength;
    return total;
}

// Times the estimating survey's rule step: a surveyed job of 2,000 lines in 50 sizes of four classes,
// estimated by two rules per class against an open job of 100 lines and an estimating catalogue of 500
// adjustable lines, once with the lines matched and once with every line made new. Prints the best of
// three rounds.
// Usage: bench_SurveyBench [survey lines] [catalogue lines]

#include "costing/estimating/EstimatingSurvey.h"
#include "costing/estimating/tests/SurveyTestKit.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::unique_ptr<SurveyItem> BenchLine(int classId, double w, double h, int quantity)
{
    auto line = surveytest::Line(classId, w, h, quantity);
    line->measure = 1000;
    line->adjustable = 15;
    line->points[0].length = 1200;
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    const int surveyLines = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int catalogueLines = argc > 2 ? std::atoi(argv[2]) : 500;
    BenchDatabaseFolder folder("estimating-survey");
    EstimatingRuleGroups rules;
    std::string text;
    for (int c = 0; c < 4; ++c)
        text += "FROMCID=" + std::to_string(10 + c) + "\nTOCID=" + std::to_string(10 + c) +
                "\nDIMS=TRUE\nTOCID=35\nTYPE=STRAIGHT\nDIMS=TRUE\nLENGTH=TRUE\nEND\n";
    ParseEstimatingRulesText(rules, text, nullptr);

    SurveyList survey, job, catalogue;
    for (int i = 0; i < surveyLines; ++i)
        survey.push_back(BenchLine(10 + i % 4, 200 + 50 * (i % 50), 200, 1 + i % 3));
    for (int i = 0; i < 100; ++i)
        job.push_back(BenchLine(10 + i % 4, 200 + 50 * (i % 25), 200, 1));
    for (int i = 0; i < catalogueLines; ++i)
        catalogue.push_back(BenchLine(i % 5 == 4 ? 35 : 10 + i % 4, 100 + 10 * i, 150, 1));

    size_t estimateLines = 0;
    const double matched = BestMilliseconds(3, [&] {
        SurveyList estimate;
        for (const auto& s : survey)
            EstimateSurveyItem(estimate, *s, rules, job, catalogue);
        estimateLines = estimate.size();
    });
    SurveyList emptyJob;
    const double made = BestMilliseconds(3, [&] {
        SurveyList estimate;
        for (const auto& s : survey)
            EstimateSurveyItem(estimate, *s, rules, emptyJob, SurveyList());
    });
    SurveyList merged;
    const double merging = BestMilliseconds(3, [&] {
        merged.clear();
        for (int i = 0; i < surveyLines; ++i)
            AddSurveyItem(merged, BenchLine(10 + i % 4, 200 + 50 * (i % 50), 200, 1), 0x31);
        SortSurveyList(merged);
    });
    std::printf("survey of %d lines, catalogue of %d lines, %zu estimate lines\n", surveyLines, catalogueLines,
                estimateLines);
    std::printf("estimated against the job and catalogue: %.1f ms\n", matched);
    std::printf("estimated with every line made new:      %.1f ms\n", made);
    std::printf("survey list merged and sorted:           %.1f ms (%zu lines)\n", merging, merged.size());
    return 0;
}

#pragma once
// The estimating survey: the items of a surveyed job merged into survey lines and turned, by the rules
// of "estrules.cfg", into estimate lines of the classes the rules name, each taken from the open job's
// lines where an equal one exists, else adapted from the estimating catalogue's, with quantities and
// lengths summed; the estimate lines then become the job items of the estimate job.

#include "costing/estimating/EstimatingRules.h"

#include <memory>
#include <string>
#include <vector>

class Job;
class JobItem;

using SurveyList = std::vector<std::unique_ptr<SurveyItem>>;

// Merge flags.
enum : int { SurveyMergeClass = 1, SurveyMergeCosts = 2, SurveyMergeSpec = 4, SurveyMergeMaterial = 8,
             SurveyMergeSize = 0x10, SurveyMergeRecord = 0x20 };

// The line of one job item (the item is owned by the line: the caller passes a copy it gives up).
std::unique_ptr<SurveyItem> MakeSurveyItem(JobItem* item, bool computeAdjustable);
// Whether s may join e under the flags.
bool SurveyItemsMerge(const SurveyItem& e, const SurveyItem& s, int flags);
// Joins s to the first line it merges with, else appends it.
void AddSurveyItem(SurveyList& list, std::unique_ptr<SurveyItem> s, int flags);
void SortSurveyList(SurveyList& list);
// Empties the list and fills it with a line per job item of the job (copies), merged and sorted.
void BuildSurveyList(SurveyList& list, const Job& job, int flags, bool computeAdjustable);

// Estimates one surveyed line into the estimate list; answers the number of estimate lines touched.
int EstimateSurveyItem(SurveyList& estimate, const SurveyItem& s, const EstimatingRuleGroups& rules,
                       const SurveyList& jobList, const SurveyList& catalogueList);
// The lines with a job item become job items of the estimate job (which owns them then).
int CommitEstimate(SurveyList& estimate, Job& estimateJob);
// The survey list as the debug log's report.
std::string SurveyReport(const SurveyList& list);
void WriteSurveyReport(const SurveyList& list);

// The whole run without a window: the survey job loaded from its file, the lists built, the rules of
// rulesPath applied and the estimate committed to the estimate job. False when the survey will not load.
struct SurveyRun {
    std::unique_ptr<Job> surveyJob;
    std::unique_ptr<Job> estimateJob;
    SurveyList jobList, surveyList, estimateList, catalogueList;
    EstimatingRuleGroups rules;

    SurveyRun();
    ~SurveyRun();
};
bool RunEstimatingSurvey(SurveyRun& run, const char* surveyPath, const Job& openJob, const char* rulesPath,
                         const std::vector<JobItem*>& catalogue);

#pragma once
// The estimating survey's window: the open job, the estimate built from the survey and the survey side by
// side in three lists lined up by size groups, the totals of the job and of the estimate, and the button
// that saves the estimate as an archived estimating job (".ESJ").

#include "costing/estimating/EstimatingSurvey.h"
#include "controls/FormDialog.h"

#include <memory>

class Job;
class ReportListView;
class SurveyListView;

class EstimatingSurveyDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4175;
    enum : int { ItemJobList = 5484, ItemEstimateList = 5501, ItemSurveyList = 5502, ItemJobTotal = 5486,
                 ItemEstimateTotal = 5487, ItemSave = 5506 };

    EstimatingSurveyDialog(Window* owner, const Job& openJob, const char* surveyPath, const char* savePath);
    ~EstimatingSurveyDialog() override;

    // Runs the survey with the rules of the working folder's "estrules.cfg" and the catalogue items given.
    // False when the survey file will not load.
    bool runSurvey(const char* rulesPath, const std::vector<JobItem*>& catalogue);

    int onInit(WindowMessage& m) override;

    // The other two lists take the scrolled list's position unless Shift is held.
    void followScroll(SurveyListView* scrolled);
    ReportListView* list(int which) const;

    String surveyPath;
    String savePath;
    String saveAnswerForTests;   // given: no save dialog
    SurveyRun survey;

private:
    int onSave(WindowMessage& m);

    const Job& openJob;
    SurveyListView* lists[3] = {nullptr, nullptr, nullptr};
};

// Runs command 874: asks for the survey file, runs the survey and shows the dialog. Answers 1 when shown.
int RunEstimatingSurveyCommand(Window* owner, const Job& openJob, String& lastSurvey, String& lastSave,
                               const char* startFolder, const std::vector<JobItem*>& catalogue);

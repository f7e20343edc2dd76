#pragma once
// The estimating survey's page: the open job, the estimate built from the survey and the survey side by
// side in three lists lined up by size groups, the totals of the job and of the estimate, and the button
// that saves the estimate as an archived estimating job (".ESJ"). It is shown in a sheet of its own.

#include "costing/estimating/EstimatingSurvey.h"
#include "controls/CaptionedDialog.h"

#include <memory>

class Job;
class PropertySheet;
class ReportListView;
class SurveyListView;

class EstimatingSurveyDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4175;
    enum : int { ItemJobList = 5484, ItemEstimateList = 5501, ItemSurveyList = 5502, ItemJobTotal = 5486,
                 ItemEstimateTotal = 5487, ItemSave = 5506 };

    // The sheet owns the page.
    EstimatingSurveyDialog(PropertySheet* sheet, const Job& openJob, const char* surveyPath, const char* savePath);
    ~EstimatingSurveyDialog() override;

    // Runs the survey with the rules of the working folder's "estrules.cfg" and the catalogue items given.
    // False when the survey file will not load.
    bool runSurvey(const char* rulesPath, const std::vector<JobItem*>& catalogue);

    int onInit(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    // The other two lists take the scrolled list's position unless Shift is held.
    void followScroll(SurveyListView* scrolled);
    ReportListView* list(int which) const;

    String surveyPath;
    String savePath;
    String saveAnswerForTests;   // given: no save dialog
    SurveyRun survey;

private:
    int onSave(WindowMessage& m);
    // The lists share the page's growth in thirds; the totals go with their lists, Save with the bottom.
    void layOut();

    const Job& openJob;
    SurveyListView* lists[3] = {nullptr, nullptr, nullptr};
    RECT baseClient{};      // the page's client area and its controls as the template places them
    RECT baseRects[6]{};
};

// The survey's sheet (without Apply, the page's size at least) holding a new page on the open job.
std::unique_ptr<PropertySheet> MakeSurveySheet(Window* owner, const Job& openJob, const char* surveyPath,
                                               const char* savePath);
EstimatingSurveyDialog* SurveyPageOf(const PropertySheet& sheet);

// Runs command 874: asks for the survey file, runs the survey and shows its sheet. Answers 1 when shown.
int RunEstimatingSurveyCommand(Window* owner, const Job& openJob, String& lastSurvey, String& lastSave,
                               const char* startFolder, const std::vector<JobItem*>& catalogue);

/*
 * Registers the functions through which report names are read out of template files.
 */
#include "layouts/ReportTemplateReader.h"

#include "layouts/ListReport.h"
#include "layouts/ReportTemplate.h"
#include "reports/ReportSettings.h"

namespace {
bool ListReportName(const char* path, String& name)
{
    // The report is loaded just for its title; a failed load leaves name untouched.
    ListReport report;
    if (!report.load(path))
        return false;
    name = report.title;
    return true;
}
}

void InstallReportTemplateReaders()
{
    TheReportTemplateReaders().reportName = &ListReportName;
    TheReportTemplateReaders().worksheetName = &ReportTemplateName;
}

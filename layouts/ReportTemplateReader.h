#pragma once
// The print set-up lists report templates by their report names; the template documents live here, so
// the layouts read them for it. The programs install the reader at start-up.

void InstallReportTemplateReaders();

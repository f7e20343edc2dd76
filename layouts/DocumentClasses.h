#pragma once
// The start-up step that makes the stored classes of documents other than items and tables known to the
// archive readers: report columns and list reports, page and label layouts with their elements, the
// print font. Report templates, label layouts and page frames can be read only after it ran.

void RegisterDocumentClasses();

#pragma once

// Saving the pages of a project, each under the name it is to be saved
// under (its own name, or its name in the project's new name).

#include "files/ProjectNames.h"

class CDC;
class CDravikDoc;
class JobWindowState;
class RunProgress;
struct JobTreeDataCommandLine;

// With the job window's tree holding the document's job, the forms the
// pair names are visited in tree order (each job set, the additional
// pages, then the job's documents outside the tree), each shown in the job
// window's document and written; the document shows the last one written
// and the job window's place is as before. Otherwise (each form in a
// window of its own):
// Writes every page of the pair once, each under its name in the second
// list, into the document's Forms folder; the document shows its own page
// again afterwards. A new name that is not a plain file name is refused,
// and a file of another page's name is replaced only when the user agrees.
// From two pages on the windows show "Creating new page" with Cancel; a
// cancel leaves the pages not yet written as they were. The job window's
// forms count as saved afterwards. The number of pages written; with
// `written`, each page written and the file name it was written under. The
// job file under a new project name is the project save's.
int SaveAllFormsInJob(CDravikDoc& doc, CDC* dc, const PagePair& pair, PagePair* written = nullptr);

// A page name that saving may use: no folder, not only dots and blanks, no
// control characters.
bool IsPlainPageFileName(std::u16string_view name);

// Shows the form `current` in the job window (by its tree entry, or by its
// name for a document outside the tree) and writes it under `newName`
// (once per new name; `visited` gets it); `written` gets the page and the
// file name written. True when the user cancelled.
bool SaveJobFormUnderNewName(JobWindowState& window, CDravikDoc*& slot, CDC* dc, CString& newName,
                             std::u16string_view current, const JobTreeDataCommandLine* entry, RunProgress* progress,
                             CStringArray& visited, PagePair& written);

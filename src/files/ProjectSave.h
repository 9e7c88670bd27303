#pragma once

// Saving an open project: every changed page (Save), and Save Project,
// which saves the pages under a new project name and new page names.

#include <vector>

#include "files/ProjectNames.h"

class CCmdUI;
class CDravikDoc;
class Workspace;
class CVplJob;

// The pages Save Project offers: the names shown (editable), the file names
// they came from, the names as the job stores them, and each page's position
// among the job's form entries.
struct ProjectPageOffer {
    CString projectName;  // the job's name with ".hvj"
    CStringArray offered;
    CStringArray originals;
    CStringArray stored;
    std::vector<int> positions;
    bool otherPages = false;  // the job lists pages that are not design files
};
ProjectPageOffer CollectProjectPages(const CDravikDoc& doc, const Workspace& frame);

// The pages to save after the dialog, each once: a renamed page under its
// new name, an unchanged one when its open page is modified.
PagePair BuildProjectPagePair(const ProjectPageOffer& offer, const CStringArray& chosenNames, const Workspace& frame);

// Each form name of the job that the pair lists (as stored, or by its
// file-name part) takes its name in the second list.
void RenameProjectPages(CVplJob& job, const PagePair& pair);

// The job as it is written under `newName`: each form name the pair lists
// (as stored, or by its file-name part) takes its name in the second list.
// A job that keeps its forms only in job sets lists them as its forms.
CVplJob RenamedProjectJob(const CVplJob& job, std::u16string_view newName, const PagePair& pair);

// The design files of the open project's pages (their names once the pair
// renames them) that are in neither the Forms folder nor their own place.
CStringArray UnwrittenProjectPages(const CDravikDoc& doc, const Workspace& frame, const PagePair& pair);
// The job without the forms of those names.
CVplJob JobWithoutPages(const CVplJob& job, const CStringArray& pages);

// Writes that job as "<newName>.hvj" into the document's Forms folder,
// without the open pages that have no file. False after a reported
// failure; a name that is not a plain file name is refused.
bool WriteProjectJobFile(CDravikDoc& doc, const CVplJob& job, std::u16string_view newName, const PagePair& pair);

// Save of an open project: every modified page, the pages the job's
// condition trees name, and the job file when the job changed. Without a
// project, the form's own Save.
void SaveProjectPages(CDravikDoc& doc);

// "Save Project" (the application menu's Save As of a job): the dialog,
// then the pages under their chosen names and the job file under the
// chosen project name. Under a new name the open project moves to it (the
// job, its file and every page written) and the old files stay as they
// were; under its own name the project is opened again from the job file
// just written.
void OnSaveProject(CDravikDoc& doc);
void OnUpdateSaveProject(CCmdUI& cmdUI);

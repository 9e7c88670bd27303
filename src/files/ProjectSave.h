#pragma once

// Saving an open project: every changed page (Save), and Save Project,
// which saves the pages under a new project name and new page names.

#include <vector>

#include "files/ProjectNames.h"

class CCmdUI;
class CDravikDoc;
class CMainFrame;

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
ProjectPageOffer CollectProjectPages(const CDravikDoc& doc, const CMainFrame& frame);

// The pages to save after the dialog, each once: a renamed page under its
// new name, an unchanged one when its open page is modified.
PagePair BuildProjectPagePair(const ProjectPageOffer& offer, const CStringArray& chosenNames, const CMainFrame& frame);

// Save of an open project: every modified page, the pages the job's
// condition trees name, and the job file when the job changed. Without a
// project, the form's own Save.
void SaveProjectPages(CDravikDoc& doc);

// "Save Project": the dialog, then the pages under their chosen names. The
// user stays in the open project.
void OnSaveProject(CDravikDoc& doc);
void OnUpdateSaveProject(CCmdUI& cmdUI);

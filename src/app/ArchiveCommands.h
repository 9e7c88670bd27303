#pragma once

// The commands of project archives: Archive... writes the open job or form
// into a zip with its resources; Open Archive... restores archives into the
// resource folders and may open the job found in the first one.

#include "platform/text/CString.h"

class CDravikApp;
class CDravikDoc;
class CMainFrame;

// Saves the active form or job (with `extraFile` added) to an archive the
// user names; nothing is asked when there is nothing to archive.
void SaveToArchive(CMainFrame& frame, const CString& extraFile);

// Restores each archive; with `openJob` the job of the first one is opened
// (or the user is told the archive cannot open one).
void RestoreArchives(CDravikApp* app, CMainFrame& frame, CDravikDoc& document, const CStringArray& paths,
                     bool openJob);

// The job's additional resources in the ribbon's "Define extra resources"
// list with their number beside it; nothing without that list.
void ShowAdditionalResources(CMainFrame& frame, const CStringArray& names);

// The Open Archive command: the dialog, then RestoreArchives.
void OpenArchiveCommand(CDravikApp* app, CMainFrame& frame);

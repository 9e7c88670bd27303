// A design file open on another computer: asked about before it is read.

#include "app/CFileOpenDlg.h"
#include "app/CFileSharingStatus.h"
#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/SharingMarkers.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "resources/FileSharingOption.h"
#include "workspace/Workspace.h"

namespace {

// Decides on opening whether a design file is marked as ours, opened read-only or swapped for
// another one. CheckFileSharingOnOpen marks a file that is free; otherwise AskFileSharingAction
// shows the dialog and turns its answer into the workspace's read-only flag, a marker or a request
// for another file. The path goes in and out, so it can name a different file afterwards.
constexpr char16_t kSharingOpenFilter[] = u"Job (*.hvj)|*.hvj|Forms (*.dtd)|*.dtd||";

}  // namespace

bool CMainFrame::AskFileSharingAction(const CString& path, const CString& owner, const CString& markerPath,
                                      CDravikDoc* doc)
{
    CFileSharingStatus dialog(this);
    dialog.m_OpenedFile = path;
    dialog.m_Owner = owner;
    dialog.m_ExaminedPath = markerPath;
    const bool ok = dialog.DoModal() == IDOK;
    if (!doc)
        return false;
    bool& readOnly = m_Workspace.m_ReadOnlyDesign;
    // Leaving the dialog without OK counts as read-only.
    if (!ok) {
        readOnly = true;
        return false;
    }
    readOnly = false;
    // 0 opens read-only, 2 returns true so that the caller asks for another file, and 3 creates
    // our marker at once.
    switch (dialog.m_Behavior) {
    case 0: readOnly = true; break;
    case 2: return true;
    case 3: CreateSharingMarker(m_Workspace, *doc, path); break;
    default: break;
    }
    return false;
}

void CMainFrame::CheckFileSharingOnOpen(CDravikDoc& doc, CString& path)
{
    Workspace& frame = m_Workspace;
    if (frame.BatchCreation || !ChecksFileSharing(doc))
        return;
    const bool job = HasExtension3(path, u"HVJ");
    CString owner;
    CString marker;
    if (!IsDesignFileOpenElsewhere(frame, doc, path, &owner, false, &marker)) {
        CreateSharingMarker(frame, doc, path);
        return;
    }
    // While a job is open only a job file is asked about.
    const bool another = (job || !frame.m_ProjectOpen) && AskFileSharingAction(path, owner, marker, &doc);
    // Also reached without any question, for a form file while a project is open. The state is
    // looked up again because it can change while the dialog is up.
    if (!another) {
        // Taken over, or released meanwhile: ours now.
        if (!IsDesignFileOpenElsewhere(frame, doc, path, nullptr, false))
            CreateSharingMarker(frame, doc, path);
        return;
    }
    CFileOpenDlg dialog(0, GetFormsFolder(doc, false) + u"*.hvj", CString(kSharingOpenFilter), this);
    if (dialog.DoModal() == IDOK)
        path = dialog.GetPathName();
}

// "View data file": the first lines of the form's data file in a window
// beside the work; a second command closes it.

#include <memory>
#include <new>

#include "data/DataFileEncoding.h"
#include "data/DataFileRegistry.h"
#include "model/DataFileState.h"
#include "data/ui/DataViewLines.h"
#include "dataui/CDataEditImage.h"
#include "dataui/CDataView.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

// Opens, or closes again, a window with the first lines of the form's data file; a form whose
// records are PDF pages gets the image settings dialog instead. The member dataViewWindow links
// the two handlers: while it holds a window, the next command destroys it and the menu item shows
// a check mark. The update handler goes by the stored names alone, whereas the command also needs
// an open file and at least one record.
void ViewDataSettings::OnViewDataFile()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    DataFileState& data = doc->DataState;
    if (TakesPdfPagesAsRecords(data)) {
        // The pages of a PDF or image are the records: their settings instead.
        CVplJob* job = frame->m_DataState.jobMode ? doc->Job : nullptr;
        CDataEditImage dialog(&view_);
        FillImageDataSettings(dialog, *doc, job, frame->m_DataRun.currentRecord, 0);
        if (dialog.DoModal() != IDOK || !dialog.m_changed)
            return;
        StoreImageDataSettings(*doc, job, dialog);
        doc->LoadCurrentDataRecord(false, true);
        view_.InvalidateRect(nullptr, true);
        return;
    }
    if (dataViewWindow) {
        dataViewWindow->DestroyWindow();
        dataViewWindow.reset();
        return;
    }
    if (!data.dataFile || doc->GetDataRecordCount() < 1)
        return;
    // The window is filled first, then created, and only then stored in the member.
    std::shared_ptr<CDataView> window;
    try {
        window = std::make_shared<CDataView>(&view_);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"data view dialog");
        return;
    }
    window->m_document = doc;
    window->m_fileName = frame->GetDataFileName(*doc, false, SelectDataSource);
    DataViewLines view;
    ReadDataBuffer(*doc, frame->m_DataState, window->m_fileName, view);
    // In job mode the job's delimiter is the one in force.
    const CVplJob* job = frame->m_DataState.jobMode ? doc->Job : nullptr;
    // A job delimiter of zero counts as not set, and the form's own delimiter applies.
    const char16_t delimiter = job && job->dataDefinition.delimiter ? job->dataDefinition.delimiter : data.Delimiter();
    // A tab (9) is below 32 and would not be visible, so the lines are rewritten; with a comma
    // (44) they stay as read.
    if (delimiter < 32)
        ShowControlCharacters(view.lines, delimiter);
    window->m_lines = std::move(view.lines);
    window->m_longest = view.longest;
    window->m_moreLines = view.truncated;
    window->m_typeText = frame->m_DataState.unicodeData ? GetDataEncodingName(data) : CString(u"ASCII");
    window->Create(&view_);
    dataViewWindow = std::move(window);
}

void ViewDataSettings::OnUpdateViewDataFile(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc) {
        cmdUI.Enable(false);
        return;
    }
    const DataFileState& data = doc->DataState;
    const bool noData = data.dataFileName.empty() && data.pdfSourceName.empty();
    // Either name is enough to enable the command, but grouped field names disable it whatever the
    // names are.
    cmdUI.Enable(!GroupsFieldNames(data) && (!noData || (TakesPdfPagesAsRecords(data) && !data.pdfSourceName.empty())));
    cmdUI.SetCheck(dataViewWindow ? 1 : 0);
}

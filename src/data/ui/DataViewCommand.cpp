// "View data file": the first lines of the form's data file in a window
// beside the work; a second command closes it.

#include "data/DataFileEncoding.h"
#include "data/DataFileRegistry.h"
#include "data/DataFileState.h"
#include "data/ui/DataViewLines.h"
#include "dataui/CDataView.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

// Works as a switch: an open window is closed, otherwise the data file's lines are read into a new
// CDataView. Nothing opens without a data file or with fewer than one record. The window is filled
// before Create and stored in dataViewWindow only afterwards.
void CDravikView::OnViewDataFile()
{
    CDravikDoc* doc = GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    DataFileState& data = doc->DataState;
    if (data.pdfAsData) {
        // TODO(dataui): the Image Data Settings dialog (CDataEditImage) for
        // a PDF used as data.
        return;
    }
    // This pointer is the only record of whether the window is open; the update handler takes its
    // check mark from it, so it is reset along with the window.
    if (dataViewWindow) {
        dataViewWindow->DestroyWindow();
        dataViewWindow.reset();
        return;
    }
    if (!data.dataFile || doc->GetDataRecordCount() < 1)
        return;
    auto window = std::make_shared<CDataView>(this);
    window->m_document = doc;
    window->m_fileName = frame->GetDataFileName(*doc, false, SelectDataSource);
    DataViewLines view;
    ReadDataBuffer(*doc, frame->m_DataState, window->m_fileName, view);
    const char16_t delimiter = data.Delimiter();
    // Covers delimiters such as tab (9); a semicolon (59) skips the step. It works on view.lines,
    // so it has to come before they are moved into the window.
    if (delimiter < 32)
        ShowControlCharacters(view.lines, delimiter);
    window->m_lines = std::move(view.lines);
    window->m_longest = view.longest;
    window->m_moreLines = view.truncated;
    window->m_typeText = frame->m_DataState.unicodeData ? GetDataEncodingName(data) : CString(u"ASCII");
    window->Create(this);
    dataViewWindow = std::move(window);
}

void CDravikView::OnUpdateViewDataFile(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    if (!doc) {
        cmdUI.Enable(false);
        return;
    }
    const DataFileState& data = doc->DataState;
    // True only when both names are empty, so either a data file or a PDF source is enough to
    // enable the command, unless the data is XML.
    const bool noData = data.dataFileName.empty() && data.pdfSourceName.empty();
    cmdUI.Enable(!data.xmlData && (!noData || (data.pdfAsData && !data.pdfSourceName.empty())));
    cmdUI.SetCheck(dataViewWindow ? 1 : 0);
}

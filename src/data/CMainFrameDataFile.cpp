// The main frame's data-file methods, over its data state.

#include "app/CMainFrame.h"
#include "data/DataFileRegistry.h"
#include "model/CDravikDoc.h"

CString CMainFrame::GetDataFileName(const CDravikDoc& document, bool fileNameOnly, int selector) const
{
    return ::GetDataFileName(m_DataState, document.DataState, fileNameOnly, selector);
}

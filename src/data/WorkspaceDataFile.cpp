// The workspace's data-file methods, over its data state.

#include "workspace/Workspace.h"
#include "model/DataFileState.h"
#include "data/DataFileRegistry.h"
#include "model/CDravikDoc.h"

CString Workspace::GetDataFileName(const CDravikDoc& document, bool fileNameOnly, int selector) const
{
    return ::GetDataFileName(m_DataState, document.DataState, fileNameOnly, selector);
}

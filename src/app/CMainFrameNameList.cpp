// The frame's list of the names a document's resource set gives its graphics,
// and the lists made sure of before the data moves.

#include <cstring>

#include "app/CMainFrame.h"
#include "fonts/FrameFontTables.h"
#include "model/CDravikDoc.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Utf.h"
#include "model/Dictionary_record.h"

namespace {

constexpr size_t kNameListStep = 64;

// The dictionary name, else the record's own 8-bit name.
CString GraphicName(const graphic_name_record& record)
{
    if (record.entry != nullptr)
        return CString(record.entry->Name());
    return platform::Utf8ToUtf16(std::string_view(record.name, strnlen(record.name, sizeof record.name)));
}

}  // namespace

void CMainFrame::CollectDocNameList(const OrvexDoc_struct& document)
{
    if (m_Workspace.OutputRunActive)
        return;
    m_Workspace.m_DocNameList.clear();
    for (const auto& record : document.ResourceNames.graphics) {
        if (m_Workspace.m_DocNameList.size() == m_Workspace.m_DocNameList.capacity())
            m_Workspace.m_DocNameList.reserve(m_Workspace.m_DocNameList.size() + kNameListStep);
        m_Workspace.m_DocNameList.push_back(GraphicName(*record));
    }
    m_Workspace.m_DocNameListBuilt = true;
}

void CMainFrame::EnsureFontAndNameLists(CDravikDoc& document, CView* view)
{
    if (!m_Workspace.m_FontTables.catalog.Built())
        BuildSystemFontList(m_Workspace, &document);
    if (!m_Workspace.m_DocNameListBuilt)
        CollectDocNameList(document);
    if (!m_GridListBuilt)
        FillGridCombo(document);
    UpdateRecordIndicators(&document, view);
}

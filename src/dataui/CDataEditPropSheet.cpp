/*
 * Joins the line-data page and the page options into one sheet and moves their values between the
 * dialog and the form's data definition. FillLineModeSettings copies the definition into both
 * pages before the sheet runs, and StoreLineModeSettings acts on the sheet's result afterwards.
 * The pages hand removal, file information and the question on cancelling to the sheet, which
 * knows the state of both.
 */
#include "dataui/CDataEditPropSheet.h"

#include <algorithm>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/DataDefinition.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "dataui/CDataFileInfo.h"
#include "dataui/LineModeBreakTexts.h"
#include "job/JobDataSettings.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "workspace/Workspace.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

constexpr std::u16string_view kEditSheetEntireRecordBox = u"$$EntireRecord.";

// A prefix takes the record's first columns, so the whole-record field and
// the boxes showing it go.
void RemoveEntireRecordFields(CDravikDoc& doc)
{
    auto& rows = doc.DataState.fields.rows;
    // Runs from the end because RemoveAt moves the later rows down; a forward loop would skip the
    // row after each removed one.
    for (int i = rows.GetSize() - 1; i >= 0; --i) {
        if (RowName(rows[i]) == "EntireRecord")
            rows.RemoveAt(i);
    }
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (box->fieldReference == kEditSheetEntireRecordBox)
            doc.RemoveDataBox(box);
    }
}

}  // namespace

CDataEditPropSheet::CDataEditPropSheet(CWnd* parent) : CPropertySheet(u"Line-Mode Parameters Edit", parent)
{
    ShowApplyButton(false);
    ShowHelpButton(false);
    // Points straight at the line page's member, so the options page sees a new break type as soon
    // as it is activated. Both pages are members of this sheet and so share its lifetime.
    m_optionsPage.m_otherPageBreakType = &m_linePage.m_breakType;
    AddPage(&m_linePage);
    AddPage(&m_optionsPage);
}

CDataEditPropSheet::~CDataEditPropSheet()
{
    // The first page is removed each time, as the remaining ones move up.
    while (GetPageCount() > 0)
        RemovePage(0);
}

void CDataEditPropSheet::RemoveData()
{
    // StoreLineModeSettings wants both this flag and the result, so a sheet that ends with 0 for
    // another reason detaches nothing.
    m_removeData = true;
    EndDialog(kRemoveDataResult);
}

void CDataEditPropSheet::ShowFileInfo()
{
    CDataFileInfo info(this);
    info.m_dataFileName = m_linePage.m_dataFileName;
    info.m_document = m_linePage.m_document;
    info.DoModal();
}

bool CDataEditPropSheet::QueryDiscardChanges()
{
    // HasChanged is tested first, so an untouched sheet closes without a question.
    return !HasChanged() || MessageBox(platform::LoadString(33216), CString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void FillLineModeSettings(CDataEditPropSheet& sheet, const DataDefinition& definition, const CString& sourceName,
                          CDravikDoc& doc)
{
    CDataEditLine& page = sheet.m_linePage;
    page.m_dataFileName = sourceName;
    page.m_charactersPerLine = definition.lineLength;
    page.m_linesPerPage = definition.linesPerPage;
    page.m_breakType = definition.breakMode;
    page.m_fixedRecordLength = definition.fixedRecordLength != 0;
    // breakText serves three modes: the text searched for, the channel text, or the name of the
    // condition's field. The mode decides which member of the page receives it, and the members of
    // the other modes keep their defaults.
    switch (definition.breakMode) {
    case kBreakAsciiValue:
        page.m_asciiValue = LineBreakCharText(definition.breakChar);
        break;
    case kBreakText:
        page.m_breakText = definition.breakText;
        break;
    case kBreakPcc:
        page.m_pccTableName = definition.pccTableName;
        break;
    case kBreakChannel1:
        page.m_channelText = definition.breakText;
        break;
    case kBreakCondition:
        page.m_conditionField = definition.breakText;
        page.m_conditionValue = definition.breakValue;
        page.m_conditionOperator = definition.breakOperator;
        break;
    default:
        break;
    }
    page.m_prefixOn = definition.prefixOn != 0;
    page.m_prefixStart = definition.prefixStart;
    page.m_prefixLength = definition.prefixLength;
    page.m_joinLines = definition.joinLines != 0;
    page.m_vfuTable = definition.vfuTable;
    page.m_document = &doc;
    page.m_dataFolder = GetDataFolder(doc, false);
    FillLineModePageOptions(sheet.m_optionsPage, definition);
    const Workspace* workspace = GetWorkspace();
    sheet.m_optionsPage.m_workingOnJob = workspace && workspace->JobOpen;
}

bool StoreLineModeSettings(CDravikDoc& doc, const CDataEditPropSheet& sheet, int result)
{
    DataFileState& data = doc.DataState;
    // Removal is handled before the test for IDOK, which would otherwise drop it as a cancelled
    // sheet. None of the edited values are stored on this path.
    if (result == CDataEditPropSheet::kRemoveDataResult && sheet.m_removeData) {
        if (!AskDataQuestion(18114))
            return false;
        data.dataFileName.clear();
        data.noDataMode = 0;
        doc.SetModifiedFlag(true);
        return true;
    }
    if (result != IDOK)
        return false;
    const CDataEditLine& page = sheet.m_linePage;
    DataDefinition& definition = data.settings.definition;
    const CString name(FileNamePart(page.m_dataFileName));
    // Only the name without its folder is kept. An empty name, or one that differs only in case,
    // leaves the stored name alone: "DATA.TXT" does not replace "data.txt".
    if (!name.empty() && !platform::EqualsNoCase(name, data.dataFileName))
        data.dataFileName = name;
    definition.lineLength = page.m_charactersPerLine;
    // Must come before the assignment below, since it compares the new page length with the one
    // still stored.
    if (definition.linesPerPage != page.m_linesPerPage)
        SetAllVariableCounters(doc, page.m_linesPerPage);
    definition.linesPerPage = page.m_linesPerPage;
    definition.breakMode = page.m_breakType;
    definition.fixedRecordLength = page.m_fixedRecordLength;
    // Mirrors the switch in FillLineModeSettings, so a new mode needs a case in both. Only the
    // chosen mode's fields are written; after a change from text to fixed length the old breakText
    // stays in the definition.
    switch (page.m_breakType) {
    case kBreakAsciiValue:
        definition.breakChar = LineBreakCharFromText(page.m_asciiValue);
        break;
    case kBreakText:
        definition.breakText = page.m_breakText;
        break;
    case kBreakPcc:
        definition.pccTableName = page.m_pccTableName;
        break;
    case kBreakChannel1:
        definition.breakText = page.m_channelText;
        break;
    case kBreakCondition:
        definition.breakText = page.m_conditionField;
        definition.breakValue = page.m_conditionValue;
        definition.breakOperator = page.m_conditionOperator;
        break;
    default:
        break;
    }
    // Compares with the stored flag and so must precede its update. Only switching the prefix on
    // removes the fields; a prefix that was already on removes nothing again.
    if (page.m_prefixOn && !definition.prefixOn)
        RemoveEntireRecordFields(doc);
    definition.prefixOn = page.m_prefixOn;
    // Clamped before the narrowing to 16 bits: -5 becomes 0 and 40000 becomes 32767.
    definition.prefixStart = static_cast<int16_t>(std::clamp(page.m_prefixStart, 0, 32767));
    definition.prefixLength = static_cast<int16_t>(std::clamp(page.m_prefixLength, 0, 32767));
    definition.joinLines = page.m_joinLines;
    definition.vfuTable = page.m_vfuTable;
    StoreLineModePageOptions(definition, sheet.m_optionsPage);
    // OK marks the form as modified even if no value differs.
    doc.SetModifiedFlag(true);
    return true;
}

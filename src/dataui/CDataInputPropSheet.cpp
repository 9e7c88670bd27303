/*
 * Assembles the wizard's page sequence and moves values between the pages and the sample analysis.
 * The type page stays at index 0, and the pages behind it are rebuilt when the user's choice
 * changes. Analysis takes its inputs from the delimiter and parameters pages and writes its
 * findings back to them.
 */
#include "dataui/CDataInputPropSheet.h"

#include <utility>

#include "dataui/ImportSampleAnalysis.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"

CDataInputPropSheet::CDataInputPropSheet(CDravikDoc& doc, data_sample_buffer sample, CWnd* parent)
    : CPropertySheet(platform::LoadString(25242), parent), m_typePage(*this), m_delimPage(*this),
      m_paramsPage(*this), m_finishPage(*this), doc_(doc), sample_(std::move(sample))
{
    SetWizardMode();
    ShowApplyButton(false);
    ShowHelpButton(false);
    AddPage(&m_typePage);
}

CDataInputPropSheet::~CDataInputPropSheet()
{
    // The view goes first, while the pages it was opened from still exist.
    m_dataView.reset();
    while (GetPageCount() > 0)
        RemovePage(0);
}

void CDataInputPropSheet::RebuildPagesAfterType(bool advanced)
{
    while (GetPageCount() > 1)
        RemovePage(1);
    if (advanced) {
        AddPage(&m_delimPage);
        AddPage(&m_paramsPage);
    }
    AddPage(&m_finishPage);
}

void CDataInputPropSheet::AnalyseSample(uint32_t& fieldCount)
{
    ImportAnalysis values;
    values.otherText = m_delimPage.m_otherText;
    values.recordsPerGroup = m_paramsPage.m_recordsPerGroup;
    values.removeSpaces = m_paramsPage.m_removeSpaces != 0;
    // A failed analysis leaves the pages and the caller's count as they were.
    if (!AnalyseImportSample(doc_.DataState, sample_, values))
        return;
    m_delimPage.m_otherText = values.otherText;
    m_delimPage.m_choice = values.delimiterChoice;
    // A zero delimiter keeps the one found earlier.
    if (values.delimiter)
        m_analysedDelimiter = values.delimiter;
    m_paramsPage.m_textQualifier = values.textQualifier;
    m_paramsPage.m_maxRecordLength = values.maxRecordLength;
    m_paramsPage.m_removeSpaces = values.removeSpaces ? 1 : 0;
    fieldCount = values.fieldCount;
}

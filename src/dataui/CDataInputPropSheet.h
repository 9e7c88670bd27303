#pragma once

// The Import Data wizard, "Data Input": the data-type page, then either the
// summary or the delimiter page, the delimited parameters page and the
// summary. It holds the sample of the data file that the pages read and
// the line-data settings the summary shows for line data.

#include <memory>

#include "data/DataFileKind.h"
#include "dataui/CDataImport.h"
#include "dataui/CDataImportDelim.h"
#include "dataui/CDataImportDelimSub.h"
#include "dataui/CDataImportFinish.h"
#include "dataui/CDataView.h"
#include "platform/ui/CPropertySheet.h"

class CDravikDoc;

// The line-data settings the wizard was started with; no page edits them.
struct ImportLineDataValues {
    int breakMode = -1;
    CString breakText;
    CString asciiValueText;
    CString channel1Text;
    CString pccTableName = u"ANSI";
    int startRecord = 1;
    int recordInterval = 1;
    int charactersPerLine = 1;
    int linesPerPage = 1;
    bool prefixOn = false;
    int prefixStart = 0;
    int prefixLength = 4;
    bool tabProcessing = false;
    int tabSpacing = 8;
    bool delimiterOn = false;
    bool overprint = false;
    bool processDjde = false;
    bool fixedRecordLength = false;
    bool joinLines = false;
    CString breakCodeText;
};

class CDataInputPropSheet : public CPropertySheet {
public:
    CDataInputPropSheet(CDravikDoc& doc, data_sample_buffer sample, CWnd* parent = nullptr);
    // The pages are members: they leave the sheet before they end.
    ~CDataInputPropSheet() override;

    CDravikDoc& Document() const { return doc_; }
    const data_sample_buffer& Sample() const { return sample_; }

    // Leaving the data-type page: the pages after it again, the advanced
    // ones only when asked for.
    void RebuildPagesAfterType(bool advanced);
    // The analysis of the sample with the delimiter and parameters pages'
    // values; `fieldCount` gets the field count found.
    void AnalyseSample(uint32_t& fieldCount);

    CDataImport m_typePage;
    ImportLineDataValues m_lineData;
    CDataImportDelim m_delimPage;
    CDataImportDelimSub m_paramsPage;
    CDataImportFinish m_finishPage;
    bool m_namesDefined = false;
    char16_t m_analysedDelimiter = 0;
    // The form's data folder, where field-name files are looked for first.
    CString m_dataFolder;
    // The data view window opened from the pages; closed with the sheet.
    std::unique_ptr<CDataView> m_dataView;

private:
    CDravikDoc& doc_;
    data_sample_buffer sample_;
};

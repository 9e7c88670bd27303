#pragma once

// The "Create PDF File" save dialog of the Create PDF command: the file
// name, "View PDF when finished", "Background 1st page only" for imposed
// jobs, and "Options..." for the PDF Creation Options.

#include <cstdint>

#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class CPDFOptions;
class CVplJob;

class CSavePDFOptionDialog : public CFileDialog {
public:
    static constexpr UINT kExtraTemplate = 30167;
    static constexpr UINT kViewPdf = 1029;
    static constexpr UINT kOptions = 1030;
    static constexpr UINT kBackgroundOnce = 1099;
    static constexpr UINT kCutStackLabel = 1072;
    static constexpr UINT kCutStackList = 1073;

    CSavePDFOptionDialog(const CString& fileName, const CString& filter, CWnd* parent = nullptr);

    CDravikDoc* Document = nullptr;
    CVplJob* Job = nullptr;
    bool ViewPDFAfterCreation = true;
    bool ViewerKnown = false;
    bool BackgroundFirstPageOnly = false;
    bool NoData = false;
    int32_t NoDataRecordCount = 0;
    CString DataFileName;
    bool DataIsPDF = false;
    bool Suppress5th6thColor = false;
    bool SuppressTemplateInfo = false;
    bool AbortOnMissingResources = false;
    bool StopIfErrorOccurs = false;
    bool UseExistingDataSettings = true;
    bool RangeCountsRecords = false;
    uint32_t RecordRangeStart = 1;
    uint32_t RecordRangeEnd = 999999;
    int32_t DataRepeat = 0;
    bool Initialised = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // What the job's settings say of its ordering.
    struct JobOrdering {
        bool duplex = false;
        bool manyForms = false;
        bool backSideOrdering = false;
    };
    static JobOrdering JobOrderingOf(const CVplJob& job);
    // The options' method, stack size, direction and corner into the job;
    // a change marks the document modified.
    void TakeJobOrdering(const CPDFOptions& options, const JobOrdering& ordering);

    void OnViewPdf();
    void OnBackgroundOnce();
    void OnOptions();
};

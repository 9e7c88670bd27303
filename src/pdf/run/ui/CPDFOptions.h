#pragma once

// "PDF Creation Options": the data file or no-data mode, the page or record
// range, the imposition method with its stack size, the data repeat and the
// run switches. Opened from the Create PDF File dialog; its values go back
// there on OK.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

class CPDFOptions : public CDialog {
public:
    static constexpr UINT IDD = 30209;
    static constexpr UINT kDataFile = 1031;
    static constexpr UINT kNoData = 1039;
    static constexpr UINT kNoDataCount = 1040;
    static constexpr UINT kRecordsLabel = 1041;
    static constexpr UINT kRangePages = 1026;
    static constexpr UINT kRangeData = 1043;
    static constexpr UINT kRangeAll = 1025;
    static constexpr UINT kRangeSpecific = 1032;
    static constexpr UINT kRangeFrom = 1033;
    static constexpr UINT kRangeTo = 1035;
    static constexpr UINT kSuppressColours = 1037;
    static constexpr UINT kSuppressTemplateInfo = 3763;
    static constexpr UINT kAbortOnMissing = 1044;
    static constexpr UINT kStopOnError = 1046;
    static constexpr UINT kMethod = 1106;
    static constexpr UINT kStackSize = 1112;
    static constexpr UINT kDataRepeat = 1114;
    static constexpr UINT kMethodText = 1115;

    enum Method { kMethodPage, kMethodLine, kMethodStack };

    explicit CPDFOptions(CWnd* parent = nullptr);

    CString DataFileName;
    int NoData = 0;
    CString NoDataRecordCount = u"0";
    int RangeKind = 0;      // 0 pages, 1 data records
    int RangeSpecific = 0;  // 0 all, 1 from-to
    CString RangeFrom = u"1";
    CString RangeTo = u"999999";
    int Suppress5th6thColor = 0;
    int SuppressTemplateInfo = 0;
    int AbortOnMissingResources = 0;
    int StopIfErrorOccurs = 0;
    int ImpositionMethod = kMethodPage;
    int StackSize = 1;
    int DataRepeat = 0;
    bool Imposed = false;
    bool DataIsPDF = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnNoData();
    void OnRangeChoice();
    void OnMethod();
    void EnableNoDataFields();
    // False (after 15526) when From is beyond To.
    bool RangeInOrder();
};

// The method the job's stack setting shows, and the setting a method
// stores: Line keeps a negative setting (else -1), Stack the stack size,
// Page 0.
CPDFOptions::Method ImpositionMethodOfStack(int16_t stackSetting);
int16_t StackSettingOfMethod(CPDFOptions::Method method, int stackSize, int16_t current);

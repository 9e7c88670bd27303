#pragma once

// "PDF Creation Options": the data file or no-data mode, the page or record
// range, the imposition method with its stack size, the data repeat and the
// run switches. Opened from the Create PDF File dialog; its values go back
// there on OK.

#include <cstdint>

#include "platform/text/CString.h"
#include "platform/ui/CColorStatic.h"
#include "platform/ui/CDialog.h"

class CDravikDoc;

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
    static constexpr UINT kDataBrowse = 1038;
    static constexpr UINT kNoDataSpin = 1042;
    static constexpr UINT kRangeFromSpin = 1034;
    static constexpr UINT kRangeToSpin = 1036;
    static constexpr UINT kUnicodeFonts = 1047;
    static constexpr UINT kDirection = 1107;
    static constexpr UINT kStackSpin = 1113;
    static constexpr UINT kDataRepeatSpin = 1116;
    static constexpr UINT kCornerTopLeft = 1108;
    static constexpr UINT kCornerTopRight = 1109;
    static constexpr UINT kCornerBottomLeft = 1110;
    static constexpr UINT kCornerBottomRight = 1111;
    // The preview's twelve cells, row by row across both sheets.
    static constexpr UINT kPreviewFirstCell = 1120;
    static constexpr UINT kPreviewCells = 12;
    // The From and To tests 3000 ms after the last change.
    static constexpr UINT_PTR kFromTimer = 20;
    static constexpr UINT_PTR kToTimer = 21;

    enum Method { kMethodPage, kMethodLine, kMethodStack };
    // In the order of the corner radios.
    enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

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
    int UseUnicodeFonts = 0;
    int Direction = 0;  // 0 horizontal, 1 vertical
    int StartingCorner = kTopLeft;
    bool Imposed = false;
    bool DataIsPDF = false;
    int Columns = 1;
    int Rows = 1;
    bool Duplex = false;
    bool BackConditions = false;
    bool UseExistingDataSettings = true;

    const CColorStatic& PreviewCell(UINT cell) const { return previewCells_[cell]; }
    // The document whose data folder takes a chosen file.
    CDravikDoc* Document = nullptr;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    void OnNoData();
    void OnRangeChoice();
    void OnMethod();
    void OnDirection();
    void OnCorner(UINT id);
    void OnStackSizeTyped();
    void OnDataRepeatTyped();
    void OnCountTyped();
    void OnDataFileTyped();
    void OnBrowseData();
    void OnFromTyped();
    void OnToTyped();
    void OnFromLeft();
    void OnToLeft();
    void OnSpin(UINT id, NMHDR& header, LRESULT& result);
    void EnableNoDataFields();
    void EnableImpositionFields();
    void DrawPreview();
    // The From or To text tested once: numbers only, From not beyond To;
    // true when the order was reported.
    bool TestRangeField(UINT id);
    bool RunPendingRangeTests();
    // False when From is beyond To, told by 15526 when `tell`.
    bool RangeInOrder(bool tell = true);
    int SelectedMethod() const;
    void TakePreviewCells();

    // The preview's cells, highlighted while the job imposes.
    CColorStatic previewCells_[kPreviewCells];
    bool active_ = false;  // handlers do nothing until the dialog is set up
    bool fromPending_ = false;
    bool toPending_ = false;
    bool orderTold_ = false;  // since the range was last typed
};

// The method the job's stack setting shows, and the setting a method
// stores: Line keeps a negative setting (else -1), Stack the stack size,
// Page 0. A setting of 1 shows Page when `pageOfDuplexForms` (several
// forms, duplex, the second ordering switch off); Page then stores 1 when
// `backSideOrdering` (the same with the back side ordered), and a Page
// setting of 0 stays.
CPDFOptions::Method ImpositionMethodOfStack(int16_t stackSetting, bool pageOfDuplexForms = false);
int16_t StackSettingOfMethod(CPDFOptions::Method method, int stackSize, int16_t current,
                             bool backSideOrdering = false);

// The starting corner the job's two corner switches give with its ordering,
// and the switches a corner sets.
CPDFOptions::Corner StartingCornerOfSwitches(bool first, bool second, bool vertical);
struct CornerSwitches {
    bool first = false;
    bool second = false;
    bool operator==(const CornerSwitches&) const = default;
};
CornerSwitches SwitchesOfStartingCorner(CPDFOptions::Corner corner, bool vertical);

#pragma once

// "2-D Barcodes": how a text object or data box is shown (plain text or one
// of six 2-D and postal symbologies), the options of that symbology, and
// the barcode's data rows with their encoding modes. For QR Code it keeps
// the structured content in step with the rows and opens the templates.

#include <cstdint>
#include <map>
#include <vector>

#include "media/BarcodeContent.h"
#include "media/BarcodeEncodingModes.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class BarcodeFieldValues;
class CDravikDoc;
class CFormText;

class CDataGlyphPage : public CDialog {
public:
    static constexpr UINT IDD = 30084;
    static constexpr UINT kShowDataAs = 3310;
    static constexpr UINT kDataList = 3312;
    static constexpr UINT kEncoding = 3313;
    static constexpr UINT kContent = 3314;
    static constexpr UINT kValue = 3322;
    static constexpr UINT kPdfCompression = 2738;
    static constexpr UINT kPdfErrorLevel = 2736;
    static constexpr UINT kPdfRows = 2739;
    static constexpr UINT kPdfColumns = 2740;
    static constexpr UINT kPdfWidthAspect = 2743;
    static constexpr UINT kPdfHeightAspect = 2744;
    static constexpr UINT kMaxiCodeMode = 2847;
    static constexpr UINT kDataMatrixScale = 3384;
    static constexpr UINT kDataMatrixSize = 4042;
    static constexpr UINT kDataMatrixSquare = 3048;
    static constexpr UINT kImb65 = 3955;
    static constexpr UINT kImbRoutingInTracking = 3770;
    static constexpr UINT kImbTracking = 3179;
    static constexpr UINT kImbRouting = 3177;
    static constexpr UINT kImbAlignment = 3178;
    static constexpr UINT kImbTrackingSize = 1608;
    static constexpr UINT kQrScale = 3315;
    static constexpr UINT kQrScaleSpin = 3316;
    static constexpr UINT kQrVersion = 3317;
    static constexpr UINT kQrVersionSpin = 3318;
    static constexpr UINT kQrErrorCorrection = 3319;
    static constexpr UINT kQrMask = 3320;
    static constexpr UINT kQrCreateHeader = 4057;
    static constexpr UINT kQrUppercase = 4056;
    static constexpr UINT kQrTemplates = 3426;
    static constexpr UINT kQrStructured = 1428;
    static constexpr UINT_PTR kFieldTimer = 19;

    // "Show Data As:" index to symbology kind: 0 text, 2 PDF417, 3 MaxiCode,
    // 4 DataMatrix, 5 Intelligent Mail, 6 QR Code, 7 Aztec.
    static int KindOfIndex(int index);

    explicit CDataGlyphPage(CWnd* parent = nullptr);

    // --- Settings
    int symbologyIndex = 0;
    int pdfCompression = 0;
    CString pdfErrorLevel = u"0";
    CString pdfRows = u"0";
    CString pdfColumns = u"0";
    CString pdfWidthAspect = u"0";
    CString pdfHeightAspect = u"0";
    int maxiCodeModeIndex = 4;
    int dataMatrixSize = 0;
    int dataMatrixSquare = 1;
    CString dataMatrixScale = u"100";
    int imb65Characters = 0;
    int imbRoutingInTracking = 0;
    CString imbTracking;
    int imbTrackingLength = 0;
    CString imbRouting;
    int imbAlignment = 6;
    CString qrScale = u"100";
    int qrErrorCorrection = 0;
    CString qrVersion = u"40";
    CString qrMask;
    int qrCreateHeader = 0;
    int qrUppercase = 0;
    // The symbologies' settings the table lays out (`Symbology::settings`),
    // by control id; they open at the value the Insert Barcode command sets.
    std::map<UINT, int> settingValues;

    // --- Working state, set by the opener
    CDravikDoc* document = nullptr;       // none: the current document
    CFormText* barcodeObject = nullptr;   // not owned; its runs are the rows
    bool isTextObject = true;
    CStringArray fieldNames;              // data fields and variables of the document
    BarcodeFieldValues* values = nullptr; // the current record; none: texts as written
    BarcodeContentRecord content;
    CStringArray rowTexts;
    std::vector<BarCodeEncoding> rowEncodings;
    int selectedRow = 0;
    BarCodeEncoding currentEncoding = kBarCodeUnknown;
    int currentEncodingIndex = 0;
    bool routingLengthText = false;

    // The rows of a structured content of `kind` replace the rows, their
    // encodings (Byte), the list and the object's runs; false for kind None.
    bool BuildBarcodeContent(int kind);
    // The object's run texts joined by line feeds (run `runNumber` replaced
    // when a replacement is given) into `text`, parsed into `content`.
    BarcodeContentParse ParseCurrentBarcodeContent(CString& text, int64_t& start, int64_t& end,
                                                   const CString* replacement = nullptr, int runNumber = -1);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    void ShowSymbologyOptions(int kind);
    void HideSymbologyOptions(int kind);
    void SetSymbologyOptionsShown(int kind, bool show);
    void UpdateEncodingChoices(int kind);
    void FillDataRows();
    void AddDataRow(int row, int encoding, const CString& text);
    void ClearDataRows();
    void CheckTrackingCode();
    CString Merged(const CString& text) const;
    void RunPendingTimer();
    void RefreshDataBoxForRecord();
    void SetTextQuietly(UINT id, const CString& text);
    void ClampPdfValue(UINT id, const CString& opened, int minimum, int maximum);

    void OnShowDataAs();
    void OnRowClick(NMHDR& header, LRESULT& result);
    void OnEncodingChange();
    void OnContentChange();
    void OnImb65();
    void OnImbRoutingInTracking();
    void OnRoutingChosen();
    void OnQrScale();
    void OnQrVersion();
    void OnQrTemplates();
    void OnDataMatrixSize();
    void OnPdfErrorLevel();
    void OnPdfRows();
    void OnPdfColumns();
    void OnChangeMarksModified();

    bool ready_ = false;
    bool modified_ = false;
    bool timerPending_ = false;
    bool routingSelecting_ = false;
    int shownKind_ = 0;
};

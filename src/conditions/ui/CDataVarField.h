#pragma once

// "Define Variable": the name, kind, extraction and transforms of one new
// user variable. The dialog never touches the field table; its opener
// builds the row from the members after IDOK.

#include <optional>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;

class CDataVarField : public CDialog {
public:
    static constexpr UINT IDD = 742;
    static constexpr UINT kHint = 1413;
    static constexpr UINT kExplanation = 1448;
    static constexpr UINT kDefineInAllPages = 1498;
    static constexpr UINT kNameEdit = 1876;
    static constexpr UINT kPrefixEdit = 2051;
    static constexpr UINT kEditFormula = 2371;
    static constexpr UINT kCaseList = 2505;
    static constexpr UINT kBarcodeList = 2506;
    static constexpr UINT kStartEdit = 2509;
    static constexpr UINT kStartSpin = 2510;
    static constexpr UINT kIncrementEdit = 2511;
    static constexpr UINT kIncrementSpin = 2512;
    static constexpr UINT kSuffixEdit = 2513;
    static constexpr UINT kContentsEdit = 2528;
    static constexpr UINT kTypeList = 2536;
    static constexpr UINT kLengthEdit = 2537;
    static constexpr UINT kLengthSpin = 2538;
    static constexpr UINT kFieldList = 2539;
    static constexpr UINT kSecondsToHms = 2540;
    static constexpr UINT kExtractType = 2558;
    static constexpr UINT kExtractPosition = 2559;
    static constexpr UINT kExtractLength = 2560;
    static constexpr UINT kSeparatorEdit = 2561;
    static constexpr UINT kSeparatorField = 2562;
    static constexpr UINT kSeparatorFieldSpin = 2563;
    static constexpr UINT kExtractPositionSpin = 2564;
    static constexpr UINT kExtractLengthSpin = 2565;
    static constexpr UINT kBookmark = 2643;
    static constexpr UINT kRemoveSpaces = 2649;
    static constexpr UINT kContentsLabel = 2718;
    static constexpr UINT kFontLabel = 3060;
    static constexpr UINT kFontList = 3061;
    static constexpr UINT kRemovalList = 3924;

    explicit CDataVarField(CWnd* parent = nullptr);

    CDravikDoc* m_document = nullptr;
    CString m_name;
    CString m_contents;
    CString m_prefix;
    CString m_suffix;
    int m_kind = 1;           // 0 concatenated, 1 incrementing, 3 variable, 5 calculation
    int m_fieldChoice = 0;    // position in the Field list
    CString m_start = u"0";
    int m_increment = 1;
    int m_length = 1;
    int m_separatorField = 1;
    int m_extractLength = 1;
    CString m_separator;
    int m_extractMode = 0;    // 0 none, 1 fixed position, 2 by separator
    int m_extractPosition = 0;
    int m_barcode = 0;        // a bar-code code going in, the list position after IDOK
    int m_case = 0;
    int m_fontChoice = -1;
    int m_characterRemoval = 0;
    int m_secondsToHms = 0;
    int m_removeSpaces = 0;
    int m_dynamic = 0;
    int m_editMode = 0;
    int m_changed = 0;
    int m_notificationsOn = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void AskForNoDataRecords();
    void StepSpin(NMHDR& header, LRESULT& result);
    void FillFieldList();
    void ShowKindControls();
    void ShowExtractionControls();
    void ShowExplanation();
    void OnSelectType();
    void OnSelectField();
    void OnSelectExtractType();
    void OnSelectCase();
    void OnSelectRemoval();
    void OnSelectBarcode();
    void OnSelectFont();
    void OnChangeSeparator();
    void OnRemoveSpaces();
    void OnChangeExtractLength();
    void OnChangeSeparatorField();
    void OnChangeText();
    void OnEditFormula();
    bool NameIsTaken(const CString& name) const;
    void CheckNumberEdit(UINT id, bool refuseNegative, int& member);
};

// Whether `contents` is a reference whose name, built with the current
// values of the references nested in it, names a row: then whether that
// row is a field of the data file.
std::optional<bool> IsDynamicFieldReference(CDravikDoc& doc, std::u16string_view contents);

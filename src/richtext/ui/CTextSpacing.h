#pragma once

// "Text Paragraph Settings": alignment, interword spacing, column width,
// margin, paragraph indentation, line spacing (a named spacing or a custom
// line distance in a chosen unit) and the space before and after
// paragraphs. The Paragraph command fills the members before DoModal and
// applies them after OK; the dialog only edits them, checks the texts typed
// and keeps the line-spacing choice and the custom distance consistent.

#include <cstdint>

#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CTextSpacing : public CDialog {
public:
    static constexpr UINT IDD = 389;
    static constexpr UINT kAlignmentId = 1332;
    static constexpr UINT kLineId = 1333;
    static constexpr UINT kLastLineJustifiedId = 1340;
    static constexpr UINT kActiveColumnWidthId = 1450;
    static constexpr UINT kSpacingUnitId = 1546;
    static constexpr UINT kCustomLineId = 1595;
    static constexpr UINT kBeforeId = 1597;
    static constexpr UINT kAfterId = 1598;
    static constexpr UINT kMarginId = 1673;
    static constexpr UINT kCustomLineSpinId = 1824;
    static constexpr UINT kBeforeSpinId = 1826;
    static constexpr UINT kAfterSpinId = 1827;
    static constexpr UINT kRightToLeftId = 2860;
    static constexpr UINT kDecimalCharId = 2892;
    static constexpr UINT kIndentId = 2939;
    static constexpr UINT kColumnWidthId = 2940;
    static constexpr UINT kInterwordSpinId = 2996;
    static constexpr UINT kInterwordId = 2997;
    static constexpr UINT kIndentSpinId = 3365;
    static constexpr UINT kColumnWidthSpinId = 3366;
    static constexpr UINT_PTR kCustomLineTimer = 20;
    static constexpr UINT_PTR kColumnWidthTimer = 21;
    static constexpr UINT kPendingEditDelay = 3000;

    // Alignment indexes of combo 1332; 4 (decimal) is not offered.
    static constexpr int kJustified = 3;
    static constexpr int kDecimalAligned = 4;

    explicit CTextSpacing(OrvexDoc_struct* doc = nullptr, CWnd* parent = nullptr);

    int m_Alignment = 0;
    int m_AlignmentResult = 0;
    int m_MarginKind = 0;     // 0 square, 1 rounded
    int m_LineSpacing = 0;    // a code while the dialog runs, the combo index after OK
    int m_LineUnit;           // unit code of the custom line distance
    int m_SpacingUnit = -1;   // combo 1546: Inch, Millimeters, Dots, LPI, Points
    int m_Direction = -1;     // the object's text direction; 0 is normal
    int m_Border = 0;
    int m_LineCount = 0;
    CString m_Interword = u"100";
    CString m_ColumnWidth = u"0";
    CString m_Indent = u"0";
    CString m_CustomLine = u"0";
    CString m_Before = u"0";
    CString m_After = u"0";
    CString m_DecimalChar;
    int m_ActiveColumnWidth = 0;
    int m_LastLineJustified = 0;
    int m_RightToLeft = 0;
    bool m_AlignmentLocked = false;
    bool m_Changed = false;
    int32_t m_BaseLineHeight = 0;  // internal units: the tallest character height x 1000

    // The unit code of a spacing-unit index (Inch 0, Millimeters 1, Dots 2, LPI 5, Points 6).
    static int SpacingUnitCode(int index);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // Runs what a typed custom line distance or column width still waits for.
    void FlushPendingEdits();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    void OnSelchangeAlignment();
    void OnSelchangeLine();
    void OnSelchangeSpacingUnit();
    void OnDeltaposCustomLine(NMHDR& header, LRESULT& result);
    void OnDeltaposInterword(NMHDR& header, LRESULT& result);
    void OnDeltaposIndent(NMHDR& header, LRESULT& result);
    void OnDeltaposBefore(NMHDR& header, LRESULT& result);
    void OnDeltaposAfter(NMHDR& header, LRESULT& result);
    void OnKillfocusColumnWidth();
    void OnKillfocusCustomLine();
    void OnChangeColumnWidth();
    void OnChangeCustomLine();
    void OnChangeInterword();
    void OnChangeDecimalChar();
    void OnChangeIndent();
    void OnChangeBefore();
    void OnChangeAfter();
    void OnActiveColumnWidth();

    void UpdateLastLineJustified();
    void Enable(UINT id, bool enable);
    // Writes a control's text without running its change handler.
    void SetTextQuietly(UINT id, const CString& text);
    // The unit the custom line distance is read and written in (millimetres for the metric unit).
    uint32_t CustomLineUnit() const;
    int32_t ParseCustomLine(const CString& text, uint32_t unit, uint32_t* unitFound = nullptr);
    void ShowLineSpacingCode();
    void NoteTextChange(CString& member, UINT id);

    OrvexDoc_struct* doc_;
    bool initialised_ = false;
    bool quiet_ = false;
    bool customLinePending_ = false;
    bool columnWidthPending_ = false;
    CString scratch_;
};

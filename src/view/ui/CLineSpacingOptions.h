#pragma once

// "Indents and Spacing": the paragraph's alignment, first-line indent, the
// space before and after it and its line spacing. The line-spacing command
// fills the members before DoModal and reads them after OK.

#include <array>
#include <cstdint>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

struct NMHDR;
struct OrvexDoc_struct;

class CLineSpacingOptions : public CDialog {
public:
    static constexpr UINT IDD = 363;
    static constexpr UINT kAlignmentCombo = 1000;
    static constexpr UINT kIndentEdit = 1001;
    static constexpr UINT kIndentSpin = 1002;
    static constexpr UINT kBeforeEdit = 1003;
    static constexpr UINT kAfterEdit = 1004;
    static constexpr UINT kBeforeSpin = 1005;
    static constexpr UINT kAfterSpin = 1006;
    static constexpr UINT kSpacingCombo = 1007;
    static constexpr UINT kAtSpin = 1009;
    static constexpr UINT kAtEdit = 1010;
    static constexpr UINT kDecimalEdit = 2892;

    enum SpacingMode : int { Single = 0, OneAndAHalf = 1, Double = 2, Exactly = 3, Multiple = 4 };

    explicit CLineSpacingOptions(CWnd* parent = nullptr);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    OrvexDoc_struct* m_Document = nullptr;
    int m_Rotation = 0;              // quarter turns
    bool m_LongList = false;         // "Balanced" and "Tate" for a turned text
    int m_PositionInBox = 0;         // 0-8
    uint32_t m_FormUnit = 0;
    bool m_Attached = false;
    bool m_Initialized = false;
    int32_t m_SingleHeight = 0;      // h x 1000
    int m_AlignmentEntry = 0;        // 0-4
    std::array<int, 10> m_RowOfEntry{};
    CString m_Indent;
    CString m_SpaceBefore;
    CString m_SpaceAfter;
    int m_SpacingMode = Single;
    CString m_At;
    CString m_Decimal;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void FillAlignmentList();
    void OnAlignmentChange();
    void OnSpacingChange();
    void OnBeforeChange();
    void OnAfterChange();
    void OnBeforeSpin(NMHDR& header, LRESULT& result);
    void OnAfterSpin(NMHDR& header, LRESULT& result);
    // The combo's unit for the shown heights.
    uint32_t ShownUnit() const;
};

#pragma once

// "Confirm Character Cell Sizes": the cell grid a picture is cut into when
// a printer logo is made of it. Width and height keep the grid within 96
// cells as they are typed; the columns and rows follow them.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CCharacterCellSize : public CDialog {
public:
    static constexpr UINT IDD = 920;
    static constexpr UINT kWidth = 3524;
    static constexpr UINT kHeight = 3525;
    static constexpr UINT kWidthSpin = 3526;
    static constexpr UINT kHeightSpin = 3527;
    static constexpr UINT kStartingCell = 3528;
    static constexpr UINT kColumns = 3529;
    static constexpr UINT kRows = 3530;
    static constexpr UINT kBaseline = 3531;
    static constexpr UINT kBaselineSpin = 3532;
    static constexpr UINT kSpaceHasNoWidth = 3533;
    static constexpr UINT kWidthUnit = 219;
    static constexpr UINT kHeightUnit = 220;
    static constexpr UINT kBaselineUnit = 221;
    static constexpr int kMaxCells = 96;

    explicit CCharacterCellSize(CWnd* parent = nullptr);

    CString m_cellWidth;
    CString m_cellHeight;
    CString m_baseline;
    CString m_startingCell = u"A";
    int m_rows = 0;
    int m_columns = 0;
    int m_spaceHasNoWidth = 1;
    bool m_clampWidth = false;
    int m_imageWidth = 100;   // dots
    int m_imageHeight = 100;
    bool m_showSpaceCheck = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnWidthChanged();
    void OnHeightChanged();
    void OnWidthLeft();
    void OnWidthSpin(NMHDR& header, LRESULT& result);
    void OnHeightSpin(NMHDR& header, LRESULT& result);
    void OnBaselineSpin(NMHDR& header, LRESULT& result);
    // One side of the grid: its size typed in `edit`, the count shown in
    // `countId`, bounded by the other side's count.
    void SideChanged(UINT edit, UINT countId, int imageSize, int& count, int otherCount, CString& accepted);
    void Step(UINT edit, NMHDR& header, LRESULT& result);

    bool live_ = false;
    bool updating_ = false;
    // The grid as typed so far; the members take it on OK.
    int columns_ = 0;
    int rows_ = 0;
    CString acceptedWidth_;
    CString acceptedHeight_;
};

#pragma once

// "Define Logo Tiles": the character cells of a font laid out in rows and
// columns to make a logo. The caller ticks the codes the font offers and,
// after OK, takes the tile text as the logo's layout.

#include <array>
#include <string>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

class cDefineLogoCells : public CDialog {
public:
    static constexpr UINT IDD = 695;
    static constexpr UINT kTileText = 2397;
    static constexpr UINT kFirstCellCheck = 2860;  // + character code, to 3115
    static constexpr size_t kTileTextBytes = 224;

    explicit cDefineLogoCells(CWnd* parent = nullptr);

    CString m_TileText;
    std::array<bool, 256> m_CodeExists{};

    // The tile text as the logo stores it: ANSI, at most 224 bytes.
    std::string TileTextBytes() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
};

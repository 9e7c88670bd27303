/*
 * Builds the logo dialog in memory, with a multi-line text box above a 16 by 16 table of check
 * boxes, one for each character code. The caller fills m_CodeExists before the dialog opens, since
 * the boxes are ticked once at initialization; the text box is tied to m_TileText by the data
 * exchange.
 */
#include "fonts/ui/cDefineLogoCells.h"

#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using L = cDefineLogoCells;

constexpr int kLogoCellsPitchX = 14;
constexpr int kLogoCellsPitchY = 10;
constexpr int kLogoCellsGridLeft = 20;
constexpr int kLogoCellsGridTop = 100;
constexpr char16_t kLogoCellsHexDigits[] = u"0123456789ABCDEF";

platform::DialogTemplate DefineLogoCellsTemplate()
{
    platform::DialogTemplate t{L::IDD, u"Define Logo Tiles", {0, 0, 270, 290}, {
        {ControlKind::Static, 0, u"To create a new row, type a Ctrl-Enter combination.", {7, 7, 200, 16}},
        {ControlKind::Edit, L::kTileText, u"", {7, 18, 200, 78}, ctl::MultiLine},
        {ControlKind::PushButton, IDOK, u"OK", {210, 18, 263, 32}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {210, 36, 263, 50}},
        {ControlKind::GroupBox, 0, u"Available Character Cells Hexadecimal Table", {7, 84, 263, 283}},
    }};
    // One pass places both headings for a digit: the column's low digit along the top and the
    // row's high digit at the left. The extra pitch in y leaves the first line free for the column
    // headings.
    for (int i = 0; i < 16; ++i) {
        const CString digit(1, kLogoCellsHexDigits[i]);
        const int x = kLogoCellsGridLeft + i * kLogoCellsPitchX;
        const int y = kLogoCellsGridTop + i * kLogoCellsPitchY + kLogoCellsPitchY;
        t.controls.push_back({ControlKind::Static, 0, digit, {x, kLogoCellsGridTop, x + 8, kLogoCellsGridTop + 8}});
        t.controls.push_back({ControlKind::Static, 0, digit, {10, y, 18, y + 8}});
    }
    for (UINT code = 0; code < 256; ++code) {
        const int x = kLogoCellsGridLeft + static_cast<int>(code % 16) * kLogoCellsPitchX;
        const int y = kLogoCellsGridTop + static_cast<int>(code / 16 + 1) * kLogoCellsPitchY;
        // The control id is the base plus the code, which OnInitDialog relies on. Code 0x41 lands
        // in column 1, row 4, at x = 20 + 14 = 34 and y = 100 + 5 * 10 = 150. The boxes are
        // disabled because they only show which codes exist.
        t.controls.push_back({ControlKind::CheckBox, L::kFirstCellCheck + code, u"", {x, y, x + 10, y + 8},
                              ctl::Disabled});
    }
    return t;
}

}  // namespace

cDefineLogoCells::cDefineLogoCells(CWnd* parent) : CDialog(DefineLogoCellsTemplate(), parent) {}

std::string cDefineLogoCells::TileTextBytes() const
{
    std::string bytes = platform::Utf16ToAnsi(m_TileText);
    // The limit counts bytes after conversion, not UTF-16 characters, so the cut has to follow the
    // conversion.
    if (bytes.size() > kTileTextBytes)
        bytes.resize(kTileTextBytes);
    return bytes;
}

void cDefineLogoCells::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTileText, m_TileText);
}

bool cDefineLogoCells::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (UINT code = 0; code < 256; ++code)
        if (m_CodeExists[code])
            CheckDlgButton(kFirstCellCheck + code, 1);
    return true;
}

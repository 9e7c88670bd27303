/*
 * Runs the dialog that confirms the cell width, height and baseline of a fixed pitch font or logo,
 * and keeps the column and row counts in step with the typed size. Both sides go through
 * SideChanged, which divides the image size by the cell size and holds the product of the two
 * counts within kMaxCells. The spin buttons change the edit fields, and the change messages of the
 * width and height fields then lead back to the counts. OnInitDialog must fill the working copies
 * before those messages are acted on.
 */
#include "resources/ui/CCharacterCellSize.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/NumberTexts.h"
#include "model/SpinStepping.h"
#include "platform/text/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
using D = CCharacterCellSize;
namespace ctl = platform::ctl;

constexpr int kSpinFieldKind = 0;
constexpr int32_t kSpinMaximum = 32767;
constexpr int kNarrowestClampedCell = 8;
constexpr int kWidestClampedCell = 255;
// The value that the bits of the first option word from bit 28 up must have for the unit labels to
// be metric.
constexpr uint32_t kMetricFormUnit = 1;

// The template is built once, on first use, and shared by all dialogs of this class. Columns and
// rows are read-only because SideChanged computes them.
const platform::DialogTemplate& CharacterCellSizeLayoutTemplate()
{
    static const platform::DialogTemplate kCharacterCellSizeLayout{D::IDD, u"Confirm Character Cell Sizes", {0, 0, 250, 160}, {
        {ControlKind::Static, 0,
         u"This software has determined a width and height for the fixed pitch font/logo being created.  Changing "
         u"these values is for the advanced user to better control the font/logo creation.",
         {7, 7, 243, 37}},
        {ControlKind::Static, 0, u"&Starting Cell:", {7, 44, 70, 54}},
        {ControlKind::Edit, D::kStartingCell, u"", {72, 42, 100, 54}},
        {ControlKind::Static, 0, u"&Width:", {7, 62, 70, 72}},
        {ControlKind::Edit, D::kWidth, u"", {72, 60, 110, 72}},
        {ControlKind::Spin, D::kWidthSpin, u"", {110, 60, 120, 72}, ctl::AutoBuddy},
        {ControlKind::Static, D::kWidthUnit, u"Dots (1/300\")", {124, 62, 190, 72}},
        {ControlKind::Static, 0, u"&Height:", {7, 80, 70, 90}},
        {ControlKind::Edit, D::kHeight, u"", {72, 78, 110, 90}},
        {ControlKind::Spin, D::kHeightSpin, u"", {110, 78, 120, 90}, ctl::AutoBuddy},
        {ControlKind::Static, D::kHeightUnit, u"Dots (1/300\")", {124, 80, 190, 90}},
        {ControlKind::Static, 0, u"&Baseline:", {7, 98, 70, 108}},
        {ControlKind::Edit, D::kBaseline, u"", {72, 96, 110, 108}},
        {ControlKind::Spin, D::kBaselineSpin, u"", {110, 96, 120, 108}, ctl::AutoBuddy},
        {ControlKind::Static, D::kBaselineUnit, u"Dots (1/300\")", {124, 98, 190, 108}},
        {ControlKind::Static, 0, u"Columns:", {7, 116, 50, 126}},
        {ControlKind::Edit, D::kColumns, u"", {52, 114, 80, 126}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Rows:", {90, 116, 120, 126}},
        {ControlKind::Edit, D::kRows, u"", {122, 114, 150, 126}, ctl::ReadOnly},
        {ControlKind::CheckBox, D::kSpaceHasNoWidth, u"Space Has No Width", {160, 114, 243, 126}},
        {ControlKind::PushButton, IDOK, u"&OK", {130, 139, 180, 153}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"&Cancel", {190, 139, 243, 153}},
    }};
    return kCharacterCellSizeLayout;
}

// Rounds up, so a cell that is only partly filled still counts: an image 1000 dots wide with cells
// of 30 gives 1029 / 30 = 34 columns, not 33. It needs a positive b, which SideChanged makes sure
// of.
int CeilingQuotient(int a, int b)
{
    return (a + b - 1) / b;
}

}  // namespace

CCharacterCellSize::CCharacterCellSize(CWnd* parent) : CDialog(CharacterCellSizeLayoutTemplate(), parent) {}

// Only the width has a handler for losing the focus, since only the width can be clamped. The
// baseline has no change handler because it doesn't affect the counts.
const MessageMap& CCharacterCellSize::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<D>(CDialog::ClassMessageMap())
                                      .Control(kWidth, EN_CHANGE, &D::OnWidthChanged)
                                      .Control(kHeight, EN_CHANGE, &D::OnHeightChanged)
                                      .Control(kWidth, EN_KILLFOCUS, &D::OnWidthLeft)
                                      .Notify(kWidthSpin, UDN_DELTAPOS, &D::OnWidthSpin)
                                      .Notify(kHeightSpin, UDN_DELTAPOS, &D::OnHeightSpin)
                                      .Notify(kBaselineSpin, UDN_DELTAPOS, &D::OnBaselineSpin);
    return map;
}

void CCharacterCellSize::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kWidth, m_cellWidth);
    DDX_Text(pDX, kHeight, m_cellHeight);
    DDX_Text(pDX, kBaseline, m_baseline);
    DDX_Text(pDX, kStartingCell, m_startingCell);
    DDX_Text(pDX, kRows, m_rows);
    DDX_Text(pDX, kColumns, m_columns);
    DDX_Check(pDX, kSpaceHasNoWidth, m_spaceHasNoWidth);
}

bool CCharacterCellSize::OnInitDialog()
{
    CDialog::OnInitDialog();
    const Workspace* frame = GetWorkspace();
    if (frame != nullptr && (frame->m_Preferences.OptionWords[0] >> 28) == kMetricFormUnit)
        for (const UINT id : {kWidthUnit, kHeightUnit, kBaselineUnit})
            SetDlgItemText(id, u"Dots (0,0847mm)");
    GetDlgItem(kSpaceHasNoWidth)->ShowWindow(m_showSpaceCheck ? SW_SHOW : SW_HIDE);
    // The working copies start from the caller's values, so the first edit already has a count for
    // the other side and a text to fall back on.
    columns_ = m_columns;
    rows_ = m_rows;
    acceptedWidth_ = m_cellWidth;
    acceptedHeight_ = m_cellHeight;
    // Set last: filling the fields also raises change messages, and SideChanged ignores them until
    // the copies above are in place.
    live_ = true;
    return true;
}

// Serves both sides. count and accepted belong to the side being edited and are updated in place;
// otherCount is the count of the other side and only limits the result.
void CCharacterCellSize::SideChanged(UINT edit, UINT countId, int imageSize, int& count, int otherCount,
                                     CString& accepted)
{
    if (!live_ || updating_)
        return;
    // Setting the text of an edit field raises its change message at once; the flag keeps the
    // corrections below from entering this method again. Every way out has to clear it.
    updating_ = true;
    const CString text = GetDlgItemText(edit);
    const int size = TextToInt(text);
    // A size below 1 would break the division, so the last accepted text is put back and the
    // counts stay as they are.
    if (size < 1) {
        SetDlgItemText(edit, accepted);
        updating_ = false;
        return;
    }
    count = CeilingQuotient(imageSize, size);
    CString kept = text;
    // With too many cells the count is cut to what the other side leaves room for, and the size is
    // raised to match. One above the whole quotient is always enough: for 1000 dots and 30 cells
    // it is 34, and 30 * 34 covers the image.
    if (otherCount > 0 && count * otherCount > kMaxCells) {
        count = kMaxCells / otherCount;
        const unsigned smallest = static_cast<unsigned>(imageSize / count + 1);
        kept = platform::Format(u"%u", smallest);
        ShowOkBox(platform::Format(u"Smallest value permitted is %u", smallest), CString(),
                  platform::MessageIcon::Stop);
        SetDlgItemText(edit, kept);
    }
    SetDlgItemText(countId, platform::Format(u"%d", count));
    accepted = kept;
    updating_ = false;
}

void CCharacterCellSize::OnWidthChanged()
{
    SideChanged(kWidth, kColumns, m_imageWidth, columns_, rows_, acceptedWidth_);
}

void CCharacterCellSize::OnHeightChanged()
{
    SideChanged(kHeight, kRows, m_imageHeight, rows_, columns_, acceptedHeight_);
}

// Clamps to 8 to 255 only when the field is left. Doing so at each keystroke would turn the 1 of a
// typed 12 into 8. An empty field stays empty, and the new text passes through OnWidthChanged,
// which updates the columns.
void CCharacterCellSize::OnWidthLeft()
{
    const CString text = GetDlgItemText(kWidth);
    if (!m_clampWidth || text.empty())
        return;
    const int width = std::clamp<int>(TextToInt(text), kNarrowestClampedCell, kWidestClampedCell);
    SetDlgItemText(kWidth, platform::Format(u"%d", width));
}

void CCharacterCellSize::Step(UINT edit, NMHDR& header, LRESULT& result)
{
    if (CWnd* control = GetDlgItem(edit))
        StepSpinEditValue(*control, static_cast<NMUPDOWN&>(header).iDelta, kSpinFieldKind, 0, kSpinMaximum);
    // A result other than zero tells the spin control not to move its own position, as the edit
    // field has already been stepped here.
    result = 1;
}

void CCharacterCellSize::OnWidthSpin(NMHDR& header, LRESULT& result)
{
    Step(kWidth, header, result);
}

void CCharacterCellSize::OnHeightSpin(NMHDR& header, LRESULT& result)
{
    Step(kHeight, header, result);
}

void CCharacterCellSize::OnBaselineSpin(NMHDR& header, LRESULT& result)
{
    Step(kBaseline, header, result);
}

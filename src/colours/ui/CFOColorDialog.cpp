/*
 * Runs the colour selection dialog, in which a colour can come from number fields, the palette,
 * the predefined lists, the standard colour dialog or a pixel of the screen. Each source passes
 * its value to SetCurrentColor, which keeps the RGB and CMYK forms together, and then the other
 * controls are brought into line. Writing a field raises the same change notice as typing, so the
 * dialog's own writes are marked by a flag that the field handlers test. The dialog can run modal
 * or modeless, and in the modeless case it deletes itself once its window is gone.
 */
#include "colours/ui/CFOColorDialog.h"

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "colours/ColourConversions.h"
#include "colours/ui/CPersistentColorDialog.h"
#include "model/CurrentDocument.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/ScreenSurface.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using D = CFOColorDialog;

constexpr UINT kColourWellResult = 1125;
constexpr UINT kColourDialogStandardFlags = CC_FULLOPEN | CC_ANYCOLOR;

// Null while there is no main frame or the frame has no application.
platform::ProfileStore* ColourDialogProfile()
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->App() ? &frame->App()->Profile() : nullptr;
}

// Rectangles as left, top, right, bottom from the layout's x, y, width, height.
constexpr CRect ColourDialogBox(int x, int y, int w, int h) { return CRect(x, y, x + w, y + h); }

// Built at the first call and shared by every later dialog. The 5th colour controls start hidden,
// and OnInitDialog shows them where they apply.
const platform::DialogTemplate& ColourDialogTemplate()
{
    static const platform::DialogTemplate kColourDialogTemplate{D::IDD, u"Color Selection", {0, 0, 325, 235}, {
        {ControlKind::Custom, D::kPaletteFrame, u"", ColourDialogBox(7, 23, 194, 175)},
        {ControlKind::Static, 1008, u"Tint:", ColourDialogBox(214, 38, 17, 8), ctl::Hidden},
        {ControlKind::Edit, 1009, u"", ColourDialogBox(212, 47, 23, 12), ctl::Hidden},
        {ControlKind::Static, 1010, u"%", ColourDialogBox(238, 49, 10, 8), ctl::Hidden},
        {ControlKind::Static, D::kFifthLabel, u"5th Color:", ColourDialogBox(251, 139, 36, 8), ctl::Hidden},
        {ControlKind::Edit, D::kFifthEdit, u"", ColourDialogBox(289, 137, 23, 12), ctl::Hidden},
        {ControlKind::Static, D::kFifthPercent, u"%", ColourDialogBox(314, 139, 10, 8), ctl::Hidden},
        {ControlKind::CheckBox, D::kUncoatedCheck, u"Uncoated Colors", ColourDialogBox(198, 8, 67, 10)},
        {ControlKind::Static, 0, u"Predefined Colors:", ColourDialogBox(0, 9, 66, 8)},
        {ControlKind::ComboBox, D::kPredefined, u"", ColourDialogBox(68, 7, 121, 115), ctl::DropList},
        {ControlKind::CheckBox, D::kCmykCheck, u"CMYK", ColourDialogBox(213, 76, 35, 10)},
        {ControlKind::PushButton, D::kCustom, u"Cu&stom...", ColourDialogBox(7, 210, 51, 15)},
        {ControlKind::Static, D::kPicker, u"Select", ColourDialogBox(70, 210, 43, 17)},
        {ControlKind::Static, 0, u"Drag mouse until on top of desired color", ColourDialogBox(116, 210, 79, 18),
         ctl::Hidden},
        {ControlKind::Static, 0, u"&New:", ColourDialogBox(221, 161, 17, 8)},
        {ControlKind::Custom, D::kPreview, u"", ColourDialogBox(242, 159, 76, 36)},
        {ControlKind::Static, 0, u"C&urrent:", ColourDialogBox(205, 183, 33, 8)},
        {ControlKind::Static, 0, u"", ColourDialogBox(8, 205, 314, 1)},
        {ControlKind::PushButton, IDOK, u"&OK", ColourDialogBox(201, 210, 55, 15), ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", ColourDialogBox(262, 210, 55, 15)},
        {ControlKind::Static, 0, u"&Cyan:", ColourDialogBox(264, 76, 23, 8)},
        {ControlKind::Edit, D::kCyan, u"", ColourDialogBox(289, 75, 23, 12)},
        {ControlKind::Static, 3112, u"%", ColourDialogBox(314, 76, 10, 8)},
        {ControlKind::Static, 0, u"&Magenta:", ColourDialogBox(251, 91, 36, 8)},
        {ControlKind::Edit, D::kMagenta, u"", ColourDialogBox(289, 89, 23, 12)},
        {ControlKind::Static, 3113, u"%", ColourDialogBox(314, 91, 10, 8)},
        {ControlKind::Static, 0, u"&Yellow:", ColourDialogBox(259, 105, 28, 8)},
        {ControlKind::Edit, D::kYellow, u"", ColourDialogBox(289, 103, 23, 12)},
        {ControlKind::Static, 3114, u"%", ColourDialogBox(314, 105, 10, 8)},
        {ControlKind::Static, 0, u"Blac&k:", ColourDialogBox(261, 119, 26, 8)},
        {ControlKind::Edit, D::kBlack, u"", ColourDialogBox(289, 117, 23, 12)},
        {ControlKind::Static, 3115, u"%", ColourDialogBox(314, 119, 10, 8)},
        {ControlKind::Static, 0, u"0..255", ColourDialogBox(281, 18, 36, 8)},
        {ControlKind::Static, 0, u"&Red:", ColourDialogBox(266, 29, 21, 8)},
        {ControlKind::Edit, D::kRed, u"", ColourDialogBox(288, 27, 23, 12)},
        {ControlKind::Static, 0, u"&Green:", ColourDialogBox(261, 42, 26, 8)},
        {ControlKind::Edit, D::kGreen, u"", ColourDialogBox(288, 41, 23, 12)},
        {ControlKind::Static, 0, u"&Blue:", ColourDialogBox(267, 56, 20, 8)},
        {ControlKind::Edit, D::kBlue, u"", ColourDialogBox(288, 55, 23, 12)},
        {ControlKind::ComboBox, 1035, u"", ColourDialogBox(240, 137, 48, 30), ctl::DropList | ctl::Hidden},
    }};
    return kColourDialogTemplate;
}

// The palette's pixel size: dialog units at the template font's base units.
constexpr int kPaletteWidthPixels = 194 * 6 / 4;
// Multiplying before dividing loses only the last fraction: the width is 1164 / 4 = 291 and the
// height 2275 / 8 = 284.
constexpr int kPaletteHeightPixels = 175 * 13 / 8;

// Holds the dialog's own-writes flag for a scope.
class ColourFieldWrite {
public:
    // The earlier value is saved because scopes nest: WriteFieldsAsAtOpening holds one while
    // WriteRgbFields opens another. If the inner one simply cleared the flag, the outer scope's
    // later writes would count as typing.
    explicit ColourFieldWrite(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~ColourFieldWrite() { flag_ = saved_; }
    ColourFieldWrite(const ColourFieldWrite&) = delete;
    ColourFieldWrite& operator=(const ColourFieldWrite&) = delete;

private:
    bool& flag_;
    bool saved_;
};

}  // namespace

// Rounds to the nearest 256th share: 255 gives 25628 / 256 = 100, and 128 gives 12928 / 256 = 50.
int CmykPercentOfByte(uint8_t byte) { return (byte * 100 + 128) / 256; }

// Rounds to the nearest byte: 50 gives 12800 / 100 = 128. Above 100 the result would no longer fit
// a byte, so it stays at 255.
uint8_t CmykByteOfPercent(int percent)
{
    return percent > 100 ? 255 : static_cast<uint8_t>((percent * 255 + 50) / 100);
}

CFOColorDialog::CFOColorDialog(CWnd* parent)
    : CDialog(ColourDialogTemplate(), parent), m_SystemColours(CurrentSystemColours())
{
}

// The field handlers are called for the dialog's own writes as well as for typing, so each of them
// has to test m_Writing first.
const MessageMap& CFOColorDialog::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CFOColorDialog>(CDialog::ClassMessageMap())
                                      .Control(kRed, EN_CHANGE, &CFOColorDialog::OnChangeRed)
                                      .Control(kGreen, EN_CHANGE, &CFOColorDialog::OnChangeGreen)
                                      .Control(kBlue, EN_CHANGE, &CFOColorDialog::OnChangeBlue)
                                      .Control(kCyan, EN_CHANGE, &CFOColorDialog::OnChangeCyan)
                                      .Control(kMagenta, EN_CHANGE, &CFOColorDialog::OnChangeMagenta)
                                      .Control(kYellow, EN_CHANGE, &CFOColorDialog::OnChangeYellow)
                                      .Control(kBlack, EN_CHANGE, &CFOColorDialog::OnChangeBlack)
                                      .Control(kFifthEdit, EN_CHANGE, &CFOColorDialog::OnChangeFifth)
                                      .Control(kCmykCheck, BN_CLICKED, &CFOColorDialog::OnCmykCheck)
                                      .Control(kUncoatedCheck, BN_CLICKED, &CFOColorDialog::OnUncoatedCheck)
                                      .Control(kPredefined, CBN_SELCHANGE, &CFOColorDialog::OnPredefinedSelect)
                                      .Message(kPaletteColourPicked, &CFOColorDialog::OnPaletteColour)
                                      .Message(kColourWellResult, &CFOColorDialog::OnIgnoredColour)
                                      .Message(kPaletteCustomColour, &CFOColorDialog::OnPaletteCustom)
                                      .Control(kCustom, BN_CLICKED, &CFOColorDialog::OnCustom)
                                      .Message(WM_LBUTTONDOWN, &CFOColorDialog::OnLButtonDown)
                                      .Message(WM_MOUSEMOVE, &CFOColorDialog::OnMouseMove);
    return map;
}

// Sets the packed values of both forms, so neither is out of date afterwards. The mode and the
// separate bytes in m_Cmyk are left to the caller. With kFormAsMode the present mode decides how
// the value is read.
void CFOColorDialog::SetCurrentColor(uint32_t value, int form)
{
    if (form == kFormCmyk || (form == kFormAsMode && m_CmykMode)) {
        m_CmykColor = value;
        m_Color = CmykToRgb(value);
    } else {
        m_Color = value;
        m_CmykColor = RgbToCmyk(value);
    }
}

// A colour for the text being edited in place has no 5th colour.
static bool ColorDialogFirstViewEditsInPlace()
{
    // Without a document, or when its first view is of another class, the answer is false and the
    // 5th colour fields are shown.
    const CDravikDoc* doc = GetCurrentDocument();
    const auto* view = doc ? dynamic_cast<const CDravikView*>(doc->GetFirstView()) : nullptr;
    return view && view->editingInPlace;
}

bool CFOColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The frame's deferred timer rests while the dialog is open. Its earlier state is kept so that
    // RestoreTimer does not start a timer that was off.
    if (CMainFrame* frame = GetMainFrame()) {
        m_TimerWasOn = frame->IsTimerRunning(CMainFrame::kDeferredTimer);
        frame->EnableDeferredTimer(false);
    }
    if (m_SystemColours.bitsPerPixel < 8) {
        // Too few colours for the palette: the standard dialog decides.
        CPersistentColorDialog standard(m_Color, kColourDialogStandardFlags, nullptr, ColourDialogProfile());
        const int result = standard.DoModal();
        if (result == IDOK) {
            m_CmykMode = false;
            SetCurrentColor(standard.GetColor(), kFormRgb);
        }
        // Has to come before the close: CloseModeless destroys the window, and a modeless dialog
        // then deletes itself, after which its members may not be read.
        RestoreTimer();
        if (m_Modeless)
            CloseModeless(result == IDOK);
        else
            EndDialog(result);
        return false;
    }
    // Lists supplied beforehand are used as they are. Otherwise the dialog reads its own, and
    // m_OwnLists keeps them alive for the pointer.
    if (!m_ColourLists) {
        m_OwnLists = ReadPredefinedColourLists();
        m_ColourLists = &*m_OwnLists;
    }
    // The controls are attached before anything is sent to them, and the palette is laid out
    // before a colour is selected in it.
    m_Picker.SubclassItem(kPicker, this);
    m_Picker.LoadImage(kEyedropperBitmap);
    m_Palette.SubclassDlgItem(kPaletteFrame, this);
    m_Palette.LayOut(kPaletteWidthPixels, kPaletteHeightPixels);
    m_Preview.SubclassDlgItem(kPreview, this);
    m_Palette.SelectColor(m_Color);
    m_Preview.SetNewColor(m_Color);
    m_Preview.SetCurrentColor(m_Color);
    if (!ColorDialogFirstViewEditsInPlace())
        for (const UINT id : {kFifthLabel, kFifthEdit, kFifthPercent})
            GetDlgItem(id)->ShowWindow(SW_SHOW);
    {
        // Unmarked, this write would run OnChangeFifth, and a percentage other than 0 would switch
        // the dialog to CMYK mode.
        const ColourFieldWrite writing(m_Writing);
        SetDlgItemText(kFifthEdit, platform::Format(u"%d", m_FifthColorPercent));
    }
    // The fields come before the list, because writing them also sets m_Cmyk, which the search for
    // a matching entry compares.
    WriteFieldsAsAtOpening();
    FillPredefinedList();
    SetCmykCheck();
    m_PickCursor = LoadCursor(kPickCursor);
    return true;
}

// In CMYK mode the stored components are shown unchanged, since deriving them again from RGB could
// give a different mix. In RGB mode they are calculated from the colour.
void CFOColorDialog::WriteFieldsAsAtOpening()
{
    const ColourFieldWrite writing(m_Writing);
    WriteRgbFields();
    if (m_CmykMode) {
        // Cyan is the highest byte: 0x80FF0040 gives cyan 0x80, magenta 0xFF, yellow 0 and black
        // 0x40.
        m_Cmyk = {static_cast<uint8_t>(m_CmykColor >> 24), static_cast<uint8_t>(m_CmykColor >> 16),
                  static_cast<uint8_t>(m_CmykColor >> 8), static_cast<uint8_t>(m_CmykColor)};
    } else {
        const CmykBytes b = RgbToCmykBytes(m_Color & 0xFF, (m_Color >> 8) & 0xFF, (m_Color >> 16) & 0xFF);
        m_Cmyk = {b.cyan, b.magenta, b.yellow, b.black};
    }
    WriteCmykFields();
}

// Needs m_ColourLists to be set, which OnInitDialog sees to before it fills the list.
const std::vector<VPL_color_table>& CFOColorDialog::CurrentList() const
{
    return m_Uncoated ? m_ColourLists->uncoated : m_ColourLists->coated;
}

// Entries are added in list order, because SelectMatchingEntry uses an index in the colour list as
// an index in the combo box.
void CFOColorDialog::FillPredefinedList()
{
    auto* list = GetDlgItemAs<CComboBox>(kPredefined);
    list->ResetContent();
    for (const VPL_color_table& entry : CurrentList())
        list->AddString(entry.name);
    static_cast<CButton*>(GetDlgItem(kUncoatedCheck))->SetCheck(m_Uncoated ? BST_CHECKED : BST_UNCHECKED);
    SelectMatchingEntry();
}

// Clearing first leaves nothing selected when no entry equals the colour. Selecting from code
// sends no CBN_SELCHANGE, so OnPredefinedSelect does not run and the colour stays as it is.
void CFOColorDialog::SelectMatchingEntry()
{
    auto* list = GetDlgItemAs<CComboBox>(kPredefined);
    list->SetCurSel(-1);
    const std::optional<size_t> match = FindMatchingColour(CurrentList(), m_Color, m_Cmyk);
    if (match)
        list->SetCurSel(static_cast<int>(*match));
}

// Red is the lowest byte: 0x0080FF is shown as 255, 128 and 0.
void CFOColorDialog::WriteRgbFields()
{
    const ColourFieldWrite writing(m_Writing);
    SetDlgItemText(kRed, platform::Format(u"%u", m_Color & 0xFF));
    SetDlgItemText(kGreen, platform::Format(u"%u", (m_Color >> 8) & 0xFF));
    SetDlgItemText(kBlue, platform::Format(u"%u", (m_Color >> 16) & 0xFF));
}

// The order of the identifiers has to match the order of the bytes in m_Cmyk.
void CFOColorDialog::WriteCmykFields()
{
    const ColourFieldWrite writing(m_Writing);
    const UINT ids[4] = {kCyan, kMagenta, kYellow, kBlack};
    for (size_t i = 0; i < 4; ++i)
        SetDlgItemText(ids[i], platform::Format(u"%d", CmykPercentOfByte(m_Cmyk[i])));
}

void CFOColorDialog::SetCmykCheck()
{
    static_cast<CButton*>(GetDlgItem(kCmykCheck))->SetCheck(m_CmykMode ? BST_CHECKED : BST_UNCHECKED);
}

// Follows a change of the RGB colour. The RGB fields are not rewritten, so the one being typed in
// keeps its text and caret. The search comes last because it needs the new m_Cmyk.
void CFOColorDialog::ShowRgbAsCmyk(bool select)
{
    m_Palette.SelectColor(m_Color);
    m_Preview.SetNewColor(m_Color);
    const CmykBytes b = RgbToCmykBytes(m_Color & 0xFF, (m_Color >> 8) & 0xFF, (m_Color >> 16) & 0xFF);
    m_Cmyk = {b.cyan, b.magenta, b.yellow, b.black};
    WriteCmykFields();
    m_CmykMode = false;
    SetCmykCheck();
    if (select)
        SelectMatchingEntry();
}

// The counterpart for a change made in CMYK: it writes the RGB fields and leaves the CMYK fields
// as typed.
void CFOColorDialog::ShowCmykAsRgb(bool select)
{
    m_Palette.SelectColor(m_Color);
    m_Preview.SetNewColor(m_Color);
    WriteRgbFields();
    m_CmykMode = true;
    SetCmykCheck();
    if (select)
        SelectMatchingEntry();
}

// Characters other than digits are skipped, so "1a2" reads as 12 and an empty field as 0. The
// limit of 100000 keeps a long row of digits from overflowing the int and is still far above what
// the fields accept.
int CFOColorDialog::ReadDigits(UINT id) const
{
    int value = 0;
    for (const char16_t c : GetDlgItemText(id)) {
        if (c >= u'0' && c <= u'9')
            value = std::min(value * 10 + (c - u'0'), 100000);
    }
    return value;
}

// Replaces one byte of the colour and keeps the others. With 0x0080FF, a shift of 8 and 16 typed,
// the result is 0x0010FF.
void CFOColorDialog::ChangeRgbField(UINT id, int shift)
{
    if (m_Writing)
        return;
    int value = ReadDigits(id);
    if (value > 255) {
        // Typing 300 puts 255 in the field. The guard keeps that correction from calling this
        // handler again.
        const ColourFieldWrite writing(m_Writing);
        SetDlgItemText(id, u"255");
        value = 255;
    }
    const uint32_t color = (m_Color & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
    SetCurrentColor(color, kFormRgb);
    ShowRgbAsCmyk(true);
}

// Only the typed component is replaced. The other three come from the bytes in m_Cmyk and not from
// their fields, whose whole percentages are coarser.
void CFOColorDialog::ChangeCmykField(UINT id, size_t index)
{
    if (m_Writing)
        return;
    const int percent = ReadDigits(id);
    if (percent > 100) {
        const ColourFieldWrite writing(m_Writing);
        SetDlgItemText(id, u"100");
    }
    // Takes the value as typed: 150 still gives 255, the same byte as the 100 now shown.
    m_Cmyk[index] = CmykByteOfPercent(percent);
    SetCurrentColor(PackCmyk(m_Cmyk[0], m_Cmyk[1], m_Cmyk[2], m_Cmyk[3]), kFormCmyk);
    ShowCmykAsRgb(true);
}

void CFOColorDialog::OnChangeFifth()
{
    if (m_Writing)
        return;
    const std::optional<std::int64_t> percent = platform::ParseInteger(GetDlgItemText(kFifthEdit));
    // Text that is no number, or a number outside 0 to 100, counts as 0. A value of 0 leaves the
    // mode as it is.
    m_FifthColorPercent = percent && *percent >= 0 && *percent <= 100 ? static_cast<int>(*percent) : 0;
    if (m_FifthColorPercent != 0) {
        m_CmykMode = true;
        SetCmykCheck();
    }
}

void CFOColorDialog::OnCmykCheck()
{
    m_CmykMode = !m_CmykMode;
    SetCmykCheck();
    // Switching CMYK off changes only the mode and the check mark.
    if (!m_CmykMode)
        return;
    // Switching it on takes the colour from the percentages shown, through the same handlers as
    // typing. Rounding can move a component slightly: a byte of 127 shows as 50 and comes back as
    // 128.
    OnChangeCyan();
    OnChangeMagenta();
    OnChangeYellow();
    OnChangeBlack();
}

// Only the list changes here. The colour stays, and an entry of the other list is selected if it
// equals it.
void CFOColorDialog::OnUncoatedCheck()
{
    m_Uncoated = !m_Uncoated;
    FillPredefinedList();
}

void CFOColorDialog::OnPredefinedSelect()
{
    const auto* list = GetDlgItemAs<CComboBox>(kPredefined);
    const int index = list->GetCurSel();
    if (index < 0)
        return;
    // The entry is found by its name, so of several entries with the same name the first one is
    // taken.
    const CString name = list->GetLBText(index);
    for (const VPL_color_table& entry : CurrentList()) {
        if (entry.name != name)
            continue;
        if (entry.rgb) {
            SetCurrentColor(PackRgb(ColourListByte(entry.values[0]), ColourListByte(entry.values[1]),
                                    ColourListByte(entry.values[2])),
                            kFormRgb);
            // Both calls are needed: the first fills the RGB fields, which the second does not
            // write. The second comes last so that the dialog ends in RGB mode.
            ShowCmykAsRgb(false);
            ShowRgbAsCmyk(true);
        } else {
            m_Cmyk = {ColourListByte(entry.values[0]), ColourListByte(entry.values[1]),
                      ColourListByte(entry.values[2]), ColourListByte(entry.values[3])};
            SetCurrentColor(PackCmyk(m_Cmyk[0], m_Cmyk[1], m_Cmyk[2], m_Cmyk[3]), kFormCmyk);
            ShowRgbAsCmyk(false);
            ShowCmykAsRgb(true);
        }
        return;
    }
}

// The colour arrives in wParam. The palette sent it and is not told to select it again.
LRESULT CFOColorDialog::OnPaletteColour(WPARAM wParam, LPARAM)
{
    const uint32_t color = static_cast<uint32_t>(wParam);
    m_Preview.SetNewColor(color);
    SetCurrentColor(color, kFormRgb);
    WriteRgbFields();
    const CmykBytes b = RgbToCmykBytes(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    m_Cmyk = {b.cyan, b.magenta, b.yellow, b.black};
    WriteCmykFields();
    SelectMatchingEntry();
    return 0;
}

// Answers the message without touching the colour or the fields.
LRESULT CFOColorDialog::OnIgnoredColour(WPARAM, LPARAM) { return 0; }

LRESULT CFOColorDialog::OnPaletteCustom(WPARAM, LPARAM)
{
    // Starts from the palette's own current colour, where the Custom button starts from the
    // dialog's.
    ChooseCustomColour(m_Palette.Palette().CurrentColor());
    return 0;
}

void CFOColorDialog::OnCustom() { ChooseCustomColour(m_Color); }

void CFOColorDialog::ChooseCustomColour(uint32_t initial)
{
    CPersistentColorDialog standard(initial, kColourDialogStandardFlags, this, ColourDialogProfile());
    // Anything but OK leaves the colour and all controls as they were.
    if (standard.DoModal() != IDOK)
        return;
    const uint32_t chosen = standard.GetColor();
    m_Palette.SelectColor(chosen);
    m_Preview.SetNewColor(chosen);
    m_Palette.InvalidateRect(nullptr);
    // Must precede the field writes, which read the stored colour, and the list search, which
    // reads the bytes those writes set.
    SetCurrentColor(chosen, kFormRgb);
    WriteFieldsAsAtOpening();
    SelectMatchingEntry();
}

LRESULT CFOColorDialog::OnLButtonDown(WPARAM, LPARAM point)
{
    // While picking, a click at any place ends it and the colour sampled last remains.
    if (m_Picking) {
        EndPicking();
        return 0;
    }
    // The coordinates are signed, as a captured mouse can be left of or above the dialog: 0xFFFB
    // means -5.
    const POINT at{static_cast<int16_t>(LOWORD(point)), static_cast<int16_t>(HIWORD(point))};
    const CWnd* child = ChildWindowFromPoint(at);
    // ChildWindowFromPoint returns the dialog itself when the point hits no child, hence the
    // comparison with this.
    if (child && child != this && child->GetDlgCtrlID() == kPicker)
        StartPicking();
    return 0;
}

LRESULT CFOColorDialog::OnMouseMove(WPARAM, LPARAM)
{
    if (m_Picking)
        PickScreenColour();
    return 0;
}

void CFOColorDialog::StartPicking()
{
    // Without the capture, moves outside the dialog would not reach OnMouseMove and only its own
    // area could be sampled.
    SetCapture();
    SetCursor(m_PickCursor);
    m_Picking = true;
}

void CFOColorDialog::EndPicking()
{
    ReleaseCapture();
    m_Picking = false;
    SetCursor(LoadCursor(IDC_ARROW));
}

void CFOColorDialog::PickScreenColour()
{
    // The pointer is asked for in screen coordinates, which reading a screen pixel needs. Mouse
    // messages carry coordinates relative to the window.
    POINT at{};
    if (!GetCursorPos(&at))
        return;
    CDC screen(platform::ScreenSurface());
    const COLORREF pixel = screen.GetPixel(at.x, at.y);
    // No pixel could be read at this point, so the previous colour stays.
    if (pixel == CLR_INVALID)
        return;
    SetCurrentColor(pixel, kFormRgb);
    m_Preview.SetNewColor(m_Color);
    m_Palette.SelectColor(m_Color);
    WriteFieldsAsAtOpening();
    SelectMatchingEntry();
}

bool CFOColorDialog::PreTranslateMessage(platform::MSG& msg)
{
    // Escape ends only the picking. Passed on, it would cancel the whole dialog.
    if (m_Picking && msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        EndPicking();
        return true;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CFOColorDialog::RestoreTimer()
{
    if (m_TimerWasOn)
        if (CMainFrame* frame = GetMainFrame())
            frame->EnableDeferredTimer(true);
}

void CFOColorDialog::OnOK()
{
    // The capture is given up while the window still exists.
    if (m_Picking)
        EndPicking();
    // Comes before closing, since a modeless dialog may be deleted by the time CloseModeless
    // returns.
    RestoreTimer();
    if (m_Modeless)
        CloseModeless(true);
    else
        CDialog::OnOK();
}

void CFOColorDialog::OnCancel()
{
    if (m_Picking)
        EndPicking();
    // The timer is resumed on cancelling too, and for the same reason ahead of the close.
    RestoreTimer();
    if (m_Modeless)
        CloseModeless(false);
    else
        CDialog::OnCancel();
}

void CFOColorDialog::CloseModeless(bool chosen)
{
    // Sent while this dialog is still the frame's open one, so that the
    // owner can read the CMYK choice through the frame.
    CMainFrame* frame = GetMainFrame();
    // A cancelled dialog sends nothing. SendMessage returns only after the owner has handled the
    // colour, so the window can be destroyed right after it.
    if (chosen && frame)
        if (CWnd* owner = CWnd::FromHandle(frame->m_ColorDialogOwner))
            owner->SendMessage(kWellColourMessage, MAKEWPARAM(4, frame->m_ColorDialogOwnerId),
                               static_cast<LPARAM>(m_Color));
    // Has to stay the last statement, because it leads to PostNcDestroy and the deletion of this
    // object.
    DestroyWindow();
}

void CFOColorDialog::PostNcDestroy()
{
    // A modal dialog belongs to its caller and is not deleted here. A modeless one must have been
    // created with new.
    if (!m_Modeless)
        return;
    // The frame's pointer is cleared only if it still names this dialog, so that another one
    // opened meanwhile is not forgotten.
    if (CMainFrame* frame = GetMainFrame(); frame && frame->m_OpenColorDialog == this)
        frame->m_OpenColorDialog = nullptr;
    delete this;
}

/*
 * Edits a page's crop marks in the dialog's own members, keeping those members, the controls and
 * the comparison with the defaults in step. Opening fills the lists, lets the data exchange show
 * the members and then sets ready_; until then the handlers for choices and edits return at once.
 * A stored choice then leads to MarkChanged or RefreshDefaultCheck, which compares the settings
 * with Defaults() again. Zero counts and the Off box describe one state, held together by
 * SwitchOff and ShowCounts. Once changed_ is set it stays set, and Cancel then asks before
 * closing.
 */
#include "view/ui/CCropMarks.h"

#include "app/CropMarkChoice.h"
#include "model/MeasurementTexts.h"
#include "model/SpinStepping.h"
#include "units/value_unit.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/FrameSettings.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using CropD = CCropMarks;

constexpr UINT kCropMarksHideText = 23110;
constexpr UINT kCropMarksDiscard = 33216;
constexpr int kCropMarksMostMarks = 12;
constexpr int kCropMarksSpinKind = 14;
constexpr int32_t kCropMarksSpinMaximum = 32767;
constexpr size_t kCropMarksHideChars = 64;

constexpr platform::StringRow kCropMarksStringsRows[] = {
    {kCropMarksHideText, u"Hide top marks to prevent\noverlap with cut-mark"},
};
const platform::StringTableRows kCropMarksStrings(kCropMarksStringsRows);

constexpr const char16_t* kCropMarksColours[] = {u"black", u"blue",   u"brown", u"cyan",  u"gray",
                                                 u"green", u"magenta", u"orange", u"pink", u"red",
                                                 u"violet", u"white",  u"yellow"};
// The position in this list is the value of m_thickness, so the order must stay as it is.
constexpr const char16_t* kCropMarksThicknesses[] = {u"Hairline", u"1", u"2"};

const platform::DialogTemplate& CropMarksTemplate()
{
    // The lambda builds the template on the first call; later dialogs share the same object.
    static const platform::DialogTemplate kCCropMarksTemplate = [] {
        platform::DialogTemplate t{CropD::IDD, u"Edit Crop Marks", {0, 0, 262, 200}, {}};
        auto add = [&t](ControlKind kind, UINT id, const char16_t* text, RECT r, uint32_t options = 0) {
            t.controls.push_back({kind, id, text, r, options});
        };
        add(ControlKind::GroupBox, 0, u"Page", {7, 5, 125, 40});
        // Each pair of radio buttons starts with a Group option. The exchange takes the first
        // button's id and numbers the pair from there, so Virtual is 0 and Physical is 1, and the
        // two buttons of a pair must stay next to each other.
        add(ControlKind::RadioButton, CropD::kVirtual, u"Virtual", {14, 17, 70, 28}, ctl::Group);
        add(ControlKind::RadioButton, CropD::kPhysical, u"Physical", {70, 17, 122, 28});
        add(ControlKind::GroupBox, 0, u"Format", {135, 5, 255, 40});
        add(ControlKind::RadioButton, CropD::kStandard, u"Standard", {142, 17, 195, 28}, ctl::Group);
        add(ControlKind::RadioButton, CropD::kCustom, u"Custom", {198, 17, 250, 28});
        add(ControlKind::Static, 0, u"Horizontal:", {7, 50, 60, 60});
        // The Group option here ends the Standard and Custom radio group.
        add(ControlKind::ComboBox, CropD::kHorizontalCount, u"", {62, 48, 100, 140}, ctl::DropList | ctl::Group);
        add(ControlKind::Static, 0, u"Vertical:", {110, 50, 150, 60});
        add(ControlKind::ComboBox, CropD::kVerticalCount, u"", {152, 48, 190, 140}, ctl::DropList);
        add(ControlKind::CheckBox, CropD::kOff, u"Off", {200, 50, 255, 60});
        add(ControlKind::Static, 0, u"Note: Both values must be > 0 to enable crop marks", {7, 64, 255, 74});
        add(ControlKind::Static, 0, u"Thickness:", {7, 82, 60, 92});
        add(ControlKind::ComboBox, CropD::kThickness, u"", {62, 80, 120, 140}, ctl::DropList);
        add(ControlKind::Static, 0, u"Color:", {130, 82, 160, 92});
        add(ControlKind::ComboBox, CropD::kColour, u"", {162, 80, 255, 180}, ctl::DropList);
        add(ControlKind::Static, 0, u"Mark length:", {7, 102, 60, 112});
        // Both measurement edits start disabled; OnInitDialog and the two format handlers enable
        // them for the custom format.
        add(ControlKind::Edit, CropD::kMarkLength, u"", {62, 100, 110, 112}, ctl::Disabled);
        add(ControlKind::Spin, CropD::kMarkLengthSpin, u"", {110, 100, 120, 112}, ctl::AutoBuddy);
        add(ControlKind::Static, 0, u"Edge offset:", {130, 102, 180, 112});
        add(ControlKind::Edit, CropD::kEdgeOffset, u"", {182, 100, 230, 112}, ctl::Disabled);
        add(ControlKind::Spin, CropD::kEdgeOffsetSpin, u"", {230, 100, 240, 112}, ctl::AutoBuddy);
        add(ControlKind::CheckBox, CropD::kBackSide, u"Also show on back side", {7, 122, 130, 132});
        add(ControlKind::CheckBox, CropD::kHideTopMarks, u"", {135, 118, 255, 138}, ctl::MultiLine);
        add(ControlKind::CheckBox, CropD::kSetAsDefault, u"Set as &Default", {7, 150, 100, 160});
        add(ControlKind::PushButton, IDOK, u"OK", {140, 178, 192, 192}, ctl::DefaultButton);
        add(ControlKind::PushButton, IDCANCEL, u"Cancel", {200, 178, 255, 192});
        return t;
    }();
    return kCCropMarksTemplate;
}

// The stored edge offset counts dots in from this reach.
constexpr int32_t kCropMarksEdgeReachDots = 35;

// Gives the measurement in milli-dots, or 0 when there is no document to parse it with.
int32_t CropMarksParse(CDravikDoc* doc, const CString& text, uint32_t unit)
{
    if (!doc)
        return 0;
    return ParseMeasurement(*doc, text, unit, 0, 0);
}

}  // namespace

CCropMarks::CCropMarks(CWnd* parent) : CDialog(CropMarksTemplate(), parent) {}

const MessageMap& CCropMarks::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CCropMarks>(CDialog::ClassMessageMap())
                                      .Control(kVirtual, BN_CLICKED, &CropD::OnVirtual)
                                      .Control(kPhysical, BN_CLICKED, &CropD::OnPhysical)
                                      .Control(kStandard, BN_CLICKED, &CropD::OnStandard)
                                      .Control(kCustom, BN_CLICKED, &CropD::OnCustom)
                                      .Control(kBackSide, BN_CLICKED, &CropD::OnBackSide)
                                      .Control(kHideTopMarks, BN_CLICKED, &CropD::OnHideTopMarks)
                                      .Control(kOff, BN_CLICKED, &CropD::OnOffClicked)
                                      .Control(kHorizontalCount, CBN_SELCHANGE, &CropD::OnHorizontalCount)
                                      .Control(kVerticalCount, CBN_SELCHANGE, &CropD::OnVerticalCount)
                                      .Control(kColour, CBN_SELCHANGE, &CropD::OnColour)
                                      .Control(kThickness, CBN_SELCHANGE, &CropD::OnThickness)
                                      .Control(kMarkLength, EN_CHANGE, &CropD::OnMarkLengthChange)
                                      .Control(kEdgeOffset, EN_CHANGE, &CropD::OnEdgeOffsetChange)
                                      .Notify(kMarkLengthSpin, UDN_DELTAPOS, &CropD::OnMarkLengthSpin)
                                      .Notify(kEdgeOffsetSpin, UDN_DELTAPOS, &CropD::OnEdgeOffsetSpin)
                                      .Control(kSetAsDefault, BN_CLICKED, &CropD::OnSetAsDefault);
    return map;
}

// Looks for the defaults in a fixed order: those given by the caller, then the workspace's, then a
// default-constructed set. The last is static, so the returned reference stays valid after the
// call.
const CropMarkSettings& CCropMarks::Defaults() const
{
    static const CropMarkSettings kCropMarksFallback;
    if (m_defaults)
        return *m_defaults;
    const Workspace* workspace = GetWorkspace();
    return workspace ? workspace->m_CropMarks : kCropMarksFallback;
}

void CCropMarks::Enable(UINT id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// For changes that are certain. Handlers that may find nothing altered, such as OnStandard, set
// changed_ themselves and call RefreshDefaultCheck alone.
void CCropMarks::MarkChanged()
{
    changed_ = true;
    RefreshDefaultCheck();
}

bool CCropMarks::OnInitDialog()
{
    // Must come before the data exchange, which looks up the colour by its text; an empty text
    // matches no entry in the list.
    if (m_colour.empty())
        m_colour = kCropMarksColours[0];
    // The entries run from 0 to 12 in order, so a list index equals the count it shows. The
    // exchange relies on this when it moves m_horizontal and m_vertical as indexes.
    for (const UINT id : {kHorizontalCount, kVerticalCount})
        for (int n = 0; n <= kCropMarksMostMarks; ++n)
            GetDlgItemAs<CComboBox>(id)->AddString(platform::Format(u"%d", n));
    for (const char16_t* thickness : kCropMarksThicknesses)
        GetDlgItemAs<CComboBox>(kThickness)->AddString(thickness);
    for (const char16_t* colour : kCropMarksColours)
        GetDlgItemAs<CComboBox>(kColour)->AddString(colour);
    // The base call comes after the lists are filled, because a selection can be shown only if its
    // entry exists.
    CDialog::OnInitDialog();
    Enable(kMarkLength, m_format == 1);
    Enable(kEdgeOffset, m_format == 1);
    const CropMarkSettings& defaults = Defaults();
    if (m_document) {
        // EqualsDefaults parses with the same unit and flag. If the two differed, the standard
        // texts would not read back as the defaults they came from.
        const uint32_t unit = m_unit | kUnitMillimetreFlag;
        standardLength_ =
            FormatMeasurement(*m_document, Length::FromDots(defaults.length).MilliDots(), unit, 0, false, false);
        standardOffset_ = FormatMeasurement(*m_document, CropMarkEdgeOffsetShown(defaults.edgeOffset), unit, 0, false,
                                            false);
    }
    // One count of 0 is enough to open as off. The exchange has already run, so the box has to be
    // ticked by hand as well.
    if (m_horizontal == 0 || m_vertical == 0) {
        m_off = 1;
        CheckDlgButton(kOff, 1);
    }
    Enable(kBackSide, m_secondSideDefined);
    SetDlgItemText(kHideTopMarks, platform::LoadString(kCropMarksHideText).substr(0, kCropMarksHideChars));
    // Taken before the user can change anything. Opening with 3 and 0 remembers both; clearing Off
    // later gives 3 and, in place of the 0, 2.
    rememberedHorizontal_ = m_horizontal;
    rememberedVertical_ = m_vertical;
    // This locks the page kind and the format, but not the two edits, which keep the state set
    // from m_format above.
    if (!m_allowPlacement)
        for (const UINT id : {kVirtual, kPhysical, kStandard, kCustom})
            Enable(id, false);
    // Replaces whatever the caller put in m_setAsDefault with the result of the comparison.
    RefreshDefaultCheck();
    ready_ = true;
    return true;
}

// Runs in both directions: members to controls on opening, controls to members when the values are
// read back. The counts and the thickness travel as list indexes, the colour as text.
void CCropMarks::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, kVirtual, m_pageKind);
    DDX_Radio(pDX, kStandard, m_format);
    DDX_Text(pDX, kMarkLength, m_markLength);
    DDX_Text(pDX, kEdgeOffset, m_edgeOffset);
    DDX_Check(pDX, kBackSide, m_backSide);
    DDX_Check(pDX, kHideTopMarks, m_hideTopMarks);
    DDX_Check(pDX, kOff, m_off);
    DDX_CBString(pDX, kColour, m_colour);
    DDX_CBIndex(pDX, kHorizontalCount, m_horizontal);
    DDX_CBIndex(pDX, kVerticalCount, m_vertical);
    DDX_CBIndex(pDX, kThickness, m_thickness);
    DDX_Check(pDX, kSetAsDefault, m_setAsDefault);
}

// Compares the way the defaults are stored, in whole dots and codes, so that texts written
// differently but giving the same dots still count as equal.
bool CCropMarks::EqualsDefaults() const
{
    const CropMarkSettings& d = Defaults();
    if ((m_off != 0) != (d.offsetSwitch != 0))
        return false;
    // When both sides are off, the other settings do not matter.
    if (m_off)
        return true;
    if (m_horizontal != d.horizontal || m_vertical != d.vertical ||
        CropMarkThicknessCode(m_thickness) != d.lineThickness || m_pageKind != d.physical || m_format != d.custom ||
        m_backSide != d.showBackSide || m_hideTopMarks != d.hideTopMarks)
        return false;
    const int32_t length = CropMarksParse(m_document, m_markLength, m_unit | kUnitMillimetreFlag);
    const int32_t offset = CropMarksParse(m_document, m_edgeOffset, m_unit | kUnitMillimetreFlag);
    // Half a dot added, then cut toward zero, also below zero.
    constexpr int32_t halfDot = Length::kMilliDotsPerDot / 2;
    const int32_t lengthDots = Length::FromMilliDots(length + halfDot).WholeDots();
    const int32_t reach = Length::FromDots(kCropMarksEdgeReachDots).MilliDots();
    // The typed offset is turned back into the stored form, which counts from the reach. A typed
    // offset of 25 dots gives 35 + 0.5 - 25 = 10.5, cut to 10, and this equals a stored offset of
    // 10.
    const int32_t offsetDots = Length::FromMilliDots(reach + halfDot - offset).WholeDots();
    return lengthDots == d.length && offsetDots == d.edgeOffset &&
           platform::EqualsNoCase(m_colour, platform::FieldText(d.colour));
}

// This overwrites a tick the user has made: after any later change the box shows the comparison
// again, while m_userChoseDefault stays true.
void CCropMarks::RefreshDefaultCheck()
{
    m_setAsDefault = EqualsDefaults() ? 1 : 0;
    if (IsWindow())
        CheckDlgButton(kSetAsDefault, m_setAsDefault);
}

// Writes the members back to the Off box and both lists, selecting the entries by their text.
void CCropMarks::ShowCounts()
{
    CheckDlgButton(kOff, m_off);
    for (const auto& [id, count] : {std::pair{kHorizontalCount, m_horizontal}, std::pair{kVerticalCount, m_vertical}}) {
        auto* list = GetDlgItemAs<CComboBox>(id);
        list->SetCurSel(list->FindStringExact(-1, platform::Format(u"%u", static_cast<unsigned>(count))));
    }
}

// Switching off keeps the nonzero counts for later and sets both to 0. Switching on restores them,
// so 3 and 4 come back as 3 and 4. ShowCounts rewrites both lists here, so a caller must read a
// fresh selection before calling.
void CCropMarks::SwitchOff(bool on)
{
    if (on) {
        if (m_horizontal != 0)
            rememberedHorizontal_ = m_horizontal;
        if (m_vertical != 0)
            rememberedVertical_ = m_vertical;
        m_horizontal = 0;
        m_vertical = 0;
    } else {
        // A remembered count of 0 would leave the marks off.
        m_horizontal = rememberedHorizontal_ != 0 ? rememberedHorizontal_ : 2;
        m_vertical = rememberedVertical_ != 0 ? rememberedVertical_ : 2;
    }
    m_off = on ? 1 : 0;
    ShowCounts();
    MarkChanged();
}

void CCropMarks::OnOffClicked()
{
    if (ready_)
        SwitchOff(IsDlgButtonChecked(kOff) != 0);
}

// The count parameter refers to m_horizontal or m_vertical. Choosing 4 for horizontal while off,
// with 2 and 2 remembered, first restores 2 and 2 and then stores 4, leaving 4 and 2.
void CCropMarks::CountChosen(UINT id, int& count)
{
    if (!ready_)
        return;
    // Read before SwitchOff, whose ShowCounts would replace the user's selection with the
    // remembered count.
    const int chosen = GetDlgItemAs<CComboBox>(id)->GetCurSel();
    if (m_off)
        SwitchOff(false);
    count = chosen < 0 ? 0 : chosen;
    // With both counts at 0 SwitchOff has nothing new to remember, so the counts remembered
    // earlier remain for switching on again.
    if (m_horizontal == 0 && m_vertical == 0)
        SwitchOff(true);
    ShowCounts();
    MarkChanged();
}

void CCropMarks::ChoosePageKind(int kind)
{
    // A click on the button already chosen is no change and must not make Cancel ask.
    if (!ready_ || kind == m_pageKind)
        return;
    m_pageKind = kind;
    MarkChanged();
}

// Returns to the default length and offset. The custom texts are overwritten, so a later switch to
// Custom starts from the standard values. Without a document the standard texts are empty, and
// both fields are cleared.
void CCropMarks::OnStandard()
{
    if (!ready_)
        return;
    if (m_format != 0)
        changed_ = true;
    m_format = 0;
    Enable(kMarkLength, false);
    Enable(kEdgeOffset, false);
    if (m_markLength != standardLength_ || m_edgeOffset != standardOffset_)
        changed_ = true;
    m_markLength = standardLength_;
    m_edgeOffset = standardOffset_;
    ready_ = false;  // the edits' own change handlers stay quiet
    SetDlgItemText(kMarkLength, m_markLength);
    SetDlgItemText(kEdgeOffset, m_edgeOffset);
    ready_ = true;
    RefreshDefaultCheck();
}

// Leaves the texts as they are and opens them for editing; the switch itself counts as the change.
void CCropMarks::OnCustom()
{
    if (!ready_)
        return;
    if (m_format != 1)
        changed_ = true;
    m_format = 1;
    Enable(kMarkLength, true);
    Enable(kEdgeOffset, true);
    RefreshDefaultCheck();
}

void CCropMarks::OnBackSide()
{
    if (!ready_)
        return;
    // The member is flipped instead of read from the box, which works because the data exchange
    // started both in the same state.
    m_backSide = m_backSide ? 0 : 1;
    MarkChanged();
}

void CCropMarks::OnHideTopMarks()
{
    if (!ready_)
        return;
    m_hideTopMarks = m_hideTopMarks ? 0 : 1;
    MarkChanged();
}

void CCropMarks::OnColour()
{
    if (!ready_)
        return;
    const auto* list = GetDlgItemAs<CComboBox>(kColour);
    const int chosen = list->GetCurSel();
    const CString colour = chosen >= 0 ? list->GetLBText(chosen) : CString();
    if (colour == m_colour)
        return;
    // Picking a colour turns the marks on again. The new colour is stored afterwards, so the
    // second MarkChanged is the one that compares the final settings.
    if (m_off)
        SwitchOff(false);
    m_colour = colour;
    MarkChanged();
}

void CCropMarks::OnThickness()
{
    if (!ready_)
        return;
    const int chosen = GetDlgItemAs<CComboBox>(kThickness)->GetCurSel();
    // Having no selection or the same one again leaves the marks off if they are off.
    if (chosen == m_thickness || chosen < 0)
        return;
    if (m_off)
        SwitchOff(false);
    m_thickness = chosen;
    MarkChanged();
}

// The parameter stored is m_markLength or m_edgeOffset. An empty field keeps the last text, so
// clearing it before typing a new value changes nothing yet.
void CCropMarks::EditChanged(UINT id, CString& stored)
{
    if (!ready_)
        return;
    const CString text = GetDlgItemText(id);
    if (text.empty() || text == stored)
        return;
    stored = text;
    MarkChanged();
}

// Only the edit's text is stepped here; its change notice brings the new value to EditChanged.
void CCropMarks::Step(UINT edit, NMHDR& header, LRESULT& result)
{
    if (CWnd* control = GetDlgItem(edit))
        StepSpinEditValue(*control, static_cast<NMUPDOWN&>(header).iDelta, kCropMarksSpinKind, 0,
                          kCropMarksSpinMaximum);
    // Nonzero tells the spin control not to move its own position.
    result = 1;
}

// changed_ is left alone, so Cancel does not ask when this box was the only thing clicked.
void CCropMarks::OnSetAsDefault()
{
    m_setAsDefault = IsDlgButtonChecked(kSetAsDefault) ? 1 : 0;
    m_userChoseDefault = true;
}

// Answering anything but Yes keeps the dialog open. The members are not put back on leaving, so
// after Cancel they still hold what the handlers stored.
void CCropMarks::OnCancel()
{
    if (changed_ && platform::ShowMessageBox(platform::LoadString(kCropMarksDiscard), u"", MB_YESNO | MB_ICONQUESTION) !=
                        IDYES)
        return;
    CDialog::OnCancel();
}

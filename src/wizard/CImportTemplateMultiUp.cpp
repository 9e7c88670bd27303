/*
 * Edits how copies of a design repeat on a sheet, with rows, columns, margins, pitches, stacking
 * and background forms, and writes the answers into the selected template when the page is left.
 * Eight edits are checked late: typing marks one pending and starts a timer, and the timer, loss
 * of focus or leaving the page runs its validator. The validators change integer members and refit
 * the layout; ShowLayout then formats the integers into the controls and reads them back into the
 * text members that OnKillActive parses. The handlers_ flag keeps the page's own writes from
 * counting as typing, and customize_ decides whether the template may be changed.
 */
#include "wizard/CImportTemplateMultiUp.h"

#include <algorithm>

#include "model/MeasurementTexts.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "model/ProjectFolders.h"
#include "imposition/CutterBackgroundForms.h"
#include "imposition/VoruVodFitMessages.h"
#include "imposition/VoruVodLayout.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "wizard/CImportTemplatePropSheet.h"
#include "workspace/Workspace.h"

namespace {

using U = CImportTemplateMultiUp;
using platform::ControlKind;
namespace ctl = platform::ctl;

// These two kinds go to ParseMeasurement with the margin and pitch texts. The 27 here has no link
// to timer 27 in MultiUpEdits.
constexpr int kMarginKind = 29;
constexpr int kPitchKind = 27;

// Built once, on the first call, and shared by later pages. The controls marked Hidden are the
// ones OnAdvanced reveals; the range labels and the note start empty and get their text at run
// time.
const platform::DialogTemplate& MultiUpPageTemplate()
{
    static const platform::DialogTemplate kMultiUpPageTemplate{U::IDD, u"Template Multi-Up Settings", {0, 0, 330, 220}, {
        {ControlKind::Static, 0, u"Template:", {7, 7, 57, 17}},
        {ControlKind::Edit, U::kTemplateName, u"", {60, 5, 240, 17}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"&Direction:", {7, 24, 57, 34}},
        {ControlKind::ComboBox, U::kDirection, u"", {60, 22, 120, 70}, ctl::DropList},
        {ControlKind::Static, 0, u"&Rows:", {130, 24, 160, 34}},
        {ControlKind::Edit, U::kRows, u"", {162, 22, 192, 34}},
        {ControlKind::Spin, U::kRowsSpin, u"", {192, 22, 200, 34}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"&Columns:", {210, 24, 250, 34}},
        {ControlKind::Edit, U::kColumns, u"", {252, 22, 282, 34}},
        {ControlKind::Spin, U::kColumnsSpin, u"", {282, 22, 290, 34}, ctl::AutoBuddy},
        {ControlKind::CheckBox, U::kAdvanced, u"Show advanced settings", {7, 40, 120, 50}},
        {ControlKind::CheckBox, U::kZSort, u"&ZSort", {130, 40, 180, 50}, ctl::Hidden},
        {ControlKind::Static, U::kStackLabel, u"&Stack:", {190, 40, 220, 50}, ctl::Hidden},
        {ControlKind::Edit, U::kStack, u"", {222, 38, 252, 50}, ctl::Hidden},
        {ControlKind::CheckBox, U::kSameData, u"S&ame data on front/back (e.g back logic)", {7, 54, 200, 64}, ctl::Hidden},
        {ControlKind::CheckBox, U::kRepeatThroughStack, u"Repeat through stack", {210, 54, 320, 64}, ctl::Hidden},
        {ControlKind::GroupBox, 0, u"Margins to Cut Edges", {7, 70, 200, 140}},
        {ControlKind::Static, 0, u"Left:", {12, 82, 40, 92}},
        {ControlKind::Edit, U::kLeft, u"", {42, 80, 90, 92}},
        {ControlKind::Static, U::kLeftRange, u"", {94, 82, 196, 92}},
        {ControlKind::Static, 0, u"Right:", {12, 96, 40, 106}},
        {ControlKind::Edit, U::kRight, u"", {42, 94, 90, 106}},
        {ControlKind::Static, U::kRightRange, u"", {94, 96, 196, 106}},
        {ControlKind::Static, 0, u"Top:", {12, 110, 40, 120}},
        {ControlKind::Edit, U::kTop, u"", {42, 108, 90, 120}},
        {ControlKind::Static, U::kTopRange, u"", {94, 110, 196, 120}},
        {ControlKind::Static, 0, u"Bottom:", {12, 124, 40, 134}},
        {ControlKind::Edit, U::kBottom, u"", {42, 122, 90, 134}},
        {ControlKind::Static, U::kBottomRange, u"", {94, 124, 196, 134}},
        {ControlKind::GroupBox, 0, u"Pitch", {205, 70, 325, 110}},
        {ControlKind::Static, 0, u"&Horizontal:", {210, 82, 250, 92}},
        {ControlKind::Edit, U::kPitchH, u"", {252, 80, 300, 92}},
        {ControlKind::Static, 0, u"&Vertical:", {210, 96, 250, 106}},
        {ControlKind::Edit, U::kPitchV, u"", {252, 94, 300, 106}},
        {ControlKind::Static, 0, u"Data Repeat:", {205, 116, 250, 126}},
        {ControlKind::Edit, U::kDataRepeat, u"", {252, 114, 280, 126}},
        {ControlKind::Static, 0, u"times", {283, 116, 320, 126}},
        {ControlKind::Static, 0, u"&Unit:", {7, 148, 37, 158}},
        {ControlKind::ComboBox, U::kUnit, u"", {40, 146, 120, 200}, ctl::DropList},
        {ControlKind::GroupBox, 0, u"Background Images (physical layer)", {7, 164, 325, 200}},
        {ControlKind::ComboBox, U::kSide, u"", {12, 176, 80, 220}, ctl::DropList},
        {ControlKind::ComboBox, U::kBackground, u"", {85, 176, 290, 240}, ctl::DropDown},
        {ControlKind::PushButton, U::kBrowse, u"...", {295, 176, 320, 188}},
        {ControlKind::Static, U::kNote, u"", {7, 204, 325, 220}},
    }};
    return kMultiUpPageTemplate;
}

}  // namespace

CImportTemplateMultiUp::CImportTemplateMultiUp() : CPropertyPage(MultiUpPageTemplate()) {}

// The order of the rows is a contract: a row's index is also its slot in pending_ and committed_.
// ValidateCount relies on slots 0 and 1, ValidateMargin on 2 + edge and ValidatePitch on 6 and 7,
// so the bottom margin, edge 3, is slot 5. Timer ids must differ from one another, because OnTimer
// finds the row by its id.
const std::array<CImportTemplateMultiUp::MultiUpEdit, 8>& CImportTemplateMultiUp::MultiUpEdits()
{
    static const std::array<MultiUpEdit, 8> edits{{
        {kRows, 26, &U::ValidateRows},
        {kColumns, 27, &U::ValidateColumns},
        {kLeft, 20, &U::ValidateLeft},
        {kRight, 21, &U::ValidateRight},
        {kTop, 22, &U::ValidateTop},
        {kBottom, 23, &U::ValidateBottom},
        {kPitchH, 24, &U::ValidatePitchH},
        {kPitchV, 25, &U::ValidatePitchV},
    }};
    return edits;
}

// The eight measured edits share two handlers and are validated late. The stack count and data
// repeat have handlers of their own that store the value at once, without a timer.
const MessageMap& CImportTemplateMultiUp::ClassMessageMap()
{
    static const MessageMap map = [] {
        MessageMapOf<U> m(CPropertyPage::ClassMessageMap());
        // A range of one id is used because range handlers are passed the control id, which lets
        // one method serve the whole table.
        for (const MultiUpEdit& e : MultiUpEdits()) {
            m.ControlRange(e.control, e.control, EN_CHANGE, &U::OnEditChange);
            m.ControlRange(e.control, e.control, EN_KILLFOCUS, &U::OnEditKillFocus);
        }
        m.Control(kAdvanced, BN_CLICKED, &U::OnAdvanced)
            .Control(kZSort, BN_CLICKED, &U::OnZSort)
            .Control(kStack, EN_CHANGE, &U::OnStackChange)
            .Control(kDataRepeat, EN_CHANGE, &U::OnDataRepeatChange)
            .Control(kDirection, CBN_SELCHANGE, &U::OnDirection)
            .Control(kUnit, CBN_SELCHANGE, &U::OnUnit)
            .Control(kSide, CBN_SELCHANGE, &U::OnSide)
            .Control(kBackground, CBN_EDITCHANGE, &U::OnBackgroundChange)
            .Control(kBackground, CBN_SELCHANGE, &U::OnBackgroundChange)
            .Control(kBrowse, BN_CLICKED, &U::OnBrowse)
            .Control(kSameData, BN_CLICKED, &U::OnToggle)
            .Control(kRepeatThroughStack, BN_CLICKED, &U::OnToggle);
        return MessageMap(m);
    }();
    return map;
}

// Margins and pitches travel as text and mean nothing without UnitIndex; Parse turns them into
// lengths. The background name is absent because one combo box serves two members, with side_
// choosing between them.
void CImportTemplateMultiUp::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kColumns, Columns);
    DDX_Text(pDX, kRows, Rows);
    DDX_Text(pDX, kStack, StackCount);
    DDX_CBIndex(pDX, kUnit, UnitIndex);
    DDX_CBIndex(pDX, kDirection, Direction);
    DDX_Check(pDX, kZSort, ZSort);
    DDX_Check(pDX, kSameData, SameDataFrontBack);
    DDX_Check(pDX, kRepeatThroughStack, RepeatThroughStack);
    DDX_Text(pDX, kTemplateName, TemplateName);
    DDX_Text(pDX, kPitchH, PitchHText);
    DDX_Text(pDX, kPitchV, PitchVText);
    DDX_Text(pDX, kBottom, BottomText);
    DDX_Text(pDX, kLeft, LeftText);
    DDX_Text(pDX, kRight, RightText);
    DDX_Text(pDX, kTop, TopText);
    DDX_Text(pDX, kDataRepeat, DataRepeatText);
}

// The cast is unchecked, so the page must already belong to a CImportTemplatePropSheet. Template()
// tests GetSheet() before it comes here.
CImportTemplatePropSheet& CImportTemplateMultiUp::Sheet() const
{
    return *static_cast<CImportTemplatePropSheet*>(GetSheet());
}

// Null when the page has no sheet or no template is selected, so callers must test the result
// unless IsVoruVod() has just returned true.
ImportTemplateStructure* CImportTemplateMultiUp::Template() const
{
    return GetSheet() ? Sheet().SelectedTemplate() : nullptr;
}

bool CImportTemplateMultiUp::IsVoruVod() const
{
    const ImportTemplateStructure* templ = Template();
    return templ && templ->type == kTemplateVoruVod;
}

// The index follows the order in which OnInitDialog fills the unit list. Inches and dots pass
// through as 0 and 2; millimetres, index 1, also carry the flag bit.
uint32_t CImportTemplateMultiUp::UnitCode() const
{
    return UnitIndex == 1 ? (1 | kUnitMillimetreFlag) : static_cast<uint32_t>(UnitIndex);
}

// Reads the text in the unit chosen at this moment, so a text must be parsed before the unit
// changes. Axis 0 is horizontal and 1 vertical, and an empty edit counts as zero.
int32_t CImportTemplateMultiUp::Parse(const CString& text, int axis, int kind) const
{
    return ParseMeasurement(Sheet().Document(), text.empty() ? CString(u"0") : text, UnitCode(), kind, axis);
}

CString CImportTemplateMultiUp::Format(int32_t value, int axis) const
{
    return FormatMeasurement(Sheet().Document(), value, UnitCode(), axis, false, false);
}

// Writes one of the page's edits without setting off its own change handler, and records the text
// as the last accepted one, to which a validator returns after refused input.
void CImportTemplateMultiUp::SetText(UINT id, const CString& text)
{
    // The former value is put back rather than plain true, because OnSetActive calls ShowLayout
    // while the handlers are meant to stay off.
    const bool handlers = handlers_;
    handlers_ = false;
    SetDlgItemText(id, text);
    handlers_ = handlers;
    for (size_t i = 0; i < MultiUpEdits().size(); ++i)
        if (MultiUpEdits()[i].control == id)
            committed_[i] = text;
}

bool CImportTemplateMultiUp::OnInitDialog()
{
    // The lists are filled before the base call, which in the MFC pattern copies the members into
    // the controls: an index can be selected only once its entry exists.
    auto* direction = GetDlgItemAs<CComboBox>(kDirection);
    direction->AddString(u"Row");
    direction->AddString(u"Column");
    auto* unit = GetDlgItemAs<CComboBox>(kUnit);
    for (const char16_t* text : {u"Inches", u"Millimeters", u"Dots"})
        unit->AddString(text);
    auto* side = GetDlgItemAs<CComboBox>(kSide);
    side->AddString(u"Front side:");
    side->AddString(u"Back side:");
    side->SetCurSel(0);
    CPropertyPage::OnInitDialog();
    const ImportTemplateStructure* templ = Template();
    // A template that is not built in, or a sheet in custom mode, may be edited straight away.
    // Otherwise customize_ becomes true only through AskToCustomise.
    customize_ = (templ && !templ->builtIn) || Sheet().CustomMode();
    if (IsVoruVod())
        SetDlgItemText(kNote, FormatCutterBackgroundNote(static_cast<uint32_t>(UnitIndex)));
    else
        GetDlgItem(kNote)->ShowWindow(SW_HIDE);
    SetDlgItemText(kBackground, FrontBackground);
    // Switched on last, so that filling in the background name above does not count as a change by
    // the user.
    handlers_ = true;
    return true;
}

// Must follow a change to the integer layout members or to the unit; until then the controls and
// text members still hold the former values.
void CImportTemplateMultiUp::ShowLayout()
{
    SetText(kRows, platform::Format(u"%d", Rows));
    SetText(kColumns, platform::Format(u"%d", Columns));
    SetText(kLeft, Format(left_, 0));
    SetText(kRight, Format(right_, 0));
    SetText(kTop, Format(top_, 1));
    SetText(kBottom, Format(bottom_, 1));
    SetText(kPitchH, Format(hPitch_, 0));
    SetText(kPitchV, Format(vPitch_, 1));
    // Pulls the fresh texts into LeftText, PitchHText and the others. OnKillActive stores what it
    // parses from those, not left_ or hPitch_, so without this call the template would receive
    // outdated values.
    UpdateData(true);
}

// The hints depend on both the template and the unit, so this runs when the page is shown and
// again when the unit changes.
void CImportTemplateMultiUp::UpdateMarginRangeHints()
{
    constexpr UINT kRanges[] = {kLeftRange, kRightRange, kTopRange, kBottomRange};
    const bool voruVod = IsVoruVod();
    for (const UINT id : kRanges)
        GetDlgItem(id)->ShowWindow(voruVod ? SW_SHOW : SW_HIDE);
    if (!voruVod)
        return;
    // The feed runs across when the long edge feed agrees with the sheet's
    // turn; then top and bottom are the cross margins, left leads.
    const ImportTemplateStructure* templ = Template();
    // Only the lowest bit of PaperOrientation counts. With longEdgeFeed 0 and orientation 1 the
    // two sides disagree, so the feed runs down the sheet: top leads, bottom trails, and left and
    // right are the cross margins.
    const bool feedAcross = (templ->longEdgeFeed != 0) == ((Sheet().SizePage.PaperOrientation & 1) != 0);
    using Role = VoruVodMarginRole;
    // Same order as kRanges: left, right, top, bottom. The loop below pairs them by index.
    const Role roles[] = {feedAcross ? Role::Leading : Role::Cross, feedAcross ? Role::Trailing : Role::Cross,
                          feedAcross ? Role::Cross : Role::Leading, feedAcross ? Role::Cross : Role::Trailing};
    for (size_t i = 0; i < std::size(kRanges); ++i)
        SetDlgItemText(kRanges[i], VoruVodMarginRangeHint(Sheet().Document(), roles[i], UnitCode()));
}

// Gathers the layout from two sources, the later one winning: first the margins and pitches stored
// in the template, then the size page's fit when the template is being customised and that page
// was shown in this pass.
bool CImportTemplateMultiUp::OnSetActive()
{
    // Stays off until the controls are filled, or the page's own writes would start validation
    // timers.
    handlers_ = false;
    const bool result = CPropertyPage::OnSetActive();
    ShownThisPass = true;
    // Cleared on arrival, so that an earlier Back does not stop OnKillActive from saving this
    // time.
    goingBack_ = false;
    CImportTemplatePropSheet& sheet = Sheet();
    ImportTemplateStructure* templ = Template();
    CImportTemplateSize& size = sheet.SizePage;
    // SetCurSel sends no CBN_SELCHANGE, so OnUnit does not run here; the ShowLayout call further
    // down redraws the values in the new unit.
    if (size.UnitIndex != UnitIndex) {
        UnitIndex = size.UnitIndex;
        GetDlgItemAs<CComboBox>(kUnit)->SetCurSel(UnitIndex);
    }
    // This is the last page for a label template, and for a customised one when no additional
    // pages were asked for. Otherwise Next leads on.
    const bool finish = (templ && templ->type == kTemplateLabels) || (customize_ && !sheet.ChoosePage.ShowAdditional);
    sheet.PostWizardButtons(PSWIZB_BACK | (finish ? PSWIZB_FINISH : PSWIZB_NEXT));
    UpdateMarginRangeHints();
    if (templ) {
        left_ = templ->marginLeft;
        right_ = templ->marginRight;
        top_ = templ->marginTop;
        bottom_ = templ->marginBottom;
        hPitch_ = templ->pitchHorizontal;
        vPitch_ = templ->pitchVertical;
    }
    if (customize_ && size.ShownThisPass) {
        const int32_t cellW = size.Parse(size.DesignWidthText, 0, 0);
        const int32_t cellH = size.Parse(size.DesignHeightText, 1, 0);
        const UpsOnPaperResult& fit = size.Fit();
        Rows = fit.rows;
        Columns = fit.columns;
        left_ = fit.marginLeft;
        right_ = fit.marginRight;
        top_ = fit.marginTop;
        bottom_ = fit.marginBottom;
        // The page works with pitches, the distance from one up's start to the next, while the fit
        // reports gaps. With a cell of 1000 and a gap of 100 the pitch becomes 1100; a value of at
        // least the cell size is used as it stands.
        hPitch_ = fit.gapH < cellW ? fit.gapH + cellW : fit.gapH;
        vPitch_ = fit.gapV < cellH ? fit.gapV + cellH : fit.gapV;
    }
    // Showing the page starts from at least one up, even if the fit or an earlier pass left a
    // count at zero.
    Rows = std::max(1, Rows);
    Columns = std::max(1, Columns);
    // While not customised, a cutter template has these edits greyed. On other templates they stay
    // open, since a change there leads to the question in AskToCustomise.
    if (!customize_)
        for (const UINT id : {kRows, kColumns, kLeft, kRight, kTop, kBottom, kPitchH, kPitchV})
            GetDlgItem(id)->EnableWindow(!IsVoruVod());
    ShowLayout();
    // The unit may have followed the size page's: the note names the one shown now.
    SetDlgItemText(kNote, FormatCutterBackgroundNote(static_cast<uint32_t>(UnitIndex)));
    GetDlgItem(kNote)->ShowWindow(IsVoruVod() && customize_ ? SW_SHOW : SW_HIDE);
    handlers_ = true;
    return result;
}

// Asks at most once in the life of the page. After a No, later calls return false without asking
// and the validators put the former text back. The validators call it only after finding a
// difference, so leaving an edit untouched does not raise the question.
bool CImportTemplateMultiUp::AskToCustomise()
{
    if (customize_)
        return true;
    if (!asked_) {
        asked_ = true;
        if (MessageBox(platform::LoadString(22048), {}, MB_YESNO | MB_ICONQUESTION) == IDYES)
            customize_ = true;
    }
    return customize_;
}

// Keeps the flag and the button in step; OnWizardFinish tests the flag again before it lets the
// wizard end.
void CImportTemplateMultiUp::EnableFinish(bool on)
{
    finishDisabled_ = !on;
    Sheet().PostWizardButtons(PSWIZB_BACK | (on ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH));
}

void CImportTemplateMultiUp::OnEditChange(UINT id)
{
    if (!handlers_)
        return;
    for (size_t i = 0; i < MultiUpEdits().size(); ++i)
        if (MultiUpEdits()[i].control == id) {
            pending_[i] = true;
            // Setting a timer that is already running restarts it, so validation waits for three
            // seconds without typing and a half-typed number is not refused.
            SetTimer(MultiUpEdits()[i].timer, 3000);
        }
}

void CImportTemplateMultiUp::OnEditKillFocus(UINT id)
{
    for (size_t i = 0; i < MultiUpEdits().size(); ++i)
        if (MultiUpEdits()[i].control == id && pending_[i]) {
            // The timer is stopped first, since this call does the work it was waiting to do.
            KillTimer(MultiUpEdits()[i].timer);
            pending_[i] = false;
            (this->*MultiUpEdits()[i].validate)();
        }
}

void CImportTemplateMultiUp::OnTimer(UINT_PTR id)
{
    for (size_t i = 0; i < MultiUpEdits().size(); ++i)
        if (MultiUpEdits()[i].timer == id) {
            // Windows timers repeat until killed, and the edit needs one validation per pause.
            KillTimer(id);
            if (pending_[i]) {
                // Cleared before the validator runs. A message box shown there takes the focus
                // from the edit, and OnEditKillFocus would otherwise validate the same text again.
                pending_[i] = false;
                (this->*MultiUpEdits()[i].validate)();
            }
            return;
        }
    CPropertyPage::OnTimer(id);
}

// Settles edits whose three seconds have not passed, in table order, so the counts are dealt with
// before margins and pitches. A refused value is replaced by the last accepted one; it does not
// keep the page from being left.
void CImportTemplateMultiUp::FlushPendingEdits()
{
    for (size_t i = 0; i < MultiUpEdits().size(); ++i)
        if (pending_[i]) {
            KillTimer(MultiUpEdits()[i].timer);
            pending_[i] = false;
            (this->*MultiUpEdits()[i].validate)();
        }
}

// Checks the number, asks about customising if it differs, then lets a fit decide whether that
// many ups go on the sheet. An empty edit counts as zero.
void CImportTemplateMultiUp::ValidateCount(bool rows)
{
    const UINT id = rows ? kRows : kColumns;
    const size_t slot = rows ? 0 : 1;
    CString text = GetDlgItemText(id);
    if (text.empty())
        text = u"0";
    int& count = rows ? Rows : Columns;
    const int old = count;
    if (!IsNumericText(text, false) || TextToInt(text) < 0) {
        ReportInvalidNumber(text);
        SetText(id, committed_[slot]);
        return;
    }
    const int typed = TextToInt(text);
    if (typed == old)
        return;
    if (!AskToCustomise()) {
        SetText(id, committed_[slot]);
        return;
    }
    // The fit methods read Rows and Columns directly, so the typed count has to be in place before
    // they run.
    count = typed;
    const bool fitted = IsVoruVod() ? FitVoruVod(true) : FitUpsToSheet(true);
    if (!fitted) {
        // Needed after either fit. FitUpsToSheet restores the counts it found on entry, and those
        // already include the typed one.
        count = old;
        SetText(id, platform::Format(u"%d", old));
        return;
    }
    // FitVoruVod sets the Finish button itself, so only the plain fit needs it done here.
    if (!IsVoruVod())
        EnableFinish(true);
    changed_ = true;
}

// Works like ValidateCount, but here the counts may give way to the pitch. The value finally shown
// can be larger than the one typed, because FitUpsToSheet raises a pitch to at least the cell plus
// bleed.
void CImportTemplateMultiUp::ValidatePitch(bool horizontal)
{
    const UINT id = horizontal ? kPitchH : kPitchV;
    const size_t slot = horizontal ? 6 : 7;
    const CString text = GetDlgItemText(id);
    const int axis = horizontal ? 0 : 1;
    if (!IsNumericText(text.empty() ? CString(u"0") : text, false) || Parse(text, axis, kPitchKind) < 0) {
        ReportInvalidNumber(text);
        SetText(id, committed_[slot]);
        return;
    }
    const int32_t value = Parse(text, axis, kPitchKind);
    int32_t& pitch = horizontal ? hPitch_ : vPitch_;
    // Lengths are compared rather than texts, so typing 1.50 over 1.5 neither asks about
    // customising nor refits.
    if (value == Parse(committed_[slot], axis, kPitchKind))
        return;
    if (!AskToCustomise()) {
        SetText(id, committed_[slot]);
        return;
    }
    const int32_t old = pitch;
    pitch = value;
    const bool fitted = IsVoruVod() ? FitVoruVod(false) : FitUpsToSheet(false);
    if (!fitted) {
        pitch = old;
        SetText(id, committed_[slot]);
        return;
    }
    changed_ = true;
}

// The edge is 0 for left, 1 for right, 2 for top and 3 for bottom; the slot and the axis both
// follow from it.
void CImportTemplateMultiUp::ValidateMargin(int edge)
{
    static constexpr UINT kEdgeIds[] = {kLeft, kRight, kTop, kBottom};
    const UINT id = kEdgeIds[edge];
    const size_t slot = 2 + static_cast<size_t>(edge);
    const CString text = GetDlgItemText(id);
    // A copy is needed, because SetText overwrites committed_ while the former text is still in
    // use.
    const CString old = committed_[slot];
    if (text == old)
        return;
    if (!IsNumericText(text.empty() ? CString(u"0") : text, false)) {
        ReportInvalidNumber(text);
        SetText(id, old);
        return;
    }
    if (!AskToCustomise()) {
        SetText(id, old);
        return;
    }
    const int axis = edge < 2 ? 0 : 1;
    // Both values come from texts parsed in the same unit, so the difference passed on is exactly
    // what the user changed in the display.
    PropagateMarginChange(edge, Parse(old, axis, kMarginKind), Parse(text, axis, kMarginKind));
}

// The opposite margin takes up the change; ups that no longer fit go.
void CImportTemplateMultiUp::PropagateMarginChange(int edge, int32_t oldValue, int32_t newValue)
{
    EnableFinish(true);
    if (oldValue == newValue)
        return;
    int32_t* margins[] = {&left_, &right_, &top_, &bottom_};
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3, so left answers to right and top to
    // bottom.
    const int opposite = edge ^ 1;
    *margins[edge] = newValue;
    int32_t& other = *margins[opposite];
    // The sum of the two margins stays the same: with left going from 300 to 500, a right margin
    // of 400 becomes 200.
    other += oldValue - newValue;
    const bool across = edge < 2;
    int& count = across ? Columns : Rows;
    const int32_t pitch = across ? hPitch_ : vPitch_;
    if (other < 0) {
        // Finds how many ups must go to bring the opposite margin back above zero. At -250 with a
        // pitch of 1000, n is 0 + 1 = 1, and removing one column gives 750. The test on pitch
        // avoids a division by zero, and ups are removed only if at least one remains.
        const int n = pitch > 0 ? static_cast<int>(-other / pitch) + 1 : 1;
        if (n < count) {
            count -= n;
            other += n * pitch;
        }
    }
    if (IsVoruVod()) {
        CImportTemplateSize& size = Sheet().SizePage;
        VoruVodMarginInput in;
        in.marginLeft = left_;
        in.marginRight = right_;
        in.marginTop = top_;
        in.marginBottom = bottom_;
        in.sheetWidth = size.Parse(size.PaperWidthText, 0, 30);
        in.sheetHeight = size.Parse(size.PaperHeightText, 1, 30);
        in.cellWidth = size.Parse(size.DesignWidthText, 0, 0);
        in.cellHeight = size.Parse(size.DesignHeightText, 1, 0);
        const ImportTemplateStructure* templ = Template();
        const bool longEdge = templ && templ->longEdgeFeed;
        // The same agreement between long edge feed and sheet turn that UpdateMarginRangeHints
        // uses for the feed direction.
        in.layoutA = longEdge == ((size.PaperOrientation & 1) != 0);
        const Workspace* ws = GetWorkspace();
        // Takes bits 4 to 7 of the option word, so 0x35 gives 3; without a workspace the value is
        // 15.
        const int model = ws ? static_cast<int>((ws->m_Preferences.OptionWords[3] >> 4) & 0xF) : 15;
        in.limits = GetVoruVodSizeLimits(model, false, false);
        const VoruVodMarginCheckResult check = CheckVoruVodMargins(in);
        if (!check.ok) {
            *margins[edge] = oldValue;
            other -= oldValue - newValue;
            VoruVodMessageValues values;
            // A feed distance failure is reported ahead of the edge: only when that is not the
            // cause does the message name the pair of margins being edited.
            values.reason = check.feedDistance ? kVvFeedDistance : (across ? kVvLeftRightMargin : kVvTopBottomMargin);
            values.unit = UnitCode();
            values.columns = Columns;
            MessageBox(VoruVodFitMessageText(Sheet().Document(), values), {}, MB_OK | MB_ICONEXCLAMATION);
            finishDisabled_ = true;
        }
    }
    // Also runs after a refusal, so the edit shows the restored margin instead of the typed one.
    ShowLayout();
}

// The counts or a pitch typed on a sheet of another template: the
// leftover space is shared by the two margins of each axis.
bool CImportTemplateMultiUp::FitUpsToSheet(bool countTyped)
{
    CImportTemplateSize& size = Sheet().SizePage;
    const int32_t sheetW = size.Parse(size.PaperWidthText, 0, 30);
    const int32_t sheetH = size.Parse(size.PaperHeightText, 1, 30);
    const int32_t w = size.Parse(size.DesignWidthText, 0, 0);
    const int32_t h = size.Parse(size.DesignHeightText, 1, 0);
    // The bleed counts by size alone, whatever its sign, and is zero when switched off.
    const int32_t b = size.BleedOn ? std::abs(size.Parse(size.BleedText, 0, 2)) : 0;
    // Saved before zero pitches are filled in, so a refusal further down brings back a zero pitch
    // as zero.
    const int savedRows = Rows, savedColumns = Columns;
    const int32_t savedPitches[] = {hPitch_, vPitch_};
    // A pitch of zero stands for ups that touch, which is a pitch equal to the cell size.
    if (hPitch_ == 0)
        hPitch_ = w;
    if (vPitch_ == 0)
        vPitch_ = h;
    // After a typed pitch, neighbouring ups must have room for a cell and its bleed. After a typed
    // count the pitches are left alone.
    if (!countTyped) {
        hPitch_ = std::max(hPitch_, w + b);
        vPitch_ = std::max(vPitch_, h + b);
    }
    // The last up takes only its own width, not a full pitch. With a sheet of 12000, three
    // columns, a pitch of 3000 and a cell of 2800, 12000 - 6000 - 2800 leaves 3200.
    int32_t lh = sheetW - (Columns - 1) * hPitch_ - w;
    int32_t lv = sheetH - (Rows - 1) * vPitch_ - h;
    if (!countTyped) {
        // In that example 3200 holds another pitch, so a fourth column is added and 200 remains,
        // giving margins of 100. One up at most is added per axis, while the loop below removes as
        // many as needed but keeps one.
        if (lh >= hPitch_) {
            ++Columns;
            lh -= hPitch_;
        }
        while (lh < 0 && Columns > 1) {
            --Columns;
            lh += hPitch_;
        }
        if (lv >= vPitch_) {
            ++Rows;
            lv -= vPitch_;
        }
        while (lv < 0 && Rows > 1) {
            --Rows;
            lv += vPitch_;
        }
    } else if (lh < 0 || lv < 0) {
        // A typed count is not trimmed to fit. The caller puts the former count back.
        return false;
    }
    left_ = right_ = lh / 2;
    top_ = bottom_ = lv / 2;
    // The question comes up only for a minimum above zero. No restores counts and pitches and
    // reports failure; Yes sets the size page's minimum to zero, so later fits do not ask again.
    const int32_t minimum = size.Parse(size.MinimumMarginText, 0, 29);
    if (minimum > 0 && (left_ < minimum || top_ < minimum)) {
        if (MessageBox(platform::LoadString(15603), {}, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            Rows = savedRows;
            Columns = savedColumns;
            hPitch_ = savedPitches[0];
            vPitch_ = savedPitches[1];
            return false;
        }
        size.MinimumMarginText = u"0";
    }
    ShowLayout();
    return true;
}

// Hands the sheet, cell, pitches and counts to FitVoruVodLayout and copies its result into the
// members only on success. After a failure the caller therefore has just its own typed value to
// undo.
bool CImportTemplateMultiUp::FitVoruVod(bool countTyped)
{
    CImportTemplateSize& size = Sheet().SizePage;
    const ImportTemplateStructure* templ = Template();
    const bool longEdge = templ && templ->longEdgeFeed;
    VoruVodLayoutInput in;
    in.sheetWidth = size.Parse(size.PaperWidthText, 0, 30);
    in.sheetHeight = size.Parse(size.PaperHeightText, 1, 30);
    in.cellWidth = size.Parse(size.DesignWidthText, 0, 0);
    in.cellHeight = size.Parse(size.DesignHeightText, 1, 0);
    in.bleed = size.BleedOn ? std::abs(size.Parse(size.BleedText, 0, 2)) : 0;
    // Zero again means touching ups, but here the member itself stays zero unless the fit
    // succeeds.
    in.hPitch = hPitch_ ? hPitch_ : in.cellWidth;
    in.vPitch = vPitch_ ? vPitch_ : in.cellHeight;
    in.rows = Rows;
    in.columns = Columns;
    in.minimumMargin = size.Parse(size.MinimumMarginText, 0, 29);
    in.layoutA = longEdge == ((size.PaperOrientation & 1) != 0);
    in.countTyped = countTyped;
    const Workspace* ws = GetWorkspace();
    const int model = ws ? static_cast<int>((ws->m_Preferences.OptionWords[3] >> 4) & 0xF) : 15;
    in.limits = GetVoruVodSizeLimits(model, longEdge, false);
    in.longEdgeFeed = longEdge;
    const VoruVodLayoutResult result = FitVoruVodLayout(in);
    if (!result.ok) {
        VoruVodMessageValues values;
        values.reason = result.reason;
        values.failedTop = result.failedTop;
        values.failedBottom = result.failedBottom;
        values.failedLeft = result.failedLeft;
        values.failedRight = result.failedRight;
        values.columns = Columns;
        values.limits = in.limits;
        values.unit = UnitCode();
        values.designWidthText = size.DesignWidthText;
        values.designHeightText = size.DesignHeightText;
        values.paperWidthText = size.PaperWidthText;
        values.paperHeightText = size.PaperHeightText;
        MessageBox(VoruVodFitMessageText(Sheet().Document(), values), {}, MB_OK | MB_ICONEXCLAMATION);
        // Finish stays off until a later fit succeeds or a margin edit switches it on again.
        EnableFinish(false);
        return false;
    }
    Rows = result.rows;
    Columns = result.columns;
    hPitch_ = result.hPitch;
    vPitch_ = result.vPitch;
    left_ = result.marginLeft;
    right_ = result.marginRight;
    top_ = result.marginTop;
    bottom_ = result.marginBottom;
    ShowLayout();
    EnableFinish(true);
    return true;
}

// Works one way: the check box hides itself and the advanced controls stay visible. The ZSort box
// serves both kinds of template, under the label Stacked for a cutter template.
void CImportTemplateMultiUp::OnAdvanced()
{
    GetDlgItem(kAdvanced)->ShowWindow(SW_HIDE);
    SetDlgItemText(kZSort, IsVoruVod() ? u"Stacked" : u"ZSort");
    for (const UINT id : {kZSort, kStackLabel, kStack, kSameData, kRepeatThroughStack})
        GetDlgItem(id)->ShowWindow(SW_SHOW);
}

void CImportTemplateMultiUp::OnZSort()
{
    ZSort = IsDlgButtonChecked(kZSort);
    GetDlgItem(kStack)->EnableWindow(ZSort && !IsVoruVod());
    // Sorting needs a stack of at least one. This write happens with the handlers on, so
    // OnStackChange picks up the 1 and stores it in StackCount.
    if (ZSort && TextToInt(GetDlgItemText(kStack)) == 0)
        SetDlgItemText(kStack, u"1");
    GetDlgItem(kSameData)->EnableWindow(ZSort != 0);
    // Repeating through the stack has an effect only when data repeats more than once, so a repeat
    // of 1 leaves the box greyed and 2 opens it.
    GetDlgItem(kRepeatThroughStack)->EnableWindow(ZSort && TextToInt(DataRepeatText) > 1);
    changed_ = true;
}

void CImportTemplateMultiUp::OnStackChange()
{
    if (!handlers_)
        return;
    StackCount = TextToInt(GetDlgItemText(kStack));
    // A positive count implies stacking. CheckDlgButton sends no BN_CLICKED, so the member is set
    // here together with the box. A count of zero does not switch stacking off.
    if (StackCount > 0 && !ZSort) {
        ZSort = 1;
        CheckDlgButton(kZSort, 1);
    }
    changed_ = true;
}

void CImportTemplateMultiUp::OnDataRepeatChange()
{
    if (!handlers_)
        return;
    DataRepeatText = GetDlgItemText(kDataRepeat);
    GetDlgItem(kRepeatThroughStack)->EnableWindow(ZSort && TextToInt(DataRepeatText) > 1);
    changed_ = true;
}

void CImportTemplateMultiUp::OnDirection()
{
    Direction = GetDlgItemAs<CComboBox>(kDirection)->GetCurSel();
    changed_ = true;
}

// The layout is held as integers that do not depend on the display unit, so changing it only means
// formatting them again. A missing selection, -1, or the same unit leaves the page as it is.
void CImportTemplateMultiUp::OnUnit()
{
    const int now = GetDlgItemAs<CComboBox>(kUnit)->GetCurSel();
    if (now < 0 || now == UnitIndex)
        return;
    UnitIndex = now;
    ShowLayout();
    UpdateMarginRangeHints();
    if (IsVoruVod())
        SetDlgItemText(kNote, FormatCutterBackgroundNote(static_cast<uint32_t>(UnitIndex)));
}

// Nothing needs saving for the side being left, since OnBackgroundChange stores names as they are
// typed or picked. The handlers are off so that looking at the other side does not count as a
// change.
void CImportTemplateMultiUp::OnSide()
{
    side_ = GetDlgItemAs<CComboBox>(kSide)->GetCurSel();
    const bool handlers = handlers_;
    handlers_ = false;
    SetDlgItemText(kBackground, side_ == 1 ? BackBackground : FrontBackground);
    handlers_ = handlers;
}

void CImportTemplateMultiUp::OnBackgroundChange()
{
    if (!handlers_)
        return;
    auto* combo = GetDlgItemAs<CComboBox>(kBackground);
    const int selected = combo->GetCurSel();
    // On a list selection the combo box's edit part still holds the former text, so the name is
    // read from the chosen entry. With no entry selected the user has typed it.
    const CString name = selected >= 0 ? combo->GetLBText(selected) : GetDlgItemText(kBackground);
    (side_ == 1 ? BackBackground : FrontBackground) = name;
    changed_ = true;
}

namespace {

constexpr uint32_t kMultiUpPageBrowseFilter = 15210;
constexpr uint32_t kMultiUpPageBrowseTitle = 25078;

}  // namespace

void CImportTemplateMultiUp::OnBrowse()
{
    OrvexDoc_struct& doc = Sheet().Document();
    const CString current = side_ == 1 ? BackBackground : FrontBackground;
    // Image folders accept any file. In form folders a cutter template looks for names that match
    // the paper code, other templates for *.dtd.
    const CString pattern = browseKind_ >= kBackgroundGlobalImages ? CString(u"*.*")
                            : IsVoruVod() ? CutterTemplateFormPattern(Sheet().SizePage.PaperCode)
                                          : CString(u"*.dtd");
    // An absolute name opens where it lies; a relative one is joined to the folder last browsed.
    // With no name yet the pattern takes its place, so the dialog opens filtered.
    const CString start = platform::PathIsAbsolute(current)
                              ? current
                              : platform::JoinPath(BackgroundFolder(doc, browseKind_), current.empty() ? pattern : current);
    if (!CheckFolderOfPathExists(start))
        return;
    CFileDialog dialog(true, u"", start, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       platform::LoadString(kMultiUpPageBrowseFilter), this);
    dialog.SetTitle(platform::LoadString(kMultiUpPageBrowseTitle));
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();
    // Remembered so the next browse starts in the same kind of folder. A file outside the known
    // folders falls back to the global forms.
    browseKind_ = BackgroundFolderKindOf(doc, chosen).value_or(kBackgroundGlobalForms);
    const CString name = StoreBackgroundName(doc, chosen);
    (side_ == 1 ? BackBackground : FrontBackground) = name;
    const bool handlers = handlers_;
    handlers_ = false;
    SetDlgItemText(kBackground, name);
    handlers_ = handlers;
    changed_ = true;
}

void CImportTemplateMultiUp::OnToggle()
{
    SameDataFrontBack = IsDlgButtonChecked(kSameData);
    RepeatThroughStack = IsDlgButtonChecked(kRepeatThroughStack);
    changed_ = true;
}

// The order matters: pending edits are settled first, then the base class has its say, and only
// then is the template written. Nothing is written when the template is not customised, when Back
// was pressed or when no template is selected.
bool CImportTemplateMultiUp::OnKillActive()
{
    FlushPendingEdits();
    if (!CPropertyPage::OnKillActive())
        return false;
    ImportTemplateStructure* templ = Template();
    if (!customize_ || goingBack_ || !templ)
        return true;
    // A zero in either count means no multi-up at all, so the mode, counts and forms are cleared
    // together. Margins and pitches are still stored below.
    if (Rows == 0 || Columns == 0) {
        templ->multiUpMode = kMultiUpNone;
        templ->upRows = templ->upColumns = templ->stackCount = 0;
        templ->layoutForm1.clear();
        templ->layoutForm2.clear();
    } else {
        // Direction is 0 for Row and 1 for Column. Normally these give modes 1 and 2; with long
        // edge feed they swap to 2 and 1.
        templ->multiUpMode = templ->longEdgeFeed ? 2 - static_cast<uint32_t>(Direction)
                                                 : 1 + static_cast<uint32_t>(Direction);
        templ->upRows = static_cast<uint32_t>(Rows);
        templ->upColumns = static_cast<uint32_t>(Columns);
        // The clamp comes before the cast, as a negative count would turn into a huge unsigned
        // number.
        templ->stackCount = static_cast<uint32_t>(std::max(0, StackCount));
        templ->dataRepeat = TextToInt(DataRepeatText);
        // With a repeat of 1 or less the template keeps the flag it had.
        if (templ->dataRepeat > 1)
            templ->dataRepeatPositive = RepeatThroughStack ? 1 : 0;
        templ->layoutForm1 = FrontBackground;
        templ->layoutForm2 = BackBackground;
    }
    templ->marginLeft = Parse(LeftText, 0, kMarginKind);
    templ->marginRight = Parse(RightText, 0, kMarginKind);
    templ->marginTop = Parse(TopText, 1, kMarginKind);
    templ->marginBottom = Parse(BottomText, 1, kMarginKind);
    templ->pitchHorizontal = Parse(PitchHText, 0, kPitchKind);
    templ->pitchVertical = Parse(PitchVText, 1, kPitchKind);
    return true;
}

LRESULT CImportTemplateMultiUp::OnWizardBack()
{
    // Makes OnKillActive skip its writes, so the margins restored here are not replaced by the
    // ones on this page.
    goingBack_ = true;
    if (ImportTemplateStructure* templ = Template())
        Sheet().SizePage.RestoreCreationMargins(*templ);
    return 0;
}

LRESULT CImportTemplateMultiUp::OnWizardNext()
{
    if (customize_) {
        CImportTemplateSize& size = Sheet().SizePage;
        const int32_t cellW = size.Parse(size.DesignWidthText, 0, 0);
        const int32_t cellH = size.Parse(size.DesignHeightText, 1, 0);
        // Hands gaps back to the size page, the reverse of the step in OnSetActive: a pitch of
        // 1100 on a cell of 1000 becomes 100. A zero pitch, meaning touching ups, gives a gap of
        // zero.
        size.SetFittedLayout(Rows, Columns, hPitch_ ? hPitch_ - cellW : 0, vPitch_ ? vPitch_ - cellH : 0);
    }
    return 0;
}

// Returning false keeps the wizard open after a refused layout. The custom template is saved only
// when the sheet is in custom mode and this page may change it.
bool CImportTemplateMultiUp::OnWizardFinish()
{
    if (finishDisabled_)
        return false;
    if (customize_ && Sheet().CustomMode())
        Sheet().SaveCustomTemplate();
    return true;
}

bool CImportTemplateMultiUp::OnQueryCancel()
{
    return Sheet().AskExit();
}
